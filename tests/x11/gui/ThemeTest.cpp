// The dark theme on a real X server: the desktop portal (a stand-in on a private session bus)
// answers "prefer dark" or "prefer light"; the program switches the layer on exactly when it
// asks for dark, and the pixels on the screen show it. Built twice: PREFER_DARK 1 and 0.

#include "SessionBus.h"
#include "gui/DarkMode.h"
#include "gui/GUIHotkey.h"
#include "platform/OSUtil.h"
#include "platform/x11/ThemeVariantX11.h"
#include "x11/XServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const QColor WindowGrey(53, 53, 53), OnBlue(0, 97, 170), DisabledOnGrey(82, 82, 82);

// The window's _GTK_THEME_VARIANT as the X server has it.
QByteArray DarkThemeVariantOf(QWidget *window)
{
    return GtkThemeVariant(*window->windowHandle());
}

struct TTestWindow : QWidget
{
    TTestWindow()
    {
        auto *layout = new QVBoxLayout(this);
        Label = new QLabel(QStringLiteral("Tintorel"), this);
        Check = new QCheckBox(QStringLiteral("Checked"), this);
        Check->setChecked(true);
        Disabled = new QCheckBox(QStringLiteral("Disabled"), this);
        Disabled->setChecked(true);
        Disabled->setEnabled(false);
        Radio = new QRadioButton(QStringLiteral("Radio"), this);
        Radio->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(Label), static_cast<QWidget *>(Check),
                           static_cast<QWidget *>(Disabled), static_cast<QWidget *>(Radio)})
            layout->addWidget(w);
        layout->addStretch(1);
        setFixedSize(240, 200);
        move(40, 40);
    }
    QLabel *Label;
    QCheckBox *Check, *Disabled;
    QRadioButton *Radio;
};

// What the X server shows, not what Qt meant to draw.
QImage ScreenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QRect IndicatorOnScreen(QAbstractButton *button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect local = button->style()->subElementRect(element, &option, button);
    return QRect(button->mapToGlobal(local.topLeft()), local.size());
}

int Count(const QImage &shot, const QRect &rect, const QColor &colour)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += QColor(shot.pixel(x, y)) == colour;
    return n;
}

int CountLight(const QImage &shot, const QRect &rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += qGray(shot.pixel(x, y)) > 180;
    return n;
}

// Contrast ratio of two colours as the web's accessibility guidelines define it (1 to 21).
double Contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of the rectangle that stand out from the background at a contrast of at least 3:1.
int CountContrasting(const QImage &shot, const QRect &rect, const QColor &background)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += Contrast(QColor(shot.pixel(x, y)), background) >= 3.0;
    return n;
}

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the window and waits until the server shows it painted: a pixel in the window's lower
// left corner (no control there) has the window colour, at most 5 s. A menu paints no window
// colour there: it gets a fixed pause.
void ShowAndWait(QWidget &window, bool hasWindowColour = true)
{
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        Wait(10);
    ASSERT_TRUE(window.windowHandle()->isExposed());
    const QPoint corner = window.mapToGlobal(QPoint(3, window.height() - 3));
    const QColor colour = window.palette().color(QPalette::Window);
    while (hasWindowColour && QColor(ScreenShot().pixel(corner)) != colour &&
           clock.elapsed() < 5000)
        Wait(20);
    Wait(hasWindowColour ? 100 : 300); // the rest of the painting
}

} // namespace

