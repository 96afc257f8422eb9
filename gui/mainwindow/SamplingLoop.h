#pragma once
// The sampling loop of the main window: ten times a second it reads the colour under the
// pointer (or at the locked point) and the magnifier's piece of the screen, and shows them in
// the swatch, the magnifier and the two readouts under the swatch. While the pointer is still
// the tick rests; it stops while the window is minimised.

#include "colour/ColourModel.h"
#include "colour/Magnifier.h"
#include "platform/Platform.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

class QLabel;
class QPainter;
class QTimer;
class QWidget;
class TPaintBox;

// The controls the loop paints and writes.
struct TSamplingWidgets
{
    TPaintBox *pbColor = nullptr; // the swatch of the sampled colour
    TPaintBox *pbZoom = nullptr;  // the magnifier
    QLabel *lbColor = nullptr;    // the sampled colour's code
    QLabel *lbPosition = nullptr; // the sampled point
};

class TSamplingLoop : public QObject
{
    Q_OBJECT
public:
    // The tick, and the slower tick while it rests (see RestWhileStill).
    static constexpr int TickMs = 100;
    static constexpr int RestingTickMs = 1000;
    // Ticks that find the pointer where it was before the tick rests.
    static constexpr int StillTicksBeforeRest = 10;

    // What the loop asks of the window.
    struct THooks
    {
        std::function<int()> SampleSize;     // the sample square's side, 0 for none
        std::function<int()> ZoomFactor;     // 0 while the magnifier is off
        std::function<QString(TColor)> Code; // a colour's code in the window's notation
        std::function<void()> BeforeTick;    // runs first in every tick
        // The screen's first picture came while a capture waited for it.
        std::function<void()> ScreenArrived;
    };

    // window: the main window, whose minimised state stops the tick. Creates the platform's
    // sampler.
    TSamplingLoop(QWidget *window, const TSamplingWidgets &widgets, THooks hooks,
                  QObject *parent = nullptr);
    ~TSamplingLoop() override;

    TColorSampler &Sampler() { return *FSampler; }
    void Start();
    bool Active() const;
    // Stops the tick and a pointer watch of a rest.
    void Stop();

    // One tick: reads the point and, where it changed or the screen did, its pixels.
    void Tick();
    // Whether the tick rests: the pointer has been still for a while and the platform reports
    // its next move, so the tick only looks now and then.
    bool Resting() const { return FResting; }
    void StopResting();
    // A capture waits for the screen's first picture (ScreenArrived runs once it came).
    void WaitForScreen() { FCaptureWaiting = true; }

    // The colour of the sample square at the sample point, read now.
    TColor SampleColor();
    TColor SampledColor() const { return FSampledColor; }
    QPoint SamplePoint() const { return FSamplePoint; }
    // Why the screen cannot be read now ("" while it can), as the swatch shows it.
    QString Hint() const { return FSamplerHint; }

    bool PointLocked() const { return FPointLocked; }
    void TogglePointLock();
    // Ctrl+Left/Up/Right/Down moves the pointer by one pixel; where the session does not let
    // programs move it, the locked point moves instead.
    void NudgePointer(int key, Qt::KeyboardModifiers shift);

    // The readouts' captions while nothing was sampled yet, and their descriptions.
    void TranslateUI();
    // The swatch's tooltip and accessible description: the nearest named colour and a plain
    // description of the sampled colour (named anew after a change of language with Rename).
    void UpdateSwatchName();
    void RenameSwatch();
    // The names of the swatch and the magnifier, which follow the colour, zoom and point.
    void UpdateAccessibleNames();
    // The swatch and the magnifier repaint (a new colour vision, a new zoom).
    void Repaint();
    void RepaintMagnifierNow();

private:
    void RestWhileStill();
    TMagnifierGeometry ZoomGeometry() const;
    void pbColorPaint(QPainter &painter);
    void pbZoomPaint(QPainter &painter);

    QWidget *FWindow;
    TSamplingWidgets W;
    THooks FHooks;
    QTimer *FTimer = nullptr;
    std::unique_ptr<TColorSampler> FSampler;
    QPoint FLockedPoint{0, 0};
    bool FPointLocked = false;
    QPoint FSamplePoint{0, 0};
    TColor FSampledColor = 0;
    QString FSamplerHint;         // shown in the swatch while the screen cannot be read
    bool FCaptureWaiting = false; // a capture waits for the screen's first picture
    int FSampledSize = -1;        // the sample size of FSampledColor
    int FStillTicks = 0;          // ticks in a row that found the pointer still
    bool FResting = false;
    bool FRestLooks = false; // the resting tick still looks at the pointer once a second
    // What the tick read for the magnifier's next repaint (null once used), and what the swatch
    // and the magnifier show: a tick asks for no repaint that would show the same.
    QImage FZoomPixels;
    QRect FZoomSource;
    QImage FZoomShown;
    QSize FZoomShownSize;
    int FZoomShownSampleSize = -1;
    TColor FShownColor = NoColor;
    int FShownSize = -1;
    TColor FNamedColor = NoColor; // the colour the swatch's tooltip names
    bool FSampledOnce = false;    // the readouts show a sampled point, no longer their captions
};
