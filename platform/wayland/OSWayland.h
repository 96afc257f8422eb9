#pragma once
// Screen sampler and screen freezer of a Wayland session, over the ScreenCast portal's streams.

#include "platform/ImageSampler.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class TScreenCast;
class TFreezeWindow;

class TWaylandColorSampler : public QObject, public TImageSampler
{
public:
    explicit TWaylandColorSampler(TScreenCast &screen);
    QString Hint() override;
    void Retry() override;

protected:
    QImage Read(const QRect &rect) override;

private:
    TScreenCast &FScreen;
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
