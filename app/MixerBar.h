#pragma once
// A mixer slider: a horizontal scroll bar that takes the focus by Tab and by a click, moves with
// the arrow keys, and shows a frame in the highlight colour while it has the focus (the style
// draws none for scroll bars).

#include <QPainter>
#include <QScrollBar>

class TMixerBar : public QScrollBar
{
public:
    explicit TMixerBar(QWidget *parent = nullptr) : QScrollBar(Qt::Horizontal, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};
