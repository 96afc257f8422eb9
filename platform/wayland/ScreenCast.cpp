#include "platform/wayland/ScreenCast.h"

#include "platform/wayland/PipeWireConnection.h"
#include "platform/wayland/PipeWireStream.h"

#include <QDBusConnection>
#include <QMetaMethod>

#include <unistd.h>

namespace {
// How long after the first picture a freeze or a pick waits for the other monitors' pictures.
constexpr int WholeDesktopWaitMs = 1000;
} // namespace

TScreenCast::TScreenCast(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<TPortalOutcome>();
    qRegisterMetaType<QList<TScreenCastStream>>();
    FFrameRequests.setInterval(250);
    connect(&FFrameRequests, &QTimer::timeout, this, &TScreenCast::RequestMissingFrames);
}

TScreenCast::~TScreenCast()
{
    StopStreams();
}

void TScreenCast::Use()
{
    if (FState == TState::Idle && !FOnDemand)
        StartSession();
}

void TScreenCast::Retry()
{
    if (FState == TState::Idle || FState == TState::Unavailable)
        StartSession();
}

void TScreenCast::StartSession()
{
    StopStreams();
    FState = TState::Asking;
    FEnded = false;
    FPictureSeen = false;
    FFirstPicture.invalidate();
    delete FSession;
    FSession = new TScreenCastSession(QDBusConnection::sessionBus(), this);
    connect(FSession, &TScreenCastSession::Started, this, &TScreenCast::OnStarted);
    connect(FSession, &TScreenCastSession::Failed, this, &TScreenCast::OnFailed);
    connect(FSession, &TScreenCastSession::Closed, this, &TScreenCast::OnClosed);
    FSession->Start(FRestoreToken);
}

void TScreenCast::StopStreams()
{
    FFrameRequests.stop();
    FStreams.clear();
    FConnection.reset();
}

void TScreenCast::OnStarted(int fd, const QList<TScreenCastStream> &streams, bool cursorMetadata)
{
    FRestoreToken = FSession->RestoreToken();
    try {
        FConnection = std::make_unique<TPipeWireConnection>(fd);
        FConnection->OnBroken = [this] {
            QMetaObject::invokeMethod(this, &TScreenCast::OnStreamChanged, Qt::QueuedConnection);
        };
        for (const TScreenCastStream &s : streams) {
            auto stream = std::make_unique<TPipeWireStream>(*FConnection, s.Node, s.Place);
            stream->OnChanged = [this](bool news) {
                // A stream's end and its first picture or pointer always reach the GUI thread;
                // a newer picture or pointer only while something listens (a freeze or pick
                // waiting for frames, a resting tick): otherwise the GUI thread sleeps on and
                // the tick reads the newest frame when it comes.
                static const QMetaMethod changed = QMetaMethod::fromSignal(&TScreenCast::Changed);
                if (news || isSignalConnected(changed))
                    QMetaObject::invokeMethod(this, &TScreenCast::OnStreamChanged,
                                              Qt::QueuedConnection);
            };
            FStreams.push_back(std::move(stream));
        }
    } catch (const std::exception &e) {
        StopStreams();
        FSession->Close();
        FState = TState::Unavailable;
        FFailure = TPortalOutcome::Failed;
        emit Problem(ScreenCastFailureText(TPortalOutcome::Failed, QString::fromUtf8(e.what())));
        return;
    }
    FCursorMetadata = cursorMetadata;
    FState = TState::Running;
    FFrameRequests.start();
}

void TScreenCast::RequestMissingFrames()
{
    bool missing = false;
    for (const auto &s : FStreams)
        if (!s->Ended() && !s->HasFrame()) {
            s->RequestFrame();
            missing = true;
        }
    if (!missing) {
        FFrameRequests.stop();
    } else if (FFirstPicture.isValid() && FFirstPicture.hasExpired(WholeDesktopWaitMs)) {
        // Whoever waits for the whole desktop takes the monitors there are.
        emit Changed();
    }
}

bool TScreenCast::FramesComplete() const
{
    bool any = false, every = true;
    for (const auto &s : FStreams) {
        if (s->Ended())
            continue;
        const bool has = s->HasFrame();
        any = any || has;
        every = every && has;
    }
    return any &&
           (every || (FFirstPicture.isValid() && FFirstPicture.hasExpired(WholeDesktopWaitMs)));
}

void TScreenCast::Pause()
{
    StopStreams();
    if (FSession)
        FSession->Close();
    FState = TState::Idle;
}

void TScreenCast::OnFailed(TPortalOutcome outcome, const QString &message)
{
    StopStreams();
    FState = TState::Unavailable;
    FFailure = outcome;
    emit Problem(message);
}

void TScreenCast::OnClosed()
{
    if (FState == TState::Running || FState == TState::Asking)
        Ended();
}

