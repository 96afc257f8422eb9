#pragma once
// The X11 backend's own connection to the X server, apart from Qt's. Its socket is watched by a
// QSocketNotifier; events are handed to the listeners from the GUI thread's event loop, never
// from inside a request, so a listener may make requests of its own.

#include <QObject>
#include <QSize>

#include <xcb/xcb.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

class TXConnection : public QObject
{
    Q_OBJECT
public:
    using TListener = std::function<void(const xcb_generic_event_t &event)>;

    // Connects to $DISPLAY; throws std::runtime_error when that fails.
    TXConnection();
    ~TXConnection() override;

    xcb_connection_t *Conn() const { return FConn; }
    // The display connected to, for further connections to the same server.
    const std::string &DisplayName() const { return FDisplayName; }
    // The screen of $DISPLAY, and every screen of the server (a server may run several X
    // screens, each with a root window of its own).
    xcb_screen_t *Screen() const { return FScreen; }
    xcb_window_t Root() const { return FScreen->root; }
    const std::vector<xcb_screen_t *> &Screens() const { return FScreens; }
    // The size a root window has now: RandR screen changes (resolution, monitors added or
    // removed) are followed as soon as their events are read.
    QSize RootSize(xcb_window_t root) const;
    // Asks the server for the root window's size now (one round trip), for when a read finds
    // the screen smaller than the last event said.
    void RefreshRootSize(xcb_window_t root);

    xcb_atom_t Atom(const char *name);

    // Every event goes to every listener, in the order the server sent them.
    int AddListener(TListener listener);
    void RemoveListener(int id);

    // Observers see every event as soon as it is read from the server, before any listener and
    // possibly in the middle of another request's wait: they only take note, they make no
    // requests.
    int AddObserver(TListener observer);
    void RemoveObserver(int id);
    // Reads what the server has sent so far, without a request and without waiting; the
    // observers see it now, the listeners from the event loop.
    void ReadPending();

    // Call after every blocking reply: events that libxcb queued while waiting are passed on
    // from the event loop (the socket notifier does not see them, they are already read).
    void Drain();

    // Takes ownership of a reply (or error) that libxcb allocated. Errors of unchecked requests
    // arrive as events, which the listeners ignore.
    template <class T> static std::unique_ptr<T, void (*)(void *)> Own(T *reply)
    {
        return {reply, &free};
    }

private:
    void ReadSocket();
    void CollectQueued();
    void Keep(xcb_generic_event_t *event);
    void Dispatch();

    xcb_connection_t *FConn = nullptr;
    std::string FDisplayName;
    xcb_screen_t *FScreen = nullptr;
    std::vector<xcb_screen_t *> FScreens;
    std::map<xcb_window_t, QSize> FRootSizes;
    int FRandrEvent = -1; // the first event code of RandR, -1 without the extension
    QSocketNotifier *FNotifier = nullptr;
    std::map<int, TListener> FListeners;
    std::map<int, TListener> FObservers;
    int FNextId = 1;
    std::deque<xcb_generic_event_t *> FPending;
    bool FDispatchQueued = false;
    bool FDispatching = false;
    std::map<std::string, xcb_atom_t> FAtoms;
};
