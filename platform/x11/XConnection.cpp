/*
 * Owns one xcb connection and what is read from it, with screens, root sizes and atoms cached.
 * Each event goes through Keep into FPending: observers see it at once, and listeners receive it
 * later from Dispatch. A request waiting for its reply can pull events in, so callers call Drain
 * afterwards, which posts a queued Dispatch; ReadSocket dispatches at once.
 */
#include "platform/x11/XConnection.h"

#include "platform/PlatformText.h"
#include "platform/x11/AtomX11.h"

#include <QSocketNotifier>

#include <xcb/randr.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

TXConnection::TXConnection()
{
    int screenNumber = 0;
    const char *display = std::getenv("DISPLAY");
    FDisplayName = display ? display : "";
    FConn = xcb_connect(nullptr, &screenNumber);
    if (int error = xcb_connection_has_error(FConn)) {
        xcb_disconnect(FConn);
        // The xcb error number stays as technical detail.
        throw std::runtime_error(PlatformText(QStringLiteral("Cannot open the X display \"%1\" "
                                                             "(xcb error %2)."))
                                     .arg(QString::fromLocal8Bit(display ? display : ""))
                                     .arg(error)
                                     .toStdString());
    }
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(FConn)); it.rem; xcb_screen_next(&it)) {
        FScreens.push_back(it.data);
        FRootSizes[it.data->root] = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    }
    // A screen number beyond the list falls back to the first screen.
    FScreen = FScreens.at(size_t(screenNumber) < FScreens.size() ? size_t(screenNumber) : 0);
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(FConn, &xcb_randr_id);
    if (randr && randr->present) {
        FRandrEvent = randr->first_event;
        for (xcb_screen_t *screen : FScreens)
            xcb_randr_select_input(FConn, screen->root, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
        xcb_flush(FConn);
    }
    FNotifier = new QSocketNotifier(xcb_get_file_descriptor(FConn), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TXConnection::ReadSocket);
}

TXConnection::~TXConnection()
{
    // The notifier goes before the connection closes, so it stops watching the socket first;
    // events not yet dispatched are freed.
    delete FNotifier;
    for (auto *event : FPending)
        free(event);
    xcb_disconnect(FConn);
}

// A name the server answers with None is not cached, so a later call asks again.
xcb_atom_t TXConnection::Atom(const char *name)
{
    auto found = FAtoms.find(name);
    if (found != FAtoms.end())
        return found->second;
    const xcb_atom_t atom = InternAtom(FConn, name);
    Drain();
    if (atom != XCB_ATOM_NONE)
        FAtoms[name] = atom;
    return atom;
}

QSize TXConnection::RootSize(xcb_window_t root) const
{
    auto found = FRootSizes.find(root);
    return found != FRootSizes.end() ? found->second : QSize();
}

void TXConnection::RefreshRootSize(xcb_window_t root)
{
    auto geometry = Own(xcb_get_geometry_reply(FConn, xcb_get_geometry(FConn, root), nullptr));
    Drain();
    if (geometry)
        FRootSizes[root] = QSize(geometry->width, geometry->height);
}

// Listeners and observers draw ids from one counter, so no id appears in both maps.
int TXConnection::AddListener(TListener listener)
{
    FListeners[FNextId] = std::move(listener);
    return FNextId++;
}

void TXConnection::RemoveListener(int id)
{
    FListeners.erase(id);
}

int TXConnection::AddObserver(TListener observer)
{
    FObservers[FNextId] = std::move(observer);
    return FNextId++;
}

void TXConnection::RemoveObserver(int id)
{
    FObservers.erase(id);
}

void TXConnection::ReadPending()
{
    while (auto *event = xcb_poll_for_event(FConn))
        Keep(event);
    Drain();
}

void TXConnection::Keep(xcb_generic_event_t *event)
{
    // Screen sizes change at once, before any listener runs, so every read after this event
    // sees the new size.
    if (FRandrEvent >= 0 &&
        (event->response_type & 0x7F) == FRandrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY) {
        const auto &change =
            *reinterpret_cast<const xcb_randr_screen_change_notify_event_t *>(event);
        const bool turned =
            change.rotation & (XCB_RANDR_ROTATION_ROTATE_90 | XCB_RANDR_ROTATION_ROTATE_270);
        FRootSizes[change.root] =
            turned ? QSize(change.height, change.width) : QSize(change.width, change.height);
    }
    for (const auto &observer : FObservers)
        observer.second(*event);
    // FPending now owns the event; Dispatch or the destructor frees it.
    FPending.push_back(event);
}

// Takes only events xcb has already read into its queue, without touching the socket.
void TXConnection::CollectQueued()
{
    while (auto *event = xcb_poll_for_queued_event(FConn))
        Keep(event);
}

void TXConnection::Drain()
{
    CollectQueued();
    // Nothing is posted while a Dispatch is queued or running: the running loop collects and
    // delivers newly kept events itself.
    if (FPending.empty() || FDispatchQueued || FDispatching)
        return;
    FDispatchQueued = true;
    QMetaObject::invokeMethod(this, &TXConnection::Dispatch, Qt::QueuedConnection);
}

void TXConnection::ReadSocket()
{
    while (auto *event = xcb_poll_for_event(FConn))
        Keep(event);
    // A broken connection (the X server went away) stays readable for ever: stop watching it, or
    // the notifier would fire without end. Requests on it then fail at once, never block.
    if (xcb_connection_has_error(FConn))
        FNotifier->setEnabled(false);
    Dispatch();
}

void TXConnection::Dispatch()
{
    // Every call clears the mark, so the next Drain may post again.
    FDispatchQueued = false;
    // A nested call, made while a listener runs, returns at once and leaves the rest to the outer
    // loop.
    if (FDispatching)
        return;
    FDispatching = true;
    // Clears FDispatching on every way out, a throwing listener included.
    struct TReset
    {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{FDispatching};
    while (!FPending.empty()) {
        std::unique_ptr<xcb_generic_event_t, void (*)(void *)> event(FPending.front(), &free);
        FPending.pop_front();
        // A listener may remove itself or others while it runs.
        std::vector<int> ids;
        for (const auto &entry : FListeners)
            ids.push_back(entry.first);
        for (int id : ids) {
            auto listener = FListeners.find(id);
            if (listener != FListeners.end()) {
                // The copy keeps the callable alive should it remove its own entry while running.
                auto copy = listener->second;
                copy(*event);
            }
        }
        // Events that requests inside listeners pulled in join this same loop.
        CollectQueued();
    }
}
