/*
 * Opens a PipeWire connection on a portal's file descriptor. The constructor loads the library,
 * creates a thread loop and context, starts the loop, then connects the core under the loop's lock
 * and listens for core errors. Any failure releases what was built and throws. Release tears
 * everything down in reverse order, stopping the loop thread first, and TLock brackets calls from
 * other threads with the loop's lock.
 */
#include "platform/wayland/PipeWireConnection.h"

#include "platform/PlatformText.h"

#include "platform/wayland/PipeWireLibrary.h"

#include <cerrno>
#include <stdexcept>
#include <unistd.h>

TPipeWireConnection::TPipeWireConnection(int fd)
{
    const TPipeWire *pw = nullptr;
    try { // the descriptor is ours to close until the core takes it
        pw = &PipeWire();
    } catch (...) {
        close(fd);
        throw;
    }
    FLoop = pw->pw_thread_loop_new("tintorel-screen", nullptr);
    FContext = FLoop ? pw->pw_context_new(pw->pw_thread_loop_get_loop(FLoop), nullptr, 0) : nullptr;
    // The loop is already running when the core connects, so the lock is held while the core and
    // its listener are set up.
    if (FContext && pw->pw_thread_loop_start(FLoop) == 0) {
        TLock lock(*this);
        FCore = pw->pw_context_connect_fd(FContext, fd, nullptr, 0); // owns fd from here on
        fd = -1;
        if (FCore) {
            static const pw_core_events events = [] {
                pw_core_events e{};
                e.version = PW_VERSION_CORE_EVENTS;
                e.error = OnCoreError;
                return e;
            }();
            pw_core_add_listener(FCore, &FCoreListener, &events, this);
            FListening = true;
        }
    }
    if (fd >= 0)
        close(fd);
    if (!FCore) {
        Release();
        throw std::runtime_error(
            PlatformText(QStringLiteral("the screen stream refused the connection")).toStdString());
    }
}

TPipeWireConnection::~TPipeWireConnection()
{
    Release();
}

void TPipeWireConnection::OnCoreError(void *data, uint32_t id, int, int res, const char *)
{
    // The exchange lets only the first fatal error call OnBroken.
    auto *self = static_cast<TPipeWireConnection *>(data);
    // An error of the core itself or a lost connection ends the remote; errors of single
    // objects are the streams' business.
    if ((id == PW_ID_CORE || res == -EPIPE) && !self->FBroken.exchange(true) && self->OnBroken)
        self->OnBroken();
}

void TPipeWireConnection::Release()
{
    if (!FLoop)
        return;
    const TPipeWire &pw = PipeWire();
    // The loop is stopped first so that no callback runs while the listener and core are removed.
    pw.pw_thread_loop_stop(FLoop);
    if (FListening)
        spa_hook_remove(&FCoreListener);
    FListening = false;
    if (FCore)
        pw.pw_core_disconnect(FCore);
    if (FContext)
        pw.pw_context_destroy(FContext);
    pw.pw_thread_loop_destroy(FLoop);
    // Cleared so that a later Release returns at once.
    FCore = nullptr;
    FContext = nullptr;
    FLoop = nullptr;
}

TPipeWireConnection::TLock::TLock(const TPipeWireConnection &connection) : FLoop(connection.FLoop)
{
    PipeWire().pw_thread_loop_lock(FLoop);
}

TPipeWireConnection::TLock::~TLock()
{
    PipeWire().pw_thread_loop_unlock(FLoop);
}
