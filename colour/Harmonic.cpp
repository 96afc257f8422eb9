/*
 * Builds the row of twelve harmonic swatches for a colour and their layout. HarmonicColors derives
 * shades, tints, a grey, inversions and channel-swapped variants, with the colour itself at index
 * 2. HarmonicSwatchRect splits the width into twelve columns, and HarmonicMarkRect insets the
 * column of that colour.
 */
#include "colour/Harmonic.h"

namespace {

// The strongest channel exchanged with another one, by the first rule that applies.
TColorRGB SwappedColor(TColorRGB c)
{
    // Example: (10, 20, 30) has blue strongest, so blue and red swap to give (30, 20, 10); red
    // strongest swaps red and green; otherwise green and blue swap.
    if (c.B > c.R && c.B >= c.G)
        return TColorRGB{c.B, c.G, c.R};
    if (c.R > c.G && c.R >= c.B)
        return TColorRGB{c.G, c.R, c.B};
    return TColorRGB{c.R, c.B, c.G};
}

template <typename F> TColor PerChannel(TColorRGB c, F f)
{
    return PackColor(int(f(c.R)), int(f(c.G)), int(f(c.B)));
}

} // namespace

QVector<TColor> HarmonicColors(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    const TColorRGB swapped = SwappedColor(c);
    // Luminance weights applied to the byte values, with no linearisation.
    const int grey = int(Trunc((c.R * 0.2126 + c.G * 0.7152) + c.B * 0.0722));
    return QVector<TColor>{
        PerChannel(c, [](int x) { return Trunc(x - (2 * x) / 3.0); }),
        PerChannel(c, [](int x) { return Trunc(x - x / 3.0); }),
        PackColor(c),
        PerChannel(c, [](int x) { return Trunc((255 - x) / 3.0 + x); }),
        PerChannel(c, [](int x) { return Trunc((2 * (255 - x)) / 3.0 + x); }),
        PackColor(grey, grey, grey),
        PerChannel(c, [](int x) { return Trunc((255 - x) * 0.5); }),
        PerChannel(c, [](int x) { return 255 - x; }),
        PerChannel(c, [](int x) { return Trunc(255 - x * 0.5); }),
        PerChannel(swapped, [](int y) { return Trunc(y - y * 0.5); }),
        PackColor(swapped),
        PerChannel(swapped, [](int y) { return Trunc((255 - y) * 0.5 + y); }),
    };
}

QRect HarmonicSwatchRect(int index, int width, int height)
{
    const double step = width / 12.0;
    const int left = int(Round(index * step));
    // One extra pixel makes neighbouring swatches overlap rather than leave a gap; the last is
    // capped at the width.
    const int right = int(qMin<qint64>(Round((index + 1) * step + 1), width));
    return QRect(left, 0, right - left, height);
}

QRect HarmonicMarkRect(int width, int height)
{
    // The mark is inset on every side by a third of the height.
    const int d = int(Round(height / 3.0));
    return HarmonicSwatchRect(2, width, height).adjusted(d, d, -d, -d);
}
