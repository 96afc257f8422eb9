// A PipeWire producer of known frames for the Wayland tests: one video source per argument
// ("WIDTHxHEIGHT:FORMAT[:nocursormeta][:lostfirst][:memfd]", FORMAT BGRx or RGBx), each frame
// filled with PatternPixel and carrying SPA_META_Cursor (unless the argument has
// ":nocursormeta"). A stream sends a frame as it starts streaming, except with ":lostfirst" (a
// first frame that never reached the consumer). With ":memfd" the buffers are memory files only,
// as GNOME's mutter sends them (the consumer gets no mapped memory). Prints
// "nodes ID..." once every stream has its node. Reads commands on standard input:
//   cursor INDEX X Y   the pointer is on stream INDEX at stream pixel (X, Y); the other streams
//                      report no pointer. A new buffer goes out on every stream.
//   nocursor           every stream reports no pointer
// and prints "sent" after each command once the buffers went out. A consumer's RequestProcess
// gets a new frame, as from a compositor that redraws on request.
//   state              prints "streaming N": how many streams have a consumer taking frames

#include "wayland/producer/Pattern.h"

#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

struct TStream;

struct TProducer
{
    pw_main_loop *Loop = nullptr;
    pw_core *Core = nullptr;
    std::vector<TStream *> Streams;
    bool Announced = false;
    int CursorStream = -1;
    int CursorX = 0, CursorY = 0;
    std::string Input;
};

struct TStream
{
    TProducer *Producer = nullptr;
    int Index = 0;
    int Width = 0, Height = 0;
    spa_video_format Format = SPA_VIDEO_FORMAT_BGRx;
    bool CursorMeta = true;
    bool MemFdOnly = false;
    bool FirstFrame = true;
    pw_stream *Stream = nullptr;
    spa_hook Listener{};
    uint32_t Node = SPA_ID_INVALID;
    bool Streaming = false;
    uint32_t Seq = 0;
};

void Announce(TProducer &p)
{
    if (p.Announced)
        return;
    for (TStream *s : p.Streams)
        if (s->Node == SPA_ID_INVALID)
            return;
    p.Announced = true;
    printf("nodes");
    for (TStream *s : p.Streams)
        printf(" %u", s->Node);
    printf("\n");
    fflush(stdout);
}

void OnProcess(void *data)
{
    auto *s = static_cast<TStream *>(data);
    pw_buffer *b = pw_stream_dequeue_buffer(s->Stream);
    if (!b)
        return;
    spa_buffer *buf = b->buffer;
    auto *p = static_cast<uint8_t *>(buf->datas[0].data);
    if (!p) {
        pw_stream_queue_buffer(s->Stream, b);
        return;
    }
    const int stride = s->Width * 4;
    for (int y = 0; y < s->Height; ++y) {
        uint8_t *row = p + y * stride;
        for (int x = 0; x < s->Width; ++x) {
            const TPatternPixel c = PatternPixel(s->Index, x, y);
            uint8_t *px = row + x * 4;
            if (s->Format == SPA_VIDEO_FORMAT_RGBx) {
                px[0] = c.R, px[1] = c.G, px[2] = c.B, px[3] = 0;
            } else {
                px[0] = c.B, px[1] = c.G, px[2] = c.R, px[3] = 0;
            }
        }
    }
    buf->datas[0].chunk->offset = 0;
    buf->datas[0].chunk->size = uint32_t(stride * s->Height);
    buf->datas[0].chunk->stride = stride;
    if (auto *h = static_cast<spa_meta_header *>(
            spa_buffer_find_meta_data(buf, SPA_META_Header, sizeof(spa_meta_header)))) {
        h->pts = -1;
        h->flags = 0;
        h->seq = s->Seq++;
        h->dts_offset = 0;
    }
    if (auto *c = static_cast<spa_meta_cursor *>(
            spa_buffer_find_meta_data(buf, SPA_META_Cursor, sizeof(spa_meta_cursor)))) {
        const TProducer &pr = *s->Producer;
        if (pr.CursorStream == s->Index) {
            c->id = 1;
            c->position.x = pr.CursorX;
            c->position.y = pr.CursorY;
        } else {
            c->id = 0; // no pointer on this monitor
        }
        c->hotspot.x = c->hotspot.y = 0;
        c->bitmap_offset = 0;
    }
    pw_stream_queue_buffer(s->Stream, b);
}

