/*
 * Builds and draws the colour wheel window. ShowColourWheel refuses a colour without hue,
 * otherwise creates a TfmWheels, centres it over the main window and shows it. The window holds
 * one TColourCells child covering its whole area, which calls back into FormPaint to draw and into
 * WedgeCells for the wedge shapes that keyboard and screen readers use. Both recompute geometry
 * and colours from the current rect and segment count, so the shapes they give always agree. A
 * vision simulation change repaints the cells widget.
 */
#include "gui/GUIWheels.h"

#include "colour/Wheel.h"
#include "gui/VisionSimulation.h"
#include "gui/ColourCells.h"
#include "lang/GUILang.h"

#include <QKeyEvent>

#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor WheelGrey(0x80, 0x80, 0x80);

} // namespace

bool CanBuildColourWheel(TColor colour)
{
    const TColorRGB rgb = UnpackColor(colour);
    // For example 0x808080 unpacks to three equal channels and gives false; 0xFF8080 has unequal
    // channels and gives true.
    return !(rgb.R == rgb.G && rgb.G == rgb.B);
}

int WheelSegmentCount(int numberOfColors)
{
    // Zero or a negative count falls back to 18 wedges.
    return numberOfColors > 0 ? numberOfColors : 18;
}

void ShowColourWheel(QWidget *mainWindow, TColor current, int numberOfColors, bool ryb,
                     const TWheelCodes &codes)
{
    if (!CanBuildColourWheel(current)) {
        QMessageBox box(QMessageBox::Information, QString(),
                        Translate(QStringLiteral(
                            "Colour wheel cannot be created for black, white and neutral greys "
                            "(they do not contain colour), or if there is no colour picked by the "
                            "user.")),
                        QMessageBox::Ok, mainWindow);
        box.exec();
        return;
    }
    TfmWheels *wheel =
        TfmWheels::CreateWheel(current, WheelSegmentCount(numberOfColors), ryb, mainWindow, codes);
    // Without a main window the wheel keeps the position Qt gives it.
    if (mainWindow) {
        QRect frame = wheel->frameGeometry();
        frame.moveCenter(mainWindow->frameGeometry().center());
        wheel->move(frame.topLeft());
    }
    wheel->show();
}

TfmWheels::TfmWheels(TColor colour, int count, bool ryb, QWidget *parent, const TWheelCodes &codes)
    : QWidget(parent, Qt::Tool), FWheelColor(UnpackColor(colour)), FSegmentCount(count),
      FRYBWheel(ryb)
{
    // Closing the window deletes it; until then the parent owns it.
    setAttribute(Qt::WA_DeleteOnClose);
    pbWheel = new TColourCells(this);
    pbWheel->Wraps = true;
    pbWheel->OnPaint = [this](QPainter &painter) { FormPaint(painter); };
    pbWheel->Cells = [this] { return WedgeCells(); };
    pbWheel->CodeOf = codes.CodeOf;
    // The Chosen callback is captured by value, and the cell index from CellChosen is dropped, so
    // the callback gets only the colour.
    if (codes.Chosen)
        connect(pbWheel, &TColourCells::CellChosen, this,
                [chosen = codes.Chosen](int, TColor c) { chosen(c); });
    setMinimumSize(554, 554);
    resize(554, 554);
    // The cells widget must cover the whole window; resizeEvent keeps it so after each resize.
    pbWheel->setGeometry(rect());
    connect(&TVisionSimulation::Instance(), &TVisionSimulation::Changed, pbWheel,
            qOverload<>(&QWidget::update));
}

TfmWheels *TfmWheels::CreateWheel(TColor colour, int count, bool ryb, QWidget *parent,
                                  const TWheelCodes &codes)
{
    return new TfmWheels(colour, count, ryb, parent, codes);
}

