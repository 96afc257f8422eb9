#pragma once
// Global hotkeys and operating-system queries.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// The modifier set of a key event: Shift bit 0, Alt bit 1, Ctrl bit 2, Meta bit 7.
enum TShiftFlag : quint8 { ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04, ssMeta = 0x80 };
using TShiftState = quint8;

class THotKeyGrabber
{
public:
    using TEvent = std::function<void(THotKeyGrabber *sender)>;

    virtual ~THotKeyGrabber() = default;

    // A new grabber of the platform in use: HotKey 0, nothing registered, no events.
    static std::unique_ptr<THotKeyGrabber> CreateGrabber();

    // HotKey := value, Key := its low byte, Shift := its modifiers; then ApplyHotKey.
    // SetHotKey(0) withdraws the hotkey. Re-registers even when the value is unchanged.
    void SetHotKey(quint16 value);

    quint16 HotKey = 0;
    TEvent OnHotKey;          // raised on the GUI thread each time the combination is pressed
    quint16 Key = 0;
    TShiftState Shift = 0;
    TEvent OnRegisterFailed;  // raised from SetHotKey when another client holds the combination
    // Set by SetHotKey when no key of the keyboard has the word's key code (or the program has
    // no key for it); OnRegisterFailed is raised for it as for a held combination.
    bool KeyMissing = false;

    // What the hotkey does, for desktops that list a program's shortcuts ("capture" and "Colour
    // capture"); set before the first SetHotKey.
    QString Id, Description;
    // Whether the combination works while other programs have the focus. False where the
    // desktop offers no global shortcuts: it then works while a window of the program has it.
    virtual bool IsGlobal() const { return true; }
    // The desktop's own text for the trigger it assigned (a desktop service may choose another
    // combination than the one asked for); empty when the word's shortcut text says it.
    virtual QString AssignedText() const { return {}; }
    // Raised on the GUI thread when AssignedText changes.
    TEvent OnAssignedChanged;
    // Raised when the desktop refuses the hotkeys as global shortcuts (the text is for the
    // user); they then work while a window of the program has the focus (IsGlobal false).
    std::function<void(THotKeyGrabber *sender, const QString &message)> OnGlobalRefused;

protected:
    // Makes the registration match Key and Shift: withdraws the old one, registers the new one
    // (nothing for Key 0). Held elsewhere: OnRegisterFailed. Any other failure: throws
    // std::runtime_error with a clear message.
    virtual void ApplyHotKey() = 0;
    void DoHotKey() { if (OnHotKey) OnHotKey(this); }
    void DoRegisterFailed() { if (OnRegisterFailed) OnRegisterFailed(this); }
    void DoKeyMissing()
    {
        KeyMissing = true;
        DoRegisterFailed();
    }
    void DoAssignedChanged() { if (OnAssignedChanged) OnAssignedChanged(this); }
};

class TOSUtil
{
public:
    virtual ~TOSUtil() = default;
    // Whether the desktop asks applications for dark windows; false when nothing answers.
    virtual bool IsDarkTheme() = 0;
    // Creates a uniquely named file in dir and removes it. False when it cannot be created;
    // a failed removal throws std::system_error with the system's message.
    virtual bool IsDirWritable(const QString &dir) = 0;
};

// The process-wide instance, created on first use.
TOSUtil &TheOSUtil();
