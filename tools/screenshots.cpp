// Shows every window of gui/ on the X server in $DISPLAY and saves a picture of each, frame
// included, as <folder>/<window>-<suffix>.png. The dark theme is switched on exactly as the
// program does it: when the desktop asks for dark windows.
// Usage: tintorel_screenshots <folder> <suffix>
//        tintorel_screenshots --window <file> <window id>...   (windows of another program)
//
// A picture is taken only when its window is mapped at its real size, framed where a window
// manager manages it, and painted (two grabs in a row are the same). A picture that is smaller
// than its window is not written; the tool then says so and exits with 1.

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"
#include "gui/AppIcon.h"
#include "gui/DarkMode.h"
#include "gui/GUIAbout.h"
#include "gui/GUIFontSample.h"
#include "gui/GUIHotkey.h"
#include "gui/GUISelectLanguage.h"
#include "gui/GUIWheels.h"
#include "lang/GUILang.h"
#include "platform/OSUtil.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Generous: the machine may be busy with other work.
const int ReadyTimeoutMs = 20000;
const int SettleTimeoutMs = 5000;

QString Folder, Suffix;
int Failures = 0;

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> TReply<T> Reply(T *reply)
{
    return TReply<T>(reply, &std::free);
}

// What Qt does not tell about a window: whether the server shows it, whether the window manager
// has framed it yet, and where that frame is. Asked on a connection of the tool's own.
class TXWindows
{
public:
    TXWindows() : FConnection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(FConnection))
            return;
        FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        FWmState = Atom("WM_STATE");
        FFrameExtents = Atom("_NET_FRAME_EXTENTS");
        FWmCheck = Atom("_NET_SUPPORTING_WM_CHECK");
    }
    ~TXWindows() { xcb_disconnect(FConnection); }
    TXWindows(const TXWindows &) = delete;
    TXWindows &operator=(const TXWindows &) = delete;

    bool Connected() const { return !xcb_connection_has_error(FConnection); }

    // The window's frame on the screen, once the window is viewable at its final size and, where
    // a window manager manages it, reparented into a frame whose extents are known; without a
    // window manager (or for a pop-up) the window's own rectangle. size is the size the window
    // must have; an empty size means any size above 1 x 1 that stays the same for two looks.
    // An empty rectangle after timeoutMs, with the reason in why.
    QRect FrameWhenReady(xcb_window_t window, QSize size, int timeoutMs, QString *why)
    {
        QElapsedTimer clock;
        clock.start();
        QSize previous;
        for (;; Wait(50)) {
            const QRect frame = Frame(window, why);
            if (!frame.isEmpty()) {
                const QSize own = frame.size() - FExtentsSize;
                if (size.isEmpty() ? own == previous && own.width() > 1 && own.height() > 1
                                   : own == size)
                    return frame;
                *why = QStringLiteral("it is %1 x %2").arg(own.width()).arg(own.height());
                if (!size.isEmpty())
                    *why +=
                        QStringLiteral(", not yet %1 x %2").arg(size.width()).arg(size.height());
                previous = own;
            }
            if (clock.elapsed() > timeoutMs)
                return QRect();
        }
    }

