// Fuzzes the parser of typed colour codes; a colour it accepts must come back from its own HEX
// code, and every notation must format it.
#include "FuzzUtil.h"
#include "colour/ColourCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<TColor> colour = ParseColorCode(typed);
    if (!colour)
        return 0;
    if (*colour > 0xFFFFFF)
        fuzz::Fail("a parsed colour has bits above blue");
    TCodeOptions options;
    for (int type = 0; type < DisplayTypeCount; ++type) {
        options.DisplayType = type;
        (void)FormatColorCode(*colour, type % 2 == 0, options);
    }
    options.DisplayType = dtHEX;
    if (ParseColorCode(FormatColorCode(*colour, false, options)) != colour)
        fuzz::Fail("the HEX code of a parsed colour parses to another colour");
    return 0;
}
