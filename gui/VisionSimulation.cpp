/*
 * Holds the one colour vision choice of the program in a function-local static instance. SetVision
 * clamps the value and emits Changed only on a real change, so that listeners repaint. Shown,
 * ShownQColor and Apply pass colours through SimulateColour or SimulatePixels unless the vision is
 * normal. DrawSimulationMark paints a cached caption tag only while a simulation is active.
 */
#include "gui/VisionSimulation.h"

#include "lang/GUILang.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

TVisionSimulation &TVisionSimulation::Instance()
{
    static TVisionSimulation instance;
    return instance;
}

void TVisionSimulation::SetVision(int vision)
{
    // Any value at or below cvNormal, or at or above cvCount, becomes cvNormal: -1 and cvCount
    // both select normal vision.
    const TColourVision v =
        vision > cvNormal && vision < cvCount ? TColourVision(vision) : cvNormal;
    // Setting the same vision again emits nothing, so no repaint follows.
    if (v == FVision)
        return;
    FVision = v;
    emit Changed();
}

TColor TVisionSimulation::Shown(TColor colour) const
{
    return FVision == cvNormal ? colour : SimulateColour(colour, FVision);
}

QColor TVisionSimulation::ShownQColor(TColor colour) const
{
    const TColorRGB c = UnpackColor(Shown(colour));
    return QColor(c.R, c.G, c.B);
}

void TVisionSimulation::Apply(QImage &image) const
{
    if (FVision == cvNormal || image.isNull())
        return;
    // SimulatePixels works on 32-bit words, so other formats are converted first, keeping the
    // alpha channel where the image has one.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        SimulatePixels(reinterpret_cast<quint32 *>(image.scanLine(y)), image.width(), FVision);
}

const char *VisionCaption(TColourVision vision)
{
    static const char *const captions[cvCount] = {
        "Normal Vision", "Protanopia",    "Deuteranopia", "Tritanopia",
        "Protanomaly",   "Deuteranomaly", "Tritanomaly",  "Achromatopsia",
    };
    // The captions follow the enum's order from cvNormal on. An out-of-range vision gets the
    // normal caption.
    return vision >= cvNormal && vision < cvCount ? captions[vision] : captions[cvNormal];
}

void DrawSimulationMark(QPainter &painter, const QRect &area)
{
    const TVisionSimulation &simulation = TVisionSimulation::Instance();
    if (!simulation.Active())
        return;
    // The tag is drawn once per vision, language and font, then copied: text is the dear part
    // of a paint, and the swatch and the magnifier repaint at every tick.
    static QPixmap tag;
    static QString tagKey;
    QFont font = painter.font();
    // The tag uses 80% of the painter's point size, but never less than 6 points.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.8));
    const QString text = Translate(QString::fromLatin1(VisionCaption(simulation.Vision())));
    // The key joins the translated caption and the font key, so a change of vision, language or
    // font redraws the tag.
    const QString key = text + u'\n' + font.key();
    if (key != tagKey || tag.isNull()) {
        const QFontMetrics metrics(font);
        // The tag is 6 pixels wider and 2 taller than the text, leaving room for the frame around
        // it.
        tag = QPixmap(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
        tag.fill(Qt::black);
        QPainter canvas(&tag);
        canvas.setFont(font);
        canvas.setPen(Qt::white);
        canvas.drawRect(tag.rect().adjusted(0, 0, -1, -1));
        canvas.drawText(tag.rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
        tagKey = key;
    }
    // The tag sits one pixel in from the area's bottom right corner.
    painter.drawPixmap(area.right() - tag.width() - 1, area.bottom() - tag.height() - 1, tag);
}