void TfmWheels::resizeEvent(QResizeEvent *event)
{
    pbWheel->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TfmWheels::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QVector<TColourCell> TfmWheels::WedgeCells() const
{
    const TWheelGeometry geometry = WheelGeometry(rect(), FSegmentCount);
    const QVector<TColor> colours =
        WheelSegmentColors(PackColor(FWheelColor), FSegmentCount, FRYBWheel);
    QVector<TColourCell> cells;
    // Mismatched sizes give no cells, the same guard under which FormPaint draws no wedges.
    if (geometry.StartAngles.size() != colours.size())
        return cells;
    const QPointF centre = geometry.Centre;
    const double g = geometry.Radius;
    const QRectF disc(centre.x() - g, centre.y() - g, 2 * g, 2 * g);
    // Each path is built exactly as in FormPaint, so the shape a cell reacts to matches the wedge
    // drawn for it.
    for (int i = 0; i < colours.size(); ++i) {
        QPainterPath wedge(centre);
        wedge.arcTo(disc, geometry.StartAngles[i], geometry.SegmentAngle);
        wedge.closeSubpath();
        cells.append({colours[i], wedge});
    }
    return cells;
}

void TfmWheels::showEvent(QShowEvent *event)
{
    FormShow();
    QWidget::showEvent(event);
}

void TfmWheels::FormShow()
{
    // The title is set on every show, so a language change appears the next time the window is
    // shown.
    setWindowTitle(FRYBWheel ? Translate(QStringLiteral("RYB Color Wheel"))
                             : Translate(QStringLiteral("RGB Color Wheel")));
    pbWheel->setAccessibleName(windowTitle());
    pbWheel->setAccessibleDescription(
        Translate(QStringLiteral("Arrow keys choose a colour, Enter takes it.")));
    pbWheel->setFocus();
}

void TfmWheels::FormPaint(QPainter &painter)
{
    // The window's background first: the cells widget paints every pixel it covers.
    painter.fillRect(rect(), palette().window());
    const TWheelGeometry geometry = WheelGeometry(rect(), FSegmentCount);
    const QVector<TColor> colours =
        WheelSegmentColors(PackColor(FWheelColor), FSegmentCount, FRYBWheel);
    // With no colours or mismatched counts only the background is painted.
    if (colours.isEmpty() || geometry.StartAngles.size() != colours.size())
        return;

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    // The ticks, in the text colour like the labels: the wedges and the hub cover their inner
    // parts. Lines run through pixel centres, so that the vertical one stays a crisp pixel wide.
    const QColor textColour = palette().color(QPalette::WindowText);
    // With a 1-pixel pen, a vertical line at x = 100 drawn at 100.5 fills exactly pixel column 100
    // instead of blurring over columns 99 and 100.
    const QPointF half(0.5, 0.5);
    painter.setPen(QPen(textColour, 1));
    painter.drawLine(QPointF(geometry.TopTick) + half, QPointF(geometry.BottomTick) + half);
    painter.drawLine(QPointF(geometry.Centre) + half, QPointF(geometry.TriadLeftTick) + half);
    painter.drawLine(QPointF(geometry.Centre) + half, QPointF(geometry.TriadRightTick) + half);

    const QFontMetrics metrics(font());
    painter.setPen(textColour);
    const auto drawLabel = [&](const QString &text, auto placeAt) {
        const QSize size(metrics.horizontalAdvance(text), metrics.height());
        // placeAt is a member function pointer of TWheelGeometry; it gets the measured text size,
        // so each label is placed by its own width and height.
        const QPoint at = (geometry.*placeAt)(size.width(), size.height());
        painter.drawText(QRect(at, size), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    };
    drawLabel(Translate(QStringLiteral("Current Color")), &TWheelGeometry::CurrentLabelAt);
    drawLabel(Translate(QStringLiteral("Complement")), &TWheelGeometry::ComplementLabelAt);
    drawLabel(Translate(QStringLiteral("Triad")), &TWheelGeometry::TriadLabelAt);

    const QPointF centre = geometry.Centre;
    const double g = geometry.Radius;
    const QRectF disc(centre.x() - g, centre.y() - g, 2 * g, 2 * g);
    for (int i = 0; i < colours.size(); ++i) {
        // Each wedge is outlined in its own colour, so neighbours meet without a seam.
        const QColor k = TVisionSimulation::Instance().ShownQColor(colours[i]);
        QPainterPath wedge(centre);
        wedge.arcTo(disc, geometry.StartAngles[i], geometry.SegmentAngle);
        wedge.closeSubpath();
        painter.setPen(QPen(k, 2));
        painter.setBrush(k);
        painter.drawPath(wedge);
    }

    // The 4-pixel grey rim is drawn after the wedges and covers their outer edges.
    painter.setPen(QPen(WheelGrey, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, g, g);

    const double hub = geometry.HubRadius;
    painter.setPen(QPen(WheelGrey, 1));
    painter.setBrush(WheelGrey);
    painter.drawEllipse(centre, hub, hub);
    // Antialiasing is turned off before the simulation mark is drawn.
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawSimulationMark(painter, rect());
}
