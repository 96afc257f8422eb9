#pragma once
// Adobe Swatch Exchange files (.ase): the signature "ASEF", version 1.0, a block count and the
// blocks, all numbers big-endian. A colour block holds a UTF-16 name, a colour model ("RGB ",
// "CMYK", "LAB " or "Gray"), its values as 32-bit floats and a colour type (global, spot or
// normal); group start and end blocks wrap colour blocks under a group name.

#include "colourlist/ColourPairs.h"

#include <QByteArray>

class TASEReadWrite
{
public:
    // Block types.
    static constexpr quint16 ColorEntry = 0x0001;
    static constexpr quint16 GroupStart = 0xC001;
    static constexpr quint16 GroupEnd = 0xC002;
    // Colour types.
    static constexpr quint16 Global = 0, Spot = 1, Normal = 2;

    // The colours of every colour block in file order, groups flattened, each named with its
    // swatch name. CMYK, LAB (D50) and Gray are converted to sRGB. A block of any other type is
    // skipped. Throws std::runtime_error, naming what is wrong, for a file that is not ASE, of
    // another major version, truncated, with a block or name running past its end, with fewer
    // blocks than it counts, a colour model it does not name or a value that is not a number.
    static TColorPairs ReadColors(const QByteArray &bytes);

    // Version 1.0, one RGB colour block of type Normal per pair, in pair order. A name longer
    // than the format's 65534 UTF-16 units is cut there (never inside a surrogate pair).
    static QByteArray WriteColors(const TColorPairs &pairs);
};
