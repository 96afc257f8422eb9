#include "platform/x11/ScreenPickX11.h"

#include "platform/FramePick.h"
#include "platform/x11/X11Context.h"

#include <QGuiApplication>
#include <QScreen>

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
    FPick = new TFramePick(std::move(monitors), options, true, this);
    connect(FPick, &TFramePick::Picked, this,
            [this](TColor colour, QPoint desktop) { emit Picked(colour, desktop, true); });
    connect(FPick, &TFramePick::Cancelled, this, &TScreenPick::Cancelled);
    FPick->Show(pointer ? QPoint(pointer->root_x, pointer->root_y) : QPoint());
}
