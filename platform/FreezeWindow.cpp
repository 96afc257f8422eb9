#include "platform/FreezeWindow.h"

#include "platform/FreezeLensWindow.h"
#include "platform/Lens.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

TFreezeWindow::TFreezeWindow(const QRect &place, const QImage &image, const TFreezeLens &lens,
                             std::function<QImage(const QRect &)> read)
    : FPlace(place), FImage(image), FLens(lens), FRead(std::move(read)), FStore(this),
      FLensWindow(new TFreezeLensWindow(this))
{
    setSurfaceType(QSurface::RasterSurface);
    setTitle(QStringLiteral("Tintorel"));
    setFlag(Qt::FramelessWindowHint);
    setCursor(Qt::CrossCursor);
    // The monitor at the frame's place; its Qt coordinates are the desktop's.
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        if (screen->geometry().topLeft() == place.topLeft())
            setScreen(screen);
    setGeometry(QRect(place.topLeft(), place.size()));
}

QPoint TFreezeWindow::Desktop(const QPointF &local) const
{
    // The window covers the monitor: window coordinates scale to the monitor's desktop size.
    const double sx = width() > 0 ? double(FPlace.width()) / width() : 1;
    const double sy = height() > 0 ? double(FPlace.height()) / height() : 1;
    return FPlace.topLeft() +
           QPoint(int(std::floor(local.x() * sx)), int(std::floor(local.y() * sy)));
}

void TFreezeWindow::ShowPicture(const QRegion &region)
{
    const QRect whole(QPoint(0, 0), size());
    if (FStore.size() != size()) {
        if (FInBuffer) {
            // The buffer holding the picture may go with the new size.
            FImage = FImage.copy();
            FInBuffer = false;
            if (OnPictureMoved)
                OnPictureMoved(FImage);
        }
        FStore.resize(size());
        FPainted = false;
    }
    if (!FPainted) {
        FStore.beginPaint(whole);
        const auto *buffer = dynamic_cast<const QImage *>(FStore.paintDevice());
        {
            QPainter painter(FStore.paintDevice());
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(whole, FImage);
        }
        FStore.endPaint();
        FPainted = true;
        // Opaque pixels in 32 bits, 0xAARRGGBB words: the same as the frames' RGB32.
        if (OnPictureMoved && buffer && buffer->size() == FImage.size() &&
            (buffer->format() == QImage::Format_ARGB32_Premultiplied ||
             buffer->format() == QImage::Format_ARGB32 ||
             buffer->format() == QImage::Format_RGB32)) {
            FImage = QImage(buffer->constBits(), buffer->width(), buffer->height(),
                            buffer->bytesPerLine(), QImage::Format_RGB32);
            FInBuffer = true;
            OnPictureMoved(FImage);
        }
    }
    // Once painted, the picture is only shown again: the region the window system asks for, and
    // on Wayland the commit that also moves the lens window (a subsurface moves with its
    // parent's next commit).
    FStore.flush(region);
}

void TFreezeWindow::exposeEvent(QExposeEvent *)
{
    // The first showing; later ones come as paint events.
    if (isExposed())
        ShowPicture(QRect(QPoint(0, 0), size()));
}

void TFreezeWindow::paintEvent(QPaintEvent *event)
{
    ShowPicture(event->region());
    event->accept();
}

void TFreezeWindow::ShowLens(const QRect &place, std::function<void(QPainter &)> paint)
{
    FLensWindow->Show(place, std::move(paint));
}

void TFreezeWindow::HideLens()
{
    FLensWindow->hide();
}

void TFreezeWindow::MovePointer(const QPointF &local)
{
    const QPoint desktop = Desktop(local);
    if (FRead) {
        TLensView view;
        view.Zoom = FLens.Zoom ? FLens.Zoom() : 0;
        view.SampleSize = FLens.SampleSize ? FLens.SampleSize() : 1;
        view.Colour = FLens.Color ? FLens.Color(desktop) : 0;
        view.Code = FLens.Code ? FLens.Code(view.Colour) : QString();
        const QPoint at(int(std::floor(local.x())), int(std::floor(local.y())));
        const QRect place = LensPlace(at, LensSize(QFontMetrics(QGuiApplication::font()).height()),
                                      QRect(0, 0, width(), height()));
        ShowLens(place, [this, place, desktop, view](QPainter &painter) {
            PaintLens(painter, place, desktop, view, FRead);
        });
    }
    if (OnPointer)
        OnPointer(desktop);
}

void TFreezeWindow::mouseMoveEvent(QMouseEvent *event)
{
    MovePointer(event->position());
}

void TFreezeWindow::mousePressEvent(QMouseEvent *event)
{
    MovePointer(event->position());
}

void TFreezeWindow::mouseReleaseEvent(QMouseEvent *event)
{
    MovePointer(event->position());
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
    else if (event->button() == Qt::RightButton && OnEscape)
        OnEscape();
}

void TFreezeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && OnEscape)
        OnEscape();
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnClick)
        OnClick();
}

bool TFreezeWindow::event(QEvent *event)
{
    // The pointer's place as the window appears under it, before it moves.
    if (event->type() == QEvent::Enter)
        MovePointer(static_cast<QEnterEvent *>(event)->position());
    return QWindow::event(event);
}
