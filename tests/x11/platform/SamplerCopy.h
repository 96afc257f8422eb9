#pragma once
// What a sampler copies of a screen rectangle, as the magnifier draws it.

#include "platform/OS.h"

#include <QColor>
#include <QImage>
#include <QPainter>

// What the sampler copies of rect, pixel for pixel, onto a picture filled with background first
// (a pixel the copy leaves out shows it).
inline QImage CopyOfScreen(TColorSampler &sampler, const QRect &rect, QColor background)
{
    QImage copy(rect.size(), QImage::Format_RGB32);
    copy.fill(background);
    QPainter painter(&copy);
    sampler.DrawScreenArea(rect, copy.rect(), painter);
    return copy;
}
