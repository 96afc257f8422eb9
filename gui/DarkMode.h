#pragma once
// The dark theme. On Qt every window can be made dark from inside the process, so the layer is
// always available: Activate switches the application to the Fusion style with a palette built
// from DarkPalette, draws check boxes and radio buttons from embedded images, darkens menus and
// asks the window manager for dark title bars on every top-level window (through the platform
// backend: _GTK_THEME_VARIANT=dark on X11). It is switched on once, at start-up, only when the
// desktop asks for dark windows; nothing is restored afterwards.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QVector>

// The 32 dark system colours, indexed like the system colour table. The two caption gradients
// (27, 28) have no dark value of their own: they are the given colours.
QVector<QColor> DarkPalette(QColor activeCaptionGradient = QColor(0, 0, 0),
                            QColor inactiveCaptionGradient = QColor(0, 0, 0));
// The application palette made from DarkPalette.
QPalette DarkQPalette();

class TDarkMode : public QObject
{
    Q_OBJECT
public:
    explicit TDarkMode(QObject *owner);

    // Always true: Qt draws every window of the program itself.
    bool IsAvailable() const { return true; }
    // Switches the layer on; a second call changes nothing. Call it before any window exists.
    void Activate();
    bool Active() const { return FActive; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FActive = false;
};
