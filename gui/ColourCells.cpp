/*
 * Draws the owner's cells and lets the user walk them with keys, the mouse or a screen reader. The
 * cells are not stored: the Cells callback is asked again each time they are needed. Keys and
 * clicks both move FCurrent through SetCurrentCell and then call ChooseCurrent, which emits
 * CellChosen. Moves made while focused send the screen reader a focus event for the child with the
 * same index that the accessibility list uses.
 */
#include "gui/ColourCells.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TColourCells::TColourCells(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the background first, so OnPaint must fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TColourCells::SetCurrentCell(int index)
{
    const int count = Cells ? int(Cells().size()) : 0;
    if (count == 0)
        return;
    // With Wraps, the double modulo also wraps negatives: with count 6, -1 gives 5 and 6 gives 0.
    // Without it, the index is clamped, so -1 gives 0 and 6 gives 5.
    index = Wraps ? (index % count + count) % count : qBound(0, index, count - 1);
    // An unchanged index does nothing, for example Left on the first cell of a strip that does not
    // wrap.
    if (index == FCurrent)
        return;
    FCurrent = index;
    update();
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

QString TColourCells::CellName(int index) const
{
    const QVector<TColourCell> cells = Cells ? Cells() : QVector<TColourCell>();
    if (index < 0 || index >= cells.size())
        return {};
    const TColor colour = cells[index].Colour;
    // Without CodeOf the name is uppercase hex; RGB 255, 128, 0 gives "#FF8000".
    if (CodeOf)
        return CodeOf(colour);
    const TColorRGB rgb = UnpackColor(colour);
    return QStringLiteral("#%1%2%3")
        .arg(rgb.R, 2, 16, QLatin1Char('0'))
        .arg(rgb.G, 2, 16, QLatin1Char('0'))
        .arg(rgb.B, 2, 16, QLatin1Char('0'))
        .toUpper();
}

int TColourCells::CellAt(const QPointF &point) const
{
    const QVector<TColourCell> cells = Cells ? Cells() : QVector<TColourCell>();
    // Where shapes overlap, the earliest cell in walking order wins.
    for (int i = 0; i < cells.size(); ++i)
        if (cells[i].Shape.contains(point))
            return i;
    return -1;
}

void TColourCells::ChooseCurrent()
{
    const QVector<TColourCell> cells = Cells ? Cells() : QVector<TColourCell>();
    // FCurrent can be past the end after the list shrinks; then nothing is emitted.
    if (FCurrent >= 0 && FCurrent < cells.size())
        emit CellChosen(FCurrent, cells[FCurrent].Colour);
}

void TColourCells::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
    // The focus mark is drawn only while the widget has focus.
    if (!hasFocus() || !Cells)
        return;
    const QVector<TColourCell> cells = Cells();
    if (FCurrent < 0 || FCurrent >= cells.size())
        return;
    // Black outside, white inside: the mark shows on every colour, in light and dark themes.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Both pens are centred on the path, so the 2-pixel white line leaves 1 pixel of black on each
    // side.
    painter.setPen(QPen(Qt::black, 4));
    painter.drawPath(cells[FCurrent].Shape);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawPath(cells[FCurrent].Shape);
}

void TColourCells::keyPressEvent(QKeyEvent *event)
{
    // Ctrl with an arrow nudges the pointer, wherever the focus is.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The count is needed only by End. With no cells, End asks for -1, and SetCurrentCell returns
    // before using it.
    const int count = Cells ? int(Cells().size()) : 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetCurrentCell(FCurrent - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetCurrentCell(FCurrent + 1);
        break;
    case Qt::Key_Home:
        SetCurrentCell(0);
        break;
    case Qt::Key_End:
        SetCurrentCell(count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        ChooseCurrent();
        break;
    default:
        QWidget::keyPressEvent(event);
        // Unhandled keys go to the base class and return without accepting.
        return;
    }
    event->accept();
}

void TColourCells::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The position is in widget coordinates, as the shapes are.
    const int index = CellAt(event->position());
    if (index < 0)
        return;
    SetCurrentCell(index);
    // The cell is chosen even if it was already current, so each click emits CellChosen.
    ChooseCurrent();
}
