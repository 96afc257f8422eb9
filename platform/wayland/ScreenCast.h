#pragma once
// The screen of a Wayland session as the program sees it: the ScreenCast portal session, its
// PipeWire connection and one stream per monitor. Reads come from the newest frames (from
// memory: a tick never waits for the compositor), or from the frames kept by a freeze.
// Unfrozen, nothing is copied but what is read: a stream holds its newest buffer.

#include "platform/wayland/MonitorFrame.h"
#include "platform/wayland/PortalRequest.h"
#include "platform/wayland/ScreenCastSession.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <memory>
#include <vector>

class TPipeWireConnection;
class TPipeWireStream;

class TScreenCast : public QObject
{
    Q_OBJECT
public:
    enum class TState { Idle, Asking, Running, Unavailable };

    explicit TScreenCast(QObject *parent = nullptr);
    ~TScreenCast() override;

    TState State() const { return FState; }
    // Starts the portal session on first use; later calls do nothing. Where the frames come
    // without the pointer, the session runs only while frames are wanted (Retry, KeepFrames).
    void Use();
    // After a refusal or an ended stream: asks the desktop again. Otherwise as Use.
    void Retry();
    // Unavailable because the desktop gave no sharing when asked (refused, failed or no
    // portal), rather than because sharing ended; Missing says there is no portal.
    bool NotGranted() const { return FState == TState::Unavailable && !FEnded; }
    bool Missing() const { return NotGranted() && FFailure == TPortalOutcome::Missing; }

    // The desktop's pixels in rect (Format_RGB32); black outside every monitor. While frames
    // are kept, those; otherwise the newest frame of each monitor.
    QImage Read(const QRect &rect);
    // The pointer in desktop coordinates: the one set while frames are kept, else the newest
    // cursor metadata. False when neither is known.
    bool Pointer(QPoint &pointer);
    // Whether the compositor sends the pointer as metadata (false until streams run, and once
    // frames arrive, false unless they carry it).
    bool HasCursorMetadata() const;
    // Whether a running stream has sent a picture.
    bool HasFrame() const;
    // The frames come without the pointer: a colour is picked over a frozen screen, and the
    // session runs only from a freeze's Retry until its ReleaseFrames, and while watched.
    bool PointerUnknown() const { return FOnDemand && FState != TState::Unavailable; }
    // Sharing is being started or has started and sent no picture yet.
    bool Waiting() const
    {
        return !FOnDemand && (FState == TState::Idle || FState == TState::Asking ||
                              (FState == TState::Running && !FPictureSeen));
    }
    // A point read again and again (the point lock) is watched: where the session runs only
    // on demand, it runs while watched, so the point follows the screen.
    void Watch(bool on);
    // What the swatch shows instead of a colour, or empty when the screen can be read.
    QString Hint();

    // Whether the frames of the whole desktop are there: every running stream has sent a
    // picture, or one second has passed since the first picture came (a monitor that sends
    // none then holds up no freeze). Changed is emitted when that second is over.
    bool FramesComplete() const;
    // A copy of the newest frame of each monitor that has one.
    std::vector<TMonitorFrame> Frames() const;
    // Keeps frames: Read and Pointer use them until ReleaseFrames. The streams are paused
    // meanwhile, so the compositor renders no frames for them.
    void KeepFrames(std::vector<TMonitorFrame> frames);
    // The kept frame of the monitor at place is now read from image (the same pixels in other
    // memory, such as the window that shows them).
    void MoveKeptFrame(const QRect &place, const QImage &image);
    void ReleaseFrames();
    bool FramesKept() const { return FKept; }
    void SetKeptPointer(QPoint pointer) { FKeptPointer = pointer; }

    QString RestoreToken() const { return FRestoreToken; }
    void SetRestoreToken(const QString &token) { FRestoreToken = token; }

    // Each monitor frame read into the rect (desktop coordinates) of the result image.
    static QImage Compose(const std::vector<TMonitorFrame> &frames, const QRect &rect);

signals:
    // Screen access was refused, is missing or ended: a message for the user.
    void Problem(const QString &message);
    // A new frame or pointer position arrived (GUI thread).
    void Changed();

private slots:
    void OnStarted(int fd, const QList<TScreenCastStream> &streams, bool cursorMetadata);
    void OnFailed(TPortalOutcome outcome, const QString &message);
    void OnClosed();
    void OnStreamChanged();
    void RequestMissingFrames();

private:
    void StartSession();
    void StopStreams();
    void Ended();
    // Ends the session on purpose until frames are wanted again; the restore token stays.
    void Pause();

    TState FState = TState::Idle;
    bool FEnded = false;
    TPortalOutcome FFailure = TPortalOutcome::Failed;
    TScreenCastSession *FSession = nullptr;
    std::unique_ptr<TPipeWireConnection> FConnection;
    std::vector<std::unique_ptr<TPipeWireStream>> FStreams;
    // Until every stream has sent a picture, one is asked for now and then.
    QTimer FFrameRequests;
    bool FCursorMetadata = false;
    bool FOnDemand = false;
    bool FPictureSeen = false; // since the session started
    QElapsedTimer FFirstPicture;
    bool FWatched = false;
    QString FRestoreToken;
    QPoint FLastPointer;
    bool FPointerKnown = false;
    bool FKept = false;
    std::vector<TMonitorFrame> FKeptFrames;
    QPoint FKeptPointer;
};
