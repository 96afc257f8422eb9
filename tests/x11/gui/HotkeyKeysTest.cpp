// The hotkey dialog on a real X server: key presses typed with xdotool (real key events with
// the server's modifier state) assign the words the key rule gives.

#include "gui/GUIHotkey.h"
#include "lang/GUILang.h"
#include "x11/XServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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
        c.Radio->setChecked(true);
        Type(c.Keys, [&] { return *c.Word == c.Expected; });
        EXPECT_EQ(*c.Word, c.Expected) << c.Keys;
        QLabel *label = c.Word == &dialog.FreezeKey ? dialog.lbScreenFreezeKeys
                        : c.Word == &dialog.LockKey ? dialog.lbTargetLockKeys
                                                    : dialog.lbColorCaptureKeys;
        EXPECT_EQ(label->text(), c.Text) << c.Keys;
    }
    EXPECT_TRUE(dialog.isVisible());
}

int main(int argc, char **argv)
{
    TXServer server(true);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
