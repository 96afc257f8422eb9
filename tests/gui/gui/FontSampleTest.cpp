// The text sample window: its drop-down items, the colours and the size it applies, its font
// list and its layout.
#include "gui/GUIFontSample.h"

#include "colour/ColourCode.h"
#include "colour/Contrast.h"
#include "colourlist/ColourList.h"
#include "gui/ContrastReadout.h"
#include "gui/VisionSimulation.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct FontSampleTest : testing::Test
{
    TComments Comments;
    TCodeOptions Options;
    TFormatCode Format = [this](TColor colour, bool css) {
        return FormatColorCode(colour, css, Options);
    };
    const TColor Orange = PackColor(255, 128, 0);
    const TColor Navy = PackColor(0, 0, 128);
};

QColor TextColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

QColor BackgroundColour(const QLabel *label)
{
    return label->palette().color(QPalette::Window);
}

} // namespace

// Items are a blank and the code, then a blank and the comment when there is one; they follow
// the display options in force when the list is built.
TEST_F(FontSampleTest, ItemNamesWithAndWithoutComment)
{
    Comments.AddComment(Orange, QStringLiteral("sunset"), false);
    Comments.AddComment(Orange, QStringLiteral("warm"), false);
    Options.DisplayType = 1; // RGB
    Options.Separator = QStringLiteral(" ");
    TfmFontSample sample(Comments, {Orange, Navy}, Format, nullptr);
    const QVector<TColorBoxItem> items = sample.ColorBoxColorGetColors();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Name, " 255 128 0 sunset; warm");
    EXPECT_EQ(items[0].Colour, Orange);
    EXPECT_EQ(items[1].Name, " 0 0 128");
    ASSERT_EQ(sample.cmbForeColor->count(), 2);
    EXPECT_EQ(sample.cmbBackColor->itemText(0), " 255 128 0 sunset; warm");

    Options.DisplayType = 0; // HEX
    EXPECT_EQ(sample.ColorBoxColorGetColors()[0].Name, " FF8000 sunset; warm");
}

// With two colours the first is the text, the second the background; the header is the bold
// copy of the body font.
TEST_F(FontSampleTest, TwoColoursShowFirstOnSecond)
{
    TfmFontSample sample(Comments, {Orange, Navy}, Format, nullptr);
    sample.show();
    EXPECT_EQ(sample.cmbForeColor->currentIndex(), 0);
    EXPECT_EQ(sample.cmbBackColor->currentIndex(), 1);
    EXPECT_EQ(TextColour(sample.lbBody), QColor(255, 128, 0));
    EXPECT_EQ(BackgroundColour(sample.lbBody), QColor(0, 0, 128));
    EXPECT_EQ(TextColour(sample.lbHeader), QColor(255, 128, 0));
    EXPECT_EQ(BackgroundColour(sample.lbHeader), QColor(0, 0, 128));
    EXPECT_TRUE(sample.lbHeader->font().bold());
    EXPECT_FALSE(sample.lbBody->font().bold());
    EXPECT_EQ(sample.lbHeader->font().family(), sample.lbBody->font().family());
    EXPECT_EQ(sample.lbBody->font().family(), sample.cmbFont->currentText());
    EXPECT_EQ(sample.lbHeader->text(), "Lazy Jumping");
    EXPECT_EQ(sample.lbBody->text(),
              "Quick brown fox jumps over the lazy dog. Every good cow, fox, squirrel, and zebra "
              "likes to jump over happy dogs. Now is the time for all quick brown dogs to jump "
              "over the lazy lynx.");

    // Same colour for both: allowed, the text just disappears.
    sample.cmbBackColor->setCurrentIndex(0);
    EXPECT_EQ(BackgroundColour(sample.lbBody), QColor(255, 128, 0));
}

TEST_F(FontSampleTest, SizeBoxTextBecomesTheFontSize)
{
    TfmFontSample sample(Comments, {Orange, Navy}, Format, nullptr);
    sample.show();
    EXPECT_EQ(sample.lbBody->font().pointSize(), 12);
    const struct
    {
        const char *Typed;
        int Size;
    } cases[] = {{"40", 40}, {"abc", 12}, {"18", 18}, {"", 12}, {"12.5", 12}, {"0", 12}};
    for (const auto &c : cases) {
        sample.cmbFontSize->lineEdit()->clear();
        sample.cmbFontSize->lineEdit()->insert(QString::fromLatin1(c.Typed));
        EXPECT_EQ(sample.lbBody->font().pointSize(), c.Size) << c.Typed;
        EXPECT_EQ(sample.lbHeader->font().pointSize(), c.Size) << c.Typed;
    }
}

// The window keeps its own copy of the colours; later changes to the list do not reach it.
TEST_F(FontSampleTest, WorksOnItsOwnCopyOfTheList)
{
    QVector<TColor> entries{Orange, Navy};
    TfmFontSample sample(Comments, entries, Format, nullptr);
    entries.clear();
    EXPECT_EQ(sample.ColorBoxColorGetColors().size(), 2);
    EXPECT_GT(sample.cmbFont->count(), 0);
    EXPECT_EQ(sample.cmbFontSize->currentText(), "12");
}

