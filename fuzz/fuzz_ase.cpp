// Fuzzes the Adobe Swatch Exchange reader through OpenColorList, with a save and reopen round
// trip.
#include "ColourListFuzz.h"

#include "colourlist/PaletteFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::OpenAndRoundTrip(
        "input.ase", "saved.ase",
        [](const QString &fileName, const TColorList &list) {
            SavePalette(fileName, TPaletteFormat::Ase, list, TCodeOptions(), QString());
        },
        data, size);
    return 0;
}
