#include "platform/wayland/PipeWireStream.h"

#include "platform/PlatformText.h"
#include "platform/wayland/MonitorFrame.h"
#include "platform/wayland/PipeWireConnection.h"
#include "platform/wayland/PipeWireLibrary.h"

#include <QMutexLocker>
#include <QVarLengthArray>

#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

// The shared-memory formats read, and the QImage format of their bytes in memory.
struct TFormatEntry
{
    spa_video_format Spa;
    QImage::Format Qt;
};
const TFormatEntry Formats[] = {
    {SPA_VIDEO_FORMAT_BGRx, QImage::Format_RGB32}, // B G R x in memory = 0xffRRGGBB words
    {SPA_VIDEO_FORMAT_BGRA, QImage::Format_RGB32}, // alpha of the screen is ignored
    {SPA_VIDEO_FORMAT_RGBx, QImage::Format_RGBX8888},
    {SPA_VIDEO_FORMAT_RGBA, QImage::Format_RGBX8888},
};

// Frames are wanted no more often than the sampling tick reads them (ten a second); a still
// screen sends none at all.
constexpr int MaxFramesPerSecond = 10;

// Room for the cursor metadata with a bitmap of side x side pixels. A producer may insist on its
// own room (GNOME's mutter on 384 x 384); only the position is read, so any room from the bare
// record to a 1024 x 1024 bitmap is taken.
constexpr int CursorMetaSize(int side)
{
    return int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + side * side * 4;
}

std::atomic<quint64> PointerSerial{0};

const spa_pod *EnumFormat(spa_pod_builder &b)
{
    spa_pod_frame frame;
    spa_pod_builder_push_object(&b, &frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
    spa_pod_builder_add(&b, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
                        SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), 0);
    spa_pod_frame choice;
    spa_pod_builder_prop(&b, SPA_FORMAT_VIDEO_format, 0);
    spa_pod_builder_push_choice(&b, &choice, SPA_CHOICE_Enum, 0);
    spa_pod_builder_id(&b, Formats[0].Spa);
    for (const TFormatEntry &f : Formats)
        spa_pod_builder_id(&b, f.Spa);
    spa_pod_builder_pop(&b, &choice);
    const spa_rectangle defSize{1920, 1080}, minSize{1, 1}, maxSize{16384, 16384};
    const spa_fraction rate{0, 1}, minRate{0, 1}, maxRate{MaxFramesPerSecond, 1};
    spa_pod_builder_add(
        &b, SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &minRate, &maxRate),
        SPA_FORMAT_VIDEO_maxFramerate, SPA_POD_CHOICE_RANGE_Fraction(&maxRate, &minRate, &maxRate),
        0);
    return static_cast<const spa_pod *>(spa_pod_builder_pop(&b, &frame));
}

} // namespace

TPipeWireStream::TPipeWireStream(TPipeWireConnection &connection, quint32 node, const QRect &place)
    : FConnection(connection), FNode(node), FPlace(place), FPlaceFromFrame(place.isEmpty())
{
    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.process = OnProcess;
        e.param_changed = OnParamChanged;
        e.remove_buffer = OnRemoveBuffer;
        e.state_changed = [](void *data, pw_stream_state old, pw_stream_state state,
                             const char *error) {
            OnStateChanged(data, int(old), int(state), error);
        };
        return e;
    }();
    TPipeWireConnection::TLock lock(FConnection);
    FStream = PipeWire().pw_stream_new(
        FConnection.Core(), "tintorel-screen",
        PipeWire().pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                     PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (!FStream)
        throw std::runtime_error(
            PlatformText(QStringLiteral("the screen stream could not be opened")).toStdString());
    PipeWire().pw_stream_add_listener(FStream, &FListener, &events, this);
    uint8_t buffer[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod *params[] = {EnumFormat(b)};
    const int res = PipeWire().pw_stream_connect(
        FStream, PW_DIRECTION_INPUT, node,
        pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_DONT_RECONNECT), params, 1);
    if (res < 0) {
        spa_hook_remove(&FListener);
        PipeWire().pw_stream_destroy(FStream);
        throw std::runtime_error(
            PlatformText(QStringLiteral("the screen stream could not be opened")).toStdString());
    }
    static const pw_registry_events registryEvents = [] {
        pw_registry_events e{};
        e.version = PW_VERSION_REGISTRY_EVENTS;
        e.global_remove = OnGlobalRemoved;
        return e;
    }();
    FRegistry = pw_core_get_registry(FConnection.Core(), PW_VERSION_REGISTRY, 0);
    if (FRegistry)
        pw_registry_add_listener(FRegistry, &FRegistryListener, &registryEvents, this);
}

TPipeWireStream::~TPipeWireStream()
{
    TPipeWireConnection::TLock lock(FConnection);
    if (FRegistry) {
        spa_hook_remove(&FRegistryListener);
        PipeWire().pw_proxy_destroy(reinterpret_cast<pw_proxy *>(FRegistry));
    }
    spa_hook_remove(&FListener);
    PipeWire().pw_stream_destroy(FStream);
}

