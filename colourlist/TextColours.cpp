#include "colourlist/TextColours.h"

#include "colour/ColourParser.h"
#include "colourlist/TextLines.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <optional>

namespace {

// How far a quoted string, a colour function or url() is followed; what is longer is no colour
// (and bounds the work on a long line of unmatched quotes or brackets).
constexpr qsizetype Reach = 256;
// The longest colour name, "lightgoldenrodyellow".
constexpr qsizetype LongestName = 20;

// A colour starting at i, read from no further than Reach characters on.
std::optional<TColorToken> ColourAt(QStringView text, qsizetype i)
{
    return ReadCssColor(text.first(std::min(text.size(), i + Reach)), i);
}

bool IsWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
               u == u'-' || u == u'_';
    return c.isLetterOrNumber() || c.isMark();
}

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsColourFunction(QStringView word)
{
    static const char *const Functions[] = {"rgb", "rgba",  "hsl",   "hsla",  "hwb",      "lab",
                                            "lch", "oklab", "oklch", "color", "color-mix"};
    for (const char *name : Functions)
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

class TTextScanner
{
public:
    explicit TTextScanner(QStringView text) : FText(text) {}

    TColorPairs Scan()
    {
        const qsizetype size = FText.size();
        qsizetype i = 0;
        while (i < size) {
            const QChar c = FText[i];
            if (!c.isSpace())
                FContinued = c == u',' || c == u':' || c == u'=';
            switch (c.unicode()) {
            case u'/':
                if (At(i, u"/*")) {
                    i = After(i + 2, u"*/");
                    continue;
                }
                if (At(i, u"//") && (i == 0 || FText[i - 1].isSpace() ||
                                     QStringView(u";{},").contains(FText[i - 1]))) {
                    i = LineEnd(i);
                    continue;
                }
                break;
            case u'<':
                if (At(i, u"<!--")) {
                    i = After(i + 4, u"-->");
                    continue;
                }
                break;
            case u'"':
            case u'\'':
                i = Quoted(i);
                continue;
            case u'#':
                i = Hash(i);
                continue;
            case u':':
            case u'=':
                Assignment(i);
                break;
            case u';':
            case u'{':
            case u'}':
                EndValue();
                break;
            case u'(':
                ++FDepth;
                break;
            case u')':
                FDepth = FDepth > 0 ? FDepth - 1 : 0;
                break;
            case u'\n':
            case u'\r':
                if (FDepth == 0 && !FContinued)
                    EndValue();
                break;
            default:
                if (IsWordChar(c) || c == u'$' || c == u'@') {
                    i = Word(i);
                    continue;
                }
            }
            ++i;
        }
        return FPairs;
    }

private:
    bool At(qsizetype i, QStringView what) const { return FText.sliced(i).startsWith(what); }

    // The position after the next what from i on, or the end of the text.
    qsizetype After(qsizetype i, QStringView what) const
    {
        const qsizetype found = FText.indexOf(what, i);
        return found < 0 ? FText.size() : found + what.size();
    }

    qsizetype LineEnd(qsizetype i) const
    {
        while (i < FText.size() && FText[i] != u'\n' && FText[i] != u'\r')
            ++i;
        return i;
    }

    void Add(TColor colour, const QString &name)
    {
        // Links, sources, ids and classes name things, not colours ("#add", "red").
        for (const char *attribute : {"href", "src", "id", "class"})
            if (name.compare(QLatin1String(attribute), Qt::CaseInsensitive) == 0)
                return;
        const auto seen = FIndex.constFind(colour);
        if (seen == FIndex.constEnd()) {
            FIndex.insert(colour, FPairs.size());
            FPairs.append({name, colour});
        } else if (FPairs[*seen].Name.isEmpty()) {
            FPairs[*seen].Name = name;
        }
    }

    void EndValue()
    {
        FInValue = false;
        FName.clear();
        FDepth = 0;
    }

    // A ":" or "=" right after a word or a quoted string names what follows.
    void Assignment(qsizetype i)
    {
        qsizetype j = i;
        while (j > FTokenEnd && IsBlank(FText[j - 1]))
            --j;
        FName = j == FTokenEnd ? FToken.toString() : QString();
        FInValue = true;
    }

    // A quoted string on one line: a JSON key when a ":" follows, a colour when it is one as a
    // whole; otherwise its inside is read like any other text.
    qsizetype Quoted(qsizetype i)
    {
        if (i == FStringEnd) { // the closing quotation mark of a string read from the inside
            EndValue();
            return i + 1;
        }
        const QChar quote = FText[i];
        qsizetype close = -1;
        const qsizetype limit = std::min(FText.size(), i + 1 + Reach);
        for (qsizetype j = i + 1; j < limit; ++j) {
            const QChar c = FText[j];
            if (c == u'\n' || c == u'\r')
                break;
            if (c == u'\\') {
                ++j;
                continue;
            }
            if (c == quote) {
                close = j;
                break;
            }
        }
        if (close < 0)
            return i + 1;
        const QStringView inside = FText.sliced(i + 1, close - i - 1);
        qsizetype next = close + 1;
        while (next < FText.size() && IsBlank(FText[next]))
            ++next;
        if (next < FText.size() && FText[next] == u':') {
            FToken = inside;
            FTokenEnd = close + 1;
            return close + 1;
        }
        if (const std::optional<TColorResult> colour = ParseCssColor(inside)) {
            Add(colour->Colour, FName);
            return close + 1;
        }
        // Inside, names count only as values assigned there (style="color: red"), not in prose.
        FStringEnd = close;
        FInValue = false;
        return i + 1;
    }

    // "#" and hexadecimal digits standing alone: not after a word character, "&" (a character
    // reference) or "/" (a link's fragment), not followed by one, and not an id selector
    // (followed by "{").
    qsizetype Hash(qsizetype i)
    {
        qsizetype end = i + 1;
        while (end < FText.size() && IsHexDigit(FText[end]))
            ++end;
        const bool alone = (i == 0 || (!IsWordChar(FText[i - 1]) && FText[i - 1] != u'&' &&
                                       FText[i - 1] != u'/')) &&
                           (end == FText.size() || !IsWordChar(FText[end]));
        if (!alone || end - i - 1 > 8)
            return end;
        qsizetype next = end;
        while (next < FText.size() && FText[next].isSpace())
            ++next;
        if (next < FText.size() && FText[next] == u'{')
            return end;
        if (const std::optional<TColorToken> found = ColourAt(FText, i)) {
            Add(found->Colour.Colour, FName);
            return i + found->Length;
        }
        return end;
    }

    qsizetype Word(qsizetype i)
    {
        qsizetype end = i + 1;
        while (end < FText.size() && IsWordChar(FText[end]))
            ++end;
        const QStringView word = FText.sliced(i, end - i);
        FToken = word;
        FTokenEnd = end;
        if (end < FText.size() && FText[end] == u'(') {
            if (word.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0) {
                const qsizetype limit = std::min(FText.size(), end + Reach);
                qsizetype close = end;
                while (close < limit && FText[close] != u')' && FText[close] != u'\n')
                    ++close;
                return close < limit && FText[close] == u')' ? close + 1 : end + 1;
            }
            if (IsColourFunction(word)) {
                if (const std::optional<TColorToken> found = ColourAt(FText, i)) {
                    Add(found->Colour.Colour, FName);
                    return i + found->Length;
                }
            }
            return end;
        }
        // A name before ":" is a key (a SCSS map's), not a value.
        qsizetype next = end;
        while (next < FText.size() && IsBlank(FText[next]))
            ++next;
        const bool key = next < FText.size() && FText[next] == u':';
        const QChar before = i > 0 ? FText[i - 1] : QChar(u' ');
        if (FInValue && !key && !QStringView(u"#.&%/\\").contains(before))
            if (word.size() <= LongestName && word.front().isLetter())
                if (const std::optional<TColorToken> named = ColourAt(FText, i);
                    named && named->Length == word.size())
                    Add(named->Colour.Colour, FName);
        return end;
    }

    QStringView FText;
    TColorPairs FPairs;
    QHash<TColor, qsizetype> FIndex;
    QString FName;           // what the colours of the current value are assigned to
    bool FInValue = false;   // after ":" or "=" until ";", "{", "}" or the line's end
    bool FContinued = false; // the line so far ends in ",", ":" or "=": the value goes on
    int FDepth = 0;          // brackets open in the value
    QStringView FToken;      // the last word or JSON key, and where it ends
    qsizetype FTokenEnd = -1;
    qsizetype FStringEnd = -1;
};

} // namespace

TColorPairs FindTextColours(QStringView text)
{
    return TTextScanner(text).Scan();
}

TColorPairs ReadTextColours(const QByteArray &bytes)
{
    const QString text = DecodeText(bytes);
    return FindTextColours(text);
}
