// Finding and raising a running copy on X11, on a short-lived connection of its own: this runs
// before any Qt application object exists.

#include "platform/RunningCopy.h"
#include "platform/x11/AtomX11.h"
#include "platform/x11/RaiseWindowX11.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// The first word of a WM_STATE property when the window is iconified; Raise maps such a window so
// that it is restored.
constexpr uint32_t IconicState = 3;

// xcb replies are allocated with malloc, so each is released with free when its TReply goes out of
// scope.
template <class T> using TReply = std::unique_ptr<T, void (*)(void *)>;
template <class T> TReply<T> Own(T *reply)
{
    return {reply, &free};
}

// RaiseRunningCopy walks TopLevels, tests each window with IsOurs and hands the first match to
// Raise; RaiseWindowX11 uses Raise alone.
class TFinder
{
public:
    explicit TFinder(xcb_connection_t *c, xcb_window_t root) : C(c), Root(root) {}

    // An atom no client has made names no property of any window.
    xcb_atom_t Atom(const char *name) const { return InternAtom(C, name, true); }

    // The raw bytes of a property; empty when missing.
    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        if (property == XCB_ATOM_NONE)
            return {};
        // Reads at most 4096 four-byte units; when the property's type differs from type, the
        // server sends no value bytes, so the result is empty.
        auto reply = Own(xcb_get_property_reply(
            C, xcb_get_property(C, 0, window, property, type, 0, 4096), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        const int length = xcb_get_property_value_length(reply.get());
        return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           size_t(length));
    }

    // Splits the bytes into 32-bit window ids in host order and drops a trailing partial id: 10
    // bytes give 2 windows.
    std::vector<xcb_window_t> Windows(const std::string &bytes) const
    {
        std::vector<xcb_window_t> windows(bytes.size() / 4);
        if (!windows.empty())
            memcpy(windows.data(), bytes.data(), windows.size() * 4);
        return windows;
    }

    // The top-level windows: the window manager's client list, or the root's children.
    std::vector<xcb_window_t> TopLevels() const
    {
        auto list = Windows(Property(Root, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW));
        if (!list.empty())
            return list;
        auto tree = Own(xcb_query_tree_reply(C, xcb_query_tree(C, Root), nullptr));
        if (!tree)
            return {};
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        return std::vector<xcb_window_t>(children,
                                         children + xcb_query_tree_children_length(tree.get()));
    }

    // The lower-cased WM_CLASS text, which holds both the instance and class parts, must contain
    // the program's class name anywhere; the title must then match exactly, taken from
    // _NET_WM_NAME or else WM_NAME.
    bool IsOurs(xcb_window_t window) const
    {
        std::string windowClass = Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        std::transform(windowClass.begin(), windowClass.end(), windowClass.begin(),
                       [](unsigned char ch) { return char(std::tolower(ch)); });
        if (windowClass.find("tintorel") == std::string::npos)
            return false;
        std::string title = Property(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"));
        if (title.empty())
            title = Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        return title == "Tintorel";
    }

    // The check window named by the root property must still exist: a property left behind by a
    // window manager that has quit names a window whose geometry request gets no reply.
    bool HasWindowManager() const
    {
        auto check = Windows(Property(Root, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW));
        if (check.empty())
            return false;
        auto geometry = Own(xcb_get_geometry_reply(C, xcb_get_geometry(C, check[0]), nullptr));
        return geometry != nullptr;
    }

    void SendToRoot(xcb_window_t window, xcb_atom_t type, uint32_t data0, uint32_t data1 = 0) const
    {
        // Zero-initialised, so the data words after the first two are 0; it is sent to the root
        // with the substructure masks so that the window manager receives it.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = type;
        message.data.data32[0] = data0;
        message.data.data32[1] = data1;
        xcb_send_event(C, 0, Root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }

    void Raise(xcb_window_t window) const
    {
        const std::string state = Property(window, Atom("WM_STATE"), Atom("WM_STATE"));
        uint32_t wmState = 0;
        // A property shorter than four bytes leaves wmState at 0, which is not iconic, so the
        // window is not mapped first.
        if (state.size() >= 4)
            memcpy(&wmState, state.data(), 4);
        if (HasWindowManager()) {
            // Mapping an iconic window asks the window manager to restore it; the active
            // window message (source 2: a pager, so focus-stealing rules let it through)
            // raises and focuses it.
            if (wmState == IconicState)
                xcb_map_window(C, window);
            SendToRoot(window, Atom("_NET_ACTIVE_WINDOW"), 2, XCB_CURRENT_TIME);
        } else {
            // With no window manager the client does the work itself: it maps the window in case
            // it is unmapped, stacks it above its siblings and focuses it, with focus going back
            // to the pointer root if the window disappears.
            xcb_map_window(C, window);
            const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
            xcb_configure_window(C, window, XCB_CONFIG_WINDOW_STACK_MODE, above);
            xcb_set_input_focus(C, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        }
        // One round trip, so the server has everything before the connection closes.
        free(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
    }

private:
    xcb_connection_t *C;
    xcb_window_t Root;
};
} // namespace

void RaiseWindowX11(xcb_connection_t *c, xcb_window_t root, xcb_window_t window)
{
    TFinder(c, root).Raise(window);
}

// Opens its own connection to the default display and raises the first top-level window that
// passes IsOurs. Returns false when the display cannot be opened, the screen is missing or no
// window matches, and closes the connection on every path.
bool RaiseRunningCopy()
{
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // A screen number past the end leaves it.rem at 0, so no window is searched.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    bool found = false;
    if (it.rem) {
        TFinder finder(c, it.data->root);
        for (xcb_window_t window : finder.TopLevels()) {
            if (finder.IsOurs(window)) {
                finder.Raise(window);
                found = true;
                break;
            }
        }
    }
    xcb_disconnect(c);
    return found;
}