void TPipeWireStream::SetActive(bool active)
{
    TPipeWireConnection::TLock lock(FConnection);
    PipeWire().pw_stream_set_active(FStream, active);
}

void TPipeWireStream::RequestFrame()
{
    TPipeWireConnection::TLock lock(FConnection);
    // On a stream that does not drive the graph this sends the driver a RequestProcess.
    if (PipeWire().pw_stream_get_state(FStream, nullptr) == PW_STREAM_STATE_STREAMING)
        PipeWire().pw_stream_trigger_process(FStream);
}

TPipeWireStream::TPictureMap::TPictureMap(const TPipeWireStream &stream)
{
    if (!stream.FHeld)
        return;
    const spa_data &d = stream.FHeld->buffer->datas[0];
    const uchar *bits = static_cast<const uchar *>(d.data);
    if (!bits) {
        // Mapped for this read only: the pages read leave the program again with the mapping.
        const auto page = off_t(sysconf(_SC_PAGESIZE));
        const off_t start = off_t(d.mapoffset) & ~(page - 1);
        const size_t skip = size_t(off_t(d.mapoffset) - start);
        FLength = skip + d.maxsize;
        FMap = mmap(nullptr, FLength, PROT_READ, MAP_SHARED, int(d.fd), start);
        if (FMap == MAP_FAILED)
            return;
        bits = static_cast<const uchar *>(FMap) + skip;
    }
    const int stride = d.chunk->stride > 0 ? d.chunk->stride : stream.FSize.width() * 4;
    Image = QImage(bits + d.chunk->offset, stream.FSize.width(), stream.FSize.height(), stride,
                   stream.FFormat);
}

TPipeWireStream::TPictureMap::~TPictureMap()
{
    if (FMap != MAP_FAILED)
        munmap(FMap, FLength);
}

QImage TPipeWireStream::Frame() const
{
    QMutexLocker lock(&FMutex);
    return TPictureMap(*this).Image.copy();
}

bool TPipeWireStream::HasFrame() const
{
    QMutexLocker lock(&FMutex);
    return FHeld != nullptr;
}

void TPipeWireStream::Read(QImage &result, const QRect &rect) const
{
    QMutexLocker lock(&FMutex);
    if (!FHeld || !rect.intersects(FPlace))
        return;
    const spa_data &d = FHeld->buffer->datas[0];
    if (d.data) {
        DrawMonitorFrame(result, rect, {FPlace, TPictureMap(*this).Image});
        return;
    }
    // Only the pixels the rectangle needs, read from the buffer's file: no mapping, so no page
    // of the picture enters the program and none has to leave it again. One call reads the
    // rows, the bytes between them going to a scratch row.
    const QRect area = StreamArea(rect, FPlace, FSize);
    const int stride = d.chunk->stride > 0 ? d.chunk->stride : FSize.width() * 4;
    QImage piece(area.size(), FFormat);
    const auto bytes = size_t(area.width()) * 4;
    std::vector<char> between(size_t(stride) - bytes);
    constexpr int RowsPerCall = IOV_MAX / 2;
    for (int row = 0; row < area.height(); row += RowsPerCall) {
        const int rows = std::min(RowsPerCall, area.height() - row);
        QVarLengthArray<iovec, 128> parts;
        for (int r = row; r < row + rows; ++r) {
            if (r > row && !between.empty())
                parts.append({between.data(), between.size()});
            parts.append({piece.scanLine(r), bytes});
        }
        const off_t at = off_t(d.mapoffset) + off_t(d.chunk->offset) +
                         off_t(area.top() + row) * stride + off_t(area.left()) * 4;
        const auto length = ssize_t(rows - 1) * stride + ssize_t(bytes);
        if (preadv(int(d.fd), parts.data(), int(parts.size()), at) != length)
            return; // a buffer the producer cut short: nothing of it is taken
    }
    DrawMonitorPiece(result, rect, FPlace, FSize, piece, area);
}

QRect TPipeWireStream::Place() const
{
    QMutexLocker lock(&FMutex);
    return FPlace;
}

TStreamPointer TPipeWireStream::Pointer() const
{
    QMutexLocker lock(&FMutex);
    return FPointer;
}

bool TPipeWireStream::HasCursorMetadata() const
{
    QMutexLocker lock(&FMutex);
    return FCursorMetadata;
}

bool TPipeWireStream::Ended() const
{
    QMutexLocker lock(&FMutex);
    return FEnded;
}

void TPipeWireStream::Changed(bool news)
{
    if (OnChanged)
        OnChanged(news);
}

