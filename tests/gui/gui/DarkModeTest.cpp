// The dark theme's rules: palette, image choice and greying, and the images themselves.
#include "gui/DarkMode.h"
#include "fake/FakePlatform.h"
#include "gui/DarkImages.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QWindow>
#include <gtest/gtest.h>

// The two arguments can be told apart: they reappear unchanged at 27 and 28, while every other
// index checked holds a fixed colour.
TEST(DarkModeTest, PaletteTable)
{
    // The size is asserted first because the indices below, up to 31, would read out of range
    // otherwise.
    const QVector<QColor> palette = DarkPalette(QColor(1, 2, 3), QColor(4, 5, 6));
    ASSERT_EQ(palette.size(), 32);
    const struct
    {
        int Index;
        QColor Colour;
    } cases[] = {
        {0, {53, 53, 53}},  {2, {42, 130, 218}},   {4, {42, 42, 42}},    {5, {42, 42, 42}},
        {6, {20, 20, 20}},  {8, {255, 255, 255}},  {13, {42, 130, 218}}, {15, {53, 53, 53}},
        {16, {35, 35, 35}}, {17, {160, 160, 160}}, {20, {66, 66, 66}},   {22, {40, 40, 40}},
        {23, {53, 53, 53}}, {24, {255, 255, 255}}, {25, {0, 0, 0}},      {27, {1, 2, 3}},
        {28, {4, 5, 6}},    {29, {42, 130, 218}},  {30, {42, 42, 42}},   {31, {53, 53, 53}}};
    for (const auto &c : cases)
        EXPECT_EQ(palette[c.Index], c.Colour) << c.Index;

    // The tooltip colours are inverted against the window: white base, with the window grey as
    // text.
    const QPalette qt = DarkQPalette();
    EXPECT_EQ(qt.color(QPalette::Window), QColor(53, 53, 53));
    EXPECT_EQ(qt.color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(qt.color(QPalette::Base), QColor(42, 42, 42));
    EXPECT_EQ(qt.color(QPalette::Highlight), QColor(42, 130, 218));
    EXPECT_EQ(qt.color(QPalette::ToolTipBase), QColor(255, 255, 255));
    EXPECT_EQ(qt.color(QPalette::ToolTipText), QColor(53, 53, 53));
    EXPECT_EQ(qt.color(QPalette::Disabled, QPalette::WindowText), QColor(160, 160, 160));
}

TEST(DarkModeTest, ImageSizeRule)
{
    // The expected sizes are the largest of 16, 20, 24, 28, 32 that fits the shorter side, or 16
    // when none fits: 28x27 gives 24 and 13x13 gives 16.
    const struct
    {
        QSize Rect;
        int Size;
    } cases[] = {{{18, 18}, 16}, {{30, 30}, 28}, {{30, 18}, 16}, {{40, 32}, 32}, {{24, 100}, 24},
                 {{20, 20}, 20}, {{19, 40}, 16}, {{13, 13}, 16}, {{28, 27}, 24}};
    for (const auto &c : cases)
        EXPECT_EQ(DarkIndicatorSize(c.Rect), c.Size) << c.Rect.width() << "x" << c.Rect.height();
}

TEST(DarkModeTest, ImageStateRule)
{
    using K = TIndicatorKind;
    // Radio images follow Checked alone; a pressed check box shows the opposite of its state,
    // Disabled never changes the name, and a mixed check box has no image.
    const struct
    {
        K Kind;
        bool Checked, Mixed, Pressed, Disabled;
        const char *Name;
    } cases[] = {
        {K::RadioButton, true, false, false, false, "RADIO_ON_16"},
        {K::RadioButton, true, false, true, false, "RADIO_ON_16"},
        {K::RadioButton, true, false, false, true, "RADIO_ON_16"},
        {K::RadioButton, false, false, true, false, "RADIO_OFF_16"},
        {K::RadioButton, false, false, false, false, "RADIO_OFF_16"},
        {K::CheckBox, true, false, false, false, "CHECK_ON_16"},
        {K::CheckBox, true, false, false, true, "CHECK_ON_16"},
        {K::CheckBox, false, false, true, false, "CHECK_ON_16"},
        {K::CheckBox, false, false, false, false, "CHECK_OFF_16"},
        {K::CheckBox, false, false, false, true, "CHECK_OFF_16"},
        {K::CheckBox, true, false, true, false, "CHECK_OFF_16"},
        {K::CheckBox, false, true, false, false, ""},
    };
    for (const auto &c : cases) {
        const TIndicatorState state{c.Checked, c.Mixed, c.Pressed, c.Disabled};
        EXPECT_EQ(DarkIndicatorImageName(c.Kind, state, 16), c.Name) << c.Name;
    }
    // The size argument becomes the name's suffix.
    EXPECT_EQ(DarkIndicatorImageName(K::CheckBox, {true, false, false, false}, 28), "CHECK_ON_28");
}

// All 20 images are embedded, square, blue when on and grey when off.
TEST(DarkModeTest, EmbeddedImages)
{
    // Five sizes times four kinds give the 20 names.
    for (const int size : {16, 20, 24, 28, 32})
        for (const char *prefix : {"CHECK_ON_", "CHECK_OFF_", "RADIO_ON_", "RADIO_OFF_"}) {
            const QString name = prefix + QString::number(size);
            const QImage image = DarkIndicatorImage(name);
            ASSERT_FALSE(image.isNull()) << qPrintable(name);
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << qPrintable(name); // transparent corner
            // For size 16 the integer arithmetic samples (11, 12).
            const QRgb inner = image.pixel(size * 7 / 10, size * 3 / 4); // clear of the mark
            if (name.contains("_ON_"))
                EXPECT_EQ(QColor(inner), QColor(0, 97, 170)) << qPrintable(name);
            else
                EXPECT_EQ(QColor(inner), QColor(96, 96, 96)) << qPrintable(name);
        }
    // 17 is not one of the five sizes, so no image is found.
    EXPECT_TRUE(DarkIndicatorImage("CHECK_ON_17").isNull());
}

TEST(DarkModeTest, GreyingByLuma)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 97, 170, 255));
    image.setPixel(1, 0, qRgba(255, 255, 255, 128));
    image.setPixel(2, 0, qRgba(255, 0, 0, 0));
    // Alpha passes through, a fully transparent pixel is still greyed, and white stays 255 because
    // the weights add up to one.
    const QImage grey = GreyedImage(image);
    // 0.7154 * 97 + 0.0721 * 170 = 81.65...; 0.2125 * 255 = 54.19
    EXPECT_EQ(grey.pixel(0, 0), qRgba(82, 82, 82, 255));
    EXPECT_EQ(grey.pixel(1, 0), qRgba(255, 255, 255, 128));
    EXPECT_EQ(grey.pixel(2, 0), qRgba(54, 54, 54, 0));
}