void OnStateChanged(void *data, pw_stream_state, pw_stream_state state, const char *)
{
    auto *s = static_cast<TStream *>(data);
    if (state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING) {
        s->Node = pw_stream_get_node_id(s->Stream);
        Announce(*s->Producer);
    }
    s->Streaming = state == PW_STREAM_STATE_STREAMING;
    if (s->Streaming && s->FirstFrame)
        pw_stream_trigger_process(s->Stream);
}

// A consumer that misses a picture asks for one: the driver answers with a new frame.
void OnCommand(void *data, const spa_command *command)
{
    auto *s = static_cast<TStream *>(data);
    if (SPA_NODE_COMMAND_ID(command) == SPA_NODE_COMMAND_RequestProcess && s->Streaming)
        pw_stream_trigger_process(s->Stream);
}

void OnParamChanged(void *data, uint32_t id, const spa_pod *param)
{
    auto *s = static_cast<TStream *>(data);
    if (!param || id != SPA_PARAM_Format)
        return;
    uint8_t buffer[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const int stride = s->Width * 4;
    const spa_pod *params[3];
    params[0] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
        SPA_PARAM_BUFFERS_size, SPA_POD_Int(stride * s->Height), SPA_PARAM_BUFFERS_stride,
        SPA_POD_Int(stride), SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr))));
    params[1] = static_cast<const spa_pod *>(
        spa_pod_builder_add_object(&b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
                                   SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
                                   SPA_PARAM_META_size, SPA_POD_Int(int(sizeof(spa_meta_header)))));
    params[2] = static_cast<const spa_pod *>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
        // The fixed room GNOME's mutter offers (a 384 x 384 bitmap).
        SPA_POD_Int(int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + 384 * 384 * 4))));
    pw_stream_update_params(s->Stream, params, s->CursorMeta ? 3 : 2);
}

// With ":memfd" the stream makes its buffers itself, a memory file each, as mutter does: the
// consumer receives the files, not mapped memory.
void OnAddBuffer(void *data, pw_buffer *buffer)
{
    auto *s = static_cast<TStream *>(data);
    spa_data &d = buffer->buffer->datas[0];
    if (!s->MemFdOnly)
        return;
    d.maxsize = uint32_t(s->Width * 4 * s->Height);
    const int fd = memfd_create("tintorel-test-frame", MFD_CLOEXEC);
    void *map = fd < 0 || ftruncate(fd, d.maxsize) < 0
                    ? MAP_FAILED
                    : mmap(nullptr, d.maxsize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        std::perror("memfd");
        std::exit(1);
    }
    d.type = SPA_DATA_MemFd;
    d.flags = SPA_DATA_FLAG_READWRITE;
    d.fd = fd;
    d.mapoffset = 0;
    d.data = map;
}

void OnRemoveBuffer(void *data, pw_buffer *buffer)
{
    spa_data &d = buffer->buffer->datas[0];
    if (!static_cast<TStream *>(data)->MemFdOnly || d.type != SPA_DATA_MemFd)
        return;
    munmap(d.data, d.maxsize);
    close(int(d.fd));
}

void SendAll(TProducer &p)
{
    for (TStream *s : p.Streams)
        if (s->Streaming)
            pw_stream_trigger_process(s->Stream);
}

