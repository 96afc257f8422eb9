// Global shortcuts of the Wayland backend through the stand-in GlobalShortcuts portal on a
// private session bus: the bind of the three shortcuts, a new bind after a change, activations,
// the desktop's own trigger texts, and keys that work only with focus where the portal is absent.

#include "wayland/WaylandSession.h"

#include "platform/Platform.h"
#include "platform/ShortcutWord.h"
#include "platform/wayland/GlobalShortcuts.h"
#include "platform/wayland/WaylandPlatform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Each shortcut word joins modifier flags from ShortcutWord.h with a key code, and the trigger
// test below shows how the portal reads them: AltX as "ALT+x", CtrlShiftF5 as "CTRL+SHIFT+F5" and
// MetaComma as "LOGO+comma".
const quint16 AltX = swAlt | 0x58, CtrlShiftF5 = swCtrl | swShift | 0x74, MetaComma = swMeta | 0xBC,
              CtrlF9 = swCtrl | 0x78;

// What the person at the keyboard does, through the stand-in's test interface.
bool PortalTest(const char *method, const QVariantList &args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.tintorel.test.GlobalShortcuts"), QLatin1String(method));
    call.setArguments(args);
    // This waits at most 20 seconds. The result is true only for a real reply whose first argument
    // is true, so an error reply or a timeout gives false; the change test relies on this when it
    // activates the withdrawn "lock".
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 20000);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

class GlobalShortcutsTest : public ::testing::Test
{
protected:
    // Pressed counts OnHotKey calls, Changed counts OnAssignedChanged calls, and Refusals keeps
    // each message passed to OnGlobalRefused.
    struct TShortcut
    {
        const char *Id, *Description;
        quint16 Word;
        std::unique_ptr<THotKeyGrabber> Grabber;
        int Pressed = 0, Changed = 0;
        QStringList Refusals;
    };

    // The portal is started before CreateWaylandPlatform, so the platform finds exactly the given
    // interfaces. The log is cleared first, so "Bound " and "BindShortcuts" counts cover this test
    // only.
    void StartWith(const QStringList &interfaces, const QStringList &settings = {})
    {
        Session->ClearPortalLog();
        Session->StartPortal(settings, interfaces);
        Platform = CreateWaylandPlatform();
        // Id and Description are set before SetHotKey because the bind lines the tests expect read
        // id=trigger:description for each shortcut.
        for (TShortcut &s : Shortcuts) {
            s.Grabber = Platform->CreateGrabber();
            s.Grabber->Id = QLatin1String(s.Id);
            s.Grabber->Description = QLatin1String(s.Description);
            s.Grabber->SetHotKey(s.Word);
            // The lambdas capture s by reference. This holds because Shortcuts is a member array
            // of the fixture and the grabbers are released in TearDown.
            s.Grabber->OnHotKey = [&s](THotKeyGrabber *) { ++s.Pressed; };
            s.Grabber->OnAssignedChanged = [&s](THotKeyGrabber *) { ++s.Changed; };
            s.Grabber->OnGlobalRefused = [&s](THotKeyGrabber *, const QString &message) {
                s.Refusals << message;
            };
        }
    }
    // Waits for the bind (the count-th "Bound" line of the log) and its answer.
    QString WaitForBind(int count = 1)
    {
        // The wait succeeds only when exactly count "Bound " lines are in the log, so a bind
        // beyond the expected one also fails the check.
        EXPECT_TRUE(WaitUntil(
            [&] { return Session->PortalLog().filter(QStringLiteral("Bound ")).size() == count; },
            30000, SessionPollMs));
        const QString bound =
            Session->PortalLog().filter(QStringLiteral("Bound ")).value(count - 1);
        // mid(6) drops the six characters of "Bound ". The rest is the session handle that later
        // tests look for in "Close " lines and put into the forged signal.
        return bound.mid(6);
    }
    void TearDown() override
    {
        // The grabbers are released before the platform that created them.
        for (TShortcut &s : Shortcuts)
            s.Grabber.reset();
        Platform.reset();
    }

    std::unique_ptr<TPlatformServices> Platform;
    TShortcut Shortcuts[3] = {{"capture", "Colour capture", AltX, {}, 0, 0, {}},
                              {"freeze", "Screen freeze", CtrlShiftF5, {}, 0, 0, {}},
                              {"lock", "Point lock", MetaComma, {}, 0, 0, {}}};
};