TEST(ThemeX11, WindowsFollowThePortalsColourScheme)
{
    ASSERT_EQ(TheOSUtil().IsDarkTheme(), bool(PREFER_DARK));
    QStyle *lightStyle = QApplication::style();
    const QColor lightWindow = QApplication::palette().color(QPalette::Window);

    // What the main window does at start-up.
    TDarkMode dark(nullptr);
    if (TheOSUtil().IsDarkTheme())
        dark.Activate();

    TTestWindow window;
    ShowAndWait(window);
    const QImage shot = ScreenShot();
    const QPoint empty = window.mapToGlobal(QPoint(window.width() - 5, window.height() - 5));
    const QRect check = IndicatorOnScreen(window.Check, QStyle::SE_CheckBoxIndicator);
    const QRect disabled = IndicatorOnScreen(window.Disabled, QStyle::SE_CheckBoxIndicator);
    const QRect radio = IndicatorOnScreen(window.Radio, QStyle::SE_RadioButtonIndicator);

    if (PREFER_DARK) {
        EXPECT_EQ(QColor(shot.pixel(empty)), WindowGrey);
        // The indicators are the 16-pixel images: blue bodies, a grey one when disabled.
        EXPECT_GE(check.width(), 16);
        EXPECT_GT(Count(shot, check, OnBlue), 60);
        EXPECT_GT(Count(shot, check, Qt::white), 5);
        EXPECT_GT(Count(shot, disabled, DisabledOnGrey), 60);
        EXPECT_EQ(Count(shot, disabled, OnBlue), 0);
        EXPECT_GT(Count(shot, radio, OnBlue), 60);
        EXPECT_EQ(QColor(shot.pixel(radio.center() + QPoint(1, 1))), QColor(Qt::white));
        // Light text on the dark grey.
        const QRect label(window.Label->mapToGlobal(QPoint(0, 0)), window.Label->size());
        EXPECT_GT(CountLight(shot, label), 20);
        EXPECT_EQ(DarkThemeVariantOf(&window), "dark");
        EXPECT_NE(QApplication::style(), lightStyle);
    } else {
        EXPECT_EQ(QApplication::style(), lightStyle);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightWindow);
        EXPECT_EQ(QColor(shot.pixel(empty)), lightWindow);
        EXPECT_EQ(Count(shot, check, OnBlue), 0);
        EXPECT_EQ(Count(shot, radio, OnBlue), 0);
        EXPECT_EQ(DarkThemeVariantOf(&window), "");
    }

    // Menus: dark background, the hot item in the highlight blue; unticked check boxes and
    // separators stand out from the background, ticked boxes show their light check mark.
    QMenu menu;
    menu.addAction(QStringLiteral("First item"));
    menu.addAction(QStringLiteral("Second item"));
    QAction *unticked = menu.addAction(QStringLiteral("Unticked"));
    unticked->setCheckable(true);
    QAction *separator = menu.addSeparator();
    QAction *ticked = menu.addAction(QStringLiteral("Ticked"));
    ticked->setCheckable(true);
    ticked->setChecked(true);
    menu.popup(QPoint(400, 300));
    menu.setActiveAction(menu.actions().at(0));
    ShowAndWait(menu, false);
    const QImage menuShot = ScreenShot();
    const QRect hot = menu.actionGeometry(menu.actions().at(0));
    const QRect plain = menu.actionGeometry(menu.actions().at(1));
    const QPoint hotAt = menu.mapToGlobal(QPoint(hot.right() - 4, hot.center().y()));
    const QPoint plainAt = menu.mapToGlobal(QPoint(plain.right() - 4, plain.center().y()));
    // The check box sits at the left end of its item, the separator line across the middle.
    const auto onScreen = [&](QAction *action, int width) {
        const QRect item = menu.actionGeometry(action);
        return QRect(menu.mapToGlobal(item.topLeft()), QSize(width, item.height()));
    };
    const QRect untickedBox = onScreen(unticked, 30), tickedBox = onScreen(ticked, 30);
    const QRect line = onScreen(separator, menu.actionGeometry(separator).width());
    if (PREFER_DARK) {
        const QColor menuGrey(45, 45, 45);
        EXPECT_EQ(QColor(menuShot.pixel(hotAt)), QColor(42, 130, 218));
        EXPECT_EQ(QColor(menuShot.pixel(plainAt)), menuGrey);
        // The box's edge all round: at least 4 x 10 pixels of it.
        EXPECT_GE(CountContrasting(menuShot, untickedBox, menuGrey), 40);
        // The line across at least two thirds of the menu's width.
        EXPECT_GE(CountContrasting(menuShot, line, menuGrey), line.width() * 2 / 3);
        EXPECT_GT(CountLight(menuShot, tickedBox), 5);
    } else {
        EXPECT_NE(QColor(menuShot.pixel(plainAt)), QColor(45, 45, 45));
    }
    menu.close();

    // Windows opened later follow too: a dialog of the program.
    TfmHotKey dialog(nullptr);
    ShowAndWait(dialog);
    EXPECT_EQ(DarkThemeVariantOf(&dialog), PREFER_DARK ? "dark" : "");
    const QImage dialogShot = ScreenShot();
    const QPoint corner = dialog.mapToGlobal(QPoint(3, dialog.height() - 3));
    EXPECT_EQ(QColor(dialogShot.pixel(corner)), PREFER_DARK ? WindowGrey : lightWindow);
}

int main(int argc, char **argv)
{
    // The desktop's other answers must not decide: no GTK theme, no GTK settings file.
    qunsetenv("GTK_THEME");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TXServer server(false);
    TSessionBus bus(PORTAL_STUB, PREFER_DARK ? 1 : 2);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
