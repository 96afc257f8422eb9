// The colour vision simulation: the published matrices of Machado, Oliveira and Fernandes (2009),
// the identity at severity 0, greys that stay grey, and achromatopsia as luminance.

#include "colour/ColourVision.h"

#include <gtest/gtest.h>

namespace {

struct TPublished
{
    TConeDeficiency Deficiency;
    double Severity;
    TMatrix3 Matrix;
};

// The paper's table at severity 0.6 and 1.0 (rows of linear R, G, B).
const TPublished Published[] = {
    {cdProtan,
     0.6,
     {{{0.385450, 0.769005, -0.154455},
       {0.100526, 0.829802, 0.069673},
       {-0.007442, -0.022190, 1.029632}}}},
    {cdProtan,
     1.0,
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {cdDeuteran,
     0.6,
     {{{0.547494, 0.607765, -0.155259},
       {0.181692, 0.781742, 0.036566},
       {-0.010410, 0.027275, 0.983136}}}},
    {cdDeuteran,
     1.0,
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {cdTritan,
     0.6,
     {{{1.104996, -0.046633, -0.058363},
       {-0.032137, 0.971635, 0.060503},
       {0.001336, 0.317922, 0.680742}}}},
    {cdTritan,
     1.0,
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

TEST(ColourVision, MatricesAreThePublishedOnesAndTheIdentityAtZero)
{
    for (const TPublished &p : Published) {
        const TMatrix3 m = MachadoMatrix(p.Deficiency, p.Severity);
        const TMatrix3 zero = MachadoMatrix(p.Deficiency, 0);
        for (int r = 0; r < 3; ++r) {
            double sum = 0;
            for (int c = 0; c < 3; ++c) {
                EXPECT_DOUBLE_EQ(m.M[r][c], p.Matrix.M[r][c]) << p.Deficiency << " " << p.Severity;
                EXPECT_EQ(zero.M[r][c], r == c ? 1.0 : 0.0);
                sum += m.M[r][c];
            }
            // Every row adds up to 1: white stays white and greys stay grey.
            EXPECT_NEAR(sum, 1.0, 2e-6);
        }
    }
    // Between the published points the entries move in a straight line.
    const TMatrix3 half = MachadoMatrix(cdProtan, 0.3);
    EXPECT_NEAR(half.M[0][0], (1 + 0.385450) / 2, 1e-12);
    const TMatrix3 at08 = MachadoMatrix(cdDeuteran, 0.8);
    EXPECT_NEAR(at08.M[1][2], (0.036566 + 0.047413) / 2, 1e-12);
}

TEST(ColourVision, GreysStayGreyAndNormalVisionChangesNothing)
{
    for (int v = cvNormal; v < cvCount; ++v) {
        for (int g = 0; g < 256; ++g) {
            const TColor grey = PackColor(g, g, g);
            EXPECT_EQ(SimulateColour(grey, TColourVision(v)), grey) << v << " grey " << g;
        }
    }
    for (TColor c : {0x0000FFu, 0x00FF00u, 0x123456u, 0xABCDEFu})
        EXPECT_EQ(SimulateColour(c, cvNormal), c);
}

TEST(ColourVision, SimulatedColours)
{
    // Red and green come close under the red-green deficiencies, and achromatopsia keeps only
    // the luminance (pure green: 0.7152 linear, 220 in sRGB).
    const TColor red = PackColor(255, 0, 0), green = PackColor(0, 255, 0);
    EXPECT_EQ(SimulateColour(green, cvAchromatopsia), PackColor(220, 220, 220));
    EXPECT_EQ(SimulateColour(red, cvAchromatopsia), PackColor(127, 127, 127));
    for (TColourVision v : {cvProtanopia, cvDeuteranopia}) {
        const TColorRGB r = UnpackColor(SimulateColour(red, v));
        const TColorRGB g = UnpackColor(SimulateColour(green, v));
        // Both turn into yellows and olives: red and green channels close, blue low.
        EXPECT_LT(std::abs(int(r.R) - int(r.G)), 90) << v;
        EXPECT_LT(std::abs(int(g.R) - int(g.G)), 90) << v;
    }
    // Protanopia on pure red in linear light: row sums of the first column, clamped.
    const TColorRGB p = UnpackColor(SimulateColour(red, cvProtanopia));
    EXPECT_EQ(p.B, 0); // -0.003882 is clamped to 0
}

TEST(ColourVision, PixelRunsMatchSingleColours)
{
    quint32 pixels[] = {0xFFFF0000u, 0xFFFF0000u, 0x8000FF00u, 0xFF123456u, 0xFF808080u};
    const quint32 before[5] = {pixels[0], pixels[1], pixels[2], pixels[3], pixels[4]};
    SimulatePixels(pixels, 5, cvDeuteranomaly);
    for (int i = 0; i < 5; ++i) {
        const quint32 p = before[i];
        const TColorRGB s = UnpackColor(
            SimulateColour(PackColor(int(p >> 16), int(p >> 8), int(p)), cvDeuteranomaly));
        EXPECT_EQ(pixels[i], (p & 0xFF000000u) | (quint32(s.R) << 16) | (quint32(s.G) << 8) | s.B)
            << i;
    }
}

} // namespace
