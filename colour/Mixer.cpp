/*
 * Converts between a colour and the three mixer sliders of each mode, and interpolates the
 * gradient strip. A mode outside 0-2 falls to each function's default branch.
 */
#include "colour/Mixer.h"

TSliderSetting SlidersFromColor(TColor colour, int mode)
{
    const TColorRGB rgb = UnpackColor(colour);
    switch (mode) {
    case mmRGB:
        return TSliderSetting{{255, 255, 255}, {rgb.R, rgb.G, rgb.B}};
    case mmHSV: {
        const THSV hsv = RGBToHSV(rgb);
        // HSV components are truncated to int, while the HSL ones below are rounded and scaled
        // from fractions.
        return TSliderSetting{{360, 100, 100}, {int(hsv.H), int(hsv.S), int(hsv.V)}};
    }
    case mmHSL: {
        const THSL hsl = RGBToHSL(rgb);
        return TSliderSetting{
            {360, 100, 100}, {int(Round(hsl.H)), int(Round(hsl.S * 100)), int(Round(hsl.L * 100))}};
    }
    default:
        return TSliderSetting{};
    }
}

TColor ColorFromSliders(int mode, int p1, int p2, int p3)
{
    switch (mode) {
    case mmRGB:
        // quint8 keeps only the low byte, so a position of 256 gives 0.
        return PackColor(MakeColorRGB(quint8(p1), quint8(p2), quint8(p3)));
    case mmHSV:
        return PackColor(HSVToRGB(THSV{double(p1), double(p2), double(p3)}));
    case mmHSL:
        return PackColor(HSLToRGB(p1, p2, p3));
    default:
        return 0;
    }
}

QString MixerLetters(int mode)
{
    switch (mode) {
    case mmRGB:
        return QStringLiteral("RGB");
    case mmHSV:
        return QStringLiteral("HSV");
    case mmHSL:
        return QStringLiteral("HSL");
    default:
        return QString();
    }
}

TColor GradientColumnColor(TColor start, TColor end, int column, int innerWidth)
{
    if (innerWidth <= 0)
        return start;
    const TColorRGB s = UnpackColor(start), e = UnpackColor(end);
    // C++ integer division truncates toward zero, as the gradient needs.
    const auto channel = [&](int from, int to) {
        // Example: start channel 200, end 0, width 100, column 50 gives 200 + (50 x -200) / 100 =
        // 100. qint64 keeps column x difference from overflowing.
        return int(from + (qint64(column) * (to - from)) / innerWidth);
    };
    return PackColor(channel(s.R, e.R), channel(s.G, e.G), channel(s.B, e.B));
}
