/*
 * Runs a colour pick on Wayland. Start asks the screen cast for frames and waits on its Changed
 * signal until a complete set of monitor frames can be shown in a frame pick with the lens. If the
 * cast reports a problem because access was not granted before any frame pick exists, the pick
 * switches to the desktop's colour picker portal, which gives no position. Both connections,
 * FWaiting and FProblem, are dropped once either path is taken, so only one picker runs. The
 * access token passes straight through to the screen cast's restore token.
 */
#include "platform/wayland/ScreenPickWayland.h"

#include "platform/FramePick.h"
#include "platform/wayland/ColorPick.h"
#include "platform/wayland/ScreenCast.h"

TWaylandScreenPick::TWaylandScreenPick(TScreenCast &screen) : FScreen(screen) {}

TWaylandScreenPick::~TWaylandScreenPick() = default;

QString TWaylandScreenPick::AccessToken() const
{
    return FScreen.RestoreToken();
}

void TWaylandScreenPick::SetAccessToken(const QString &token)
{
    FScreen.SetRestoreToken(token);
}

void TWaylandScreenPick::Start(const TPickOptions &options)
{
    FOptions = options;
    // Stays connected until ShowFrames succeeds, so a Changed that comes before every frame is
    // complete leaves it waiting for the next one.
    FWaiting = connect(&FScreen, &TScreenCast::Changed, this, [this] {
        if (ShowFrames())
            disconnect(FWaiting);
    });
    // Acts only before a frame pick exists and only when access was not granted; any other problem
    // leaves the pick waiting for frames.
    FProblem = connect(&FScreen, &TScreenCast::Problem, this, [this] {
        if (!FPick && FScreen.NotGranted())
            PickWithDesktop();
    });
    // Both handlers are connected first, so no report that Use leads to is missed.
    FScreen.Use();
}

bool TWaylandScreenPick::ShowFrames()
{
    // A pick already shown counts as success, so the waiting connection is dropped.
    if (FPick)
        return true;
    if (!FScreen.FramesComplete())
        return false;
    const std::vector<TMonitorFrame> frames = FScreen.Frames();
    if (frames.empty())
        return false;
    QPoint start;
    // Without a pointer position from the cast, the pick starts at the centre of the first
    // monitor.
    if (!FScreen.Pointer(start))
        start = frames.front().Place.center();
    std::vector<TPickMonitor> monitors;
    for (const TMonitorFrame &f : frames)
        monitors.push_back({f.Place, f.Place, f.Image});
    // Once frames are shown, a later problem report no longer switches to the desktop picker.
    disconnect(FProblem);
    FPick = new TFramePick(std::move(monitors), FOptions, {}, this);
    connect(FPick, &TFramePick::Picked, this,
            [this](TColor colour, QPoint desktop) { emit Picked(colour, desktop, true); });
    connect(FPick, &TFramePick::Cancelled, this, &TScreenPick::Cancelled);
    FPick->Show(start);
    return true;
}

void TWaylandScreenPick::PickWithDesktop()
{
    // A second problem report must not open another portal picker.
    if (FDesktopPick)
        return;
    disconnect(FWaiting);
    disconnect(FProblem);
    emit Notice(QStringLiteral("The screen is not shared, so the desktop's own colour picker "
                               "is used (without the lens)."));
    FDesktopPick = new TColorPick(QDBusConnection::sessionBus(), this);
    connect(FDesktopPick, &TColorPick::Picked, this,
            [this](TColor colour) { emit Picked(colour, QPoint(), false); });
    connect(FDesktopPick, &TColorPick::Failed, this,
            [this](TPortalOutcome outcome, const QString &message) {
                // A user who cancels the desktop picker cancels the pick rather than failing it.
                if (outcome == TPortalOutcome::Cancelled)
                    emit Cancelled();
                else if (outcome == TPortalOutcome::Missing)
                    emit Failed(QStringLiteral("This desktop offers neither screen sharing "
                                               "(org.freedesktop.portal.ScreenCast) nor a "
                                               "colour picker "
                                               "(org.freedesktop.portal.Screenshot), so "
                                               "colours cannot be taken from the screen."),
                                QString());
                else
                    emit Failed(QStringLiteral("%1"), message);
            });
    FDesktopPick->Start();
}
