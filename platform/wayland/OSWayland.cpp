#include "platform/wayland/OSWayland.h"

#include "platform/wayland/FreezeWindow.h"
#include "platform/wayland/ScreenCast.h"

TWaylandColorSampler::TWaylandColorSampler(TScreenCast &screen) : FScreen(screen)
{
    connect(&FScreen, &TScreenCast::Problem, this, [this](const QString &message) {
        if (OnProblem)
            OnProblem(message);
    });
}

QString TWaylandColorSampler::Hint()
{
    return FScreen.Hint();
}

void TWaylandColorSampler::Retry()
{
    FScreen.Retry();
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
    std::vector<TMonitorFrame> frames = FScreen.Frames();
    if (frames.empty())
        return false;
    FScreen.KeepFrames(frames);
    for (const TMonitorFrame &f : frames) {
        auto window = std::make_unique<TFreezeWindow>(f.Place, f.Image);
        window->OnPointer = [this](QPoint p) { FScreen.SetKeptPointer(p); };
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
    FWindows.clear();
    FScreen.ReleaseFrames();
}