// Zero, a word with no key, has no trigger and gives an empty string.
TEST_F(GlobalShortcutsTest, TriggerSyntaxOfShortcutWords)
{
    EXPECT_EQ(TGlobalShortcuts::PreferredTrigger(AltX), QStringLiteral("ALT+x"));
    EXPECT_EQ(TGlobalShortcuts::PreferredTrigger(CtrlShiftF5), QStringLiteral("CTRL+SHIFT+F5"));
    EXPECT_EQ(TGlobalShortcuts::PreferredTrigger(MetaComma), QStringLiteral("LOGO+comma"));
    EXPECT_EQ(TGlobalShortcuts::PreferredTrigger(swCtrl | 0x24), QStringLiteral("CTRL+Home"));
    EXPECT_EQ(TGlobalShortcuts::PreferredTrigger(0), QString());
}

// All three shortcuts share one session and one BindShortcuts call. The portal's answer shows each
// trigger with the prefix "Desktop ", while a trigger the desktop assigns later is shown exactly
// as given.
TEST_F(GlobalShortcutsTest, BindsTheThreeShortcutsOnceAndShowsTheDesktopsTriggers)
{
    StartWith({QStringLiteral("globalshortcuts")});
    for (TShortcut &s : Shortcuts)
        EXPECT_TRUE(s.Grabber->IsGlobal());
    WaitForBind();
    ASSERT_TRUE(WaitUntil([&] { return Shortcuts[2].Changed == 1; }, 30000, SessionPollMs));
    EXPECT_EQ(Session->PortalLog().filter(QStringLiteral("BindShortcuts")),
              QStringList{QStringLiteral("BindShortcuts capture=ALT+x:Colour capture "
                                         "freeze=CTRL+SHIFT+F5:Screen freeze "
                                         "lock=LOGO+comma:Point lock")});
    EXPECT_EQ(Session->PortalLog().count(QStringLiteral("CreateSession")), 1);
    EXPECT_EQ(Shortcuts[0].Grabber->AssignedText(), QStringLiteral("Desktop ALT+x"));
    EXPECT_EQ(Shortcuts[1].Grabber->AssignedText(), QStringLiteral("Desktop CTRL+SHIFT+F5"));
    EXPECT_EQ(Shortcuts[2].Grabber->AssignedText(), QStringLiteral("Desktop LOGO+comma"));

    // The desktop's settings change a trigger: only that shortcut's text follows.
    ASSERT_TRUE(PortalTest("Assign", {QStringLiteral("freeze"), QStringLiteral("Ctrl+Alt+F")}));
    ASSERT_TRUE(WaitUntil([&] { return Shortcuts[1].Changed == 2; }, 30000, SessionPollMs));
    EXPECT_EQ(Shortcuts[1].Grabber->AssignedText(), QStringLiteral("Ctrl+Alt+F"));
    EXPECT_EQ(Shortcuts[0].Grabber->AssignedText(), QStringLiteral("Desktop ALT+x"));
    EXPECT_EQ(Shortcuts[0].Changed, 1);
}

// Changing two words leads to a second bind in a new session and closes the first session. Setting
// a word to 0 leaves that shortcut out of the bind line and empties its assigned text.
TEST_F(GlobalShortcutsTest, AChangeClosesTheSessionAndBindsAgain)
{
    StartWith({QStringLiteral("globalshortcuts")});
    const QString first = WaitForBind();
    ASSERT_TRUE(WaitUntil([&] { return Shortcuts[0].Changed == 1; }, 30000, SessionPollMs));

    Shortcuts[0].Grabber->SetHotKey(CtrlF9);
    Shortcuts[2].Grabber->SetHotKey(0); // withdrawn: not bound at all
    const QString second = WaitForBind(2);
    EXPECT_NE(second, first);
    ASSERT_TRUE(WaitUntil([&] { return Shortcuts[0].Changed == 2; }, 30000, SessionPollMs));
    const QStringList log = Session->PortalLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Close ") + first));
    EXPECT_EQ(log.filter(QStringLiteral("BindShortcuts")).value(1),
              QStringLiteral("BindShortcuts capture=CTRL+F9:Colour capture "
                             "freeze=CTRL+SHIFT+F5:Screen freeze"));
    EXPECT_EQ(Shortcuts[0].Grabber->AssignedText(), QStringLiteral("Desktop CTRL+F9"));
    EXPECT_EQ(Shortcuts[2].Grabber->AssignedText(), QString());

    // Activations run in the new session only.
    ASSERT_TRUE(PortalTest("Activate", {QStringLiteral("capture")}));
    ASSERT_TRUE(WaitUntil([&] { return Shortcuts[0].Pressed == 1; }, 30000, SessionPollMs));
    EXPECT_FALSE(PortalTest("Activate", {QStringLiteral("lock")}));
}

