/*
 * Implements the fake backend's sampler, freezer, grabbers and click watchers. Each holds a
 * reference to the TFakePlatform and reads or changes its fields, so a test drives them by setting
 * those fields. The freezer makes itself the platform's live freezer and copies Screen when it
 * freezes, and the sampler reads that copy until the unfreeze. Grabbers enlist in the platform's
 * list, so a registration is refused when another grabber already holds the same word. Click
 * watchers stay listed until they are destroyed, so ReleaseLeftButton reaches only live ones.
 */
#include "fake/FakePlatform.h"

#include "platform/ImageSampler.h"

#include <QDir>

#include <algorithm>

class TFakeSampler : public TImageSampler
{
public:
    explicit TFakeSampler(TFakePlatform &platform) : FPlatform(platform) {}
    QString Hint() override
    {
        // The waiting text comes first. The freeze hint shows only while the pointer is unknown,
        // the screen is not frozen and no point is being watched.
        if (FPlatform.Waiting)
            return QStringLiteral("Waiting for screen sharing");
        return FPlatform.PointerUnknown && !FPlatform.Frozen() && !FWatched
                   ? QStringLiteral("Freeze the screen to pick")
                   : QString();
    }
    // Whether frames carry the pointer is known only once they come.
    bool PointerUnknown() override { return FPlatform.PointerUnknown && !FPlatform.Waiting; }
    bool Waiting() override { return FPlatform.Waiting; }
    // Like the Wayland backend's, a watched point is read without a freeze.
    bool Changed(const QRect &) override
    {
        // A watched point always counts as changed, and watching hides the freeze hint until
        // StopWatching.
        FWatched = true;
        return true;
    }
    void StopWatching() override { FWatched = false; }

protected:
    QImage Read(const QRect &rect) override { return CropImage(FPlatform.SampledImage(), rect); }

private:
    TFakePlatform &FPlatform;
    bool FWatched = false;
};

class TFakeFreezer : public TScreenFreezer
{
public:
    explicit TFakeFreezer(TFakePlatform &platform) : FPlatform(platform)
    {
        // A newer freezer replaces an older one as the live freezer.
        FPlatform.FFreezer = this;
    }
    ~TFakeFreezer() override
    {
        // The pointer is cleared only if it still names this freezer, so destroying an older
        // freezer keeps a newer one live. The frozen state is reset in either case.
        if (FPlatform.FFreezer == this)
            FPlatform.FFreezer = nullptr;
        FPlatform.FFrozen = false;
        FPlatform.FFrozenScreen = QImage();
    }

protected:
    void DoFreeze() override
    {
        // The copy keeps later changes to Screen out of the frozen picture.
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

void TFakePlatform::ClickFrozenScreen()
{
    // Nothing happens unless there is a live freezer, it is frozen and it has a handler.
    if (FFreezer && FFreezer->Frozen() && FFreezer->OnCapture)
        FFreezer->OnCapture();
}

TFakeGrabber::TFakeGrabber(TFakePlatform &platform) : FPlatform(platform)
{
    FPlatform.FGrabbers.append(this);
}

TFakeGrabber::~TFakeGrabber()
{
    FPlatform.FGrabbers.removeOne(this);
}

bool TFakeGrabber::IsGlobal() const
{
    return FPlatform.GlobalShortcuts;
}

QString TFakeGrabber::AssignedText() const
{
    // A text assigned while nothing is registered stays stored but is not reported.
    return FRegistered ? FAssigned : QString();
}

void TFakeGrabber::Assign(const QString &text)
{
    FAssigned = text;
    DoAssignedChanged();
}

void TFakeGrabber::ApplyHotKey()
{
    // The old registration is dropped first, so an empty or refused key leaves the grabber holding
    // 0. Key 0 returns without raising any callback.
    FRegistered = 0;
    FAssigned.clear();
    if (Key == 0)
        return;
    const bool heldByOther = std::any_of(
        FPlatform.FGrabbers.begin(), FPlatform.FGrabbers.end(),
        [this](const TFakeGrabber *g) { return g != this && g->FRegistered == HotKey; });
    // A missing key is checked before a held one, so a word found in both sets reports a missing
    // key.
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
    // Yields nullptr when the installed backend is not a fake one.
    return dynamic_cast<TFakePlatform *>(&ThePlatform());
}

TFakeGrabber *TFakePlatform::GrabberOf(quint16 word) const
{
    // Word 0 never matches, because every unregistered grabber holds 0.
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

void TFakePlatform::ReleaseLeftButton(quint32 time)
{
    // The loop walks a copy because a handler can destroy a watcher, and that removes it from
    // FWatchers.
    const auto watchers = FWatchers;
    for (QObject *w : watchers)
        emit static_cast<TClickWatcher *>(w)->LeftButtonReleased(time);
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
    // Destroying a watcher removes it from the list, so ReleaseLeftButton never reaches a deleted
    // one.
    QObject::connect(w, &QObject::destroyed, [this, w] { FWatchers.removeOne(w); });
    return watcher;
}

bool TFakePlatform::IsDirWritable(const QString &dir)
{
    // Every question is recorded, even one answered false. cleanPath lets "a/b/" match "a/b".
    AskedDirs.append(dir);
    return DirWritable && !ReadOnlyDirs.contains(QDir::cleanPath(dir));
}

TFakePlatform &InstallFakePlatform()
{
    // The reference is taken before ownership moves into SetPlatform.
    auto fake = std::make_unique<TFakePlatform>();
    TFakePlatform &result = *fake;
    SetPlatform(std::move(fake));
    return result;
}