TEST_F(FontSampleTest, ShowTextSampleOpensAnotherWindowEachTime)
{
    QWidget main;
    for (int i = 0; i < 2; ++i)
        ShowTextSample(&main, QStringLiteral("Text"), Comments, {Orange, Navy}, Format);
    const QList<TfmFontSample *> samples = main.findChildren<TfmFontSample *>();
    ASSERT_EQ(samples.size(), 2);
    for (TfmFontSample *sample : samples) {
        EXPECT_TRUE(sample->isVisible());
        EXPECT_TRUE(sample->isWindow());
        EXPECT_EQ(sample->windowTitle(), "Text");
        EXPECT_EQ(sample->lbFore->text(), "Text");
        EXPECT_EQ(sample->lbBack->text(), "Background");
        EXPECT_TRUE(sample->testAttribute(Qt::WA_DeleteOnClose));
    }
}

// Families found at more than one foundry come tagged ("C059 [UKWN]"); the list shows each
// family once under its own name.
TEST(FontFamilyNamesTest, FoundryTagsDroppedAndEachFamilyOnce)
{
    const QStringList families{"C059 [UKWN]",        "C059 [urw]",  "DejaVu Sans",
                               "Nimbus Sans [URW ]", "Nimbus Sans", "Nimbus Sans [urw]",
                               "Odd [Name] Font",    "[Bracketed]", "Z003 [UKWN]"};
    EXPECT_EQ(FontFamilyNames(families), QStringList({"C059", "DejaVu Sans", "Nimbus Sans",
                                                      "Odd [Name] Font", "[Bracketed]", "Z003"}));
    EXPECT_TRUE(FontFamilyNames({}).isEmpty());
}

// The window's font list holds the installed families by the names people know, each once.
TEST_F(FontSampleTest, FontListShowsFamilyNames)
{
    TfmFontSample sample(Comments, {Orange, Navy}, Format, nullptr);
    sample.show();
    QStringList names;
    for (int i = 0; i < sample.cmbFont->count(); ++i)
        names.append(sample.cmbFont->itemText(i));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.removeDuplicates(), 0);
    const QRegularExpression tagged(QStringLiteral(" \\[[^\\[\\]]*\\]$"));
    for (const QString &family : QFontDatabase::families()) {
        const QString name = QString(family).remove(tagged);
        EXPECT_TRUE(names.contains(name)) << qPrintable(family);
        if (name == family)
            continue;
        // A family that lost its foundry tag is listed only by its name, and that name still
        // gives this font, not a fallback.
        EXPECT_FALSE(names.contains(family)) << qPrintable(family);
        sample.cmbFont->setCurrentText(name);
        EXPECT_EQ(QFontInfo(sample.lbBody->font()).family().remove(tagged), name)
            << qPrintable(name);
    }
}

// From the top: the font row, each colour under its label, Swap and Fix, the contrast readout,
// the header, the paragraph; the rows follow each other without an empty band, and the
// paragraph fills the rest.
TEST_F(FontSampleTest, LayoutRowsFollowEachOther)
{
    TfmFontSample sample(Comments, {Orange, Navy}, Format, nullptr);
    sample.show();
    const auto place = [&](QWidget *w) {
        return QRect(w->mapTo(&sample, QPoint(0, 0)), w->size());
    };
    const QRect font = place(sample.cmbFont), size = place(sample.cmbFontSize);
    const QRect fore = place(sample.lbFore), foreBox = place(sample.cmbForeColor);
    const QRect back = place(sample.lbBack), backBox = place(sample.cmbBackColor);
    const QRect header = place(sample.lbHeader), body = place(sample.lbBody);
    const QRect buttons = place(sample.btnSwap), readout = place(sample.Readout);
    EXPECT_EQ(font.topLeft(), QPoint(10, 10));
    EXPECT_EQ(size.top(), font.top());
    EXPECT_GT(size.left(), font.right());
    const struct
    {
        const char *Name;
        QRect Above, Below;
        int MaxGap;
    } rows[] = {{"font row, text label", font, fore, 10},
                {"text label, its colour", fore, foreBox, 4},
                {"text colour, background label", foreBox, back, 10},
                {"background label, its colour", back, backBox, 4},
                {"background colour, Swap and Fix", backBox, buttons, 10},
                {"Swap and Fix, readout", buttons, readout, 10},
                {"readout, header", readout, header, 12},
                {"header, paragraph", header, body, 0}};
    for (const auto &row : rows) {
        const int gap = row.Below.top() - row.Above.bottom() - 1;
        EXPECT_GE(gap, 0) << row.Name;
        EXPECT_LE(gap, row.MaxGap) << row.Name;
        EXPECT_EQ(row.Below.left(), 10) << row.Name;
    }
    EXPECT_EQ(body.bottom(), sample.height() - 10 - 1);
    EXPECT_GT(body.height(), 80);
}

