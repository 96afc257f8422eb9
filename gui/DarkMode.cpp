#include "gui/DarkMode.h"

#include "gui/DarkStyle.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

const QColor MenuBackground(45, 45, 45);

// The window manager draws the title bar: the backend asks it for a dark one.
void AskDarkTitleBar(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (handle && HasPlatform())
        ThePlatform().SetDarkTitleBar(*handle);
}

} // namespace

QVector<QColor> DarkPalette(QColor activeCaptionGradient, QColor inactiveCaptionGradient)
{
    return {
        QColor(53, 53, 53),      // 0 scroll bar
        QColor(53, 53, 53),      // 1 desktop
        QColor(42, 130, 218),    // 2 active caption
        QColor(53, 53, 53),      // 3 inactive caption
        QColor(42, 42, 42),      // 4 menu
        QColor(42, 42, 42),      // 5 window
        QColor(20, 20, 20),      // 6 window frame
        QColor(255, 255, 255),   // 7 menu text
        QColor(255, 255, 255),   // 8 window text
        QColor(255, 255, 255),   // 9 caption text
        QColor(53, 53, 53),      // 10 active border
        QColor(53, 53, 53),      // 11 inactive border
        QColor(53, 53, 53),      // 12 application workspace
        QColor(42, 130, 218),    // 13 highlight
        QColor(255, 255, 255),   // 14 highlight text
        QColor(53, 53, 53),      // 15 button face
        QColor(35, 35, 35),      // 16 button shadow
        QColor(160, 160, 160),   // 17 grey text
        QColor(255, 255, 255),   // 18 button text
        QColor(255, 255, 255),   // 19 inactive caption text
        QColor(66, 66, 66),      // 20 button highlight
        QColor(20, 20, 20),      // 21 3-D dark shadow
        QColor(40, 40, 40),      // 22 3-D light
        QColor(53, 53, 53),      // 23 tooltip text
        QColor(255, 255, 255),   // 24 tooltip background
        QColor(0, 0, 0),         // 25 (no system colour)
        QColor(66, 66, 66),      // 26 hot-tracked item
        activeCaptionGradient,   // 27 active caption gradient
        inactiveCaptionGradient, // 28 inactive caption gradient
        QColor(42, 130, 218),    // 29 menu highlight
        QColor(42, 42, 42),      // 30 menu bar
        QColor(53, 53, 53),      // 31 (no system colour)
    };
}

QPalette DarkQPalette()
{
    const QVector<QColor> c = DarkPalette();
    QPalette palette;
    palette.setColor(QPalette::Window, c[15]);
    palette.setColor(QPalette::WindowText, c[8]);
    palette.setColor(QPalette::Base, c[5]);
    palette.setColor(QPalette::AlternateBase, c[20]);
    palette.setColor(QPalette::Text, c[8]);
    palette.setColor(QPalette::Button, c[15]);
    palette.setColor(QPalette::ButtonText, c[18]);
    palette.setColor(QPalette::BrightText, c[14]);
    palette.setColor(QPalette::Light, c[20]);
    palette.setColor(QPalette::Midlight, c[22]);
    palette.setColor(QPalette::Mid, c[16]);
    palette.setColor(QPalette::Dark, c[16]);
    palette.setColor(QPalette::Shadow, c[21]);
    palette.setColor(QPalette::Highlight, c[13]);
    palette.setColor(QPalette::HighlightedText, c[14]);
    palette.setColor(QPalette::ToolTipBase, c[24]);
    palette.setColor(QPalette::ToolTipText, c[23]);
    palette.setColor(QPalette::PlaceholderText, c[17]);
    palette.setColor(QPalette::Link, c[13]);
    palette.setColor(QPalette::LinkVisited, c[13]);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c[17]);
    return palette;
}

TDarkMode::TDarkMode(QObject *owner) : QObject(owner) {}

void TDarkMode::Activate()
{
    if (!IsAvailable() || FActive)
        return;
    FActive = true;
    QApplication::setStyle(new TDarkStyle);
    QApplication::setPalette(DarkQPalette());

    // Menus and the menu bar on the dark menu colour; the hot item in the highlight blue.
    QPalette menus = DarkQPalette();
    menus.setColor(QPalette::Window, MenuBackground);
    menus.setColor(QPalette::Base, QColor(42, 42, 42)); // Fusion lightens it by 8 %: 45
    QApplication::setPalette(menus, "QMenu");
    QApplication::setPalette(menus, "QMenuBar");

    qApp->installEventFilter(this);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            AskDarkTitleBar(window);
}

bool TDarkMode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow())
            AskDarkTitleBar(widget);
    }
    return QObject::eventFilter(watched, event);
}