void TPipeWireStream::OnParamChanged(void *data, uint32_t id, const spa_pod *param)
{
    auto *self = static_cast<TPipeWireStream *>(data);
    if (!param || id != SPA_PARAM_Format)
        return;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) < 0)
        return;
    {
        QMutexLocker lock(&self->FMutex);
        // The buffers of the old format are about to go; none is read from now on.
        self->FHeld = nullptr;
        self->FFormat = QImage::Format_Invalid;
        for (const TFormatEntry &f : Formats)
            if (f.Spa == info.format)
                self->FFormat = f.Qt;
        self->FSize = QSize(int(info.size.width), int(info.size.height));
        if (self->FPlaceFromFrame)
            self->FPlace.setSize(self->FSize);
    }
    // Shared memory only, with room for the cursor metadata. Three buffers: the one held, one
    // on its way and one the producer draws into (with two, a producer that has just sent one
    // finds none free and drops the next frame and its pointer).
    uint8_t buffer[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod *params[3];
    params[0] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(3, 3, 16), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
        SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr))));
    params[1] = static_cast<const spa_pod *>(
        spa_pod_builder_add_object(&b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
                                   SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
                                   SPA_PARAM_META_size, SPA_POD_Int(int(sizeof(spa_meta_header)))));
    params[2] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(CursorMetaSize(384), int(sizeof(spa_meta_cursor)),
                                 CursorMetaSize(1024))));
    PipeWire().pw_stream_update_params(self->FStream, params, 3);
}

void TPipeWireStream::OnRemoveBuffer(void *data, pw_buffer *buffer)
{
    auto *self = static_cast<TPipeWireStream *>(data);
    QMutexLocker lock(&self->FMutex);
    if (self->FHeld == buffer)
        self->FHeld = nullptr;
}

void TPipeWireStream::OnStateChanged(void *data, int, int state, const char *)
{
    if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED)
        static_cast<TPipeWireStream *>(data)->End();
}

void TPipeWireStream::OnGlobalRemoved(void *data, uint32_t id)
{
    auto *self = static_cast<TPipeWireStream *>(data);
    if (id == self->FNode)
        self->End();
}

void TPipeWireStream::End()
{
    {
        QMutexLocker lock(&FMutex);
        if (FEnded)
            return;
        FEnded = true;
    }
    Changed(true);
}

bool TPipeWireStream::HasPicture(const pw_buffer *buffer) const
{
    // A buffer may carry only new cursor metadata (no picture, chunk size 0).
    const spa_data &d = buffer->buffer->datas[0];
    const bool readable = d.data || (d.type == SPA_DATA_MemFd && d.fd >= 0);
    if (!readable || !d.chunk || d.chunk->size == 0 ||
        (d.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) || FFormat == QImage::Format_Invalid ||
        FSize.isEmpty())
        return false;
    const int stride = d.chunk->stride > 0 ? d.chunk->stride : FSize.width() * 4;
    const qint64 needed = qint64(stride) * (FSize.height() - 1) + qint64(FSize.width()) * 4;
    return qint64(d.chunk->offset) + needed <= qint64(d.maxsize);
}

void TPipeWireStream::OnProcess(void *data)
{
    auto *self = static_cast<TPipeWireStream *>(data);
    // The newest buffer with a picture is held; the others go straight back. The pointer is
    // the newest buffer's.
    QVarLengthArray<pw_buffer *, 16> buffers;
    while (pw_buffer *b = PipeWire().pw_stream_dequeue_buffer(self->FStream))
        buffers.append(b);
    if (buffers.isEmpty())
        return;
    pw_buffer *picture = nullptr;
    for (pw_buffer *b : buffers)
        if (self->HasPicture(b))
            picture = b;
    auto *cursor = static_cast<spa_meta_cursor *>(spa_buffer_find_meta_data(
        buffers.back()->buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)));
    bool changed = false, news = false;
    pw_buffer *released = nullptr;
    QMutexLocker lock(&self->FMutex);
    if (picture) {
        news = !self->FHeld;
        released = self->FHeld;
        self->FHeld = picture;
        changed = true;
    }
    if (cursor) {
        news = news || !self->FCursorMetadata;
        self->FCursorMetadata = true;
        TStreamPointer pointer;
        pointer.OnStream = spa_meta_cursor_is_valid(cursor);
        if (pointer.OnStream) {
            // Stream pixels to desktop coordinates (a monitor at scale 2 sends twice the pixels).
            const QSize size = self->FSize.isEmpty() ? self->FPlace.size() : self->FSize;
            const double sx = size.width() > 0 ? double(self->FPlace.width()) / size.width() : 1;
            const double sy = size.height() > 0 ? double(self->FPlace.height()) / size.height() : 1;
            pointer.Desktop = QPoint(self->FPlace.x() + int(std::floor(cursor->position.x * sx)),
                                     self->FPlace.y() + int(std::floor(cursor->position.y * sy)));
        }
        if (pointer.OnStream != self->FPointer.OnStream ||
            pointer.Desktop != self->FPointer.Desktop) {
            pointer.Serial = ++PointerSerial;
            self->FPointer = pointer;
            changed = true;
        }
    }
    lock.unlock();
    for (pw_buffer *b : buffers)
        if (b != picture)
            PipeWire().pw_stream_queue_buffer(self->FStream, b);
    if (released)
        PipeWire().pw_stream_queue_buffer(self->FStream, released);
    if (changed)
        self->Changed(news);
}
