#include "gui/DarkStyle.h"

#include "gui/DarkImages.h"
#include "gui/DarkMode.h"

#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Unticked check boxes and separators of menus: light enough to stand out from the dark menu
// (45, 45, 45) at a contrast of 3.5:1.
const QColor MenuLine(128, 128, 128);

} // namespace

TDarkStyle::TDarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TDarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    if (element == PE_FrameGroupBox) {
        // A frame with rounded corners in the button highlight colour.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(66, 66, 66), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter->restore();
        return;
    }
    if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu *>(widget) &&
        !(option->state & State_On)) {
        // The base style's box edge hardly shows on the dark menu: an unticked item's box gets
        // an edge that does.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(MenuLine, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    // Menus keep the plain check mark and dot of the base style.
    if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) ||
        qobject_cast<const QMenu *>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const TIndicatorKind kind =
        element == PE_IndicatorCheckBox ? TIndicatorKind::CheckBox : TIndicatorKind::RadioButton;
    TIndicatorState state;
    state.Checked = option->state & State_On;
    state.Mixed = option->state & State_NoChange;
    state.Pressed = option->state & State_Sunken;
    state.Disabled = !(option->state & State_Enabled);
    const int size = DarkIndicatorSize(option->rect.size());
    const QString name = DarkIndicatorImageName(kind, state, size);
    if (name.isEmpty())
        return;
    QImage image = DarkIndicatorImage(name);
    if (image.isNull())
        return;
    if (state.Disabled)
        image = GreyedImage(image);
    QRect target(QPoint(0, 0), QSize(size, size));
    target.moveCenter(option->rect.center());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
    painter->restore();
}

int TDarkStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // Room for the smallest image.
        return qMax(value, 16);
    default:
        return value;
    }
}

void TDarkStyle::polish(QPalette &palette)
{
    palette = DarkQPalette();
}

void TDarkStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item || item->menuItemType != QStyleOptionMenuItem::Separator ||
        !item->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // A separator: a line through the middle of its item, on the menu's own background.
    const int margin = 5;
    const int y = item->rect.center().y();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(MenuLine, 1));
    painter->drawLine(item->rect.left() + margin, y, item->rect.right() - margin, y);
    painter->restore();
}
