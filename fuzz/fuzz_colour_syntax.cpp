// Fuzzes the reader of colours in CSS syntax and the program's notations. The first byte picks
// the display type a typed code is read under, the rest is the text. Whatever is accepted must be
// a real colour whose code in every notation of the CSS colour spaces reads back as itself, and
// the colours found in a text must lie inside it, in order, each readable where it was found.
#include "FuzzUtil.h"
#include "colour/ColourCode.h"
#include "colour/ColourParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int type = data[0] % (DisplayTypeCount + 1); // one past the end: no notation
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    if (const std::optional<TColorResult> read = ReadColorCode(text, type)) {
        if (read->Colour > 0xFFFFFF)
            fuzz::Fail("a read colour has bits above blue");
        TCodeOptions options;
        for (int t = dtLab; t <= dtDisplayP3; ++t) {
            options.DisplayType = t;
            for (const bool css : {false, true}) {
                const std::optional<TColorResult> back =
                    ReadColorCode(FormatColorCode(read->Colour, css, options), t);
                if (!back || back->Colour != read->Colour || back->Mapped)
                    fuzz::Fail("the code of a read colour reads back as another colour");
            }
        }
    }

    const std::optional<TColorResult> css = ParseCssColor(text);
    if (css && ReadColorCode(text, dtHEX) != css && !ParseColorCode(text))
        fuzz::Fail("a CSS colour reads differently as a typed code");

    qsizetype end = 0;
    for (const TFoundColor &f : FindColorCodes(text)) {
        if (f.Position < end || f.Length <= 0 || f.Position + f.Length > text.size())
            fuzz::Fail("a found colour lies outside the text or overlaps the one before");
        const std::optional<TColorToken> token = ReadCssColor(text, f.Position);
        if (!token || token->Length != f.Length || token->Colour != f.Colour)
            fuzz::Fail("a found colour does not read the same where it was found");
        end = f.Position + f.Length;
    }
    return 0;
}
