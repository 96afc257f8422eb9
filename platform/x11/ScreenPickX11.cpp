#include "platform/x11/ScreenPickX11.h"

#include "platform/FramePick.h"
#include "platform/x11/X11Context.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

// Takes the keyboard and the pointer for window on Qt's connection, where its events arrive.
// Qt's own pointer grab (XInput 2) reports success whatever the server answers, so the server
// is asked with a core grab first; Qt's grab then replaces it, as grabs of one client do.
// Holding both, the window is marked with _TINTOREL_HOLDS_INPUT, for scripts and tests that
// send input to the pick.
bool TakeInput(QWindow &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.setKeyboardGrabEnabled(true))
        return false;
    xcb_connection_t *c = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                            XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                            XCB_EVENT_MASK_LEAVE_WINDOW;
    const auto pointer = TXConnection::Own(xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, id, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
        nullptr));
    if (!pointer || pointer->status != XCB_GRAB_STATUS_SUCCESS) {
        window.setKeyboardGrabEnabled(false);
        return false;
    }
    window.setMouseGrabEnabled(true);
    const char name[] = "_TINTOREL_HOLDS_INPUT";
    const auto atom = TXConnection::Own(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr));
    if (atom) {
        const uint32_t one = 1;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom->atom, XCB_ATOM_CARDINAL, 32, 1,
                            &one);
    }
    xcb_flush(c);
    return true;
}

} // namespace

TX11ScreenPick::TX11ScreenPick(std::shared_ptr<TX11Context> context) : FContext(std::move(context))
{
}

void TX11ScreenPick::Start(const TPickOptions &options)
{
    TXConnection &x = FContext->X;
    const QSize size = x.RootSize(x.Root());
    const QImage root = FContext->Reader.ReadWhole(x.Root(), size.width(), size.height());
    auto pointer = TXConnection::Own(
        xcb_query_pointer_reply(x.Conn(), xcb_query_pointer(x.Conn(), x.Root()), nullptr));
    x.Drain();
    if (root.isNull()) {
        QMetaObject::invokeMethod(
            this, [this] { emit Failed(QStringLiteral("The screen cannot be read."), QString()); },
            Qt::QueuedConnection);
        return;
    }

    // Each monitor's part of the picture: Qt's place of the monitor keeps its top left corner
    // in the root window's pixels and counts its size in device-independent pixels.
    std::vector<TPickMonitor> monitors;
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect window = screen->geometry();
        const QRect place(window.topLeft(),
                          (QSizeF(window.size()) * screen->devicePixelRatio()).toSize());
        monitors.push_back({place, window, root.copy(place)});
    }
    FPick = new TFramePick(std::move(monitors), options, TakeInput, this);
    connect(FPick, &TFramePick::Picked, this,
            [this](TColor colour, QPoint desktop) { emit Picked(colour, desktop, true); });
    connect(FPick, &TFramePick::Cancelled, this, &TScreenPick::Cancelled);
    connect(FPick, &TFramePick::InputHeld, this, [this] {
        emit Failed(QStringLiteral("Another program holds the keyboard or the pointer. A key "
                                   "binding should start the pick when its key is released, not "
                                   "when it is pressed."),
                    QString());
    });
    FPick->Show(pointer ? QPoint(pointer->root_x, pointer->root_y) : QPoint());
}
