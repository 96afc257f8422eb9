// Names: every CSS named colour names itself exactly; the nearest name of other colours and the
// plain descriptions of the vocabulary.

#include "colour/ColourNames.h"
#include "colour/NamedColours.h"

#include <gtest/gtest.h>

namespace {

// The English texts of the description keys, as the catalogue's English section has them.
QString English(const QString &key)
{
    if (key.startsWith(QLatin1String("Colour word: ")))
        return key.mid(13);
    if (key.startsWith(QLatin1String("Colour description:")))
        return QStringLiteral("%1 %2 %3");
    return key;
}

QString Describe(TColor colour)
{
    return DescriptionText(DescribeColour(colour), English);
}

TEST(ColourNames, EveryNamedColourNamesItself)
{
    const auto named = NamedColors();
    ASSERT_EQ(named.size(), 148u);
    for (const TCssNamedColor &entry : named) {
        const TNearestName name = NearestNamedColour(entry.Colour);
        EXPECT_TRUE(name.Exact) << entry.Name;
        EXPECT_EQ(name.DeltaE, 0.0) << entry.Name;
        // Names that share a value (aqua and cyan) answer with the first of them.
        EXPECT_EQ(name.Colour, entry.Colour) << entry.Name;
        EXPECT_EQ(NearestNameText(name, English), name.Name + QStringLiteral(" (exact match)"));
    }
}

TEST(ColourNames, NearestNameWithItsDistance)
{
    // steelblue is (70, 130, 180); one step off in each channel is still nearest to it.
    const TNearestName near = NearestNamedColour(PackColor(72, 128, 182));
    EXPECT_EQ(near.Name, "steelblue");
    EXPECT_FALSE(near.Exact);
    EXPECT_GT(near.DeltaE, 0.0);
    EXPECT_LT(near.DeltaE, 2.0);
    EXPECT_EQ(NearestNameText(near, English),
              QStringLiteral("≈ steelblue, ΔE %1").arg(near.DeltaE, 0, 'f', 1));
}

TEST(ColourNames, PlainDescriptions)
{
    const std::pair<TColor, const char *> cases[] = {
        {PackColor(0, 0, 0), "black"},
        {PackColor(255, 255, 255), "white"},
        {PackColor(250, 250, 250), "near-white"},
        {PackColor(10, 10, 10), "near-black"},
        {PackColor(128, 128, 128), "grey"},
        {PackColor(192, 192, 192), "light grey"},
        {PackColor(60, 60, 60), "dark grey"},
        {PackColor(255, 0, 0), "vivid red"},
        {PackColor(0, 0, 128), "dark blue"},
        {PackColor(70, 130, 180), "muted blue"},
        {PackColor(255, 255, 0), "vivid yellow"},
        {PackColor(128, 128, 0), "dark yellow"},
        {PackColor(139, 69, 19), "brown"},
        {PackColor(0, 128, 128), "dark muted cyan"},
        {PackColor(255, 192, 203), "very light muted pink"},
        {PackColor(210, 180, 140), "muted orange"},
        {PackColor(47, 79, 79), "dark greyish cyan"},
        {PackColor(128, 0, 128), "dark magenta"},
    };
    for (const auto &[colour, text] : cases)
        EXPECT_EQ(Describe(colour), QString::fromUtf8(text)) << std::hex << colour;
}

} // namespace