void OnInput(void *data, int fd, uint32_t mask)
{
    auto *p = static_cast<TProducer *>(data);
    (void)mask;
    char chunk[256];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) {
        pw_main_loop_quit(p->Loop);
        return;
    }
    p->Input.append(chunk, size_t(n));
    size_t end;
    while ((end = p->Input.find('\n')) != std::string::npos) {
        const std::string line = p->Input.substr(0, end);
        p->Input.erase(0, end + 1);
        int index, x, y;
        if (line == "state") {
            int streaming = 0;
            for (const TStream *s : p->Streams)
                streaming += s->Streaming ? 1 : 0;
            printf("streaming %d\n", streaming);
            fflush(stdout);
            continue;
        }
        if (sscanf(line.c_str(), "cursor %d %d %d", &index, &x, &y) == 3) {
            p->CursorStream = index;
            p->CursorX = x;
            p->CursorY = y;
        } else if (line == "nocursor") {
            p->CursorStream = -1;
        }
        SendAll(*p);
        printf("sent\n");
        fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    pw_init(&argc, &argv);
    TProducer producer;
    producer.Loop = pw_main_loop_new(nullptr);
    pw_context *context = pw_context_new(pw_main_loop_get_loop(producer.Loop), nullptr, 0);
    producer.Core = pw_context_connect(context, nullptr, 0);
    if (!producer.Core) {
        fprintf(stderr, "cannot connect to PipeWire\n");
        return 1;
    }
    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.process = OnProcess;
        e.state_changed = OnStateChanged;
        e.param_changed = OnParamChanged;
        e.command = OnCommand;
        e.add_buffer = OnAddBuffer;
        e.remove_buffer = OnRemoveBuffer;
        return e;
    }();
    for (int i = 1; i < argc; ++i) {
        auto *s = new TStream;
        s->Producer = &producer;
        s->Index = i - 1;
        char format[16] = "BGRx";
        if (sscanf(argv[i], "%dx%d:%15s", &s->Width, &s->Height, format) < 2)
            return 2;
        s->Format = strncmp(format, "RGBx", 4) == 0 ? SPA_VIDEO_FORMAT_RGBx : SPA_VIDEO_FORMAT_BGRx;
        s->CursorMeta = strstr(argv[i], ":nocursormeta") == nullptr;
        s->FirstFrame = strstr(argv[i], ":lostfirst") == nullptr;
        s->MemFdOnly = strstr(argv[i], ":memfd") != nullptr;
        const std::string name = "tintorel-test-monitor-" + std::to_string(s->Index);
        s->Stream = pw_stream_new(producer.Core, name.c_str(),
                                  pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", nullptr));
        pw_stream_add_listener(s->Stream, &s->Listener, &events, s);
        uint8_t buffer[1024];
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
        const spa_rectangle size{uint32_t(s->Width), uint32_t(s->Height)};
        const spa_fraction rate{0, 1}, maxRate{30, 1}, minRate{0, 1};
        const spa_pod *params[] = {static_cast<const spa_pod *>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
            SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format, SPA_POD_Id(s->Format),
            SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size), SPA_FORMAT_VIDEO_framerate,
            SPA_POD_Fraction(&rate), SPA_FORMAT_VIDEO_maxFramerate,
            SPA_POD_CHOICE_RANGE_Fraction(&maxRate, &minRate, &maxRate)))};
        pw_stream_connect(s->Stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          pw_stream_flags(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS |
                                          (s->MemFdOnly ? PW_STREAM_FLAG_ALLOC_BUFFERS : 0)),
                          params, 1);
        producer.Streams.push_back(s);
    }
    pw_loop_add_io(pw_main_loop_get_loop(producer.Loop), 0, SPA_IO_IN | SPA_IO_HUP, false, OnInput,
                   &producer);
    pw_main_loop_run(producer.Loop);
    for (TStream *s : producer.Streams) {
        pw_stream_destroy(s->Stream);
        delete s;
    }
    pw_core_disconnect(producer.Core);
    pw_context_destroy(context);
    pw_main_loop_destroy(producer.Loop);
    pw_deinit();
    return 0;
}