// After the i-th activation, shortcuts 0 to i have each been pressed exactly once and the later
// ones not at all. For example, after i = 1, Pressed reads 1, 1, 0.
TEST_F(GlobalShortcutsTest, EachActivationRunsItsOwnShortcutAndOnlyThePortalIsHeard)
{
    StartWith({QStringLiteral("globalshortcuts")});
    const QString session = WaitForBind();
    ASSERT_TRUE(WaitUntil([&] { return Shortcuts[2].Changed == 1; }, 30000, SessionPollMs));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(Shortcuts[i].Id);
        ASSERT_TRUE(PortalTest("Activate", {QLatin1String(Shortcuts[i].Id)}));
        ASSERT_TRUE(WaitUntil([&] { return Shortcuts[i].Pressed == 1; }, 30000, SessionPollMs));
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(Shortcuts[j].Pressed, j <= i ? 1 : 0);
    }

    // The same signal from another client of the bus is not the portal's: it is ignored.
    QDBusMessage forged = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
    // The forged signal copies a real activation: the live session handle, the "capture" id, a
    // zero timestamp and empty options. Only its sender differs, because it leaves on its own
    // named connection.
    forged << QVariant::fromValue(QDBusObjectPath(session)) << QStringLiteral("capture")
           << qulonglong(0) << QVariantMap();
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("forger"));
    ASSERT_TRUE(other.send(forged));
    // A genuine activation after it: once it has arrived, the forged one has been handled.
    ASSERT_TRUE(PortalTest("Activate", {QStringLiteral("freeze")}));
    ASSERT_TRUE(WaitUntil([&] { return Shortcuts[1].Pressed == 2; }, 30000, SessionPollMs));
    EXPECT_EQ(Shortcuts[0].Pressed, 1);
    // Dropping the named connection stops a later connectToBus with the same name from getting
    // this one back.
    QDBusConnection::disconnectFromBus(QStringLiteral("forger"));
}

// Alt+X pressed in a window of the program.
void PressAltXIn(QWindow &window)
{
    // The events go straight to the window through sendEvent, without the compositor, so only the
    // program's own handling of keys with focus can react.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&window, &release);
}

// While the bind is still pending, Alt+X in a window does nothing. Once the refusal arrives, every
// grabber turns non-global, reports one refusal and shows no trigger, and Alt+X then presses
// capture alone.
TEST_F(GlobalShortcutsTest, ARefusedBindIsToldOnceAndTheKeysWorkWithFocus)
{
    StartWith({QStringLiteral("globalshortcuts")},
              {QStringLiteral("globalshortcuts.answer=refuse")});
    QWindow window;
    PressAltXIn(window);
    EXPECT_EQ(Shortcuts[0].Pressed, 0) << "global shortcuts asked for: no focus keys yet";
    ASSERT_TRUE(WaitUntil([&] { return !Shortcuts[2].Refusals.isEmpty(); }, 30000, SessionPollMs));
    for (TShortcut &s : Shortcuts) {
        SCOPED_TRACE(s.Id);
        EXPECT_FALSE(s.Grabber->IsGlobal());
        ASSERT_EQ(s.Refusals.size(), 1);
        EXPECT_TRUE(s.Refusals.first().contains(QLatin1String("did not allow global shortcuts")))
            << s.Refusals.first().toStdString();
        EXPECT_EQ(s.Grabber->AssignedText(), QString());
    }
    PressAltXIn(window);
    EXPECT_EQ(Shortcuts[0].Pressed, 1);
    EXPECT_EQ(Shortcuts[1].Pressed + Shortcuts[2].Pressed, 0);

    // A change asks again; refused again, it is not told again.
    Shortcuts[0].Grabber->SetHotKey(CtrlF9);
    ASSERT_TRUE(WaitUntil(
        [&] { return Session->PortalLog().filter(QStringLiteral("BindShortcuts")).size() == 2; },
        30000, SessionPollMs));
    // The answer to the bind goes out before the reply to a later call to the portal.
    ASSERT_TRUE(TGlobalShortcuts::Offered());
    // Once the Offered reply has come back, the refusal of the second bind is already queued, and
    // processing events delivers it. Refusals therefore staying at 1 shows that the second refusal
    // is not reported.
    QCoreApplication::processEvents();
    EXPECT_EQ(Shortcuts[0].Refusals.size(), 1);
    EXPECT_FALSE(Shortcuts[0].Grabber->IsGlobal());
}

// When the interfaces have no "globalshortcuts", each grabber is non-global from the start and no
// bind takes place.
TEST_F(GlobalShortcutsTest, WithoutThePortalTheKeysWorkOnlyWithFocus)
{
    StartWith({QStringLiteral("screencast")});
    for (TShortcut &s : Shortcuts) {
        EXPECT_FALSE(s.Grabber->IsGlobal());
        EXPECT_EQ(s.Grabber->AssignedText(), QString());
    }
    EXPECT_FALSE(TGlobalShortcuts::Offered());
}

} // namespace
