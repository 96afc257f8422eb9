// Fuzzes the text colour list reader through OpenColorList, with a save and reopen round trip.
#include "ColourListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::OpenAndRoundTrip("input.txt", "saved.txt", SaveTextColorList, data, size);
    return 0;
}
