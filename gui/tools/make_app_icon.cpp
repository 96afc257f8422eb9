// Draws the program's icon, a small colour wheel, as tintorel_<n>.png for n = 16 ... 256 into a
// folder. Usage: make_app_icon <folder>. Its output is kept in gui/images.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage Icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QPointF centre(s / 2, s / 2);
    const double radius = s * 0.46;
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QColor wedges[] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                             {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};
    for (int i = 0; i < 6; ++i) {
        QPainterPath wedge(centre);
        // Qt counts angles counter-clockwise from three o'clock, so wedge 0 (red) spans 60 to 120
        // degrees, the top of the wheel, and each next colour follows counter-clockwise.
        wedge.arcTo(disc, 60.0 + 60.0 * i, 60.0);
        wedge.closeSubpath();
        // The outline takes the wedge's own colour, so neighbouring wedges meet without a seam of
        // background showing between them.
        painter.setPen(QPen(wedges[i], 1));
        painter.setBrush(wedges[i]);
        painter.drawPath(wedge);
    }
    painter.setBrush(Qt::NoBrush);
    // qMax keeps the rim at least one pixel wide: at size 16, 16 / 24 gives 0.67, which becomes 1.
    painter.setPen(QPen(QColor(64, 64, 64), qMax(1.0, s / 24)));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(64, 64, 64), qMax(1.0, s / 32)));
    painter.setBrush(QColor(128, 128, 128));
    painter.drawEllipse(centre, s * 0.17, s * 0.17);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_app_icon <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Missing parent folders are created too; a usage error exits with 2, a failure to create or
    // write exits with 1.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = folder.filePath(QStringLiteral("tintorel_%1.png").arg(size));
        // The first file that cannot be written ends the run, and the files already written stay.
        if (!Icon(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
