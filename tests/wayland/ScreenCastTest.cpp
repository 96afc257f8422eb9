// The Wayland backend's screen on real components: a private session bus, PipeWire and
// WirePlumber, the stand-in ScreenCast portal and a producer of known frames with cursor
// metadata. Qt runs offscreen: the backend's screen needs only the bus and PipeWire.

#include "wayland/WaylandSession.h"
#include "wayland/producer/Pattern.h"

#include "platform/FreezeWindow.h"
#include "platform/Lens.h"
#include "platform/Platform.h"
#include "platform/PlatformText.h"
#include "platform/wayland/WaylandPlatform.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// Two monitors side by side: 640 x 480 at (0, 0) sending BGRx, and one at scale 2 at (640, 0)
// whose 640 x 480 stream pixels cover 320 x 240 desktop coordinates, sending RGBx.
struct TMonitor
{
    QRect Place;
    int Scale;
};
const TMonitor Monitors[] = {{QRect(0, 0, 640, 480), 1}, {QRect(640, 0, 320, 240), 2}};

// What the desktop shows at (x, y): the pattern of the monitor there, black elsewhere.
QRgb DesktopPixel(int x, int y)
{
    for (int i = 0; i < 2; ++i) {
        const TMonitor &m = Monitors[i];
        if (m.Place.contains(x, y)) {
            const TPatternPixel p =
                PatternPixel(i, (x - m.Place.x()) * m.Scale, (y - m.Place.y()) * m.Scale);
            return qRgb(p.R, p.G, p.B);
        }
    }
    return qRgb(0, 0, 0);
}

// The average the sampler must give: 64-bit sums, ties to even, divisor size x size.
TColor ExpectedColor(int x, int y, int size)
{
    const int half = size / 2;
    quint64 r = 0, g = 0, b = 0;
    for (int dx = -half; dx <= half; ++dx)
        for (int dy = -half; dy <= half; ++dy) {
            const QRgb p = DesktopPixel(x + dx, y + dy);
            r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
    const double n = double(size) * size;
    auto c = [n](quint64 s) { return TColor(std::nearbyint(double(s) / n)) & 0xFF; };
    return c(r) | c(g) << 8 | c(b) << 16;
}

// Whatever the portal has sent so far has been handled: its answers go out before its reply to
// a later call.
void SyncWithPortal()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.portal.Screenshot") << QStringLiteral("version");
    QDBusConnection::sessionBus().call(get, QDBus::Block, 20000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class ScreenCastTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Session->ClearPortalLog();
        TwoMonitors(QStringLiteral("640x480:RGBx"));
    }

    // The two monitors above, the second's stream as the producer's argument second says.
    void TwoMonitors(const QString &second)
    {
        const std::vector<unsigned> nodes =
            Session->StartProducer({QStringLiteral("640x480:BGRx"), second});
        Streams = QStringLiteral("screencast.streams=%1@0,0,640x480;%2@640,0,320x240")
                      .arg(nodes[0])
                      .arg(nodes[1]);
    }
    void TearDown() override
    {
        Sampler.reset();
        Freezer.reset();
        Platform.reset();
        Session->StopProducer();
    }

    void Open(const QStringList &settings, const QString &token = QString(),
              const QStringList &interfaces = {QStringLiteral("screencast")})
    {
        Session->StartPortal(QStringList{Streams} + settings, interfaces);
        Platform = CreateWaylandPlatform();
        Platform->SetScreenAccessToken(token);
        Sampler = Platform->CreateSampler();
        Sampler->OnProblem = [this](const QString &message) { Problems << message; };
        Sampler->OnPicked = [this](TColor color) { Picked << color; };
        Freezer = Platform->CreateFreezer();
    }

    // Puts the pointer on stream index at stream pixel p and waits until the backend sees it.
    bool PointerTo(int index, QPoint p, QPoint desktop)
    {
        Session->Producer("cursor " + std::to_string(index) + " " + std::to_string(p.x()) + " " +
                          std::to_string(p.y()));
        return WaitUntil([&] { return Platform->PointerPos() == desktop; }, 30000, SessionPollMs);
    }

    // One 640 x 480 monitor at (0, 0), its stream as the producer's argument stream says.
    void OneMonitor(const QString &stream)
    {
        Session->StopProducer();
        const std::vector<unsigned> nodes = Session->StartProducer({stream});
        Streams = QStringLiteral("screencast.streams=%1@0,0,640x480").arg(nodes[0]);
    }

    bool Running()
    {
        return WaitUntil([&] { return Sampler->Hint().isEmpty(); }, 30000, SessionPollMs);
    }

    QString Streams;
    std::unique_ptr<TPlatformServices> Platform;
    std::unique_ptr<TColorSampler> Sampler;
    std::unique_ptr<TScreenFreezer> Freezer;
    QStringList Problems;
    QList<TColor> Picked;
};

