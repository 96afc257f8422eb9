/*
 * Computes WCAG 2 and APCA contrast and the text of their readouts. WCAG linearises each byte with
 * the sRGB curve, weights the channels into a luminance and forms the ratio, which feeds both the
 * verdict thresholds and a truncated two-decimal text. APCA uses a plain 2.4 power, lifts
 * near-black luminances, and applies exponents, a scale, a clip and an offset that depend on
 * polarity. ApcaLevel and the name and text helpers turn these numbers into the translated lines.
 */
#include "colour/Contrast.h"

#include "colour/ColourSpace.h"

#include <algorithm>
#include <cmath>

double RelativeLuminance(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    return 0.2126 * SRGBToLinear(c.R / 255.0) + 0.7152 * SRGBToLinear(c.G / 255.0) +
           0.0722 * SRGBToLinear(c.B / 255.0);
}

double ContrastRatio(TColor text, TColor background)
{
    const double a = RelativeLuminance(text), b = RelativeLuminance(background);
    // Black on white: (1 + 0.05) / (0 + 0.05) = 21; max and min make the order irrelevant.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString ContrastRatioText(double ratio)
{
    // Whole hundredths, cut: a ratio that reaches 4.5 multiplies to at least 450 exactly.
    const qint64 hundredths = qint64(std::floor(ratio * 100));
    // The remainder is padded to two digits: 405 hundredths give "4.05", 449 give "4.49".
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
}

TWcagVerdicts WcagVerdicts(double ratio)
{
    TWcagVerdicts v;
    // Each flag compares the unrounded ratio, so 4.499 fails AA normal text.
    v.AANormal = ratio >= 4.5;
    v.AAANormal = ratio >= 7;
    v.AALarge = ratio >= 3;
    v.AAALarge = ratio >= 4.5;
    v.NonText = ratio >= 3;
    return v;
}

bool IsLargeText(double pointSize, bool bold)
{
    return pointSize >= 18 || (bold && pointSize >= 14);
}

namespace {

// The constants of APCA 0.0.98G-4g.
constexpr double MainTRC = 2.4;
constexpr double SRco = 0.2126729, SGco = 0.7151522, SBco = 0.0721750;
constexpr double NormBG = 0.56, NormTXT = 0.57, RevTXT = 0.62, RevBG = 0.65;
constexpr double BlkThrs = 0.022, BlkClmp = 1.414;
constexpr double ScaleBoW = 1.14, ScaleWoB = 1.14;
constexpr double LoBoWoffset = 0.027, LoWoBoffset = 0.027;
constexpr double DeltaYmin = 0.0005, LoClip = 0.1;

// Near-black luminances are lifted softly, which models flare.
double SoftClampBlack(double y)
{
    // At or below 0.022 the lift is (0.022 - y)^1.414: black (y = 0) becomes about 0.00453.
    return y > BlkThrs ? y : y + std::pow(BlkThrs - y, BlkClmp);
}

} // namespace

double ApcaLuminance(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    // APCA uses a plain power of 2.4, not the piecewise sRGB curve.
    return SRco * std::pow(c.R / 255.0, MainTRC) + SGco * std::pow(c.G / 255.0, MainTRC) +
           SBco * std::pow(c.B / 255.0, MainTRC);
}

double ApcaContrast(TColor text, TColor background)
{
    const double txtY = SoftClampBlack(ApcaLuminance(text));
    const double bgY = SoftClampBlack(ApcaLuminance(background));
    // Luminances closer than 0.0005 count as no contrast.
    if (std::abs(bgY - txtY) < DeltaYmin)
        return 0;
    double lc = 0;
    if (bgY > txtY) {
        // Dark text on a light background.
        const double sapc = (std::pow(bgY, NormBG) - std::pow(txtY, NormTXT)) * ScaleBoW;
        // Black on white: bgY is 1, txtY about 0.00453 after the lift, so (1 - 0.0461) x 1.14 =
        // 1.087; minus 0.027 gives Lc about 106.0.
        lc = sapc < LoClip ? 0 : sapc - LoBoWoffset;
    } else {
        // Light text on a dark background.
        const double sapc = (std::pow(bgY, RevBG) - std::pow(txtY, RevTXT)) * ScaleWoB;
        // The mirror case: sapc is negative, zero above -0.1, and the offset is added back.
        lc = sapc > -LoClip ? 0 : sapc + LoWoBoffset;
    }
    return lc * 100;
}

int ApcaLevel(double lc)
{
    const double a = std::abs(lc);
    // Checked from the top so the first level reached is the highest; |Lc| makes polarity
    // irrelevant, so -71.1 gives 60.
    for (const int level : {90, 75, 60, 45, 30, 15})
        if (a >= level)
            return level;
    return 0;
}

const char *WcagVerdictName(int index)
{
    static const char *const names[5] = {"AA normal text", "AAA normal text", "AA large text",
                                         "AAA large text", "UI components and graphics"};
    // An index outside 0-4 gives an empty string.
    return index >= 0 && index < 5 ? names[index] : "";
}

bool WcagVerdictPasses(const TWcagVerdicts &verdicts, int index)
{
    const bool passes[5] = {verdicts.AANormal, verdicts.AAANormal, verdicts.AALarge,
                            verdicts.AAALarge, verdicts.NonText};
    // The flags are listed in the same order as the names in WcagVerdictName.
    return index >= 0 && index < 5 && passes[index];
}

QString WcagVerdictText(bool passes, const TTranslateText &translate)
{
    return translate(QString::fromLatin1(passes ? "Verdict: pass" : "Verdict: fail"));
}

const char *ApcaUseText(int level)
{
    switch (level) {
    case 90:
        return "preferred for body text";
    case 75:
        return "body text";
    case 60:
        return "content text other than body text";
    case 45:
        return "large text and headlines";
    case 30:
        return "spot text such as placeholders, and icons";
    case 15:
        return "non-text elements such as dividers only";
    default:
        return "not enough for any use";
    }
}

QString ContrastRatioLine(double ratio, const TTranslateText &translate)
{
    return translate(QStringLiteral("Contrast ratio %1:1")).arg(ContrastRatioText(ratio));
}

QString ApcaLine(double lc, const TTranslateText &translate)
{
    // The use text is translated on its own and then inserted into the translated pattern.
    return translate(QStringLiteral("APCA Lc %1: %2"))
        .arg(QString::number(lc, 'f', 1),
             translate(QString::fromLatin1(ApcaUseText(ApcaLevel(lc)))));
}
