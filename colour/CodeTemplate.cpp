/*
 * Parses a code template once into a list of literal and placeholder pieces, then formats any
 * number of colours by walking those pieces. The constructor runs Parse, which scans the braces,
 * turns doubled braces into literal characters and hands each brace body to ParsePlaceholder to
 * resolve the notation, component and format. The first error stops the scan and drops every
 * piece, so Format then gives empty text. FormatTemplateCode keeps one parsed template per thread
 * and parses again only when the text changes.
 */
#include "colour/CodeTemplate.h"

#include "colour/ColourComponents.h"

#include <algorithm>

namespace {

const TComponentNotation &DefaultNotation()
{
    // Dereferenced without a check, so the notation table must hold an entry named "rgb".
    return *FindComponentNotation(u"rgb");
}

// value rounded to decimals (ties to even), "." as the decimal mark, never "-0".
void AppendNumber(QString &out, double value, int decimals)
{
    // scale is 10^decimals; decimals come from the component table or a single format digit, so at
    // most 10^9, well inside qint64. Example: 0.05 with 2 decimals gives n = 5, "0", then fraction
    // "5" padded to "05", so "0.05".
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    qint64 n = Round(value * double(scale));
    // The sign is taken from the rounded count, so -0.004 at 2 decimals rounds to 0 and prints
    // "0.00" with no minus.
    if (n < 0) {
        out += u'-';
        n = -n;
    }
    out += QString::number(n / scale);
    if (decimals > 0) {
        const QString fraction = QString::number(n % scale);
        out += u'.';
        out += QString(decimals - fraction.size(), u'0');
        out += fraction;
    }
}

void AppendHex(QString &out, double value, char hex)
{
    // The clamp keeps the index inside the 16-digit table for both nibbles.
    const int byte = int(std::clamp<qint64>(Round(value), 0, 255));
    const char *digits = hex == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    out += QLatin1Char(digits[byte >> 4]);
    out += QLatin1Char(digits[byte & 15]);
}

} // namespace

TCodeTemplate::TCodeTemplate(const QString &text) : FText(text)
{
    Parse();
}

void TCodeTemplate::Parse()
{
    // Reported at position 0 and with no pieces, so Format gives empty text.
    if (FText.isEmpty()) {
        FError = {TTemplateError::Empty, 0, {}, {}};
        return;
    }
    QString literal;
    const qsizetype size = FText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = FText[i];
        // Only a doubled "}" is literal; any single "}" met here lies outside a placeholder.
        if (c == u'}') {
            if (i + 1 < size && FText[i + 1] == u'}') {
                literal += u'}';
                ++i;
                continue;
            }
            FError = {TTemplateError::StrayBrace, int(i), {}, {}};
            break;
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        if (i + 1 < size && FText[i + 1] == u'{') {
            literal += u'{';
            ++i;
            continue;
        }
        // The body runs to the next "}"; a "{" found first means this brace never closes. For
        // example "{r{g}" is Unclosed at the first "{".
        qsizetype end = i + 1;
        while (end < size && FText[end] != u'}' && FText[end] != u'{')
            ++end;
        if (end == size || FText[end] == u'{') {
            FError = {TTemplateError::Unclosed, int(i), {}, {}};
            break;
        }
        TPiece piece;
        // The body excludes both braces: start is just past "{", end is the "}".
        FError = ParsePlaceholder(i + 1, end, piece);
        if (!IsValid())
            break;
        // The literal gathered so far is flushed first, so the pieces keep the template's text
        // order.
        if (!literal.isEmpty())
            FPieces.append({literal});
        literal.clear();
        FPieces.append(piece);
        // The loop's ++i then steps past the closing "}".
        i = end;
    }
    if (!literal.isEmpty())
        FPieces.append({literal});
    // Nothing half parsed survives an error.
    if (!IsValid())
        FPieces.clear();
}

TTemplateError TCodeTemplate::ParsePlaceholder(qsizetype start, qsizetype end,
                                               TPiece &piece) const
{
    // Only the text before the first colon is the name; it is lowercased so notation and component
    // match in any case, while errors quote the typed spelling.
    const QStringView body = QStringView(FText).mid(start, end - start);
    const qsizetype colon = body.indexOf(u':');
    const QStringView name = colon < 0 ? body : body.left(colon);
    const QString lower = name.toString().toLower();
    if (lower.isEmpty())
        return {TTemplateError::EmptyPlaceholder, int(start - 1), {}, {}};
    const qsizetype dot = lower.indexOf(u'.');
    const TComponentNotation *notation = &DefaultNotation();
    QString component = lower;
    // "oklch.l" splits into notation "oklch" and component "l"; "{l}" with no dot looks up "l" in
    // rgb and fails as UnknownComponent.
    if (dot >= 0) {
        const QString notationName = lower.left(dot);
        notation = FindComponentNotation(notationName);
        if (!notation)
            return {TTemplateError::UnknownNotation, int(start), name.left(dot).toString(), {}};
        component = lower.mid(dot + 1);
    }
    piece.Notation = notation;
    piece.Component = FindComponent(*notation, component);
    if (piece.Component < 0)
        return {TTemplateError::UnknownComponent, int(start + (dot >= 0 ? dot + 1 : 0)),
                dot >= 0 ? name.mid(dot + 1).toString() : name.toString(),
                QLatin1StringView(notation->Name).toString()};
    const TComponent &info = notation->Components[size_t(piece.Component)];
    // The default decimals are those of the component table; a digit format replaces them.
    piece.Decimals = info.Decimals;
    if (colon < 0)
        return {};
    const QStringView format = body.mid(colon + 1);
    const int formatPosition = int(start + colon + 1);
    // A format is exactly one character, so "{r:10}" and "{r:}" are BadFormat.
    if (format.size() != 1)
        return {TTemplateError::BadFormat, formatPosition, format.toString(), {}};
    const QChar f = format.front();
    if (f == u'x' || f == u'X') {
        // Only components marked Byte accept x or X, so the two hex digits always stand for a
        // whole byte.
        if (!info.Byte)
            return {TTemplateError::HexNotByte, formatPosition, name.toString(), {}};
        piece.Hex = char(f.unicode());
    } else if (f >= u'0' && f <= u'9') {
        piece.Decimals = f.unicode() - u'0';
    } else {
        return {TTemplateError::BadFormat, formatPosition, format.toString(), {}};
    }
    return {};
}

QString TCodeTemplate::Format(TColor colour) const
{
    QString out;
    const TComponentNotation *computed = nullptr;
    double values[4] = {};
    for (const TPiece &piece : FPieces) {
        if (!piece.Notation) {
            out += piece.Literal;
            continue;
        }
        // Values are computed once for a run of placeholders in the same notation and again
        // whenever the notation changes; four slots hold CMYK's four components.
        if (piece.Notation != computed) {
            ComponentValues(colour, *piece.Notation, values);
            computed = piece.Notation;
        }
        if (piece.Hex)
            AppendHex(out, values[piece.Component], piece.Hex);
        else
            AppendNumber(out, values[piece.Component], piece.Decimals);
    }
    return out;
}

QString DefaultCodeTemplate()
{
    return QStringLiteral("rgb({r}, {g}, {b})");
}

QString FormatTemplateCode(TColor colour, const QString &templateText)
{
    // One program thread formats codes; a thread of its own (the command line, a test) gets
    // its own copy.
    thread_local TCodeTemplate last;
    // Equal text reuses the parsed pieces; an invalid template is kept too and keeps giving empty
    // text.
    if (last.Text() != templateText)
        last = TCodeTemplate(templateText);
    return last.Format(colour);
}