void TScreenCast::Ended()
{
    StopStreams();
    if (FSession)
        FSession->Close();
    FState = TState::Unavailable;
    FEnded = true;
    emit Problem(QStringLiteral("Screen sharing has ended, so colours can no longer be read from "
                                "the screen. A capture or a screen freeze asks again."));
}

void TScreenCast::OnStreamChanged()
{
    if (FState != TState::Running)
        return;
    if (FConnection && FConnection->Broken()) {
        Ended();
        return;
    }
    // Every monitor's stream ended: sharing is over. (One monitor unplugged leaves the rest.)
    bool running = false;
    for (const auto &s : FStreams)
        running = running || !s->Ended();
    if (!running) {
        Ended();
        return;
    }
    // Frames without the pointer: nothing can be sampled between picks, so the compositor
    // stops casting once no frozen screen waits for these frames.
    if (!FPictureSeen && HasFrame()) {
        FPictureSeen = true;
        FFirstPicture.start();
    }
    if (HasFrame() && !HasCursorMetadata())
        FOnDemand = true;
    emit Changed();
    if (FOnDemand && !FKept && !FWatched && FState == TState::Running)
        Pause();
}

void TScreenCast::Watch(bool on)
{
    if (on == FWatched)
        return;
    FWatched = on;
    if (!FOnDemand)
        return;
    // Started again with the restore token; after a refusal a lock does not ask again.
    if (on && FState == TState::Idle)
        StartSession();
    else if (!on && !FKept && (FState == TState::Running || FState == TState::Asking))
        Pause();
}

bool TScreenCast::HasCursorMetadata() const
{
    if (!FCursorMetadata)
        return false;
    for (const auto &s : FStreams)
        if (s->HasCursorMetadata())
            return true;
    return FStreams.empty();
}

bool TScreenCast::Pointer(QPoint &pointer)
{
    if (FKept) {
        pointer = FKeptPointer;
        return true;
    }
    Use();
    quint64 newest = 0;
    for (const auto &s : FStreams) {
        const TStreamPointer p = s->Pointer();
        if (p.OnStream && p.Serial > newest) {
            newest = p.Serial;
            FLastPointer = p.Desktop;
            FPointerKnown = true;
        }
    }
    pointer = FLastPointer;
    return FPointerKnown;
}

QString TScreenCast::Hint()
{
    if (FKept)
        return {};
    Use();
    // A watched point is read from the frames as they come.
    if (PointerUnknown() && !FWatched)
        return QStringLiteral("Freeze the screen to pick");
    switch (FState) {
    case TState::Idle:
    case TState::Asking:
        return QStringLiteral("Waiting for screen sharing");
    case TState::Unavailable:
        return QStringLiteral("Screen not shared");
    case TState::Running:
        break;
    }
    // No picture yet: nothing to read (never black for a colour).
    if (!HasFrame())
        return QStringLiteral("Waiting for screen sharing");
    // Without the pointer alongside the pictures (not offered, or the stream carries none) the
    // point is only known over a frozen screen, or where it is watched.
    if (!HasCursorMetadata() && !FWatched)
        return QStringLiteral("Freeze the screen to pick");
    return {};
}

bool TScreenCast::HasFrame() const
{
    for (const auto &s : FStreams)
        if (!s->Ended() && s->HasFrame())
            return true;
    return false;
}

std::vector<TMonitorFrame> TScreenCast::Frames() const
{
    std::vector<TMonitorFrame> frames;
    for (const auto &s : FStreams) {
        QImage image = s->Frame();
        if (!image.isNull() && !s->Ended())
            frames.push_back({s->Place(), image});
    }
    return frames;
}

void TScreenCast::KeepFrames(std::vector<TMonitorFrame> frames)
{
    FKeptFrames = std::move(frames);
    FKept = true;
    FKeptPointer = FLastPointer;
    // Nothing is read from the streams while frames are kept: the compositor renders no
    // frames for them meanwhile.
    for (const auto &s : FStreams)
        s->SetActive(false);
}

void TScreenCast::MoveKeptFrame(const QRect &place, const QImage &image)
{
    for (TMonitorFrame &f : FKeptFrames)
        if (f.Place == place)
            f.Image = image;
}

void TScreenCast::ReleaseFrames()
{
    // The labels keep showing the last point of the freeze.
    if (FKept)
        FLastPointer = FKeptPointer;
    FKept = false;
    FKeptFrames.clear();
    for (const auto &s : FStreams)
        s->SetActive(true);
    if (FOnDemand && !FWatched && FState != TState::Unavailable)
        Pause();
}

QImage TScreenCast::Read(const QRect &rect)
{
    if (FKept)
        return Compose(FKeptFrames, rect);
    Use();
    QImage result(rect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    for (const auto &s : FStreams)
        if (!s->Ended())
            s->Read(result, rect);
    return result;
}

QImage TScreenCast::Compose(const std::vector<TMonitorFrame> &frames, const QRect &rect)
{
    QImage result(rect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    for (const TMonitorFrame &f : frames)
        DrawMonitorFrame(result, rect, f);
    return result;
}