TEST_F(ScreenCastTest, SamplesTheFramesAtTheCursorOnEveryMonitor)
{
    Open({});
    ASSERT_TRUE(Running());
    struct TCase
    {
        int Stream;
        QPoint StreamPixel, Desktop;
    } cases[] = {
        {0, {100, 50}, {100, 50}},   // first monitor
        {0, {2, 3}, {2, 3}},         // near the desktop's corner: squares reach outside
        {0, {638, 200}, {638, 200}}, // squares reaching over onto the second monitor
        {1, {200, 100}, {740, 50}},  // the scale-2 monitor: stream pixels halve
        {1, {636, 470}, {958, 235}}, // its bottom right: black below and right of it
    };
    for (const TCase &c : cases) {
        ASSERT_TRUE(PointerTo(c.Stream, c.StreamPixel, c.Desktop))
            << "pointer never reached " << c.Desktop.x() << "," << c.Desktop.y();
        for (int size : {1, 3, 5, 7})
            EXPECT_EQ(Sampler->GetColor(c.Desktop.x(), c.Desktop.y(), size),
                      ExpectedColor(c.Desktop.x(), c.Desktop.y(), size))
                << "at " << c.Desktop.x() << "," << c.Desktop.y() << " size " << size;
    }
    EXPECT_TRUE(Problems.isEmpty());
    // Asked as a persistent session of all monitors with the pointer as metadata.
    EXPECT_TRUE(Session->PortalLog().contains(
        QStringLiteral("SelectSources types=1 multiple=1 cursor_mode=4 persist_mode=2 "
                       "restore_token=")));
}

// Pixels of an area that differ from what the desktop shows there (desktop as a function).
template <typename TDesktop>
int WrongPixels(const QImage &read, const QRect &area, TDesktop desktop)
{
    if (read.size() != area.size())
        return area.width() * area.height();
    int wrong = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            wrong += read.pixel(x, y) != desktop(area.x() + x, area.y() + y);
    return wrong;
}

TEST_F(ScreenCastTest, AreasOfManyRowsAreReadWholeOnEveryMonitor)
{
    Open({});
    ASSERT_TRUE(Running());
    // The whole desktop and a margin: both monitors, scale 2, black around them.
    const QRect desktop(-3, -2, 966, 485);
    EXPECT_EQ(WrongPixels(Sampler->ReadArea(desktop), desktop, DesktopPixel), 0);

    // Memory files, as mutter sends them, read without a mapping: a monitor taller than one
    // read call takes (512 rows).
    Sampler.reset();
    Freezer.reset();
    Platform.reset();
    Session->StopProducer();
    const std::vector<unsigned> nodes =
        Session->StartProducer({QStringLiteral("200x1100:BGRx:memfd")});
    Streams = QStringLiteral("screencast.streams=%1@0,0,200x1100").arg(nodes[0]);
    Open({});
    ASSERT_TRUE(Running());
    const QRect column(5, 0, 3, 1100);
    EXPECT_EQ(WrongPixels(Sampler->ReadArea(column), column,
                          [](int x, int y) {
                              const TPatternPixel p = PatternPixel(0, x, y);
                              return qRgb(p.R, p.G, p.B);
                          }),
              0);
}

