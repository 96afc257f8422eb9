// Draws the 20 check-box and radio-button images of the dark theme into a folder:
// CHECK_ON_<n>.png, CHECK_OFF_<n>.png, RADIO_ON_<n>.png, RADIO_OFF_<n>.png for n = 16 ... 32.
// Usage: make_dark_images <folder>. Its output is kept in gui/images.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor OnFill(0, 97, 170);
const QColor OffFill(96, 96, 96);
const QColor OffEdge(64, 64, 64);

// Paints one indicator of size pixels: a filled body, round for a radio button and a rounded
// square for a check box, and only when on a white dot or tick over it.
QImage Indicator(int size, bool radio, bool on)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The outline is s/16 wide but at least 1: 1 at 16 pixels, 2 at 32.
    const double edge = qMax(1.0, s / 16);
    // Half the pen lies outside the path, so the body is inset by half the edge plus half a pixel:
    // at 16 it is 1,1 by 14 x 14 and its stroke spans 0.5 to 15.5.
    const QRectF body(edge / 2 + 0.5, edge / 2 + 0.5, s - edge - 1, s - edge - 1);
    painter.setPen(on ? QPen(OnFill, edge) : QPen(OffEdge, edge));
    painter.setBrush(on ? OnFill : OffFill);
    if (radio)
        painter.drawEllipse(body);
    else
        painter.drawRoundedRect(body, s * 0.18, s * 0.18);
    if (!on)
        return image;
    // The round-capped pen gives the tick's width, 1.78 at 16 pixels and 3.56 at 32; the dot
    // instead drops the pen.
    painter.setPen(QPen(Qt::white, qMax(1.5, s / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    if (radio) {
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.2, s * 0.2);
    } else {
        QPainterPath tick(QPointF(s * 0.26, s * 0.52));
        tick.lineTo(s * 0.43, s * 0.69);
        tick.lineTo(s * 0.75, s * 0.33);
        // Without a brush the open tick path is only stroked, not filled as a triangle.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_dark_images <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Five sizes, two kinds and two states make the 20 files, such as RADIO_OFF_24.png; the first
    // that cannot be written stops the run with 1.
    for (const int size : {16, 20, 24, 28, 32})
        for (const bool radio : {false, true})
            for (const bool on : {true, false}) {
                const QString name = QString::fromLatin1(radio ? "RADIO_" : "CHECK_") +
                                     QString::fromLatin1(on ? "ON_" : "OFF_") +
                                     QString::number(size) + QStringLiteral(".png");
                if (!Indicator(size, radio, on).save(folder.filePath(name), "PNG")) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
                    return 1;
                }
            }
    return 0;
}
