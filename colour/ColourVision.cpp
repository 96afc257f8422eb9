/*
 * Simulates colour vision deficiencies on packed colours and pixel runs. Each deficiency has
 * published matrices at severities 0.6 and 1. MachadoMatrix picks a deficiency's pair and
 * interpolates between identity, 0.6 and 1, and VisionMatrix maps a menu choice to a deficiency
 * and severity. Simulate looks up linear channels in a byte table, applies the matrix or takes
 * luminance, and converts back with a search over halfway values. SimulatePixels builds the matrix
 * once per run and reuses the previous result while equal colours repeat.
 */
#include "colour/ColourVision.h"

#include "colour/ColourSpace.h"

#include <algorithm>
#include <array>

namespace {

// Machado, Oliveira and Fernandes (2009), rows of linear R, G, B: severity 0.6 and 1.0.
constexpr TMatrix3 Protan06{{{0.385450, 0.769005, -0.154455},
                             {0.100526, 0.829802, 0.069673},
                             {-0.007442, -0.022190, 1.029632}}};
constexpr TMatrix3 Protan10{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr TMatrix3 Deuteran06{{{0.547494, 0.607765, -0.155259},
                               {0.181692, 0.781742, 0.036566},
                               {-0.010410, 0.027275, 0.983136}}};
constexpr TMatrix3 Deuteran10{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr TMatrix3 Tritan06{{{1.104996, -0.046633, -0.058363},
                             {-0.032137, 0.971635, 0.060503},
                             {0.001336, 0.317922, 0.680742}}};
constexpr TMatrix3 Tritan10{{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

// Entrywise linear interpolation: t = 0 gives a, t = 1 gives b.
TMatrix3 Mix(const TMatrix3 &a, const TMatrix3 &b, double t)
{
    TMatrix3 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.M[r][c] = a.M[r][c] + (b.M[r][c] - a.M[r][c]) * t;
    return m;
}

// The 256 byte values in linear light, computed once.
const std::array<double, 256> &LinearTable()
{
    // A function-local static initialised by the lambda, so the 256 pow calls run once, on first
    // use.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = SRGBToLinear(i / 255.0);
        return t;
    }();
    return table;
}

// The sRGB byte of a linear value, by the linear values halfway between neighbouring bytes: the
// nearest byte without a power function per channel.
int ToByte(double linear)
{
    // halfway[i] is the linear value of byte i + 0.5; the table rises strictly, as upper_bound
    // needs. upper_bound counts the thresholds at or below the value, which is the nearest byte.
    // Anything below halfway[0], negatives included, gives 0, anything above halfway[254] gives
    // 255, so no separate clamp is needed. A value exactly on a threshold rounds up:
    // SRGBToLinear(0.5) gives 128.
    static const std::array<double, 255> halfway = [] {
        std::array<double, 255> t{};
        for (int i = 0; i < 255; ++i)
            t[size_t(i)] = SRGBToLinear((i + 0.5) / 255.0);
        return t;
    }();
    return int(std::upper_bound(halfway.begin(), halfway.end(), linear) - halfway.begin());
}

} // namespace

TMatrix3 MachadoMatrix(TConeDeficiency deficiency, double severity)
{
    // Any deficiency other than deuteran or tritan uses the protan pair.
    const TMatrix3 *at06 = &Protan06, *at10 = &Protan10;
    if (deficiency == cdDeuteran) {
        at06 = &Deuteran06;
        at10 = &Deuteran10;
    } else if (deficiency == cdTritan) {
        at06 = &Tritan06;
        at10 = &Tritan10;
    }
    const double s = std::clamp(severity, 0.0, 1.0);
    // The exact points return the stored matrices directly, so rounding in Mix cannot disturb the
    // published values.
    if (s == 0)
        return TMatrix3();
    if (s == AnomalySeverity)
        return *at06;
    if (s == 1)
        return *at10;
    if (s < AnomalySeverity)
        return Mix(TMatrix3(), *at06, s / AnomalySeverity);
    // Between 0.6 and 1: s = 0.8 gives t = 0.5, so the first protan entry becomes 0.385450 +
    // (0.152286 - 0.385450) x 0.5 = 0.268868.
    return Mix(*at06, *at10, (s - AnomalySeverity) / (1 - AnomalySeverity));
}

TMatrix3 VisionMatrix(TColourVision vision)
{
    switch (vision) {
    case cvProtanopia:
        return MachadoMatrix(cdProtan, 1);
    case cvDeuteranopia:
        return MachadoMatrix(cdDeuteran, 1);
    case cvTritanopia:
        return MachadoMatrix(cdTritan, 1);
    case cvProtanomaly:
        return MachadoMatrix(cdProtan, AnomalySeverity);
    case cvDeuteranomaly:
        return MachadoMatrix(cdDeuteran, AnomalySeverity);
    case cvTritanomaly:
        return MachadoMatrix(cdTritan, AnomalySeverity);
    // cvNormal, cvAchromatopsia and any other value get the identity.
    default:
        return TMatrix3();
    }
}

namespace {

// One colour through the vision's matrix (or its luminance, for achromatopsia).
TColor Simulate(TColor colour, TColourVision vision, const TMatrix3 &m)
{
    const TColorRGB c = UnpackColor(colour);
    const auto &lin = LinearTable();
    const double in[3] = {lin[c.R], lin[c.G], lin[c.B]};
    // Achromatopsia ignores the matrix and writes the same grey byte to all three channels.
    if (vision == cvAchromatopsia) {
        const int y = ToByte(0.2126 * in[0] + 0.7152 * in[1] + 0.0722 * in[2]);
        return PackColor(y, y, y);
    }
    int out[3];
    // Matrix output may leave 0-1; ToByte saturates it at 0 or 255.
    for (int r = 0; r < 3; ++r)
        out[r] = ToByte(m.M[r][0] * in[0] + m.M[r][1] * in[1] + m.M[r][2] * in[2]);
    return PackColor(out[0], out[1], out[2]);
}

} // namespace

TColor SimulateColour(TColor colour, TColourVision vision)
{
    // Only the low 24 bits of the colour value are kept.
    if (vision <= cvNormal || vision >= cvCount)
        return colour & 0xFFFFFF;
    return Simulate(colour, vision, VisionMatrix(vision));
}

void SimulatePixels(quint32 *pixels, qsizetype count, TColourVision vision)
{
    if (vision <= cvNormal || vision >= cvCount)
        return;
    const TMatrix3 m = VisionMatrix(vision);
    // haveLast keeps the first pixel from being served from the empty cache.
    quint32 lastIn = 0, lastOut = 0;
    bool haveLast = false;
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 p = pixels[i];
        // Alpha is masked off so pixels that differ only in alpha share the cached result.
        const quint32 rgb = p & 0xFFFFFF;
        if (!haveLast || rgb != lastIn) {
            // 0xRRGGBB to the colour value's byte order and back.
            const TColor c = PackColor(int(rgb >> 16), int(rgb >> 8), int(rgb));
            const TColorRGB s = UnpackColor(Simulate(c, vision, m));
            lastIn = rgb;
            lastOut = (quint32(s.R) << 16) | (quint32(s.G) << 8) | s.B;
            haveLast = true;
        }
        // The original alpha byte is put back on the simulated colour.
        pixels[i] = (p & 0xFF000000u) | lastOut;
    }
}
