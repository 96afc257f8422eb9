#pragma once
// The X11 backend's own connection to the X server, apart from Qt's. Its socket is watched by a
// QSocketNotifier; events are handed to the listeners from the GUI thread's event loop, never
// from inside a request, so a listener may make requests of its own.

#include <QObject>

#include <xcb/xcb.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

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
    xcb_screen_t *Screen() const { return FScreen; }
    xcb_window_t Root() const { return FScreen->root; }
    int RootWidth() const { return FScreen->width_in_pixels; }
    int RootHeight() const { return FScreen->height_in_pixels; }

    xcb_atom_t Atom(const char *name);

    // Every event goes to every listener, in the order the server sent them.
    int AddListener(TListener listener);
    void RemoveListener(int id);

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
    void Dispatch();

    xcb_connection_t *FConn = nullptr;
    xcb_screen_t *FScreen = nullptr;
    QSocketNotifier *FNotifier = nullptr;
    std::map<int, TListener> FListeners;
    int FNextId = 1;
    std::deque<xcb_generic_event_t *> FPending;
    bool FDispatchQueued = false;
    bool FDispatching = false;
    std::map<std::string, xcb_atom_t> FAtoms;
};