// The readout under the colour choices: the cut ratio, the five verdicts, which text counts as
// large, the APCA Lc in words; it follows the colours, the size, Swap and Fix.
TEST_F(FontSampleTest, ContrastReadoutFollowsColoursSizeSwapAndFix)
{
    const TColor grey = 0x777777, white = 0xFFFFFF;
    TfmFontSample sample(Comments, {grey, white, Navy}, Format, nullptr);
    sample.show();
    TContrastReadout *r = sample.Readout;
    EXPECT_EQ(r->lbRatio->text(), "Contrast ratio 4.47:1");
    const char *verdicts[5] = {"✗ AA normal text: fail", "✗ AAA normal text: fail",
                               "✓ AA large text: pass", "✗ AAA large text: fail",
                               "✓ UI components and graphics: pass"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r->lbVerdict[i]->text(), QString::fromUtf8(verdicts[i])) << i;
    EXPECT_EQ(r->lbTextSize->text(), "Paragraph: normal text, bold header: normal text");
    EXPECT_TRUE(r->lbApca->text().startsWith("APCA Lc 71.1:")) << qPrintable(r->lbApca->text());
    EXPECT_TRUE(r->lbApca->text().endsWith(": content text other than body text"));

    // Large text per WCAG: 14 pt counts for the bold header, 18 pt for the paragraph too.
    sample.cmbFontSize->setEditText(QStringLiteral("14"));
    EXPECT_EQ(r->lbTextSize->text(), "Paragraph: normal text, bold header: large text");
    sample.cmbFontSize->setEditText(QStringLiteral("18"));
    EXPECT_EQ(r->lbTextSize->text(), "Paragraph: large text, bold header: large text");

    // Swap: white text on grey; the ratio is the same, the APCA Lc turns negative.
    sample.btnSwap->click();
    EXPECT_EQ(sample.cmbForeColor->currentData().value<TColor>(), white);
    EXPECT_EQ(sample.cmbBackColor->currentData().value<TColor>(), grey);
    EXPECT_EQ(TextColour(sample.lbBody), QColor(255, 255, 255));
    EXPECT_EQ(r->lbRatio->text(), "Contrast ratio 4.47:1");
    EXPECT_TRUE(r->lbApca->text().startsWith("APCA Lc -")) << qPrintable(r->lbApca->text());
    sample.btnSwap->click();

    // Fix: a passing text colour is shown in the sample and can be added to the list.
    QVector<TColor> added;
    sample.OnAddColour = [&](TColor c) { added.append(c); };
    EXPECT_FALSE(sample.btnAddFixed->isEnabled());
    sample.btnFix->click();
    ASSERT_TRUE(sample.HasFixedColor());
    const TColor fixed = sample.FixedColor();
    EXPECT_GE(ContrastRatio(fixed, white), 4.5);
    EXPECT_EQ(TextColour(sample.lbBody), QColor(UnpackColor(fixed).R, UnpackColor(fixed).G,
                                                UnpackColor(fixed).B));
    EXPECT_TRUE(r->lbVerdict[0]->text().startsWith(QString::fromUtf8("✓")));
    EXPECT_EQ(sample.lbFixed->text(),
              QStringLiteral("Fixed text colour: %1").arg(FormatColorCode(fixed, false, Options)));
    ASSERT_TRUE(sample.btnAddFixed->isEnabled());
    sample.btnAddFixed->click();
    EXPECT_EQ(added, QVector<TColor>{fixed});
    EXPECT_EQ(sample.cmbForeColor->count(), 4);
    EXPECT_EQ(sample.cmbForeColor->currentData().value<TColor>(), fixed);
    EXPECT_FALSE(sample.HasFixedColor());

    // A colour that passes already is left as it is.
    sample.btnFix->click();
    EXPECT_FALSE(sample.HasFixedColor());
    EXPECT_EQ(sample.lbFixed->text(), "The text colour passes already");
    // Any change of the colours lets the fix go.
    sample.cmbBackColor->setCurrentIndex(2);
    EXPECT_EQ(sample.lbFixed->text(), "");
}

// The sample shows the simulated colours and says so; the readout stays with the true colours.
TEST_F(FontSampleTest, ColourVisionSimulationIsShownAndMarked)
{
    const TColor red = PackColor(255, 0, 0), white = 0xFFFFFF;
    TfmFontSample sample(Comments, {red, white}, Format, nullptr);
    sample.show();
    EXPECT_TRUE(sample.lbSimulated->isHidden());
    TVisionSimulation::Instance().SetVision(cvAchromatopsia);
    EXPECT_FALSE(sample.lbSimulated->isHidden());
    EXPECT_EQ(sample.lbSimulated->text(), "The sample shows the colours as seen with Achromatopsia");
    EXPECT_EQ(TextColour(sample.lbBody), QColor(127, 127, 127));
    EXPECT_EQ(BackgroundColour(sample.lbBody), QColor(255, 255, 255));
    EXPECT_EQ(sample.Readout->lbRatio->text(), "Contrast ratio 3.99:1");
    TVisionSimulation::Instance().SetVision(cvNormal);
    EXPECT_TRUE(sample.lbSimulated->isHidden());
    EXPECT_EQ(TextColour(sample.lbBody), QColor(255, 0, 0));
}
