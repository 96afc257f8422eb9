// Real key grabs: xdotool presses the keys, a second X client plays "another program".
#include "RawX.h"
#include "TestWindows.h"

#include "platform/ShortcutWord.h"
#include "platform/x11/X11Platform.h"
#include "x11/XServer.h"

#include <xcb/xcb_keysyms.h>
// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The low bits hold the key's letter and the rest are modifier flags, so this is Ctrl+Alt+P, the
// combination the tests type as "ctrl+alt+p".
constexpr quint16 CtrlAltP = swCtrl | swAlt | 'P';
// The X keysym for lowercase p. Both the raw client's key grabs and the mapping test look its
// keycode up from it.
constexpr quint32 XK_p = 0x70;

// Each test gets a new platform and one grabber whose callbacks count presses into Pressed and
// refusals into Refused. Other is a separate connection that plays the program competing for the
// same grab.
class HotKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform = CreateX11Platform();
        Grabber = NewGrabber(Pressed, Refused);
    }

    // The lambdas hold references to the counters, so the counters must outlive the returned
    // grabber. The fixture's counters do, and so do the locals in
    // TwoOfOurGrabbersWithOneCombination, which are declared before the second grabber.
    std::unique_ptr<THotKeyGrabber> NewGrabber(int &pressed, int &refused)
    {
        auto grabber = Platform->CreateGrabber();
        grabber->OnHotKey = [&pressed](THotKeyGrabber *) { ++pressed; };
        grabber->OnRegisterFailed = [&refused](THotKeyGrabber *) { ++refused; };
        return grabber;
    }

    // Presses keys and lets the event loop deliver what follows.
    static void Press(const char *keys)
    {
        // Inside a void helper, ASSERT_EQ returns from Press only. The test goes on, but it is
        // still marked as failed.
        ASSERT_EQ(Xdotool({"key", keys}).ExitCode, 0);
        // Gives the grabber time to receive the key events before the caller counts presses.
        Pump(150);
    }

    // The raw client grabs ctrl+alt+p with exactly these X modifiers; true when it got it.
    bool OtherClientGrabs(uint16_t extra = 0)
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(Other.C);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, XK_p);
        // The checked request reports the server's answer: an error comes back when another client
        // already holds that key with exactly these modifiers.
        auto *error = xcb_request_check(
            Other.C, xcb_grab_key_checked(Other.C, 1, Other.Root,
                                          XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | extra, codes[0],
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool grabbed = error == nullptr;
        free(error);
        // The keycode list from xcb_key_symbols_get_keycode is allocated for the caller, so it is
        // freed here.
        free(codes);
        xcb_key_symbols_free(symbols);
        return grabbed;
    }

    void OtherClientReleases()
    {
        // Drops every grab this connection holds on the root, whatever the key and modifiers. The
        // Sync makes sure the server has done so before the test asks the grabber to try again.
        xcb_ungrab_key(Other.C, XCB_GRAB_ANY, Other.Root, XCB_MOD_MASK_ANY);
        Other.Sync();
    }

    std::unique_ptr<TPlatformServices> Platform;
    int Pressed = 0, Refused = 0;
    // Grabber is declared after Platform and after the counters, so it is destroyed first, before
    // anything its callbacks refer to.
    std::unique_ptr<THotKeyGrabber> Grabber;
    TRawX Other;
};

// With Num Lock or Caps Lock on, the server adds a modifier bit to the key state. The hotkey must
// still fire in each case.
TEST_F(HotKeyTest, PressRaisesOnHotKeyWhateverLocksAreOn)
{
    Grabber->SetHotKey(CtrlAltP);
    EXPECT_EQ(Refused, 0);
    struct TCase
    {
        const char *Lock; // toggled before and after the press; nullptr: none
    } cases[] = {{nullptr}, {"Num_Lock"}, {"Caps_Lock"}};
    // One press is expected per case, so expected ends at 3. The two wrong combinations below must
    // leave it there.
    int expected = 0;
    for (const auto &c : cases) {
        if (c.Lock)
            Press(c.Lock);
        Press("ctrl+alt+p");
        ++expected;
        EXPECT_TRUE(WaitUntil([&] { return Pressed == expected; }, 5000))
            << (c.Lock ? c.Lock : "no lock");
        // Toggling the lock a second time switches it off again, so each case starts with no locks
        // on.
        if (c.Lock)
            Press(c.Lock);
    }
    // Press pumps the event loop after each of these two presses, so a wrong match would already
    // have been counted by the check below.
    Press("ctrl+p");
    Press("ctrl+alt+o");
    EXPECT_EQ(Pressed, expected) << "other combinations are not the hotkey";
}