TEST_F(ScreenCastTest, FreezeKeepsTheFramesAndTakesThePointerFromItsWindows)
{
    Open({});
    ASSERT_TRUE(Running());
    // Both monitors have sent a frame once the pointer has been on each.
    ASSERT_TRUE(PointerTo(1, {20, 20}, {650, 10}));
    ASSERT_TRUE(PointerTo(0, {10, 10}, {10, 10}));
    Freezer->Freeze();
    QList<QWindow *> windows;
    ASSERT_TRUE(WaitUntil(
        [&] {
            windows.clear();
            for (QWindow *w : QGuiApplication::topLevelWindows())
                if (w->isVisible() && w->title() == QLatin1String("Tintorel"))
                    windows << w;
            return windows.size() == 2;
        },
        30000, SessionPollMs))
        << windows.size() << " windows of " << QGuiApplication::topLevelWindows().size();
    // The second monitor's window: a pointer move over it is the sample point.
    QWindow *second = windows[0]->geometry().x() == 640 ? windows[0] : windows[1];
    // The window covers its monitor, whatever its size in window coordinates.
    const QPointF local((30 + 0.5) * second->width() / 320.0,
                        (40 + 0.5) * second->height() / 240.0);
    QMouseEvent move(QEvent::MouseMove, local, local, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(second, &move);
    EXPECT_EQ(Platform->PointerPos(), QPoint(670, 40));
    // The frozen screen's windows report no moves to a watch: the tick keeps looking.
    EXPECT_EQ(Platform->WatchPointer([] {}), TPlatformServices::TPointerWatchReach::None);
    // The kept frames are read even when the screen's streams are gone.
    Session->StopProducer();
    WaitUntil([&] { return !Problems.isEmpty(); }, 5000, SessionPollMs);
    EXPECT_EQ(Sampler->GetColor(670, 40, 5), ExpectedColor(670, 40, 5));
    int captures = 0;
    Freezer->OnCapture = [&] { ++captures; };
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(second, &release);
    EXPECT_EQ(captures, 1);
    Freezer->Unfreeze();
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (QWindow *w : QGuiApplication::topLevelWindows())
                if (w->isVisible() && w->title() == QLatin1String("Tintorel"))
                    return false;
            return true;
        },
        30000, SessionPollMs));
}

// A freeze begun before every monitor has sent its first picture waits for all of them: the
// frozen screen appears on every monitor at once, never on some first. While frozen no stream
// takes frames (the compositor renders none for them); after the thaw they do again, with the
// pointer.
TEST_F(ScreenCastTest, AFreezeWaitsForThePictureOfEveryMonitorAndPausesTheStreams)
{
    Session->StopProducer();
    TwoMonitors(QStringLiteral("640x480:RGBx:lostfirst"));
    Open({});
    ASSERT_TRUE(WaitUntil([&] { return Sampler->Hint().isEmpty(); }, 30000, SessionPollMs));
    Freezer->Freeze();
    qsizetype shown = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shown = 0;
            for (QWindow *w : QGuiApplication::topLevelWindows())
                shown += w->isVisible() && w->title() == QLatin1String("Tintorel");
            return shown > 0;
        },
        30000, SessionPollMs));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Sampler->GetColor(700, 100, 1), ExpectedColor(700, 100, 1));
    EXPECT_TRUE(WaitUntil([&] { return Session->ProducerStreaming() == 0; }, 30000, SessionPollMs));
    Freezer->Unfreeze();
    EXPECT_TRUE(WaitUntil([&] { return Session->ProducerStreaming() == 2; }, 30000, SessionPollMs));
    EXPECT_TRUE(PointerTo(1, {200, 100}, {740, 50}));
}

TEST_F(ScreenCastTest, RestoreTokenIsKeptAndPassedBack)
{
    Open({QStringLiteral("screencast.token=token-one")});
    ASSERT_TRUE(Running());
    EXPECT_EQ(Platform->ScreenAccessToken(), QStringLiteral("token-one"));
    Sampler.reset();
    Freezer.reset();
    Platform.reset();
    Session->ClearPortalLog();
    Open({QStringLiteral("screencast.token=token-two")}, QStringLiteral("token-one"));
    ASSERT_TRUE(Running());
    EXPECT_TRUE(Session->PortalLog().contains(
        QStringLiteral("SelectSources types=1 multiple=1 cursor_mode=4 persist_mode=2 "
                       "restore_token=token-one")));
    EXPECT_EQ(Platform->ScreenAccessToken(), QStringLiteral("token-two"));
}

