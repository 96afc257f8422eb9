#include "platform/x11/MotionRecordX11.h"

#include <QSocketNotifier>

#include <xcb/record.h>
#include <xcb/xcbext.h>

#include <cstdlib>

namespace {
// The category of a reply of an enabled context that carries what the server sent a client.
constexpr uint8_t FromServer = 0;
} // namespace

TMotionRecord::~TMotionRecord()
{
    Stop();
}

bool TMotionRecord::Start(std::function<void()> onMoved)
{
    Stop();
    if (FUnavailable)
        return false;
    xcb_connection_t *c = xcb_connect(FDisplay.c_str(), nullptr);
    const xcb_query_extension_reply_t *extension =
        xcb_connection_has_error(c) ? nullptr : xcb_get_extension_data(c, &xcb_record_id);
    if (!extension || !extension->present) {
        xcb_disconnect(c);
        FUnavailable = true;
        return false;
    }
    // The context belongs to this connection, so closing it frees the context too.
    const xcb_record_context_t context = xcb_generate_id(c);
    xcb_record_range_t range{};
    range.device_events.first = XCB_MOTION_NOTIFY;
    range.device_events.last = XCB_MOTION_NOTIFY;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_generic_error_t *error = xcb_request_check(
        c, xcb_record_create_context_checked(c, context, 0, 1, 1, &clients, &range));
    if (error) {
        free(error);
        xcb_disconnect(c);
        FUnavailable = true;
        return false;
    }
    FConn = c;
    FSequence = xcb_record_enable_context(c, context).sequence;
    xcb_flush(c);
    FOnMoved = std::move(onMoved);
    FNotifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(FNotifier, &QSocketNotifier::activated, FNotifier, [this] { Read(); });
    return true;
}

void TMotionRecord::Stop()
{
    if (!FConn)
        return;
    FNotifier->setEnabled(false);
    FNotifier->deleteLater();
    FNotifier = nullptr;
    xcb_disconnect(FConn);
    FConn = nullptr;
    FOnMoved = nullptr;
}

void TMotionRecord::Read()
{
    // The enabled context answers with a stream of replies: one that starts the recording,
    // then one for each recorded event.
    bool moved = false;
    for (;;) {
        void *reply = nullptr;
        xcb_generic_error_t *error = nullptr;
        if (!xcb_poll_for_reply(FConn, FSequence, &reply, &error))
            break;
        if (error) {
            free(error);
            break;
        }
        const auto *r = static_cast<xcb_record_enable_context_reply_t *>(reply);
        if (r && r->category == FromServer && xcb_record_enable_context_data_length(r) > 0)
            moved = true;
        free(reply);
    }
    if (!moved && !xcb_connection_has_error(FConn))
        return;
    // A broken connection ends the watch as a move does: the caller looks for itself again.
    auto onMoved = std::move(FOnMoved);
    Stop();
    if (onMoved)
        onMoved();
}
