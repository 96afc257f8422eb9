#pragma once
// The dark theme's style: Fusion, with check boxes and radio buttons drawn from the embedded
// images and menus on the dark menu colours.

#include <QProxyStyle>

class TDarkStyle : public QProxyStyle
{
    Q_OBJECT
public:
    TDarkStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