TEST_F(ScreenCastTest, RefusalAndEndOfSharingGiveOneMessageAndAskAgain)
{
    Open({QStringLiteral("screencast.answer=refuse")});
    Sampler->Hint(); // the first tick asks for the screen
    ASSERT_TRUE(WaitUntil([&] { return !Problems.isEmpty(); }, 30000, SessionPollMs));
    EXPECT_EQ(Problems.size(), 1);
    EXPECT_TRUE(Problems.first().contains(QLatin1String("refused")))
        << Problems.first().toStdString();
    EXPECT_EQ(Sampler->Hint(), QStringLiteral("Screen not shared"));
    EXPECT_EQ(Session->PortalLog().count(QStringLiteral("Start")), 1);

    // Asked again (a capture or a freeze does this), now granted.
    Session->StartPortal({Streams}, {QStringLiteral("screencast")});
    Sampler->Retry();
    ASSERT_TRUE(Running());
    ASSERT_TRUE(PointerTo(0, {5, 5}, {5, 5}));

    // The user stops sharing: the streams end.
    Problems.clear();
    Session->StopProducer();
    ASSERT_TRUE(WaitUntil([&] { return !Problems.isEmpty(); }, 30000, SessionPollMs));
    EXPECT_TRUE(Problems.first().contains(QLatin1String("ended")))
        << Problems.first().toStdString();
    EXPECT_EQ(Sampler->Hint(), QStringLiteral("Screen not shared"));
}

// A desktop that cannot cast: the message says "failed" (not "refused") and names the step
// that failed, both in the user's language (here a lookup that marks what it translated).
TEST_F(ScreenCastTest, AFailedStartIsNamedInTheUsersLanguage)
{
    SetPlatformTextLookup([](const QString &english) { return "<" + english + ">"; });
    Open({QStringLiteral("screencast.answer=fail")});
    Sampler->Hint(); // the first tick asks for the screen
    EXPECT_TRUE(WaitUntil([&] { return !Problems.isEmpty(); }, 30000, SessionPollMs));
    SetPlatformTextLookup(nullptr);
    ASSERT_EQ(Problems.size(), 1);
    EXPECT_TRUE(Problems.first().startsWith(QLatin1String(
        "<Screen sharing failed (<the desktop could not start sharing the screen>).")))
        << Problems.first().toStdString();
    EXPECT_EQ(Sampler->Hint(), QStringLiteral("Screen not shared"));
}

