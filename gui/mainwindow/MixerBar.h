#pragma once
// A mixer slider: a horizontal scroll bar that takes the focus by Tab and by a click, moves with
// the arrow keys, and shows a frame in the highlight colour while it has the focus (the style
// draws none for scroll bars).

#include <QKeyEvent>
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
    // A scroll bar leaves the arrow keys without effect; here they step the value as a slider's
    // do (Right and Up add, Left and Down take away). Ctrl+arrows are left to the pointer.
    void keyPressEvent(QKeyEvent *event) override
    {
        int step = 0;
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            step = singleStep();
            break;
        case Qt::Key_Left:
        case Qt::Key_Down:
            step = -singleStep();
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
        }
        if (event->modifiers() & Qt::ControlModifier) {
            event->ignore();
            return;
        }
        setValue(value() + step);
        event->accept();
    }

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
