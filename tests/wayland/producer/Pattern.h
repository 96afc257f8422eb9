#pragma once
// The known content of the test producer's frames: the colour of stream pixel (x, y) of
// stream number index. Shared by the producer and the tests that check what was sampled.

#include <cstdint>

struct TPatternPixel
{
    uint8_t R, G, B;
};

// Rows 256 apart differ too (y / 256), so a read that takes the wrong block of rows shows.
inline TPatternPixel PatternPixel(int index, int x, int y)
{
    return {uint8_t((x * 3 + index * 50) & 255), uint8_t((y * 5 + y / 256 * 7 + index * 90) & 255),
            uint8_t((x * y + index * 7) & 255)};
}
