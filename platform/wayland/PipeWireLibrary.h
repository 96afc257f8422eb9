#pragma once
// libpipewire, opened when the first screen stream starts, so that a program that never shares
// the screen (an X11 session, the command line) does not load it at all.

#include <pipewire/pipewire.h>

#define TINTOREL_PIPEWIRE_FUNCTIONS(F)                                                             \
    F(pw_init)                                                                                     \
    F(pw_thread_loop_new)                                                                          \
    F(pw_thread_loop_start)                                                                        \
    F(pw_thread_loop_stop)                                                                         \
    F(pw_thread_loop_lock)                                                                         \
    F(pw_thread_loop_unlock)                                                                       \
    F(pw_thread_loop_get_loop)                                                                     \
    F(pw_thread_loop_destroy)                                                                      \
    F(pw_context_new)                                                                              \
    F(pw_context_destroy)                                                                          \
    F(pw_context_connect_fd)                                                                       \
    F(pw_core_disconnect)                                                                          \
    F(pw_proxy_destroy)                                                                            \
    F(pw_properties_new)                                                                           \
    F(pw_stream_new)                                                                               \
    F(pw_stream_destroy)                                                                           \
    F(pw_stream_connect)                                                                           \
    F(pw_stream_add_listener)                                                                      \
    F(pw_stream_update_params)                                                                     \
    F(pw_stream_trigger_process)                                                                   \
    F(pw_stream_set_active)                                                                        \
    F(pw_stream_get_state)                                                                         \
    F(pw_stream_dequeue_buffer)                                                                    \
    F(pw_stream_queue_buffer)

// The library's functions the screen streams call, under their own names.
struct TPipeWire
{
#define TINTOREL_PIPEWIRE_MEMBER(name) decltype(&::name) name = nullptr;
    TINTOREL_PIPEWIRE_FUNCTIONS(TINTOREL_PIPEWIRE_MEMBER)
#undef TINTOREL_PIPEWIRE_MEMBER
};

// Opens the library on first use (and calls pw_init once). Throws std::runtime_error, with a
// translated text and the loader's reason, when it or one of its functions is missing.
const TPipeWire &PipeWire();
