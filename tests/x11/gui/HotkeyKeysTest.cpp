// The hotkey dialog on a real X server: key presses typed with xdotool (real key events with
// the server's modifier state) assign the words the key rule gives. On the keyboard layouts of
// several languages, a press of a physical key (by keycode, through XTest) assigns the word of
// that key, and the hotkey of that word is grabbed on that key and on no other.

#include "gui/GUIHotkey.h"
#include "lang/GUILang.h"
#include "platform/Platform.h"
#include "platform/ShortcutWord.h"
#include "x11/XServer.h"
#include "x11/platform/RawX.h"
#include "x11/platform/TestWindows.h"

// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Types the keys, then lets the dialog take them: until done() holds, at most 3 s (an ignored
// press has nothing to wait for and gets a fixed pause).
template <typename Done> void Type(const char *keys, Done done)
{
    ASSERT_EQ(Xdotool({"key", "--clearmodifiers", keys}).ExitCode, 0) << keys;
    QElapsedTimer clock;
    clock.start();
    Wait(50);
    while (!done() && clock.elapsed() < 3000)
        Wait(20);
    Wait(100);
}

} // namespace

TEST(HotkeyKeysX11, TypedCombinationsAssignTheCheckedHotkey)
{
    Catalogue().SetLanguage(QStringLiteral("English"));
    TfmHotKey dialog(nullptr);
    dialog.CaptureKey = 0x8058;
    dialog.show();
    dialog.activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (!dialog.isActiveWindow() && clock.elapsed() < 5000)
        Wait(20);
    ASSERT_TRUE(dialog.isActiveWindow());

    const struct
    {
        QRadioButton *Radio;
        const char *Keys;
        quint16 *Word;
        quint16 Expected;
        const char *Text;
    } cases[] = {
        {dialog.rbScreenFreeze, "ctrl+shift+F5", &dialog.FreezeKey, 0x6074, "Shift+Ctrl+F5"},
        {dialog.rbTargetLock, "F8", &dialog.LockKey, 0x77, "F8"},
        {dialog.rbTargetLock, "shift+1", &dialog.LockKey, 0x2031, "Shift+1"},
        {dialog.rbColorCapture, "ctrl+alt+p", &dialog.CaptureKey, 0xC050, "Ctrl+Alt+P"},
        // Ignored: modifiers alone, and anything with the logo key.
        {dialog.rbColorCapture, "shift", &dialog.CaptureKey, 0xC050, "Ctrl+Alt+P"},
        {dialog.rbColorCapture, "ctrl", &dialog.CaptureKey, 0xC050, "Ctrl+Alt+P"},
        {dialog.rbColorCapture, "super+a", &dialog.CaptureKey, 0xC050, "Ctrl+Alt+P"},
    };
    for (const auto &c : cases) {
        c.Radio->click(); // choosing the hotkey records its next combination
        Type(c.Keys, [&] { return *c.Word == c.Expected; });
        EXPECT_EQ(*c.Word, c.Expected) << c.Keys;
        QLabel *label = c.Word == &dialog.FreezeKey ? dialog.lbScreenFreezeKeys
                        : c.Word == &dialog.LockKey ? dialog.lbTargetLockKeys
                                                    : dialog.lbColorCaptureKeys;
        EXPECT_EQ(label->text(), c.Text) << c.Keys;
    }
    EXPECT_TRUE(dialog.isVisible());
}

namespace {

// Keycodes of the keyboard of Xvfb (evdev): the modifiers and the keys the cases press.
constexpr xcb_keycode_t Shift = 50, Ctrl = 37, Alt = 64, AltGr = 108, F8 = 74;

// Presses physical keys through XTest and sets the server's layouts.
class TKeyboard
{
public:
    TKeyboard()
    {
        free(xcb_xkb_use_extension_reply(X.C, xcb_xkb_use_extension(X.C, 1, 0), nullptr));
    }

    // Presses the keys in order and releases them in reverse order.
    void Press(const std::vector<xcb_keycode_t> &keys)
    {
        for (xcb_keycode_t key : keys)
            xcb_test_fake_input(X.C, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, X.Root, 0, 0, 0);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            xcb_test_fake_input(X.C, XCB_KEY_RELEASE, *key, XCB_CURRENT_TIME, X.Root, 0, 0, 0);
        X.Sync();
    }

