#include "platform/wayland/OSWayland.h"

#include "platform/FreezeWindow.h"
#include "platform/wayland/ColorPick.h"
#include "platform/wayland/ScreenCast.h"

TWaylandColorSampler::TWaylandColorSampler(TScreenCast &screen)
    : FScreen(screen), FPick(std::make_unique<TColorPick>())
{
    connect(&FScreen, &TScreenCast::Problem, this, [this](const QString &message) {
        if (OnProblem)
            OnProblem(message);
    });
    connect(FPick.get(), &TColorPick::Picked, this, [this](TColor color) {
        if (OnPicked)
            OnPicked(color);
    });
    connect(FPick.get(), &TColorPick::Failed, this,
            [this](TPortalOutcome outcome, const QString &message) {
                if (outcome == TPortalOutcome::Cancelled)
                    return; // the user closed the picker
                if (outcome == TPortalOutcome::Missing && !FScreen.Missing()) {
                    // No picker, but sharing may be granted this time: ask for it again.
                    FScreen.Retry();
                    return;
                }
                if (OnProblem)
                    OnProblem(outcome != TPortalOutcome::Missing
                                  ? message
                                  : QStringLiteral("This desktop offers neither screen sharing "
                                                   "(org.freedesktop.portal.ScreenCast) nor a "
                                                   "colour picker "
                                                   "(org.freedesktop.portal.Screenshot), so "
                                                   "colours cannot be taken from the screen."));
            });
}

TWaylandColorSampler::~TWaylandColorSampler() = default;

QString TWaylandColorSampler::Hint()
{
    return FScreen.Hint();
}

void TWaylandColorSampler::Retry()
{
    FScreen.Retry();
}

bool TWaylandColorSampler::PickOnce()
{
    if (!FScreen.NotGranted())
        return false;
    FPick->Start();
    return true;
}

bool TWaylandColorSampler::PointerUnknown()
{
    return FScreen.PointerUnknown();
}

bool TWaylandColorSampler::Waiting()
{
    return FScreen.Waiting();
}

bool TWaylandColorSampler::Changed(const QRect &)
{
    FScreen.Watch(true);
    return true;
}

void TWaylandColorSampler::StopWatching()
{
    FScreen.Watch(false);
}

QImage TWaylandColorSampler::Read(const QRect &rect)
{
    return FScreen.Read(rect);
}

TWaylandScreenFreezer::TWaylandScreenFreezer(TScreenCast &screen) : FScreen(screen) {}

TWaylandScreenFreezer::~TWaylandScreenFreezer()
{
    // A frozen screen must not outlive the program's freezer.
    Unfreeze();
}

void TWaylandScreenFreezer::DoFreeze()
{
    if (ShowFrames())
        return;
    FScreen.Retry();
    FWaiting = connect(&FScreen, &TScreenCast::Changed, this, [this] {
        if (ShowFrames())
            disconnect(FWaiting);
    });
}

bool TWaylandScreenFreezer::ShowFrames()
{
    if (!FScreen.FramesComplete())
        return false;
    std::vector<TMonitorFrame> frames = FScreen.Frames();
    if (frames.empty())
        return false;
    FScreen.KeepFrames(frames);
    for (const TMonitorFrame &f : frames) {
        auto window = std::make_unique<TFreezeWindow>(
            f.Place, f.Image, Lens, [this](const QRect &r) { return FScreen.Read(r); });
        // The lens stays on the monitor the pointer is over.
        window->OnPointer = [this, shown = window.get()](QPoint p) {
            FScreen.SetKeptPointer(p);
            for (auto &other : FWindows)
                if (other.get() != shown)
                    other->HideLens();
        };
        // Once shown, the frame is read from the window's buffer: the freeze holds it once.
        window->OnPictureMoved = [this, place = f.Place](const QImage &picture) {
            FScreen.MoveKeptFrame(place, picture);
        };
        window->OnClick = [this] {
            if (OnCapture)
                OnCapture();
        };
        window->OnEscape = [this] { Unfreeze(); };
        window->showFullScreen();
        FWindows.push_back(std::move(window));
    }
    FWindows.front()->requestActivate();
    return true;
}

void TWaylandScreenFreezer::DoUnfreeze()
{
    disconnect(FWaiting);
    // The kept frames may live in the windows' buffers: released before the windows go.
    FScreen.ReleaseFrames();
    // The freeze may end inside an event of its own window (Escape, a right click): the windows
    // go at once from the screen and from memory once that event is over.
    for (auto &window : FWindows) {
        window->OnPictureMoved = nullptr;
        window->hide();
        window.release()->deleteLater();
    }
    FWindows.clear();
}
