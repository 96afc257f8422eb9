/*
 * Makes a label act as a link: pointing-hand cursor, reached by Tab, reported to accessibility as
 * a link, calling OnClick on a left-button release inside it or on Enter, Return or Space without
 * modifiers, and drawing a dotted frame while it has the focus.
 */
#include "gui/LinkLabel.h"

#include "gui/Accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TLinkLabel::TLinkLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    SetAccessibleRole(this, QAccessible::Link);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label does nothing, so the user can drag away to cancel, as with a
    // button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick)
        OnClick();
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier) {
        if (OnClick)
            OnClick();
        // The key is accepted so that the parent does not handle the same press as well.
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The rect shrinks by one pixel so the right and bottom edges of the frame lie inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