TEST_F(HotKeyTest, SettingTheSameValueAgainStillWorks)
{
    // Setting the same value twice must not count as a clash with the grabber's own grab.
    Grabber->SetHotKey(CtrlAltP);
    Grabber->SetHotKey(CtrlAltP);
    Press("ctrl+alt+p");
    EXPECT_TRUE(WaitUntil([&] { return Pressed == 1; }, 5000));
    EXPECT_EQ(Refused, 0);
}

TEST_F(HotKeyTest, ZeroWithdrawsTheGrab)
{
    Grabber->SetHotKey(CtrlAltP);
    Grabber->SetHotKey(0);
    Press("ctrl+alt+p");
    EXPECT_EQ(Pressed, 0);
    // The check with Mod2 shows that the Num Lock variant was released as well, not only the plain
    // combination.
    EXPECT_TRUE(OtherClientGrabs()) << "the combination is free again";
    EXPECT_TRUE(OtherClientGrabs(XCB_MOD_MASK_2));
}

TEST_F(HotKeyTest, CombinationHeldByAnotherClientIsRefused)
{
    ASSERT_TRUE(OtherClientGrabs());
    Grabber->SetHotKey(CtrlAltP);
    EXPECT_EQ(Refused, 1);
    // A refused hotkey keeps its value in HotKey, even though nothing is grabbed.
    EXPECT_EQ(Grabber->HotKey, CtrlAltP);
    OtherClientReleases();
    Press("ctrl+alt+p");
    EXPECT_EQ(Pressed, 0) << "a refused grabber does not retry";

    Grabber->SetHotKey(CtrlAltP);
    // Refused stays at 1: the second attempt succeeds once the other client has let go.
    EXPECT_EQ(Refused, 1);
    Press("ctrl+alt+p");
    EXPECT_TRUE(WaitUntil([&] { return Pressed == 1; }, 5000));
}

TEST_F(HotKeyTest, RefusalOfOneLockVariantReleasesTheOthers)
{
    // The other client holds only the combination with Mod2 (Num Lock). The grabber's other
    // variants may succeed before this one fails.
    ASSERT_TRUE(OtherClientGrabs(XCB_MOD_MASK_2)); // the Num Lock variant only
    Grabber->SetHotKey(CtrlAltP);
    EXPECT_EQ(Refused, 1);
    EXPECT_TRUE(OtherClientGrabs()) << "the variants grabbed before the refusal were released";
}

// Two grabbers in one process share one connection's grabs. The second is refused, and it gets the
// combination only by setting it again after the first is gone.
TEST_F(HotKeyTest, TwoOfOurGrabbersWithOneCombination)
{
    int pressed2 = 0, refused2 = 0;
    auto second = NewGrabber(pressed2, refused2);
    Grabber->SetHotKey(CtrlAltP);
    second->SetHotKey(CtrlAltP);
    EXPECT_EQ(Refused, 0);
    EXPECT_EQ(refused2, 1);
    Press("ctrl+alt+p");
    EXPECT_TRUE(WaitUntil([&] { return Pressed == 1; }, 5000));
    EXPECT_EQ(pressed2, 0);

    // Destroying the first grabber must release its grab, or the second grabber's new attempt
    // below would be refused.
    Grabber.reset();
    second->SetHotKey(CtrlAltP);
    EXPECT_EQ(refused2, 1);
    Press("ctrl+alt+p");
    EXPECT_TRUE(WaitUntil([&] { return pressed2 == 1; }, 5000));
}

TEST_F(HotKeyTest, HoldingTheKeysRepeats)
{
    Grabber->SetHotKey(CtrlAltP);
    // The keys stay down for 1.5 s, so the server's auto-repeat sends more presses than one.
    ASSERT_EQ(Xdotool({"keydown", "ctrl+alt+p"}).ExitCode, 0);
    Pump(1500);
    // The keys are released in the reverse order of pressing.
    ASSERT_EQ(Xdotool({"keyup", "p", "keyup", "alt", "keyup", "ctrl"}).ExitCode, 0);
    Pump(150);
    EXPECT_GT(Pressed, 1);
}

TEST_F(HotKeyTest, GrabsFollowAKeyboardMappingChange)
{
    Grabber->SetHotKey(CtrlAltP);
    // Move "p" to a keycode without symbols; xdotool then presses the new keycode.
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(Other.C);
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, XK_p);
    const xcb_keycode_t oldCode = codes[0];
    free(codes);
    xcb_keycode_t newCode = 0;
    // Searches from keycode 254 down to 9 for one that has no symbol in its first column.
    for (int code = 254; code > 8 && !newCode; --code)
        if (xcb_key_symbols_get_keysym(symbols, xcb_keycode_t(code), 0) == XCB_NO_SYMBOL)
            newCode = xcb_keycode_t(code);
    xcb_key_symbols_free(symbols);
    ASSERT_NE(newCode, 0);
    // Two keysyms per keycode, matching the count of 2 passed to xcb_change_keyboard_mapping.
    const xcb_keysym_t none[] = {XCB_NO_SYMBOL, XCB_NO_SYMBOL};
    const xcb_keysym_t p[] = {XK_p, 0x50};
    xcb_change_keyboard_mapping(Other.C, 1, oldCode, 2, none);
    xcb_change_keyboard_mapping(Other.C, 1, newCode, 2, p);
    Other.Sync();
    // Gives the platform time to react to the new mapping before the press.
    Pump(300);

    Press("ctrl+alt+p");
    EXPECT_TRUE(WaitUntil([&] { return Pressed == 1; }, 5000))
        << "grabbed again on the new keycode";
    EXPECT_EQ(Refused, 0);
    // Puts p back on its old keycode, because later tests share the same server.
    xcb_change_keyboard_mapping(Other.C, 1, newCode, 2, none);
    xcb_change_keyboard_mapping(Other.C, 1, oldCode, 2, p);
    Other.Sync();
    Pump(300);
}