    void SetLayouts(const char *layouts, int group)
    {
        ASSERT_EQ(RunProgram({"setxkbmap", "-layout", layouts}, 15000).ExitCode, 0) << layouts;
        xcb_xkb_latch_lock_state(X.C, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, uint8_t(group), 0, 0, 0);
        X.Sync();
    }

    // The keycodes that another client holds with exactly these X modifiers: this client tries
    // to grab every key and gives back what it got.
    std::vector<xcb_keycode_t> GrabbedKeys(uint16_t modifiers)
    {
        std::vector<xcb_void_cookie_t> cookies;
        for (int key = 8; key < 256; ++key)
            cookies.push_back(xcb_grab_key_checked(X.C, 1, X.Root, modifiers, xcb_keycode_t(key),
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::vector<xcb_keycode_t> held;
        for (size_t i = 0; i < cookies.size(); ++i)
            if (auto *error = xcb_request_check(X.C, cookies[i])) {
                held.push_back(xcb_keycode_t(8 + i));
                free(error);
            }
        xcb_ungrab_key(X.C, XCB_GRAB_ANY, X.Root, modifiers);
        X.Sync();
        return held;
    }

private:
    TRawX X;
};

// The dialog's word and label at every key release: the press before it has been handled. A
// taken combination ends the dialog's recording; the log starts it again for the next press.
class TPressLog : public QObject
{
public:
    explicit TPressLog(TfmHotKey &dialog) : Dialog(dialog) { qApp->installEventFilter(this); }

    std::vector<std::pair<quint16, QString>> Entries;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            Entries.emplace_back(Dialog.CaptureKey, Dialog.lbColorCaptureKeys->text());
            Dialog.StartRecording();
        }
        return false;
    }

private:
    TfmHotKey &Dialog;
};

uint16_t XModifiers(quint16 word)
{
    return uint16_t((word & swShift ? XCB_MOD_MASK_SHIFT : 0) |
                    (word & swCtrl ? XCB_MOD_MASK_CONTROL : 0) |
                    (word & swAlt ? XCB_MOD_MASK_1 : 0));
}

// The code the backend gives a press of keycode on layout group.
int CodeOf(xcb_keycode_t keycode, int group)
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, keycode, 0,
                    quint32(group) << 13);
    return ThePlatform().KeyPressCode(event);
}

void ShowAndActivate(QWidget &dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return dialog.isActiveWindow(); }, 5000));
}

} // namespace

