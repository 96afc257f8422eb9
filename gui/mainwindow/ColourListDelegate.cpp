/*
 * Paints colour list entries. paint fills the row with the colour and draws the code at CodeIndent
 * in the contrast colour. It widens the mutable FCodeColumnWidth as it goes and draws the comment
 * after the widest code seen plus a DPI-scaled gap. Frames mark the selected pair and the focused
 * entry. sizeHint gives every row the same fixed height.
 */
#include "gui/mainwindow/ColourListDelegate.h"

#include "colourlist/ColourList.h"

#include <QPainter>
#include <QWidget>

namespace {
// The text without leading and trailing characters whose codes are below 33.
QString TrimBelow33(const QString &text)
{
    qsizetype first = 0, last = text.size();
    // Codes below 33 are the control characters and the space.
    while (first < last && text.at(first).unicode() < 33)
        ++first;
    while (last > first && text.at(last - 1).unicode() < 33)
        --last;
    return text.mid(first, last - first);
}
} // namespace

int CommentGap(int dpi)
{
    // 10 * dpi / 96 rounded half away from zero, in integers.
    const qint64 twice = 20LL * dpi;
    // Doubling the numerator turns the halves into whole steps. At dpi 120, twice is 2400 and
    // (2400 + 96) / 192 = 13, which is 12.5 rounded up. At dpi 144 the result is exactly 15.
    const qint64 rounded = twice >= 0 ? (twice + 96) / 192 : -((-twice + 96) / 192);
    return int(rounded);
}

TColorListDelegate::TColorListDelegate(const TComments &comments,
                                       std::function<QString(TColor)> formatCode, QObject *parent)
    : QStyledItemDelegate(parent), FComments(comments), FFormatCode(std::move(formatCode))
{
}

void TColorListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // Selected and unselected entries look alike; only the focused one gets a dotted frame.
    const TColor colour = index.data(Qt::UserRole).toUInt();
    const TColorRGB rgb = UnpackColor(colour);
    QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, QColor(rgb.R, rgb.G, rgb.B));

    const QString code = FFormatCode(colour);
    rect.translate(CodeIndent, 0);
    const TColorRGB textRgb = UnpackColor(ContrastColor(rgb));
    const QColor textColour(textRgb.R, textRgb.G, textRgb.B);
    painter->setPen(textColour);
    painter->setFont(option.font);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    painter->drawText(rect, flags, code);
    // The column only grows while painting, until ResetCodeColumnWidth sets it back to zero.
    FCodeColumnWidth = std::max(FCodeColumnWidth, painter->fontMetrics().horizontalAdvance(code));

    const QString comment = TrimBelow33(FComments.GetComment(colour));
    if (!comment.isEmpty()) {
        const int dpi = option.widget ? option.widget->logicalDpiX() : 96;
        // rect.left() already holds the row's left edge plus CodeIndent, so the comment starts
        // after the indent, the widest code and the gap.
        rect.setLeft(FCodeColumnWidth + rect.left() + CommentGap(dpi));
        painter->drawText(rect, flags, comment);
    }

    if (FMarkSelected && (option.state & QStyle::State_Selected)) {
        painter->setPen(QPen(textColour, 2));
        painter->setBrush(Qt::NoBrush);
        // The 2-pixel pen on a rectangle inset by 1 keeps the whole stroke inside the row.
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    }
    if (option.state & QStyle::State_HasFocus) {
        QPen pen(textColour);
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The -1 puts the right and bottom lines inside the row rather than on the next one.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize TColorListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The width follows the view; every entry has the same height.
    return QSize(1, ItemHeight);
}