// Where the desktop gave no sharing, a capture takes the colour from the desktop's own picker;
// where it has none, the capture asks for sharing again, as after sharing has ended.
TEST_F(ScreenCastTest, WithoutSharingACaptureUsesTheDesktopsPicker)
{
    const QString screencast = QStringLiteral("screencast"),
                  screenshot = QStringLiteral("screenshot");
    const QString refused = QStringLiteral("screencast.answer=refuse");
    struct TCase
    {
        const char *Name;
        QStringList Interfaces, Settings;
        QList<TColor> Picked;
        const char *Problem; // in the message after the capture; empty: none
        int Starts;          // of screen sharing, after the capture
    } cases[] = {
        {"refused, picked", {screencast, screenshot}, {refused}, {0xCC6633}, "", 1},
        {"no screencast portal, picked; channels rounded and clamped",
         {screenshot},
         {QStringLiteral("screenshot.color=0.5,1.7,-0.1")},
         {0x00FF80},
         "",
         0},
        {"picker closed",
         {screencast, screenshot},
         {refused, QStringLiteral("screenshot.answer=refuse")},
         {},
         "",
         1},
        {"picker failed",
         {screencast, screenshot},
         {refused, QStringLiteral("screenshot.answer=fail")},
         {},
         "colour picker failed",
         1},
        {"no picker: sharing asked again", {screencast}, {refused}, {}, "refused", 2},
        {"neither portal",
         {QStringLiteral("globalshortcuts")},
         {},
         {},
         "neither screen sharing",
         0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Session->ClearPortalLog();
        Open(c.Settings, QString(), c.Interfaces);
        Sampler->Hint(); // the first tick asks for the screen
        ASSERT_TRUE(WaitUntil([&] { return !Problems.isEmpty(); }, 30000, SessionPollMs));
        EXPECT_EQ(Sampler->Hint(), QStringLiteral("Screen not shared"));
        Problems.clear();

        ASSERT_TRUE(Sampler->PickOnce());
        // Ends with a colour, a message, or (the picker closed) with the pick asked for.
        const bool silent = c.Picked.isEmpty() && !*c.Problem;
        ASSERT_TRUE(WaitUntil(
            [&] {
                return !Picked.isEmpty() || !Problems.isEmpty() ||
                       (silent && Session->PortalLog().count(
                                      QStringLiteral("PickColor parent_window=")) == 1);
            },
            30000, SessionPollMs));
        SyncWithPortal();
        EXPECT_EQ(Picked, c.Picked);
        if (*c.Problem) {
            ASSERT_EQ(Problems.size(), 1);
            EXPECT_TRUE(Problems.first().contains(QLatin1String(c.Problem)))
                << Problems.first().toStdString();
        } else {
            EXPECT_EQ(Problems, QStringList());
        }
        EXPECT_EQ(Session->PortalLog().count(QStringLiteral("Start")), c.Starts)
            << Session->PortalLog().join('\n').toStdString();
        Sampler.reset();
        Freezer.reset();
        Platform.reset();
        Problems.clear();
        Picked.clear();
    }
}

TEST_F(ScreenCastTest, AfterSharingEndedACaptureAsksAgainRatherThanPick)
{
    Open({}, QString(), {QStringLiteral("screencast"), QStringLiteral("screenshot")});
    ASSERT_TRUE(Running());
    Session->StopProducer();
    ASSERT_TRUE(WaitUntil([&] { return !Problems.isEmpty(); }, 30000, SessionPollMs));
    EXPECT_FALSE(Sampler->PickOnce());
}

// The portal offers the pointer as metadata, but the frames come without it: the point is only
// known over a frozen screen, so the swatch says so instead of reading one fixed place.
TEST_F(ScreenCastTest, FramesWithoutThePointerMakeTheSwatchAskForAFreeze)
{
    OneMonitor(QStringLiteral("640x480:BGRx:nocursormeta"));
    Open({});
    EXPECT_TRUE(
        WaitUntil([&] { return Sampler->Hint() == QLatin1String("Freeze the screen to pick"); },
                  30000, SessionPollMs))
        << Sampler->Hint().toStdString();
    EXPECT_FALSE(Platform->PointerPos() != QPoint()) << "no pointer was ever known";
}

// A still screen sends one frame as the cast starts; when that one is lost the program asks
// the compositor for another rather than wait for a change that may never come.
TEST_F(ScreenCastTest, AFirstFrameLostOnTheWayIsAskedForAgain)
{
    OneMonitor(QStringLiteral("640x480:BGRx:lostfirst"));
    Open({});
    ASSERT_TRUE(Running()) << Sampler->Hint().toStdString();
    EXPECT_EQ(Sampler->GetColor(300, 200, 3), ExpectedColor(300, 200, 3));
}

TEST_F(ScreenCastTest, WithoutCursorMetadataTheSwatchAsksForAFreeze)
{
    Open({QStringLiteral("screencast.cursor-modes=1")});
    EXPECT_TRUE(
        WaitUntil([&] { return Sampler->Hint() == QLatin1String("Freeze the screen to pick"); },
                  30000, SessionPollMs));
    EXPECT_TRUE(Session->PortalLog().contains(
        QStringLiteral("SelectSources types=1 multiple=1 cursor_mode=1 persist_mode=2 "
                       "restore_token=")));
    // Nothing reports the pointer's moves: no watch.
    EXPECT_EQ(Platform->WatchPointer([] {}), TPlatformServices::TPointerWatchReach::None);
}

// The cast reports every move of the pointer, so a still pointer needs no look: a new frame under
// it is no move, a move on either monitor is heard, once.
TEST_F(ScreenCastTest, PointerWatchHearsMovesButNotFramesUnderAStillPointer)
{
    Open({});
    ASSERT_TRUE(Running());
    ASSERT_TRUE(PointerTo(0, {100, 50}, {100, 50}));
    int moved = 0;
    ASSERT_EQ(Platform->WatchPointer([&] { ++moved; }),
              TPlatformServices::TPointerWatchReach::EveryMove);
    Session->Producer("cursor 0 100 50");
    EXPECT_FALSE(WaitUntil([&] { return moved > 0; }, 300, SessionPollMs))
        << "new frames, the pointer still";
    ASSERT_TRUE(PointerTo(1, {200, 100}, {740, 50}));
    EXPECT_TRUE(WaitUntil([&] { return moved == 1; }, 30000, SessionPollMs));
    ASSERT_TRUE(PointerTo(0, {10, 10}, {10, 10}));
    EXPECT_FALSE(WaitUntil([&] { return moved > 1; }, 200, SessionPollMs))
        << "once: the watch has ended";
}

// The program's frozen-screen windows that are shown.
QList<QWindow *> FreezeWindows()
{
    QList<QWindow *> windows;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->title() == QLatin1String("Tintorel"))
            windows << w;
    return windows;
}

