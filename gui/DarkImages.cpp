/*
 * Supplies the dark theme's check-box and radio-button images. A caller picks a size with
 * DarkIndicatorSize, builds a name with DarkIndicatorImageName, loads the image through
 * DarkIndicatorImage, and greys it with GreyedImage when disabled. Loaded images are cached by
 * name for the life of the process.
 */
#include "gui/DarkImages.h"

#include "colour/ColourModel.h"

#include <QHash>

int DarkIndicatorSize(QSize rect)
{
    // Sizes are tried from largest down: a 26 × 30 rectangle gives 24, and anything under 20 gives
    // 16.
    for (const int size : {32, 28, 24, 20})
        if (size <= rect.width() && size <= rect.height())
            return size;
    return 16;
}

QString DarkIndicatorImageName(TIndicatorKind kind, const TIndicatorState &state, int size)
{
    bool on = state.Checked;
    if (kind == TIndicatorKind::CheckBox) {
        if (state.Mixed)
            return {};
        // While pressed, a check box shows the state it changes to.
        on = state.Checked != state.Pressed;
    }
    const char *prefix = kind == TIndicatorKind::CheckBox ? (on ? "CHECK_ON_" : "CHECK_OFF_")
                                                          : (on ? "RADIO_ON_" : "RADIO_OFF_");
    return QString::fromLatin1(prefix) + QString::number(size);
}

// The images live in a static library: their resource is registered on first use.
static void InitDarkImages()
{
    Q_INIT_RESOURCE(DarkImages);
}

QImage DarkIndicatorImage(const QString &name)
{
    static const bool registered = (InitDarkImages(), true);
    Q_UNUSED(registered);
    // Null images are cached too, so a missing name is not looked up again.
    static QHash<QString, QImage> cache;
    auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    QImage image(QStringLiteral(":/darkmode/") + name + QStringLiteral(".png"));
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32);
    cache.insert(name, image);
    return image;
}

QImage GreyedImage(const QImage &image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = line[x];
            const int luma =
                int(Round(0.2125 * qRed(pixel) + 0.7154 * qGreen(pixel) + 0.0721 * qBlue(pixel)));
            line[x] = qRgba(luma, luma, luma, qAlpha(pixel));
        }
    }
    return grey;
}
