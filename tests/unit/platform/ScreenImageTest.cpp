// The sampler's pixel arithmetic: square averages, crops with black outside, X pixel layouts.
#include "platform/x11/ScreenImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Lays the pixels out row by row, width pixels per row; nine pixels with width 3 give a 3x3 image.
QImage Row(const std::vector<QRgb> &pixels, int width)
{
    QImage image(width, int(pixels.size()) / width, QImage::Format_RGB32);
    for (size_t i = 0; i < pixels.size(); ++i)
        image.setPixel(int(i) % width, int(i) / width, pixels[i]);
    return image;
}

// AverageColor returns 0xBBGGRR, so qRgb(1,2,3) becomes 0x030201. Each channel is rounded to
// nearest with ties to even: four reds of 255 over nine pixels is 1020/9 = 113.33, giving 113. A
// sum of 1024 gives 113.78, so 114. Averages of 0.5 give 0, 1.5 gives 2, and 2.5 gives 2.
TEST(AverageColorTest, RoundsToNearestWithTiesToEven)
{
    const QRgb red = qRgb(255, 0, 0), black = 0;
    struct TCase
    {
        const char *Name;
        std::vector<QRgb> Pixels;
        int Width;
        TColor Expected;
    } cases[] = {
        {"one pixel unchanged", {qRgb(1, 2, 3)}, 1, 0x030201},
        {"four red, five black: 113.33", {red, 0, red, 0, 0, 0, red, 0, red}, 3, 113},
        {"red sum 1024: 113.78", {red, red, red, red, qRgb(4, 0, 0), 0, 0, 0, 0}, 3, 114},
        {"0.5 goes down to 0", {qRgb(0, 0, 0), qRgb(1, 0, 0)}, 2, 0},
        {"1.5 goes up to 2", {qRgb(1, 0, 0), qRgb(2, 0, 0)}, 2, 2},
        {"2.5 goes down to 2 in every channel", {qRgb(2, 2, 2), qRgb(3, 3, 3)}, 2, 0x020202},
        {"all white stays white", std::vector<QRgb>(49, qRgb(255, 255, 255)), 7, 0xFFFFFF},
        {"black", {black}, 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AverageColor(Row(c.Pixels, c.Width)), c.Expected) << c.Name;
}

TEST(CropImageTest, OutsideIsBlack)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    // The rectangle spans columns -1..1 and rows 2..4 of a 4x4 image. Crop column 0 and crop row 2
    // therefore fall outside and must be black, while the other four pixels keep the fill.
    const QImage crop = CropImage(image, QRect(-1, 2, 3, 3));
    ASSERT_EQ(crop.size(), QSize(3, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(crop.pixel(x, y) & 0xFFFFFF,
                      x >= 1 && y < 2 ? qRgb(10, 20, 30) & 0xFFFFFF : 0u)
                << x << "," << y;
    // A rectangle wholly outside the image still gives an image of its size, all black.
    EXPECT_EQ(CropImage(image, QRect(10, 10, 2, 2)).pixel(1, 1) & 0xFFFFFF, 0u);
}

TEST(PixelLayoutTest, ConvertsTheServersPixels)
{
    // The default layout holds 24-bit colour in 32-bit little-endian pixels, so bytes come as B,
    // G, R, pad, and the pad byte 0x77 must not become alpha.
    TPixelLayout rgb32; // depth 24 in 32 bits, little-endian: B G R x
    const uint8_t bgrx[] = {0x30, 0x20, 0x10, 0x00, 0xFF, 0x00, 0x00, 0x77};
    QImage image = rgb32.ToImage(bgrx, 2, 1);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0xFF)) << "the pad byte is not alpha";

    TPixelLayout msb = rgb32;
    msb.MsbFirst = true; // x R G B
    const uint8_t xrgb[] = {0x00, 0x10, 0x20, 0x30};
    EXPECT_EQ(msb.ToImage(xrgb, 1, 1).pixel(0, 0), qRgb(0x10, 0x20, 0x30));

    // 16 bits per pixel, rows padded to 32 bits, masks 5-6-5: 0xFFFF is white, 0x07E0 green and
    // 0xF800 red. Width 1 has a 4-byte stride, so row 2 starts at byte 4, and Stride(3) rounds 6
    // bytes up to 8.
    TPixelLayout rgb565{16, 32, false, 0xF800, 0x07E0, 0x001F};
    // Two pixels per row padded to 32 bits: white, pure green; the second row pure red.
    const uint8_t pixels[] = {0xFF, 0xFF, 0xE0, 0x07, 0x00, 0xF8, 0x00, 0x00};
    image = rgb565.ToImage(pixels, 1, 2);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0)) << "row 2 starts after the padding";
    image = rgb565.ToImage(pixels, 2, 1);
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(rgb565.Stride(3), 8);
}
} // namespace
