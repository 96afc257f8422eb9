/*
 * Lays out the main window's controls. Anchor and AlignBottom record children, and Arrange places
 * them again at each resize. dx and dy are how far the panel now differs from its base size: with
 * a base width of 400 and a width of 500, dx is 100.
 */
#include "gui/mainwindow/AnchorPanel.h"

TAnchorPanel::TAnchorPanel(QSize baseSize, QWidget *parent) : QWidget(parent), FBaseSize(baseSize)
{
    resize(baseSize);
}

void TAnchorPanel::Anchor(QWidget *child, const QRect &r, int anchors)
{
    FItems.append({child, r, anchors});
    Arrange();
}

void TAnchorPanel::AlignBottom(QWidget *child, int height, int margin)
{
    FStrips.append({child, height, margin});
    Arrange();
}

void TAnchorPanel::Arrange()
{
    const int dx = width() - FBaseSize.width();
    const int dy = height() - FBaseSize.height();
    for (const TItem &item : FItems) {
        QRect r = item.Base;
        const bool left = item.Anchors & akLeft, right = item.Anchors & akRight;
        const bool top = item.Anchors & akTop, bottom = item.Anchors & akBottom;
        // If both sides are anchored, the control stretches; with the right side only, it moves.
        // With the left side only, or neither, it keeps its base place.
        if (left && right)
            r.setWidth(r.width() + dx);
        else if (right)
            r.translate(dx, 0);
        if (top && bottom)
            r.setHeight(r.height() + dy);
        else if (bottom)
            r.translate(0, dy);
        item.Child->setGeometry(r);
    }
    // Strips are stacked upwards in the order they were added. Each one first gives up its margin
    // below, then its own height.
    int bottomEdge = height();
    for (const TStrip &strip : FStrips) {
        const int h = strip.Height > 0 ? strip.Height : strip.Child->sizeHint().height();
        bottomEdge -= strip.Margin;
        strip.Child->setGeometry(strip.Margin, bottomEdge - h, width() - 2 * strip.Margin, h);
        bottomEdge -= h;
    }
}

void TAnchorPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Arrange();
}
