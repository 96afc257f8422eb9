/*
 * Turns the server's Z-pixmap bytes into RGB32 QImages to read root-window pixels. The constructor
 * learns the pixel layout, once, from the root's depth and visual, and checks whether MIT-SHM
 * answers. Read clips to the root and pads with black; ReadWhole tries shared memory before a
 * plain GetImage. Every path ends in TPixelLayout::ToImage.
 */
#include "platform/x11/ScreenImage.h"

#include "platform/x11/XConnection.h"

#include <xcb/shm.h>

#include <bit>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
// The channel value (0-255) of mask in pixel.
inline int Channel(quint32 pixel, quint32 mask)
{
    if (!mask)
        return 0;
    // Scales the masked field to 0-255, rounded to nearest: the 5-bit mask 0xF800 gives shift 11
    // and max 31, and a field of 16 becomes (16 × 255 + 15) / 31 = 132.
    const int shift = std::countr_zero(mask);
    const quint32 max = mask >> shift;
    const quint32 value = (pixel & mask) >> shift;
    return max == 255 ? int(value) : int((value * 255 + max / 2) / max);
}
} // namespace

QImage TPixelLayout::ToImage(const uint8_t *data, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    const int stride = Stride(width);
    // Thirty-two bits, least significant byte first, with 8-bit masks in red-green-blue order
    // already match the QRgb layout, so each word only gets an opaque alpha.
    const bool plain = BitsPerPixel == 32 && !MsbFirst && RedMask == 0xFF0000 &&
                       GreenMask == 0xFF00 && BlueMask == 0xFF;
    for (int y = 0; y < height; ++y) {
        const uint8_t *row = data + size_t(y) * size_t(stride);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (plain) {
            auto *in = reinterpret_cast<const quint32 *>(row);
            for (int x = 0; x < width; ++x)
                out[x] = in[x] | 0xFF000000u;
            continue;
        }
        const int bytes = BitsPerPixel / 8;
        for (int x = 0; x < width; ++x) {
            const uint8_t *p = row + x * bytes;
            quint32 pixel = 0;
            for (int i = 0; i < bytes; ++i)
                pixel |= quint32(p[MsbFirst ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
            out[x] =
                qRgb(Channel(pixel, RedMask), Channel(pixel, GreenMask), Channel(pixel, BlueMask));
        }
    }
    return image;
}

TScreenReader::TScreenReader(TXConnection &x) : FX(x)
{
    const xcb_setup_t *setup = xcb_get_setup(x.Conn());
    const int depth = x.Screen()->root_depth;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == depth) {
            FLayout.BitsPerPixel = it.data->bits_per_pixel;
            FLayout.ScanlinePad = it.data->scanline_pad;
        }
    }
    FLayout.MsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (auto d = xcb_screen_allowed_depths_iterator(x.Screen()); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == x.Screen()->root_visual) {
                FLayout.RedMask = v.data->red_mask;
                FLayout.GreenMask = v.data->green_mask;
                FLayout.BlueMask = v.data->blue_mask;
            }
        }
    }
    auto version = TXConnection::Own(
        xcb_shm_query_version_reply(x.Conn(), xcb_shm_query_version(x.Conn()), nullptr));
    x.Drain();
    FShm = version != nullptr;
}

QImage TScreenReader::GetImage(xcb_drawable_t drawable, const QRect &rect)
{
    xcb_connection_t *c = FX.Conn();
    auto reply = TXConnection::Own(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(rect.x()), int16_t(rect.y()),
                      uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
        nullptr));
    FX.Drain();
    // No reply, or too few bytes for the height at the layout's stride, gives a black image of the
    // rectangle's size instead of reading past the data.
    if (!reply ||
        xcb_get_image_data_length(reply.get()) < FLayout.Stride(rect.width()) * rect.height()) {
        QImage black(rect.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return FLayout.ToImage(xcb_get_image_data(reply.get()), rect.width(), rect.height());
}

QImage TScreenReader::Read(const QRect &rect)
{
    if (rect.isEmpty())
        return {};
    const QRect root(0, 0, FX.RootWidth(), FX.RootHeight());
    const QRect inside = rect & root;
    if (inside == rect)
        return GetImage(FX.Root(), rect);
    // Only partly inside: a black canvas gets the overlap copied to its offset. For example, rect
    // (-10, 0, 100, 50) gives inside (0, 0, 90, 50), copied from byte 40 of each row, at 4 bytes
    // per pixel.
    QImage result(rect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    if (!inside.isEmpty()) {
        const QImage part = GetImage(FX.Root(), inside);
        for (int y = 0; y < inside.height(); ++y)
            memcpy(result.scanLine(inside.top() - rect.top() + y) +
                       (inside.left() - rect.left()) * 4,
                   part.constScanLine(y), size_t(inside.width()) * 4);
    }
    return result;
}

QImage TScreenReader::ReadWhole(xcb_drawable_t drawable, int width, int height)
{
    if (FShm) {
        QImage image = ShmGetImage(drawable, width, height);
        if (!image.isNull())
            return image;
        // One failure turns shared memory off for the rest of the reader's life.
        FShm = false;
    }
    return GetImage(drawable, QRect(0, 0, width, height));
}

QImage TScreenReader::ShmGetImage(xcb_drawable_t drawable, int width, int height)
{
    xcb_connection_t *c = FX.Conn();
    // Stride rounds each row up to the scanline pad: 5 pixels at 24 bits with a 32-bit pad take 16
    // bytes, not 15.
    const size_t size = size_t(FLayout.Stride(width)) * size_t(height);
    const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0)
        return {};
    void *address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return {};
    }
    QImage image;
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    // A checked attach makes a refusal by the server known before any image request names the
    // segment.
    auto error = TXConnection::Own(
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, uint32_t(id), 0)));
    shmctl(id, IPC_RMID, nullptr); // gone once both sides have detached
    if (!error) {
        auto reply = TXConnection::Own(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, drawable, 0, 0, uint16_t(width), uint16_t(height), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
            nullptr));
        // The reply means the server has written the pixels, so the memory is read only after it.
        if (reply)
            image = FLayout.ToImage(static_cast<const uint8_t *>(address), width, height);
        xcb_shm_detach(c, segment);
        xcb_flush(c);
    }
    FX.Drain();
    // Detached on every path that attached; the segment, already marked for removal, is then
    // freed.
    shmdt(address);
    return image;
}
