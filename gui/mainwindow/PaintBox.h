#pragma once
// A paint box: a plain widget whose paint event calls the handler its owner gives it, and marks
// the focus when it has it.

#include "colour/ColourModel.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

class TPaintBox : public QWidget
{
public:
    using TPaintHandler = std::function<void(QPainter &painter)>;

    explicit TPaintBox(QWidget *parent = nullptr) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    TPaintHandler OnPaint;
    std::function<void()> OnClick; // a left click

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            OnClick)
            OnClick();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (OnPaint)
            OnPaint(painter);
        if (!hasFocus())
            return;
        // Black outside, white inside: the focus shows on any colour, in either theme.
        painter.resetTransform();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
};

// Draws the rectangle with right and bottom exclusive (as the paint arithmetic counts them):
// the pen outlines its border pixels and the brush fills the inside.
inline void DrawRectangle(QPainter &painter, const QRect &r)
{
    if (r.width() > 0 && r.height() > 0)
        painter.drawRect(r.adjusted(0, 0, -1, -1));
}

// The colour as the colour surfaces show it: through the colour vision simulation when one is
// chosen (gui/VisionSimulation.h).
QColor ShownQColor(TColor colour);
