#pragma once
// The main window's client area: each control has its rectangle at the area's base size, and
// the sides it is anchored to follow the area's edges when the window grows. Strips aligned to
// the bottom are stacked upwards from the bottom edge, full width less their margins.

#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TAnchorPanel : public QWidget
{
public:
    TAnchorPanel(QSize baseSize, QWidget *parent = nullptr);

    // Places child at rectangle r of the base size, anchored to the given sides.
    void Anchor(QWidget *child, const QRect &r, int anchors);
    // Stacks child at the bottom, above the strips added before it; height 0 takes its size
    // hint's height. margin: the space left, right and below it.
    void AlignBottom(QWidget *child, int height, int margin);
    // Places every child for the present size.
    void Arrange();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TItem
    {
        QWidget *Child;
        QRect Base;
        int Anchors;
    };
    struct TStrip
    {
        QWidget *Child;
        int Height;
        int Margin;
    };
    QSize FBaseSize;
    QVector<TItem> FItems;
    QVector<TStrip> FStrips;
};
