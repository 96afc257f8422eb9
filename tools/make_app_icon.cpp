// Draws the program's icon, a small colour wheel, as tintorel_<n>.png for n = 16 ... 256 and as
// the scalable tintorel.svg into a folder. Usage: make_app_icon <folder>. Its output is kept in
// gui/images.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <cstdio>

namespace {

// The wheel, as fractions of the icon's size: six wedges counter-clockwise from the top (red
// from 60 to 120 degrees), a dark ring and a grey hub.
const QColor Wedges[] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                         {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};
const QColor Ring(64, 64, 64), Hub(128, 128, 128);
constexpr double Radius = 0.46, HubRadius = 0.17;
constexpr double RingWidth = 1.0 / 24, HubLineWidth = 1.0 / 32;
constexpr double FirstAngle = 60, WedgeAngle = 60;

// Paints one square icon of size pixels on a transparent background in order: the six wedges, then
// the ring stroked over their outer edge, then the outlined hub on top, so each later shape covers
// the joins beneath it.
QImage Icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QPointF centre(s / 2, s / 2);
    // Every measure is the icon's side times a fraction: at 16 pixels the disc's radius is 7.36
    // and the hub's 2.72, at 256 they are 117.76 and 43.52.
    const double radius = s * Radius;
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (int i = 0; i < 6; ++i) {
        QPainterPath wedge(centre);
        // arcTo takes degrees counter-clockwise from three o'clock, so wedge 0 spans 60 to 120 and
        // wedge 5 ends at 420, which is 60 again, closing the disc.
        wedge.arcTo(disc, FirstAngle + WedgeAngle * i, WedgeAngle);
        wedge.closeSubpath();
        // The one-pixel outline in the wedge's own colour widens each wedge by half a pixel, so
        // neighbours overlap along their shared edges.
        painter.setPen(QPen(Wedges[i], 1));
        painter.setBrush(Wedges[i]);
        painter.drawPath(wedge);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Ring, qMax(1.0, s * RingWidth)));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(Ring, qMax(1.0, s * HubLineWidth)));
    painter.setBrush(Hub);
    painter.drawEllipse(centre, s * HubRadius, s * HubRadius);
    return image;
}

// The same wheel as vector paths on a 256 x 256 canvas.
QByteArray ScalableIcon()
{
    const double s = 256, c = s / 2, r = s * Radius;
    // Gives the rim point at an angle; y is subtracted because SVG's y grows downward, which keeps
    // angles counter-clockwise as in Icon: 60 degrees gives 186.88,26.02.
    auto point = [&](double degrees) {
        const double a = qDegreesToRadians(degrees);
        return QStringLiteral("%1,%2")
            .arg(c + r * std::cos(a), 0, 'f', 2)
            .arg(c - r * std::sin(a), 0, 'f', 2);
    };
    auto number = [](double v) { return QString::number(v, 'f', 2); };
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                                 "height=\"256\" viewBox=\"0 0 256 256\">\n");
    for (int i = 0; i < 6; ++i) {
        const double from = FirstAngle + WedgeAngle * i;
        const QString colour = Wedges[i].name();
        // Each path goes from the centre to the rim at from, takes the small arc with sweep flag 0
        // (counter-clockwise on screen) to from + 60, and closes back.
        svg +=
            QStringLiteral("  <path d=\"M%1,%1 L%2 A%3,%3 0 0,0 %4 Z\" fill=\"%5\" stroke=\"%5\" "
                           "stroke-width=\"1\"/>\n")
                .arg(number(c), point(from), number(r), point(from + WedgeAngle), colour);
    }
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"none\" stroke=\"%3\" "
                          "stroke-width=\"%4\"/>\n")
               .arg(number(c), number(r), Ring.name(), number(s * RingWidth));
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"%3\" stroke=\"%4\" "
                          "stroke-width=\"%5\"/>\n</svg>\n")
               .arg(number(c), number(s * HubRadius), Hub.name(), Ring.name(),
                    number(s * HubLineWidth));
    return svg.toUtf8();
}

} // namespace

// Exits with 2 on wrong arguments and 1 at the first folder or file that cannot be made; files
// already written stay.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_app_icon <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = folder.filePath(QStringLiteral("tintorel_%1.png").arg(size));
        if (!Icon(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    QFile svg(folder.filePath(QStringLiteral("tintorel.svg")));
    const QByteArray text = ScalableIcon();
    // A short write or a failed flush counts as failure as well as a failed open.
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text) != text.size() || !svg.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
