#pragma once
// A row or ring of colour cells that can be walked: the harmonic strip, the gradient's stops and
// the wedges of a colour wheel. The owner paints the cells and says where each one is; this
// widget adds the keyboard (arrow keys, Home and End move the current cell, Enter or Space takes
// it, as a click on a cell does), a focus mark around the current cell that shows on any colour
// and in either theme, and a screen reader's view in which every cell is an item named by its
// colour code.

#include "colour/ColourModel.h"

#include <QPainterPath>
#include <QVector>
#include <QWidget>
#include <functional>

class QPainter;

struct TColourCell
{
    TColor Colour = 0;
    QPainterPath Shape; // in the widget's coordinates
};

class TColourCells : public QWidget
{
    Q_OBJECT
public:
    explicit TColourCells(QWidget *parent = nullptr);

    // The cells as they are now, in walking order.
    std::function<QVector<TColourCell>()> Cells;
    // Paints everything but the focus mark.
    std::function<void(QPainter &painter)> OnPaint;
    // The text a screen reader says for a cell's colour (its code).
    std::function<QString(TColor colour)> CodeOf;
    // Whether Right after the last cell comes back to the first (a ring).
    bool Wraps = false;

    int CurrentCell() const { return FCurrent; }
    void SetCurrentCell(int index);
    // The colour code of cell index, for the screen reader.
    QString CellName(int index) const;
    // The index of the cell at point, or -1.
    int CellAt(const QPointF &point) const;
    // Takes the current cell as a click on it does.
    void ChooseCurrent();

signals:
    void CellChosen(int index, TColor colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int FCurrent = 0;
};
