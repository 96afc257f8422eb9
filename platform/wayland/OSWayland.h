#pragma once
// Screen sampler and screen freezer of a Wayland session, over the ScreenCast portal's streams.

#include "platform/ImageSampler.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class TScreenCast;
class TFreezeWindow;
class TColorPick;

// Where the desktop gave no screen sharing when asked (refused or no portal), a capture takes
// its colour from the desktop's own picker instead; after sharing has ended it asks again.
class TWaylandColorSampler : public QObject, public TImageSampler
{
public:
    explicit TWaylandColorSampler(TScreenCast &screen);
    ~TWaylandColorSampler() override;
    QString Hint() override;
    void Retry() override;
    bool PickOnce() override;
    bool PointerUnknown() override;
    bool Waiting() override;
    // A watched area (the point lock's) keeps the screen cast running where it otherwise runs
    // only during a pick.
    bool Changed(const QRect &area) override;
    void StopWatching() override;

protected:
    QImage Read(const QRect &rect) override;

private:
    TScreenCast &FScreen;
    std::unique_ptr<TColorPick> FPick;
};

// Freezing keeps the newest frame of every monitor and shows each in a full-screen window of
// the program on its monitor; the sampler and the pointer then come from those windows. When
// no frame is there yet (sharing not granted), the desktop is asked again and the windows
// appear with the first frames.
class TWaylandScreenFreezer : public QObject, public TScreenFreezer
{
public:
    explicit TWaylandScreenFreezer(TScreenCast &screen);
    ~TWaylandScreenFreezer() override;

protected:
    void DoFreeze() override;
    void DoUnfreeze() override;

private:
    bool ShowFrames();

    TScreenCast &FScreen;
    std::vector<std::unique_ptr<TFreezeWindow>> FWindows;
    QMetaObject::Connection FWaiting;
};
