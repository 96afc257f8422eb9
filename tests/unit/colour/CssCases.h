#pragma once
// CSS colours as pages write them, each with the colour value a browser computes for it
// (Chromium: rgb()'s whole numbers, or its sRGB conversion rounded half up): the unit test holds
// the reader to them line by line, the browser test checks them, and the round grid, against the
// browser itself.

#include "colour/ColourModel.h"

#include <QString>
#include <QStringList>

struct TCssCase
{
    const char *Css;
    quint32 Rgb; // 0xRRGGBB
};

inline TColor CssCaseColour(quint32 rgb)
{
    return PackColor(int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

// Halves round up; legacy functions clamp; the other spaces convert; color-mix() in every kind of
// space, with percentages, hue methods, missing and powerless components, alpha; var() alphas.
// Every colour here lies inside sRGB (a browser clips what lies outside; the reader gamut-maps).
inline constexpr TCssCase CssCases[] = {
    {"rgb(127.5 0 0)", 0x800000},
    {"rgb(76.5, 0.5, 1.5)", 0x4D0102},
    {"rgb(76.49999 254.5 0)", 0x4CFF00},
    {"rgb(50% 50% 50%)", 0x808080},
    {"rgb(300 -5 128)", 0xFF0080},
    {"rgb(20% 40.2% 100.5%)", 0x3367FF},
    {"hsl(0 0% 30%)", 0x4D4D4D},
    {"hsl(0, 0%, 10%)", 0x1A1A1A},
    {"hsl(0 0% 49.8%)", 0x7F7F7F},
    {"hsl(0 150% 50%)", 0xFF0000},
    {"hsl(120 100% -5%)", 0x000000},
    {"hsl(200 37% 61%)", 0x77A8C0},
    {"hwb(0 30% 70%)", 0x4D4D4D},
    {"hwb(0 -10% 120%)", 0x000000},
    {"hwb(90 60% 60%)", 0x808080},
    {"hwb(210 12.5% 33.3%)", 0x2065AA},
    {"color(srgb 0.3 0.3 0.3)", 0x4D4D4D},
    {"color(srgb 0.5 0.7 0.1)", 0x80B31A},
    {"color(srgb-linear 0.2 0.2 0.2)", 0x7C7C7C},
    {"oklch(73.19% 0.1858 52.98)", 0xFF8000},
    {"oklch(50% 0.05 200)", 0x3F6C6E},
    {"lab(50 20 -30)", 0x856CAA},
    {"lch(60 30 120)", 0x829861},
    {"oklab(0.6 0.05 -0.05)", 0x90749E},
    {"color-mix(in srgb, red, blue)", 0x800080},
    {"color-mix(in srgb, red 30%, blue)", 0x4D00B3},
    {"color-mix(in srgb, 30% red, blue 10%)", 0xBF0040},
    {"color-mix(in srgb, red 20%, blue 20%)", 0x800080},
    {"color-mix(in srgb, rgb(255 0 0 / 50%), blue)", 0x5500AA},
    {"color-mix(in srgb-linear, red, blue)", 0xBC00BC},
    {"color-mix(in xyz, red, blue)", 0xBC00BC},
    {"color-mix(in lab, #808080, #ff8000 25%)", 0xA58269},
    {"color-mix(in oklab, white, black)", 0x636363},
    {"color-mix(red, blue)", 0x8C53A2},
    {"color-mix(in oklch, white, oklch(60% 0.1 250))", 0xA6C1DD},
    {"color-mix(in oklch, hsl(0 0% 50%), oklch(60% 0.1 100))", 0x87815E},
    {"color-mix(in lch, #808080, red)", 0xC86147},
    {"color-mix(in lch, lab(60 0.01 0), red)", 0xD26A4F},
    {"color-mix(in oklch, oklch(50% 0.1 none), red)", 0xC93D30},
    {"color-mix(in oklch longer hue, oklch(60% 0.05 10), oklch(60% 0.05 100))", 0x63859A},
    {"color-mix(in hsl longer hue, hsl(10 50% 50%), hsl(60 50% 50%))", 0x4075BF},
    {"color(display-p3 0.3 0.6 0.2)", 0x249B19},
    {"color-mix(in hsl, white, blue)", 0x9F9FDF},
    {"color-mix(in hsl, red, blue)", 0xFF00FF},
    {"color-mix(in hsl decreasing hue, red, blue)", 0xFF00FF},
    {"color-mix(in hsl increasing hue, hsl(300 50% 50%), hsl(60 50% 50%))", 0xBF4040},
    {"color-mix(in hsl, hsl(120 0% 50%), red)", 0xBFBF40},
    {"color-mix(in hwb, white, red)", 0xFF8080},
    {"color-mix(in hwb, hwb(120 50% 50%), red)", 0xBFBF40},
    {"color-mix(in lab, oklch(50% none 20), red)", 0xB7523A},
    {"color-mix(in srgb, color-mix(in oklab, red, yellow), blue 75%)", 0x4328BF},
    {"color-mix(in display-p3, #102030, #c0d0e0)", 0x687888},
    {"RGBA(249, 250, 251, var(--bs-link-opacity, 1))", 0xF9FAFB},
    {"rgb(13 110 253 / var(--bs-text-opacity))", 0x0D6EFD},
    {"hsl(30 100% 50% / var(--x, 0.5))", 0xFF8000},
};

// The round grid: hsl() at every 30 degrees and 10% of saturation and lightness, hwb() at every
// 30 degrees and 10% of whiteness and blackness adding up to 100% at most (2 244 colours).
inline QStringList RoundGrid()
{
    QStringList grid;
    for (int h = 0; h < 360; h += 30)
        for (int x = 0; x <= 100; x += 10)
            for (int y = 0; y <= 100; y += 10) {
                grid.append(QStringLiteral("hsl(%1 %2% %3%)").arg(h).arg(x).arg(y));
                if (x + y <= 100)
                    grid.append(QStringLiteral("hwb(%1 %2% %3%)").arg(h).arg(x).arg(y));
            }
    return grid;
}