TEST_F(HotKeyTest, KeyThatCannotBeGrabbedIsRefused)
{
    // A key code without a key in the program's table, and F13, which Xvfb's keymap lacks: the
    // user is told as of a held combination instead of the hotkey silently doing nothing.
    for (const quint16 word : {quint16(swAlt | 0x07), quint16(swAlt | 0x7C)}) {
        // Reset for each word, so that each word alone must cause exactly one refusal.
        Refused = 0;
        Grabber->SetHotKey(word);
        EXPECT_EQ(Refused, 1) << std::hex << word;
        // KeyMissing tells this kind of refusal apart from a combination that another client
        // holds.
        EXPECT_TRUE(Grabber->KeyMissing);
        EXPECT_EQ(Grabber->HotKey, word);
    }
}

TEST_F(HotKeyTest, GrabsFollowTheActiveLayout)
{
    // US and French layouts: the A key is keycode 38 on the first and 24 on the second.
    ASSERT_EQ(RunProgram({"setxkbmap", "-layout", "us,fr"}, 15000).ExitCode, 0);
    // Turns on XKB for the raw connection so that xcb_xkb_latch_lock_state below is accepted. The
    // reply is freed without being read.
    free(xcb_xkb_use_extension_reply(Other.C, xcb_xkb_use_extension(Other.C, 1, 0), nullptr));
    // Whether the grabber holds Ctrl+Alt on the key: the other client cannot grab it.
    const auto grabbed = [this](xcb_keycode_t key) {
        auto *error = xcb_request_check(
            Other.C,
            xcb_grab_key_checked(Other.C, 1, Other.Root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, key,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        // The probe releases its own grab right away, so probing never takes the key away from the
        // grabber.
        xcb_ungrab_key(Other.C, key, Other.Root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        Other.Sync();
        const bool held = error != nullptr;
        free(error);
        return held;
    };
    const auto lockGroup = [this](uint8_t group) {
        // The 1 asks to lock the group and group selects which one: 0 is the US layout and 1 the
        // French one. The mods and latches are left unchanged.
        xcb_xkb_latch_lock_state(Other.C, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, group, 0, 0, 0);
        Other.Sync();
    };
    // Once the backend has read the new keymap, keycode 24 is A on the second layout.
    const auto secondLayoutCode = [this] {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 24, 0, 1 << 13);
        return Platform->KeyPressCode(event);
    };
    // setxkbmap changes the keymap outside this process, so the test waits until the backend has
    // picked it up.
    ASSERT_TRUE(WaitUntil([&] { return secondLayoutCode() == 'A'; }, 10000));
    Grabber->SetHotKey(swCtrl | swAlt | 'A');
    // With group 0 active, only US keycode 38 carries A, so the grab must sit on 38 and not on 24.
    EXPECT_TRUE(WaitUntil([&] { return grabbed(38) && !grabbed(24); }, 5000));
    lockGroup(1);
    EXPECT_TRUE(WaitUntil([&] { return grabbed(24) && !grabbed(38); }, 5000))
        << "grabbed again on the French A key";
    lockGroup(0);
    EXPECT_TRUE(WaitUntil([&] { return grabbed(38) && !grabbed(24); }, 5000));
    EXPECT_EQ(Refused, 0);
    ASSERT_EQ(RunProgram({"setxkbmap", "-layout", "us"}, 15000).ExitCode, 0);
    // Back on US alone, keycode 24 reads as Q, which shows that the platform followed the second
    // keymap change too.
    EXPECT_TRUE(WaitUntil([&] { return secondLayoutCode() == 'Q'; }, 10000));
}

TEST_F(HotKeyTest, MetaIsNotTranslated)
{
    // The press has no Meta held, yet it fires: the Meta flag does not become an X modifier in the
    // grab.
    Grabber->SetHotKey(swMeta | CtrlAltP);
    Press("ctrl+alt+p");
    EXPECT_TRUE(WaitUntil([&] { return Pressed == 1; }, 5000));
}
} // namespace
