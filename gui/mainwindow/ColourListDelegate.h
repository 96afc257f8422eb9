#pragma once
// Paints one entry of the colour list: the colour over the whole row, its code in the contrast
// colour and, after the widest code measured so far, the colour's comment.

#include "colour/ColourModel.h"

#include <QStyledItemDelegate>
#include <functional>

class TComments;

// The gap between the code column and the comments: 10 pixels at 96 pixels per inch, scaled to
// dpi and rounded to the nearest pixel with halves away from zero.
int CommentGap(int dpi);

class TColorListDelegate : public QStyledItemDelegate
{
public:
    static constexpr int ItemHeight = 24;
    static constexpr int CodeIndent = 10;

    TColorListDelegate(const TComments &comments, std::function<QString(TColor)> formatCode,
                       QObject *parent = nullptr);

    // FCodeColumnWidth: the widest code text measured while painting.
    int CodeColumnWidth() const { return FCodeColumnWidth; }
    void ResetCodeColumnWidth() { FCodeColumnWidth = 0; }
    // While two entries are selected both carry a frame (one selected entry looks like the
    // others).
    void SetMarkSelected(bool mark) { FMarkSelected = mark; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TComments &FComments;
    std::function<QString(TColor)> FFormatCode;
    mutable int FCodeColumnWidth = 0;
    bool FMarkSelected = false;
};
