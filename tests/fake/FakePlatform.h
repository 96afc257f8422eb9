#pragma once
// The platform backend of the widget tests: a QImage stands for the screen, the pointer is a
// plain point, hotkeys and clicks are raised by the test. The program never uses it: a test
// installs it with InstallFakePlatform() (once its QApplication exists) and reaches it again
// through TFakePlatform::Instance().
#include "platform/Platform.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QWindow>

class TFakePlatform;

// A grabber whose registration is a flag; the test presses its combination with Press().
class TFakeGrabber : public THotKeyGrabber
{
public:
    explicit TFakeGrabber(TFakePlatform &platform);
    ~TFakeGrabber() override;
    // The word the grabber holds now (0: none, also after a refused registration).
    quint16 Registered() const { return FRegistered; }
    void Press() { DoHotKey(); }
    bool IsGlobal() const override;
    QString AssignedText() const override;
    // The desktop assigns (or changes) its text for the word held now.
    void Assign(const QString &text);
    // The desktop refuses the hotkeys as global shortcuts.
    void RefuseGlobal(const QString &message)
    {
        if (OnGlobalRefused)
            OnGlobalRefused(this, message);
    }

protected:
    void ApplyHotKey() override;

private:
    TFakePlatform &FPlatform;
    quint16 FRegistered = 0;
    QString FAssigned;
};

class TFakeClickWatcher : public TClickWatcher
{
public:
    using TClickWatcher::TClickWatcher;
};

class TFakePlatform : public TPlatformServices, public TOSUtil
{
public:
    TFakePlatform();
    ~TFakePlatform() override;

    // The backend ThePlatform() serves when it is a fake one, else nullptr (or an exception when
    // no backend is installed and Qt runs on a platform without one).
    static TFakePlatform *Instance();

    // --- test controls ---
    QImage Screen;               // the desktop from (0, 0); outside it reads as black
    QPoint Pointer;              // pointer position
    QSet<quint16> HeldElsewhere; // words another client holds: registering them is refused
    QSet<quint16> MissingKeys;   // words whose key the keyboard lacks: refused as well
    bool DarkTheme = false;
    bool DirWritable = true;
    QStringList ReadOnlyDirs; // folders that answer false even while DirWritable is true
    QStringList AskedDirs;    // every directory IsDirWritable was asked about
    int FreezeCount = 0, UnfreezeCount = 0;
    bool Frozen() const { return FFrozen; }
    // What the session does not allow (as on Wayland): the reasons the backend reports, and
    // whether SetPointerPos moves the pointer.
    QString NoGlobalClicks, NoStayOnTop, NoBackgroundClipboard;
    bool PointerMovable = true;
    bool GlobalShortcuts = true; // the grabbers' IsGlobal
    // Frames without the pointer (as on wlroots desktops): the point is known only while the
    // screen is frozen, and the swatch asks for a freeze until then.
    bool PointerUnknown = false;
    // Sharing asked for and no picture yet: the swatch says so.
    bool Waiting = false;
    QString ScreenProblemText; // ScreenProblem()
    // Every window a dark title bar was asked for, in order (null once the window is gone).
    QList<QPointer<QWindow>> DarkTitleBars;
    // The live freezer (nullptr when none); a click on the frozen screen raises its OnCapture.
    TScreenFreezer *LiveFreezer() const { return FFreezer; }
    void ClickFrozenScreen();

    // The live grabbers, in creation order.
    const QVector<TFakeGrabber *> &Grabbers() const { return FGrabbers; }
    // The live grabber holding word, or nullptr.
    TFakeGrabber *GrabberOf(quint16 word) const;
    // Raises OnHotKey of the grabber holding word; false when none holds it.
    bool PressHotKey(quint16 word);
    // Emits a left-button release on every live click watcher.
    void ReleaseLeftButton(quint32 time = 0);

    // --- TPlatformServices ---
    std::unique_ptr<TColorSampler> CreateSampler() override;
    std::unique_ptr<TScreenFreezer> CreateFreezer() override;
    std::unique_ptr<THotKeyGrabber> CreateGrabber() override;
    std::unique_ptr<TClickWatcher> CreateClickWatcher() override;
    TOSUtil &OSUtil() override { return *this; }
    QPoint PointerPos() override { return Pointer; }
    void SetPointerPos(QPoint pos) override
    {
        if (PointerMovable)
            Pointer = pos;
    }
    QString NoGlobalClicksReason() const override { return NoGlobalClicks; }
    QString NoStayOnTopReason() const override { return NoStayOnTop; }
    QString NoBackgroundClipboardReason() const override { return NoBackgroundClipboard; }
    bool CanMovePointer() const override { return PointerMovable; }
    QString ScreenProblem() override { return ScreenProblemText; }
    void SetDarkTitleBar(QWindow &window) override { DarkTitleBars.append(&window); }

    // --- TOSUtil ---
    bool IsDarkTheme() override { return DarkTheme; }
    bool IsDirWritable(const QString &dir) override;

private:
    friend class TFakeGrabber;
    friend class TFakeFreezer;
    TScreenFreezer *FFreezer = nullptr;
    friend class TFakeSampler;
    const QImage &SampledImage() const { return FFrozen ? FFrozenScreen : Screen; }

    QVector<TFakeGrabber *> FGrabbers;
    QVector<QObject *> FWatchers;
    bool FFrozen = false;
    QImage FFrozenScreen;
};

// Installs a fresh fake backend with SetPlatform and returns it.
TFakePlatform &InstallFakePlatform();