void Send(QWindow *window, QEvent::Type type, QPointF local, Qt::MouseButton button)
{
    QMouseEvent event(type, local, local, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

void Key(QWindow *window, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// Without the pointer in the frames, the cast runs only while the screen is frozen for a pick:
// it starts again with the kept restore token, the pick's pointer is the window's, a click or
// Enter captures, a right click or Escape ends it, and the labels keep the last point.
TEST_F(ScreenCastTest, WithoutThePointerAPickRunsTheCastOnlyWhileFrozen)
{
    // One monitor: the window of a full-screen pick is that monitor's.
    OneMonitor(QStringLiteral("640x480:BGRx"));
    Open({QStringLiteral("screencast.cursor-modes=1"), QStringLiteral("screencast.token=kept")});
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Sampler->Hint() == QLatin1String("Freeze the screen to pick") &&
                   Sampler->PointerUnknown();
        },
        30000, SessionPollMs));
    EXPECT_TRUE(WaitUntil([&] { return Session->ProducerStreaming() == 0; }, 30000, SessionPollMs))
        << "no stream between picks";
    for (const char *end : {"right click", "Escape"}) {
        SCOPED_TRACE(end);
        // How long the cast takes to restart and show the frozen screen (recorded, not judged).
        QElapsedTimer clock;
        clock.start();
        Freezer->Freeze();
        ASSERT_TRUE(WaitUntil([&] { return !FreezeWindows().isEmpty(); }, 30000, SessionPollMs));
        std::printf("frozen screen shown %lld ms after the freeze began\n",
                    static_cast<long long>(clock.elapsed()));
        EXPECT_TRUE(Session->PortalLog().contains(
            QStringLiteral("SelectSources types=1 multiple=1 cursor_mode=1 persist_mode=2 "
                           "restore_token=kept")));
        EXPECT_TRUE(
            WaitUntil([&] { return Session->ProducerStreaming() == 0; }, 30000, SessionPollMs))
            << "no frames are taken while the frozen ones are kept";
        // The window covers the monitor at any window size.
        QWindow *window = FreezeWindows().front();
        const QPoint place(0, 0);
        const QPointF local((30 + 0.5) * window->width() / 640,
                            (40 + 0.5) * window->height() / 480);
        Send(window, QEvent::MouseMove, local, Qt::NoButton);
        const QPoint point = place + QPoint(30, 40);
        EXPECT_EQ(Platform->PointerPos(), point);
        EXPECT_EQ(Sampler->GetColor(point.x(), point.y(), 1),
                  ExpectedColor(point.x(), point.y(), 1));
        int captures = 0;
        Freezer->OnCapture = [&] { ++captures; };
        Send(window, QEvent::MouseButtonRelease, local, Qt::LeftButton);
        Key(window, Qt::Key_Return);
        EXPECT_EQ(captures, 2);
        if (QByteArray(end) == "Escape")
            Key(window, Qt::Key_Escape);
        else
            Send(window, QEvent::MouseButtonRelease, local, Qt::RightButton);
        EXPECT_EQ(captures, 2);
        EXPECT_FALSE(Freezer->Frozen());
        EXPECT_TRUE(WaitUntil([&] { return FreezeWindows().isEmpty(); }, 30000, SessionPollMs));
        EXPECT_TRUE(
            WaitUntil([&] { return Session->ProducerStreaming() == 0; }, 30000, SessionPollMs));
        EXPECT_EQ(Platform->PointerPos(), point) << "the last point stays";
        EXPECT_EQ(Sampler->Hint(), QLatin1String("Freeze the screen to pick"));
    }
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(QLatin1Char('\n')).toStdString();
}

