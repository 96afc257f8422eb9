/*
 * Serves the platform's services from an in-memory image. Sampling reads the platform's sampled
 * image, freezing sets a copy of Screen aside, and grabbers register hotkeys against each other
 * and against the keys marked missing or held elsewhere. Each call records what it did in counters
 * or lists on the platform, and every object created here keeps a reference to the platform, which
 * must outlive it.
 */
#include "platform/fake/FakePlatform.h"

#include <QPainter>

#include <algorithm>

class TFakeSampler : public TColorSampler
{
public:
    explicit TFakeSampler(TFakePlatform &platform) : FPlatform(platform) {}

    // Sizes of 1 or less read a single pixel. Larger sizes sum the square from -size/2 to +size/2
    // and divide by size squared, which covers exactly size×size pixels for odd sizes; pixels off
    // the image count as black. Example: at size 3, one pixel with red 255 among eight with red 0
    // gives 255/9 ≈ 28.3 before rounding.
    TColor GetColor(int x, int y, int size) override
    {
        if (size <= 1)
            return FPlatform.PixelAt(x, y);
        const int half = size / 2;
        qint64 r = 0, g = 0, b = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                TColorRGB c = UnpackColor(FPlatform.PixelAt(x + dx, y + dy));
                r += c.R;
                g += c.G;
                b += c.B;
            }
        const double n = double(size) * size;
        return PackColor(int(Round(r / n)), int(Round(g / n)), int(Round(b / n)));
    }

    // Copying onto a black image keeps any part outside the sampled image black. The inner painter
    // ends with its scope before the image is drawn, and drawing without smoothing keeps each
    // magnified pixel a sharp square.
    void DrawScreenArea(const QRect &source, const QRect &dest, QPainter &canvas) override
    {
        if (source.isEmpty() || dest.isEmpty())
            return;
        QImage piece(source.size(), QImage::Format_RGB32);
        piece.fill(Qt::black);
        {
            QPainter p(&piece);
            p.drawImage(QPoint(0, 0), FPlatform.SampledImage(), source);
        }
        canvas.save();
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
        canvas.drawImage(dest, piece);
        canvas.restore();
    }

private:
    TFakePlatform &FPlatform;
};

class TFakeFreezer : public TScreenFreezer
{
public:
    explicit TFakeFreezer(TFakePlatform &platform) : FPlatform(platform) {}
    // Clears the frozen state even when DoUnfreeze never ran, without counting an unfreeze.
    ~TFakeFreezer() override
    {
        FPlatform.FFrozen = false;
        FPlatform.FFrozenScreen = QImage();
    }

protected:
    void DoFreeze() override
    {
        FPlatform.FFrozenScreen = FPlatform.Screen.copy();
        FPlatform.FFrozen = true;
        ++FPlatform.FreezeCount;
    }
    void DoUnfreeze() override
    {
        FPlatform.FFrozen = false;
        FPlatform.FFrozenScreen = QImage();
        ++FPlatform.UnfreezeCount;
    }

private:
    TFakePlatform &FPlatform;
};

TFakeGrabber::TFakeGrabber(TFakePlatform &platform) : FPlatform(platform)
{
    FPlatform.FGrabbers.append(this);
}

TFakeGrabber::~TFakeGrabber()
{
    FPlatform.FGrabbers.removeOne(this);
}

// The registration is dropped first, so an empty key or a failure leaves nothing held. A key in
// MissingKeys is reported as missing before any conflict is checked.
void TFakeGrabber::ApplyHotKey()
{
    FRegistered = 0;
    if (Key == 0)
        return;
    const bool heldByOther = std::any_of(
        FPlatform.FGrabbers.begin(), FPlatform.FGrabbers.end(),
        [this](const TFakeGrabber *g) { return g != this && g->FRegistered == HotKey; });
    if (FPlatform.MissingKeys.contains(HotKey)) {
        DoKeyMissing();
        return;
    }
    if (heldByOther || FPlatform.HeldElsewhere.contains(HotKey)) {
        DoRegisterFailed();
        return;
    }
    FRegistered = HotKey;
}

TFakePlatform::TFakePlatform() = default;

TFakePlatform::~TFakePlatform() = default;

TFakePlatform *TFakePlatform::Instance()
{
    return dynamic_cast<TFakePlatform *>(&ThePlatform());
}

// Word 0 means no hotkey, so it finds no grabber.
TFakeGrabber *TFakePlatform::GrabberOf(quint16 word) const
{
    if (word == 0)
        return nullptr;
    for (TFakeGrabber *g : FGrabbers)
        if (g->Registered() == word)
            return g;
    return nullptr;
}

bool TFakePlatform::PressHotKey(quint16 word)
{
    TFakeGrabber *g = GrabberOf(word);
    if (!g)
        return false;
    g->Press();
    return true;
}

// Iterates over a copy because a slot may destroy its watcher, whose destroyed handler then
// removes it from FWatchers.
void TFakePlatform::ReleaseLeftButton()
{
    const auto watchers = FWatchers;
    for (QObject *w : watchers)
        emit static_cast<TClickWatcher *>(w)->LeftButtonReleased();
}

// Coordinates off the image give 0.
TColor TFakePlatform::PixelAt(int x, int y) const
{
    const QImage &image = SampledImage();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    QRgb p = image.pixel(x, y);
    return PackColor(qRed(p), qGreen(p), qBlue(p));
}

std::unique_ptr<TColorSampler> TFakePlatform::CreateSampler()
{
    return std::make_unique<TFakeSampler>(*this);
}

std::unique_ptr<TScreenFreezer> TFakePlatform::CreateFreezer()
{
    return std::make_unique<TFakeFreezer>(*this);
}

std::unique_ptr<THotKeyGrabber> TFakePlatform::CreateGrabber()
{
    return std::make_unique<TFakeGrabber>(*this);
}

std::unique_ptr<TClickWatcher> TFakePlatform::CreateClickWatcher()
{
    auto watcher = std::make_unique<TFakeClickWatcher>();
    QObject *w = watcher.get();
    FWatchers.append(w);
    QObject::connect(w, &QObject::destroyed, [this, w] { FWatchers.removeOne(w); });
    return watcher;
}

// Records every directory asked about and gives the same DirWritable answer for all of them.
bool TFakePlatform::IsDirWritable(const QString &dir)
{
    AskedDirs.append(dir);
    return DirWritable;
}

std::unique_ptr<TPlatformServices> CreateFakePlatform()
{
    return std::make_unique<TFakePlatform>();
}
