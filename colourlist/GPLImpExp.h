#pragma once
// GIMP palette files (.gpl): a header and one "red green blue<tab>name" line per colour.

#include "colourlist/ColourPairs.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class TGPLReadWrite
{
public:
    // The pairs of the accepted lines in file order; other lines are skipped. Throws
    // std::runtime_error when a number before the tab is a sign alone or does not fit in a
    // signed 32-bit integer.
    static TColorPairs ReadColors(const QStringList &lines);

    // One "%u %u %u\t%s" line per pair, in pair order, without the header.
    static QStringList WriteColors(const TColorPairs &pairs);

    // The three header lines for a palette saved to fileName.
    static QStringList HeaderLines(const QString &fileName);

    // The colour of one line, or nothing when the line is not a colour line; the name is
    // everything after the first tab.
    static std::optional<TNamedColor> ReadLine(QStringView line);
};
