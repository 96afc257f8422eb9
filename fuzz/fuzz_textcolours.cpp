// Fuzzes the reader of colours in any text through OpenColorList (as a stylesheet). What it
// reads is written as CSS custom properties and read again: the same colours must come back in
// the same order.
#include "ColourListFuzz.h"

#include "colourlist/PaletteFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::OpenAndRoundTrip(
        "input.css", "saved.css",
        [](const QString &fileName, const TColorList &list) {
            SavePalette(fileName, TPaletteFormat::Css, list, TCodeOptions(), QString());
        },
        data, size);
    return 0;
}
