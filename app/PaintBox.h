#pragma once
// A paint box: a plain widget whose paint event calls the handler its owner gives it.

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
    }
};

// Draws the rectangle with right and bottom exclusive (as the paint arithmetic counts them):
// the pen outlines its border pixels and the brush fills the inside.
inline void DrawRectangle(QPainter &painter, const QRect &r)
{
    if (r.width() > 0 && r.height() > 0)
        painter.drawRect(r.adjusted(0, 0, -1, -1));
}

inline QColor ToQColor(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    return QColor(c.R, c.G, c.B);
}