TEST(HotkeyKeysX11, EveryLayoutRecordsAndGrabsThePhysicalKey)
{
    Catalogue().SetLanguage(QStringLiteral("English"));
    TfmHotKey dialog(nullptr);
    ShowAndActivate(dialog);
    TPressLog log(dialog);
    TKeyboard keyboard;

    struct TPress
    {
        std::vector<xcb_keycode_t> Keys; // modifiers first, the key last
        quint16 Word;                    // 0: the press is ignored
        const char *Label;
    };
    const struct
    {
        const char *Layouts;
        int Group;              // the active layout
        xcb_keycode_t ProbeKey; // a key whose code tells that the layout is in use
        int ProbeCode;
        std::vector<TPress> Presses;
    } layouts[] = {
        // clang-format off
        {"us", 0, 24, 'Q', {
            {{Ctrl, Alt, 38}, 0xC041, "Ctrl+Alt+A"},
            {{Shift, 10}, 0x2031, "Shift+1"},
            {{Ctrl, Alt, 61}, 0xC0BF, "Ctrl+Alt+/"},
            {{Alt, 47}, 0x80BA, "Alt+;"},
            {{Ctrl, Shift, 71}, 0x6074, "Shift+Ctrl+F5"},
        }},
        // AZERTY: the digit row needs Shift for its digits, A and Q change places.
        {"fr", 0, 24, 'A', {
            {{Ctrl, Alt, 10}, 0xC031, "Ctrl+Alt+1"},
            {{Shift, 19}, 0x2030, "Shift+0"},
            {{Ctrl, Alt, 24}, 0xC041, "Ctrl+Alt+A"},
            {{Ctrl, Alt, 38}, 0xC051, "Ctrl+Alt+Q"},
            {{Alt, 47}, 0x804D, "Alt+M"},
            {{Ctrl, Alt, 59}, 0xC0BA, "Ctrl+Alt+;"},
            {{AltGr, 11}, 0, "-"},
        }},
        // No Latin letters: the keys are named by their places.
        {"ru", 0, 24, 'Q', {
            {{Ctrl, Alt, 38}, 0xC041, "Ctrl+Alt+A"},
            {{Alt, 52}, 0x805A, "Alt+Z"},
            {{Alt, 61}, 0x80BF, "Alt+/"},
            {{Ctrl, 10}, 0x4031, "Ctrl+1"},
        }},
        // QWERTZ: shifted digits give punctuation, umlauts have no character of the key table.
        {"de", 0, 52, 'Y', {
            {{Ctrl, Shift, 16}, 0x6037, "Shift+Ctrl+7"},
            {{Ctrl, Alt, 52}, 0xC059, "Ctrl+Alt+Y"},
            {{Ctrl, Alt, 29}, 0xC05A, "Ctrl+Alt+Z"},
            {{Ctrl, Alt, 61}, 0xC0BD, "Ctrl+Alt+-"},
            {{Ctrl, Alt, 47}, 0xC0BA, "Ctrl+Alt+;"},
            {{AltGr, 24}, 0, "-"},
        }},
        // The second layout active: the hotkeys follow it.
        {"us,fr", 1, 24, 'A', {
            {{Ctrl, Alt, 24}, 0xC041, "Ctrl+Alt+A"},
            {{Ctrl, Alt, 10}, 0xC031, "Ctrl+Alt+1"},
        }},
        {"gr", 0, 52, 'Z', {
            {{Ctrl, Alt, 24}, 0xC051, "Ctrl+Alt+Q"},
            {{Alt, 38}, 0x8041, "Alt+A"},
            {{Shift, 72}, 0x2075, "Shift+F6"},
        }},
        // Russian first: its keys read as in the keymap's first Latin layout, French.
        {"ru,fr", 0, 24, 'A', {
            {{Ctrl, Alt, 24}, 0xC041, "Ctrl+Alt+A"},
            {{Alt, 52}, 0x8057, "Alt+W"},
        }},
        // clang-format on
    };

    int fired = 0, refused = 0;
    auto grabber = ThePlatform().CreateGrabber();
    grabber->OnHotKey = [&](THotKeyGrabber *) { ++fired; };
    grabber->OnRegisterFailed = [&](THotKeyGrabber *) { ++refused; };
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.Layouts);
        keyboard.SetLayouts(layout.Layouts, layout.Group);
        ASSERT_TRUE(WaitUntil(
            [&] { return CodeOf(layout.ProbeKey, layout.Group) == layout.ProbeCode; }, 10000));
        for (const TPress &press : layout.Presses) {
            SCOPED_TRACE(press.Label);
            // The press, then F8 as a marker: the word at the last release before F8 is the result.
            dialog.CaptureKey = 0;
            dialog.UpdateKeyLabels();
            log.Entries.clear();
            keyboard.Press(press.Keys);
            keyboard.Press({F8});
            const auto marker = [&] {
                return std::find_if(log.Entries.begin(), log.Entries.end(),
                                    [](const auto &e) { return e.first == 0x77; });
            };
            ASSERT_TRUE(WaitUntil([&] { return marker() != log.Entries.end(); }, 5000));
            const auto result = marker() == log.Entries.begin()
                                    ? std::pair<quint16, QString>(0, QStringLiteral("-"))
                                    : *(marker() - 1);
            EXPECT_EQ(result.first, press.Word);
            EXPECT_EQ(result.second, QString::fromLatin1(press.Label));
            if (press.Word == 0)
                continue;

            // The word's hotkey is grabbed on the key pressed, on no other, and fires there.
            const uint16_t modifiers = XModifiers(press.Word);
            const std::vector<xcb_keycode_t> expected{press.Keys.back()};
            grabber->SetHotKey(press.Word);
            EXPECT_EQ(refused, 0);
            EXPECT_TRUE(
                WaitUntil([&] { return keyboard.GrabbedKeys(modifiers) == expected; }, 5000))
                << "grabbed: " << ::testing::PrintToString(keyboard.GrabbedKeys(modifiers));
            fired = 0;
            keyboard.Press(press.Keys);
            EXPECT_TRUE(WaitUntil([&] { return fired == 1; }, 5000));
            grabber->SetHotKey(0);
        }
    }
    keyboard.SetLayouts("us", 0);
    ASSERT_TRUE(WaitUntil([&] { return CodeOf(24, 0) == 'Q'; }, 10000));
}

int main(int argc, char **argv)
{
    TXServer server(false);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