// Without the pointer in the frames, a locked point (an area watched, read at every tick) is
// still read between picks: the cast runs again with the kept restore token while the area is
// watched, a pick meanwhile leaves it running, and it stops when the watch ends.
TEST_F(ScreenCastTest, WithoutThePointerAWatchedPointIsReadBetweenPicks)
{
    OneMonitor(QStringLiteral("640x480:BGRx"));
    Open({QStringLiteral("screencast.cursor-modes=1"), QStringLiteral("screencast.token=kept")});
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Sampler->Hint() == QLatin1String("Freeze the screen to pick") &&
                   Sampler->PointerUnknown() && Session->ProducerStreaming() == 0;
        },
        30000, SessionPollMs));
    Session->ClearPortalLog();

    const QRect area(28, 38, 5, 5);
    EXPECT_TRUE(Sampler->Changed(area));
    EXPECT_TRUE(WaitUntil([&] { return Sampler->Hint().isEmpty(); }, 30000, SessionPollMs))
        << Sampler->Hint().toStdString();
    EXPECT_GT(Session->ProducerStreaming(), 0);
    EXPECT_TRUE(Session->PortalLog().contains(
        QStringLiteral("SelectSources types=1 multiple=1 cursor_mode=1 persist_mode=2 "
                       "restore_token=kept")));
    EXPECT_EQ(Sampler->GetColor(30, 40, 5), ExpectedColor(30, 40, 5));

    Freezer->Freeze();
    ASSERT_TRUE(WaitUntil([&] { return !FreezeWindows().isEmpty(); }, 30000, SessionPollMs));
    Freezer->Unfreeze();
    EXPECT_TRUE(WaitUntil([&] { return FreezeWindows().isEmpty(); }, 30000, SessionPollMs));
    EXPECT_TRUE(Sampler->Hint().isEmpty()) << "still watched after the pick";
    EXPECT_TRUE(WaitUntil([&] { return Session->ProducerStreaming() > 0; }, 30000, SessionPollMs));

    Sampler->StopWatching();
    EXPECT_TRUE(WaitUntil([&] { return Session->ProducerStreaming() == 0; }, 30000, SessionPollMs));
    EXPECT_EQ(Sampler->Hint(), QLatin1String("Freeze the screen to pick"));
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(QLatin1Char('\n')).toStdString();
}

TEST(LensTest, StaysBesideThePointerAndInsideTheScreen)
{
    const QRect area(0, 0, 800, 600);
    const QSize size(100, 120);
    struct
    {
        QPoint Pointer;
        QPoint TopLeft;
    } cases[] = {
        {{100, 100}, {124, 124}}, // below right
        {{780, 100}, {656, 124}}, // left of the pointer at the right edge
        {{100, 590}, {124, 446}}, // above it at the bottom
        {{790, 595}, {666, 451}}, // both
        {{50, 590}, {74, 446}},
    };
    for (const auto &c : cases) {
        const QRect r = LensPlace(c.Pointer, size, area);
        EXPECT_EQ(r.topLeft(), c.TopLeft) << c.Pointer.x() << "," << c.Pointer.y();
        EXPECT_TRUE(area.contains(r));
    }
    // A screen smaller than the lens: it starts at the screen's corner.
    EXPECT_EQ(LensPlace({10, 10}, size, QRect(0, 0, 90, 90)).topLeft(), QPoint(0, 0));
}

