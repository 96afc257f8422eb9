#pragma once
// Contrast between a text colour and a background colour: the WCAG 2 relative luminance and
// contrast ratio with its five verdicts, and the APCA lightness contrast Lc (0.0.98G-4g
// constants). Pure functions.

#include "colour/ColourModel.h"
#include "colour/TranslateText.h"

#include <QString>

// Relative luminance of a colour (0 black to 1 white): the linear sRGB channels weighted
// 0.2126, 0.7152, 0.0722.
double RelativeLuminance(TColor colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours up to 21 for black and white. The
// order of the two colours does not matter.
double ContrastRatio(TColor text, TColor background);
// The ratio with two decimals, cut and never rounded up (4.499 gives "4.49"), with "." as the
// decimal mark.
QString ContrastRatioText(double ratio);

// The thresholds every verdict compares the unrounded ratio with.
struct TWcagVerdicts
{
    bool AANormal = false;  // 4.5: normal text, level AA
    bool AAANormal = false; // 7: normal text, level AAA
    bool AALarge = false;   // 3: large text, level AA
    bool AAALarge = false;  // 4.5: large text, level AAA
    bool NonText = false;   // 3: user interface components and graphics
};
TWcagVerdicts WcagVerdicts(double ratio);

// Large text: at least 18 points, or at least 14 points when bold.
bool IsLargeText(double pointSize, bool bold);

// The screen luminance APCA starts from: each channel / 255 raised to 2.4, weighted 0.2126729,
// 0.7151522, 0.0721750.
double ApcaLuminance(TColor colour);
// The lightness contrast Lc of text on background: positive for dark text on a light
// background, negative for light text on a dark one, 0 below the clip. Roughly -108 to 106.
double ApcaContrast(TColor text, TColor background);
// The highest APCA use level that |Lc| reaches: 90, 75, 60, 45, 30 or 15; 0 below 15.
int ApcaLevel(double lc);

// The texts of the contrast readout and of `tintorel contrast`, both alike.
// The names of the five WCAG verdicts in TWcagVerdicts order, English catalogue keys.
const char *WcagVerdictName(int index);
// Whether the verdict of that index in TWcagVerdicts order passes.
bool WcagVerdictPasses(const TWcagVerdicts &verdicts, int index);
// "pass" or "fail", translated.
QString WcagVerdictText(bool passes, const TTranslateText &translate);
// The words for an APCA use level (90, 75, 60, 45, 30, 15 or 0), English catalogue keys.
const char *ApcaUseText(int level);
// "Contrast ratio 4.47:1".
QString ContrastRatioLine(double ratio, const TTranslateText &translate);
// "APCA Lc 71.1: content text other than body text".
QString ApcaLine(double lc, const TTranslateText &translate);
