#pragma once
// One connection to the PipeWire remote that a ScreenCast portal session opened: its own
// thread loop, a context, and the core connected on the remote's file descriptor.

#include <spa/utils/hook.h>

#include <atomic>
#include <functional>

struct pw_thread_loop;
struct pw_context;
struct pw_core;

class TPipeWireConnection
{
public:
    // Takes ownership of fd. Throws std::runtime_error when PipeWire refuses the connection.
    explicit TPipeWireConnection(int fd);
    ~TPipeWireConnection();
    TPipeWireConnection(const TPipeWireConnection &) = delete;
    TPipeWireConnection &operator=(const TPipeWireConnection &) = delete;

    pw_thread_loop *Loop() const { return FLoop; }
    pw_core *Core() const { return FCore; }
    // Whether the remote reported a fatal error (the daemon went away, the session ended).
    bool Broken() const { return FBroken; }
    // Called once, on the PipeWire thread, when the remote breaks. Set before streams exist.
    std::function<void()> OnBroken;

    // Holds the thread loop's lock for a scope (for calls into the streams).
    class TLock
    {
    public:
        explicit TLock(const TPipeWireConnection &connection);
        ~TLock();
        TLock(const TLock &) = delete;
        TLock &operator=(const TLock &) = delete;

    private:
        pw_thread_loop *FLoop;
    };

private:
    static void OnCoreError(void *data, uint32_t id, int seq, int res, const char *message);
    void Release();

    pw_thread_loop *FLoop = nullptr;
    pw_context *FContext = nullptr;
    pw_core *FCore = nullptr;
    spa_hook FCoreListener{};
    bool FListening = false;
    std::atomic<bool> FBroken{false};
};
