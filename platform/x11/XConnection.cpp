#include "platform/x11/XConnection.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

TXConnection::TXConnection()
{
    int screenNumber = 0;
    FConn = xcb_connect(nullptr, &screenNumber);
    if (int error = xcb_connection_has_error(FConn)) {
        xcb_disconnect(FConn);
        const char *display = std::getenv("DISPLAY");
        throw std::runtime_error("Cannot open the X display \"" +
                                 std::string(display ? display : "") + "\" (xcb error " +
                                 std::to_string(error) + ")");
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(FConn));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    FScreen = it.data;
    FNotifier = new QSocketNotifier(xcb_get_file_descriptor(FConn), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TXConnection::ReadSocket);
}

TXConnection::~TXConnection()
{
    delete FNotifier;
    for (auto *event : FPending)
        free(event);
    xcb_disconnect(FConn);
}

xcb_atom_t TXConnection::Atom(const char *name)
{
    auto found = FAtoms.find(name);
    if (found != FAtoms.end())
        return found->second;
    auto reply = Own(xcb_intern_atom_reply(
        FConn, xcb_intern_atom(FConn, 0, uint16_t(strlen(name)), name), nullptr));
    Drain();
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (atom != XCB_ATOM_NONE)
        FAtoms[name] = atom;
    return atom;
}

int TXConnection::AddListener(TListener listener)
{
    FListeners[FNextId] = std::move(listener);
    return FNextId++;
}

void TXConnection::RemoveListener(int id)
{
    FListeners.erase(id);
}

void TXConnection::CollectQueued()
{
    while (auto *event = xcb_poll_for_queued_event(FConn))
        FPending.push_back(event);
}

void TXConnection::Drain()
{
    CollectQueued();
    if (FPending.empty() || FDispatchQueued || FDispatching)
        return;
    FDispatchQueued = true;
    QMetaObject::invokeMethod(this, &TXConnection::Dispatch, Qt::QueuedConnection);
}

void TXConnection::ReadSocket()
{
    while (auto *event = xcb_poll_for_event(FConn))
        FPending.push_back(event);
    // A broken connection (the X server went away) stays readable for ever: stop watching it, or
    // the notifier would fire without end. Requests on it then fail at once, never block.
    if (xcb_connection_has_error(FConn))
        FNotifier->setEnabled(false);
    Dispatch();
}

void TXConnection::Dispatch()
{
    FDispatchQueued = false;
    if (FDispatching)
        return;
    FDispatching = true;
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
                auto copy = listener->second;
                copy(*event);
            }
        }
        CollectQueued();
    }
}
