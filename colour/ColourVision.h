#pragma once
// What a person with a colour vision deficiency sees: the simulation of Machado, Oliveira and
// Fernandes (2009), a 3 x 3 matrix applied to linear sRGB, and achromatopsia as the luminance
// alone. Pure functions.

#include "colour/ColourModel.h"

// The choices of the Colour Vision menu, in menu order; the number is what the settings file
// keeps.
enum TColourVision {
    cvNormal = 0,
    cvProtanopia,
    cvDeuteranopia,
    cvTritanopia,
    cvProtanomaly,
    cvDeuteranomaly,
    cvTritanomaly,
    cvAchromatopsia,
    cvCount
};

// The severity the anomalies are shown with.
inline constexpr double AnomalySeverity = 0.6;

enum TConeDeficiency { cdProtan, cdDeuteran, cdTritan };

struct TMatrix3
{
    double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// The matrix for a deficiency at a severity from 0 (normal vision, the identity) to 1 (the
// -anopia). The published matrices at 0.6 and 1 are returned as published; between the three
// points 0, 0.6 and 1 the entries are interpolated linearly.
TMatrix3 MachadoMatrix(TConeDeficiency deficiency, double severity);

// The matrix a choice uses (the identity for normal vision and achromatopsia).
TMatrix3 VisionMatrix(TColourVision vision);

// The colour as that vision shows it: linear sRGB through the matrix, clamped to 0-1, back to
// sRGB bytes (rounded). Achromatopsia gives the grey of the same relative luminance.
TColor SimulateColour(TColor colour, TColourVision vision);

// The same for a run of pixels 0xAARRGGBB (alpha is kept). Neighbouring equal pixels are
// computed once.
void SimulatePixels(quint32 *pixels, qsizetype count, TColourVision vision);
