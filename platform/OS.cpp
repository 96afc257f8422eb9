/*
 * Defaults shared by backends: ReadArea paints DrawScreenArea into a black image, and the
 * freezer's flag lets DoFreeze and DoUnfreeze run only on a real change of state.
 */
#include "platform/OS.h"

#include <QPainter>

QImage TColorSampler::ReadArea(const QRect &rect)
{
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawScreenArea(rect, image.rect(), painter);
    return image;
}

void TScreenFreezer::Freeze()
{
    if (FFrozen)
        return;
    DoFreeze();
    FFrozen = true;
}

void TScreenFreezer::Unfreeze()
{
    if (!FFrozen)
        return;
    DoUnfreeze();
    FFrozen = false;
}

void TScreenFreezer::Toggle()
{
    if (FFrozen)
        Unfreeze();
    else
        Freeze();
}