private:
    xcb_atom_t Atom(const char *name)
    {
        auto reply = Reply(xcb_intern_atom_reply(
            FConnection, xcb_intern_atom(FConnection, 0, quint16(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The 32-bit values of a property, empty when it is not set.
    QVector<quint32> Property(xcb_window_t window, xcb_atom_t property)
    {
        auto reply = Reply(xcb_get_property_reply(
            FConnection,
            xcb_get_property(FConnection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16),
            nullptr));
        QVector<quint32> values;
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32)
            return values;
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
        for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
            values.append(data[i]);
        return values;
    }

    bool WindowManagerRuns() { return !Property(FRoot, FWmCheck).isEmpty(); }

    // The frame rectangle as the server has it now, or an empty one with the reason.
    QRect Frame(xcb_window_t window, QString *why)
    {
        FExtentsSize = QSize();
        auto attributes = Reply(xcb_get_window_attributes_reply(
            FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
        auto geometry = Reply(
            xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
        if (!attributes || !geometry) {
            *why = QStringLiteral("the window does not exist");
            return QRect();
        }
        if (attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            *why = QStringLiteral("it is not mapped");
            return QRect();
        }
        int left = 0, right = 0, top = 0, bottom = 0;
        if (!attributes->override_redirect && WindowManagerRuns()) {
            const QVector<quint32> extents = Property(window, FFrameExtents);
            auto tree = Reply(
                xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, window), nullptr));
            if (Property(window, FWmState).isEmpty() || extents.size() != 4 || !tree ||
                tree->parent == FRoot) {
                *why = QStringLiteral("the window manager has not framed it");
                return QRect();
            }
            left = int(extents[0]);
            right = int(extents[1]);
            top = int(extents[2]);
            bottom = int(extents[3]);
        }
        auto place = Reply(xcb_translate_coordinates_reply(
            FConnection, xcb_translate_coordinates(FConnection, window, FRoot, 0, 0), nullptr));
        if (!place) {
            *why = QStringLiteral("the window does not exist");
            return QRect();
        }
        FExtentsSize = QSize(left + right, top + bottom);
        return QRect(place->dst_x - left, place->dst_y - top, geometry->width + left + right,
                     geometry->height + top + bottom);
    }

    xcb_connection_t *FConnection;
    xcb_window_t FRoot = XCB_NONE;
    xcb_atom_t FWmState = XCB_ATOM_NONE, FFrameExtents = XCB_ATOM_NONE, FWmCheck = XCB_ATOM_NONE;
    QSize FExtentsSize;
};

// Grabs the window's rectangle from the screen until two grabs in a row are the same
// (everything painted), then writes it. Fails, writing nothing, when the picture is smaller than
// the window (a part of it lies off the screen, or the grab failed).
bool GrabSettled(const QRect &window, const QString &file)
{
    // The window's rectangle is in the server's pixels; Qt places grabs in device-independent
    // ones. Only what lies on the screen can be grabbed.
    QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen->devicePixelRatio();
    const QRect desktop(screen->virtualGeometry().topLeft() * ratio,
                        screen->virtualGeometry().size() * ratio);
    const auto smallerThanWindow = [&](QSize size) {
        if (size.width() >= window.width() && size.height() >= window.height())
            return false;
        std::fprintf(stderr, "%s: the picture is %d x %d, smaller than the window (%d x %d)\n",
                     qPrintable(file), size.width(), size.height(), window.width(),
                     window.height());
        return true;
    };
    if (smallerThanWindow((window & desktop).size()))
        return false;
    const auto grab = [&] {
        return screen
            ->grabWindow(0, qRound(window.x() / ratio), qRound(window.y() / ratio),
                         qRound(window.width() / ratio), qRound(window.height() / ratio))
            .toImage();
    };
    QImage shot = grab();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Wait(100);
        const QImage next = grab();
        const bool settled = next == shot;
        shot = next;
        if (settled)
            break;
        if (clock.elapsed() > SettleTimeoutMs) {
            std::fprintf(stderr, "%s: the window kept changing; taken as it is now\n",
                         qPrintable(file));
            break;
        }
    }
    if (smallerThanWindow(shot.isNull() ? QSize(0, 0) : shot.size()))
        return false;
    if (!shot.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    std::fflush(stdout);
    return true;
}

// One picture of the given windows together, each with its frame.
bool ShootWindows(TXWindows &x, const QVector<xcb_window_t> &windows, const QVector<QSize> &sizes,
                  const QString &file)
{
    QRect area;
    for (int i = 0; i < windows.size(); ++i) {
        QString why;
        const QRect frame = x.FrameWhenReady(windows[i], sizes.value(i), ReadyTimeoutMs, &why);
        if (frame.isEmpty()) {
            std::fprintf(stderr, "%s: window 0x%x is not ready to be photographed: %s\n",
                         qPrintable(file), unsigned(windows[i]), qPrintable(why));
            return false;
        }
        area |= frame;
    }
    return GrabSettled(area, file);
}

void Shoot(TXWindows &x, QWidget *window, const QString &name)
{
    window->show();
    window->raise();
    window->activateWindow();
    const QSize size = window->size() * window->devicePixelRatio();
    const QString file = QDir(Folder).filePath(name + QStringLiteral("-") + Suffix + ".png");
    if (!ShootWindows(x, {xcb_window_t(window->winId())}, {size}, file))
        ++Failures;
    window->close();
    Wait(100);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TXWindows x;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x.Connected()) {
        std::fprintf(stderr, "tintorel_screenshots needs an X server (QT_QPA_PLATFORM=xcb)\n");
        return 2;
    }
    if (argc >= 4 && QByteArray(argv[1]) == "--window") {
        QVector<xcb_window_t> windows;
        for (int i = 3; i < argc; ++i) {
            bool ok = false;
            windows.append(xcb_window_t(QByteArray(argv[i]).toUInt(&ok, 0)));
            if (!ok) {
                std::fprintf(stderr, "not a window id: %s\n", argv[i]);
                return 2;
            }
        }
        return ShootWindows(x, windows, {}, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: tintorel_screenshots <folder> <suffix>\n"
                             "       tintorel_screenshots --window <file> <window id>...\n");
        return 2;
    }
    Folder = QString::fromLocal8Bit(argv[1]);
    Suffix = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(Folder);
    Catalogue().SetLanguage(QStringLiteral("English"));
    QApplication::setWindowIcon(ApplicationIcon());

    TDarkMode dark(nullptr);
    if (TheOSUtil().IsDarkTheme())
        dark.Activate();

    QWidget owner; // stands in for the main window: the tool windows open centred over it
    owner.setGeometry(300, 200, 600, 500);

    TfmAbout about(nullptr);
    Shoot(x, &about, QStringLiteral("about"));

    TfmSelectLanguage language(nullptr);
    language.SetEntries(Catalogue().GetLanguageNames(), Catalogue().CurrentLanguage());
    Shoot(x, &language, QStringLiteral("language"));

    TfmHotKey hotkeys(nullptr);
    hotkeys.CaptureKey = 0x8058;
    hotkeys.FreezeKey = 0x6074;
    hotkeys.LockKey = 0;
    Shoot(x, &hotkeys, QStringLiteral("hotkeys"));

    QMessageBox conflict(QMessageBox::Warning, QString(), HotKeyConflictText(0x6074),
                         QMessageBox::Ok);
    Shoot(x, &conflict, QStringLiteral("hotkey-conflict"));

    for (const bool ryb : {false, true}) {
        TfmWheels *wheel =
            TfmWheels::CreateWheel(PackColor(255, 128, 0), ryb ? 6 : 18, ryb, &owner);
        wheel->setAttribute(Qt::WA_DeleteOnClose, false);
        Shoot(x, wheel, ryb ? QStringLiteral("wheel-ryb-6") : QStringLiteral("wheel-rgb-18"));
        delete wheel;
    }

    TComments comments;
    comments.AddComment(PackColor(255, 128, 0), QStringLiteral("sunset"), false);
    const QVector<TColor> entries{PackColor(255, 128, 0), PackColor(0, 0, 128),
                                  PackColor(250, 250, 240)};
    TCodeOptions options;
    TfmFontSample *sample = TfmFontSample::CreateSample(
        comments, entries, [&](TColor c, bool css) { return FormatColorCode(c, css, options); },
        &owner);
    sample->setAttribute(Qt::WA_DeleteOnClose, false);
    sample->setWindowTitle(Translate(QStringLiteral("Text")));
    Shoot(x, sample, QStringLiteral("text-sample"));
    delete sample;

    QMenu menu;
    menu.addAction(QStringLiteral("Stay on Top"))->setCheckable(true);
    menu.actions().back()->setChecked(true);
    menu.addAction(QStringLiteral("Auto Copy"))->setCheckable(true);
    menu.addSeparator();
    auto *group = new QActionGroup(&menu);
    for (const char *zoom : {"3x", "9x", "15x"}) {
        QAction *action = menu.addAction(QString::fromLatin1(zoom));
        action->setCheckable(true);
        action->setActionGroup(group);
    }
    group->actions().at(1)->setChecked(true);
    menu.addAction(QStringLiteral("Disabled item"))->setEnabled(false);
    menu.popup(QPoint(100, 100));
    menu.setActiveAction(menu.actions().at(1));
    Shoot(x, &menu, QStringLiteral("menu"));

    return Failures == 0 ? 0 : 1;
}
