// Fuzzes the ACO colour list reader through OpenColorList, with a save and reopen round trip.
#include "ColourListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::OpenAndRoundTrip("input.aco", "saved.aco", SaveAcoColorList, data, size);
    return 0;
}
