#pragma once
// Adobe Color swatch files (.aco): a sequence of sections of version 1 (colours) or version 2
// (colours with UTF-16 names), all numbers big-endian.

#include "colourlist/ColourPairs.h"

#include <QByteArray>

class TACOReadWrite
{
public:
    // The most colours one section can count.
    static constexpr int MaxColors = 65535;

    // Decodes every section of the file; each section replaces what the earlier ones gave. A
    // colour first read without a name takes the name of a later record of the same colour.
    // Throws std::runtime_error on an unsupported version or colour space, a zero name length
    // and a file that ends inside a section.
    static TColorPairs ReadColors(const QByteArray &bytes);

    // A version 1 and a version 2 section holding the pairs in the given order, every colour as
    // RGB. A name of 65535 or more UTF-16 units keeps its true 32-bit length. Throws
    // std::runtime_error, before anything is produced, for more than MaxColors pairs.
    static QByteArray WriteColors(const TColorPairs &pairs);

    // The colour of one record: space 0 RGB, 1 HSB, 2 CMYK, 8 grayscale; throws for any other.
    static TColor RecordColor(quint16 space, quint16 w, quint16 x, quint16 y, quint16 z);
};