TEST(LensTest, ShowsTheMagnifiedPixelsAndTheColourAtThePoint)
{
    // Every desktop pixel has its own colour.
    auto desktop = [](int x, int y) { return qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF); };
    auto read = [&](const QRect &r) {
        QImage image(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                image.setPixel(x, y, desktop(r.x() + x, r.y() + y));
        return image;
    };
    const QPoint point(200, 150);
    TLensView view;
    view.Zoom = 15;
    view.Colour = PackColor(0x12, 0x34, 0x56);
    view.Code = QStringLiteral("123456");
    QImage canvas(400, 400, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QRect place(50, 60, LensSize(16).width(), LensSize(16).height());
    {
        QPainter painter(&canvas);
        PaintLens(painter, place, point, view, read);
    }
    // 137 - 2 inner pixels at 15x: 9 desktop pixels, the point's in the middle; the first
    // magnified pixel is the one 4 left and 4 above the point.
    EXPECT_EQ(canvas.pixel(place.x() + 1 + 7, place.y() + 1 + 7) & 0xFFFFFF,
              desktop(point.x() - 4, point.y() - 4) & 0xFFFFFF);
    EXPECT_EQ(canvas.pixel(place.x() + 1 + 15 * 6 + 7, place.y() + 1 + 15 * 2 + 7) & 0xFFFFFF,
              desktop(point.x() + 2, point.y() - 2) & 0xFFFFFF);
    // The swatch below shows the colour.
    EXPECT_EQ(canvas.pixel(place.x() + 8, place.y() + 137 + 8) & 0xFFFFFF, 0x123456u);
}

// The frozen screen's window paints its picture once and then holds it in its own buffer: the
// picture it hands out has the same pixels in other memory, a copy again before a new size
// needs a new buffer. Its lens is a window of its own that hands a click on it to the frozen
// screen below.
TEST(FreezeWindowTest, HoldsThePictureInItsBufferAndTheLensHandsOnClicks)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y, 200));
    TFreezeLens lens;
    lens.Zoom = [] { return 9; };
    TFreezeWindow window(QRect(QPoint(0, 0), picture.size()), picture, lens,
                         [](const QRect &r) { return QImage(r.size(), QImage::Format_RGB32); });
    QImage held;
    int moves = 0;
    window.OnPictureMoved = [&](const QImage &image) {
        held = image;
        ++moves;
    };
    int clicks = 0;
    window.OnClick = [&] { ++clicks; };
    const auto samePixels = [&](const QImage &image) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000) != picture.pixel(x, y))
                    return false;
        return image.size() == picture.size();
    };
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return moves == 1; }, 30000, SessionPollMs));
    EXPECT_TRUE(samePixels(held));
    EXPECT_NE(held.constBits(), picture.constBits());
    const uchar *buffer = held.constBits();

    // The lens appears beside the pointer, as a child of the window, and hands on a click.
    Send(&window, QEvent::MouseMove, QPointF(5.5, 5.5), Qt::NoButton);
    QWindow *lensWindow = nullptr;
    for (QWindow *w : QGuiApplication::allWindows())
        if (w->parent() == &window && w->isVisible())
            lensWindow = w;
    ASSERT_NE(lensWindow, nullptr);
    EXPECT_EQ(lensWindow->position(), QPoint(5 + 24, 5 + 24));
    Send(lensWindow, QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // A new size: a copy first, then the picture stretched, which the buffer does not hold.
    window.resize(160, 120);
    ASSERT_TRUE(WaitUntil([&] { return moves == 2; }, 30000, SessionPollMs));
    EXPECT_TRUE(samePixels(held));
    EXPECT_NE(held.constBits(), buffer);
    QCoreApplication::processEvents();
    EXPECT_EQ(moves, 2);
}

// A pick's lens over a monitor at scale 2: the window is the monitor's 320 x 240 desktop
// coordinates, the picture its 640 x 480 device pixels. The lens magnifies device pixels at 9x
// (15 of them across), sits beside the point's place in the window and stays inside it.
TEST(LensTest, OverAScaleTwoMonitorShowsDevicePixelsInsideTheWindow)
{
    const TMonitor &monitor = Monitors[1];
    QImage picture(monitor.Place.size() * monitor.Scale, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const TPatternPixel p = PatternPixel(1, x, y);
            picture.setPixel(x, y, qRgb(p.R, p.G, p.B));
        }
    const QSize window = monitor.Place.size();
    struct
    {
        QPoint Point;   // device pixels
        QPoint TopLeft; // of the lens in the window; (-1, -1): only checked to be inside
    } cases[] = {
        {{100, 60}, {50 + 24, 30 + 24}}, // below right of (50, 30) in the window
        {{620, 460}, {-1, -1}},          // at the far corner: above left, still inside
        {{630, 10}, {-1, -1}},
    };
    for (const auto &c : cases) {
        QImage canvas(window, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        TLensView view;
        view.Zoom = 9;
        view.SampleSize = 3;
        QRect place;
        {
            QPainter painter(&canvas);
            place = PaintPictureLens(painter, window, picture, c.Point, view);
        }
        const std::string at = std::to_string(c.Point.x()) + "," + std::to_string(c.Point.y());
        EXPECT_TRUE(QRect(QPoint(0, 0), window).contains(place)) << at;
        if (c.TopLeft.x() >= 0) {
            EXPECT_EQ(place.topLeft(), c.TopLeft) << at;
        }
        // 135 inner pixels at 9x: 15 device pixels, the point's the 8th; a magnified pixel
        // shows that device pixel (looked at clear of the cross-hair and the sample box).
        for (const QPoint d : {QPoint(-7, -7), QPoint(0, 0), QPoint(5, -3)}) {
            const QPoint device = c.Point + d;
            const QRgb expected = picture.rect().contains(device) ? picture.pixel(device) : 0;
            const QPoint shown =
                place.topLeft() + QPoint(1 + (d.x() + 7) * 9 + 2, 1 + (d.y() + 7) * 9 + 2);
            EXPECT_EQ(canvas.pixel(shown) & 0xFFFFFF, expected & 0xFFFFFF)
                << at << " + " << d.x() << "," << d.y();
        }
    }
}

} // namespace
