#include "platform/FramePick.h"

#include "platform/ImageSampler.h"
#include "platform/PickWindow.h"

#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
// The grab is tried from the moment the first window is exposed (a grab before the window is
// viewable is refused) and again every 20 ms while another program holds the keyboard or the
// pointer: a key binding that starts the pick on a key press holds the keyboard until the key
// is released, a screenshot tool may hold both a moment longer. After 3 s the pick gives up.
constexpr int GrabRetryMs = 20;
constexpr int GrabWaitMs = 3000;
} // namespace

TFramePick::TFramePick(std::vector<TPickMonitor> monitors, const TPickOptions &options,
                       TInputGrab grab, QObject *parent)
    : QObject(parent), FMonitors(std::move(monitors)), FOptions(options), FGrab(std::move(grab))
{
    FGrabTimer.setInterval(GrabRetryMs);
    connect(&FGrabTimer, &QTimer::timeout, this, &TFramePick::Grab);
    for (TPickMonitor &m : FMonitors)
        if (m.Image.format() != QImage::Format_RGB32)
            m.Image = m.Image.convertToFormat(QImage::Format_RGB32);
}

TFramePick::~TFramePick() = default;

void TFramePick::Show(QPoint start)
{
    for (size_t i = 0; i < FMonitors.size(); ++i) {
        auto window = std::make_unique<TPickWindow>(FMonitors[i].WindowPlace, FMonitors[i].Image);
        window->OnPointer = [this, i](QPoint point) { MoveTo(i, point); };
        window->OnNudge = [this](int dx, int dy) { Nudge(dx, dy); };
        window->OnPick = [this] { Finish(true); };
        window->OnCancel = [this] { Finish(false); };
        if (FGrab) {
            // The first window's exposure starts the grab; watched from before it is shown.
            if (i == 0)
                window->installEventFilter(this);
            window->setFlag(Qt::X11BypassWindowManagerHint);
            window->setFlag(Qt::WindowStaysOnTopHint);
            window->setGeometry(FMonitors[i].WindowPlace);
            window->show();
        } else {
            window->showFullScreen();
        }
        FWindows.push_back(std::move(window));
    }
    if (FWindows.empty()) {
        QTimer::singleShot(0, this, [this] { Finish(false); });
        return;
    }
    size_t monitor = 0;
    QPoint point;
    if (Locate(start, monitor, point))
        FWindows[monitor]->SetPointer(point);
    else
        point = QPoint(FMonitors[0].Image.width() / 2, FMonitors[0].Image.height() / 2);
    MoveTo(monitor, point);
    FWindows.front()->requestActivate();
}

bool TFramePick::eventFilter(QObject *watched, QEvent *event)
{
    // The first exposure starts the grab's clock; the first try follows once the window has
    // been painted.
    auto *window = qobject_cast<QWindow *>(watched);
    if (event->type() == QEvent::Expose && window && window->isExposed() &&
        FGrabDeadline.isForever()) {
        FGrabDeadline.setRemainingTime(GrabWaitMs);
        QTimer::singleShot(0, this, &TFramePick::Grab);
        FGrabTimer.start();
    }
    return QObject::eventFilter(watched, event);
}

void TFramePick::Grab()
{
    if (FDone || FWindows.empty() || !FGrabTimer.isActive())
        return;
    TPickWindow &window = *FWindows.front();
    if (window.isExposed() && FGrab(window)) {
        FGrabTimer.stop();
        return;
    }
    if (!FGrabDeadline.hasExpired())
        return;
    FGrabTimer.stop();
    FDone = true;
    Close();
    emit InputHeld();
}

TColor TFramePick::ColourAt(size_t monitor, QPoint point) const
{
    const int size = FOptions.Average > 1 ? FOptions.Average : 1;
    const int half = size / 2;
    return AverageColor(
        CropImage(FMonitors[monitor].Image, QRect(point.x() - half, point.y() - half, size, size)));
}

QPoint TFramePick::DesktopOf(size_t monitor, QPoint point) const
{
    const TPickMonitor &m = FMonitors[monitor];
    const double sx = m.Image.width() > 0 ? double(m.Place.width()) / m.Image.width() : 1;
    const double sy = m.Image.height() > 0 ? double(m.Place.height()) / m.Image.height() : 1;
    return m.Place.topLeft() +
           QPoint(int(std::floor(point.x() * sx)), int(std::floor(point.y() * sy)));
}

bool TFramePick::Locate(QPoint desktop, size_t &monitor, QPoint &point) const
{
    for (size_t i = 0; i < FMonitors.size(); ++i) {
        const TPickMonitor &m = FMonitors[i];
        if (!m.Place.contains(desktop) || m.Place.isEmpty())
            continue;
        const QPoint offset = desktop - m.Place.topLeft();
        monitor = i;
        point = QPoint(int(qint64(offset.x()) * m.Image.width() / m.Place.width()),
                       int(qint64(offset.y()) * m.Image.height() / m.Place.height()));
        return true;
    }
    return false;
}

void TFramePick::MoveTo(size_t monitor, QPoint point)
{
    if (FDone)
        return;
    if (monitor != FMonitor && FMonitor < FWindows.size())
        FWindows[FMonitor]->HideLens();
    FMonitor = monitor;
    FPoint = point;
    if (FOptions.Lens) {
        const TColor colour = ColourAt(monitor, point);
        const QString code = FOptions.Code ? FOptions.Code(colour) : QString();
        FWindows[monitor]->ShowLens(point, FOptions.Average, colour, code);
    }
}

void TFramePick::Nudge(int dx, int dy)
{
    if (FDone || FWindows.empty())
        return;
    QPoint point = FPoint + QPoint(dx, dy);
    const QImage &image = FMonitors[FMonitor].Image;
    if (image.rect().contains(point)) {
        MoveTo(FMonitor, point);
        return;
    }
    // Past this monitor's edge: onto the monitor there, else to the edge.
    size_t monitor = FMonitor;
    QPoint there;
    const QPoint edge(std::clamp(point.x(), 0, image.width() - 1),
                      std::clamp(point.y(), 0, image.height() - 1));
    const QPoint beyond = DesktopOf(FMonitor, edge) + QPoint(dx > 0   ? 1
                                                             : dx < 0 ? -1
                                                                      : 0,
                                                             dy > 0   ? 1
                                                             : dy < 0 ? -1
                                                                      : 0);
    if (Locate(beyond, monitor, there))
        MoveTo(monitor, there);
    else
        MoveTo(FMonitor, edge);
}

void TFramePick::Finish(bool picked)
{
    if (FDone)
        return;
    FDone = true;
    // Told while the windows still have the focus: on Wayland only a focused program may set
    // the clipboard.
    if (picked)
        emit Picked(ColourAt(FMonitor, FPoint), DesktopOf(FMonitor, FPoint));
    else
        emit Cancelled();
    Close();
}

void TFramePick::Close()
{
    FGrabTimer.stop();
    for (auto &window : FWindows) {
        window->setMouseGrabEnabled(false);
        window->setKeyboardGrabEnabled(false);
        window->hide();
    }
}
