#pragma once
// One monitor's screen cast stream: format negotiation from a table of shared-memory formats,
// the newest frame, and the pointer from the cursor metadata. Frames and metadata arrive on the
// connection's PipeWire thread; the getters may be called from any thread.
//
// The newest buffer with a picture is held (not copied) until a newer one arrives; each read
// takes only the pixels it needs from the buffer's memory file, so the program's memory does
// not grow with the monitor. Only a freeze copies a whole frame.

#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QRect>

#include <spa/utils/hook.h>

#include <functional>

class TPipeWireConnection;
struct pw_buffer;
struct pw_stream;
struct pw_registry;
struct spa_pod;

// The pointer as the newest cursor metadata of a stream gives it.
struct TStreamPointer
{
    bool OnStream = false; // the compositor put the pointer on this monitor
    QPoint Desktop;        // its place in desktop coordinates
    quint64 Serial = 0;    // increases with every metadata update of any stream
};

class TPipeWireStream
{
public:
    // Connects to node. place: the monitor's rectangle on the desktop (the portal's position and
    // size); an empty size means "the frame's own size". Throws std::runtime_error on failure.
    TPipeWireStream(TPipeWireConnection &connection, quint32 node, const QRect &place);
    ~TPipeWireStream();
    TPipeWireStream(const TPipeWireStream &) = delete;
    TPipeWireStream &operator=(const TPipeWireStream &) = delete;

    quint32 Node() const { return FNode; }
    // A copy of the newest frame (Format_RGB32 or Format_RGBX8888); null before the first one.
    QImage Frame() const;
    bool HasFrame() const;
    // Writes what this monitor shows of the desktop rectangle rect into result (Format_RGB32,
    // rect's size), from the newest frame; leaves the rest of result as it is.
    void Read(QImage &result, const QRect &rect) const;
    // The monitor's rectangle on the desktop.
    QRect Place() const;
    TStreamPointer Pointer() const;
    // Whether the producer sends cursor metadata (known once the buffers are negotiated).
    bool HasCursorMetadata() const;
    // The stream ended (the producer went away or an error occurred).
    bool Ended() const;

    // Paused, the stream takes no frames and the compositor records none for it; its newest
    // frame and pointer stay as they were until it runs again.
    void SetActive(bool active);

    // Asks the compositor for a frame now (a picture may be lost while a stream starts, and a
    // still screen sends no other). A compositor that does not take requests ignores it.
    void RequestFrame();

    // Called on the PipeWire thread after each new frame, pointer update or the stream's end;
    // news says the stream ended or sent its first picture or cursor metadata (rather than a
    // newer picture or pointer).
    std::function<void(bool news)> OnChanged;

private:
    static void OnProcess(void *data);
    static void OnParamChanged(void *data, uint32_t id, const spa_pod *param);
    static void OnStateChanged(void *data, int old, int state, const char *error);
    static void OnGlobalRemoved(void *data, uint32_t id);
    static void OnRemoveBuffer(void *data, pw_buffer *buffer);
    bool HasPicture(const pw_buffer *buffer) const;
    // The held buffer's picture, without a copy, while it lives (FMutex held); Image is null
    // when there is none.
    class TPictureMap
    {
    public:
        explicit TPictureMap(const TPipeWireStream &stream);
        ~TPictureMap();
        TPictureMap(const TPictureMap &) = delete;
        TPictureMap &operator=(const TPictureMap &) = delete;
        QImage Image;

    private:
        void *FMap = reinterpret_cast<void *>(-1); // MAP_FAILED
        size_t FLength = 0;
    };
    void End();
    void Changed(bool news);

    TPipeWireConnection &FConnection;
    quint32 FNode;
    pw_stream *FStream = nullptr;
    spa_hook FListener{};
    // The node's removal from the remote ends the stream (the user stopped sharing).
    pw_registry *FRegistry = nullptr;
    spa_hook FRegistryListener{};

    mutable QMutex FMutex;
    QRect FPlace;
    bool FPlaceFromFrame = false;
    QImage::Format FFormat = QImage::Format_RGB32;
    QSize FSize;
    pw_buffer *FHeld = nullptr; // the newest buffer with a picture
    TStreamPointer FPointer;
    bool FCursorMetadata = false;
    bool FEnded = false;
};