// Switched on once: Fusion with the dark palette, check marks drawn from the images (also grey
// when disabled); a second call changes nothing.
TEST(DarkModeTest, ActivateDrawsIndicatorsFromTheImages)
{
    // A null parent is accepted, and the layer stays inactive until Activate.
    TDarkMode dark(nullptr);
    EXPECT_TRUE(dark.IsAvailable());
    EXPECT_FALSE(dark.Active());
    dark.Activate();
    QStyle *style = QApplication::style();
    // The second call must keep the same style object, showing it is not replaced again.
    dark.Activate();
    EXPECT_TRUE(dark.Active());
    EXPECT_EQ(QApplication::style(), style);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));

    for (const bool enabled : {true, false}) {
        QCheckBox box(QStringLiteral("Check"));
        box.setChecked(true);
        box.setEnabled(enabled);
        box.resize(box.sizeHint());
        QImage image(box.size(), QImage::Format_ARGB32);
        // The black fill keeps unpainted pixels from matching either expected colour.
        image.fill(Qt::black);
        box.render(&image);
        // The check box's indicator is a 16-pixel image; find its blue (or grey) body.
        const QColor expected = enabled ? QColor(0, 97, 170) : QColor(82, 82, 82);
        int matches = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < qMin(image.width(), 24); ++x)
                matches += QColor(image.pixel(x, y)) == expected;
        EXPECT_GT(matches, 40) << "enabled " << enabled;
    }
}

// The title bars: every top-level window shown while the layer is on is handed to the backend,
// which asks the window manager for a dark one; child widgets are not.
TEST(DarkModeTest, ShownWindowsAskTheBackendForDarkTitleBars)
{
    TFakePlatform &fake = *TFakePlatform::Instance();
    TDarkMode dark(nullptr);
    dark.Activate();
    // Cleared after Activate so only windows shown from here on are counted.
    fake.DarkTitleBars.clear();
    QWidget window;
    auto *child = new QCheckBox(QStringLiteral("Check"), &window);
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(fake.DarkTitleBars, QList<QPointer<QWindow>>{window.windowHandle()});
    // Re-showing the child is the child case: the list must stay as it was.
    child->hide();
    child->show();
    QWidget second;
    second.show();
    // The second window is appended after the first, in the order shown.
    EXPECT_EQ(fake.DarkTitleBars,
              (QList<QPointer<QWindow>>{window.windowHandle(), second.windowHandle()}));
}
