// Starts a program and waits, without polling, until a window whose title matches is viewable;
// prints the program's process id and the milliseconds from the start to that moment, then
// waits for the program to end (so that it is reaped at once) and ends with its exit status.
//   map_probe TITLE_REGEX LOG_FILE COMMAND [ARGUMENT...]
// The program's standard output and error go to LOG_FILE.
// A probe that starts a process every few milliseconds to look for the window would share the
// cores with the start it measures; this one sleeps in the X server's events until the map.

#include <xcb/xcb.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>
#include <string>

extern char **environ;

namespace {

template <typename T> struct TFree
{
    T *P;
    explicit TFree(T *p) : P(p) {}
    ~TFree() { free(P); }
    TFree(const TFree &) = delete;
    TFree &operator=(const TFree &) = delete;
};

xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    TFree reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name),
                                      nullptr));
    return reply.P ? reply.P->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string Title(xcb_connection_t *c, xcb_window_t window, xcb_atom_t netName, xcb_atom_t utf8)
{
    for (auto [property, type] : {std::pair{netName, utf8}, {xcb_atom_t(XCB_ATOM_WM_NAME),
                                                             xcb_atom_t(XCB_ATOM_STRING)}}) {
        TFree reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
        if (reply.P && xcb_get_property_value_length(reply.P) > 0)
            return std::string(static_cast<const char *>(xcb_get_property_value(reply.P)),
                               size_t(xcb_get_property_value_length(reply.P)));
    }
    return {};
}

bool Viewable(xcb_connection_t *c, xcb_window_t window)
{
    TFree reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return reply.P && reply.P->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE_REGEX LOG_FILE COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::regex title(argv[1]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "map_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(c);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclose(&actions, xcb_get_file_descriptor(c));
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (int error = posix_spawnp(&pid, argv[3], &actions, nullptr, argv + 3, environ)) {
        std::fprintf(stderr, "map_probe: cannot start %s: %s\n", argv[3], strerror(error));
        return 2;
    }

    // A program that never shows its window ends the probe (killed by the alarm) in a minute.
    alarm(60);
    // Every top-level window made after the start is a candidate until one with the title is
    // viewable: its own map and its frame's map (a reparenting window manager) both count.
    std::set<xcb_window_t> candidates;
    const uint32_t windowMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        TFree owner(event);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            candidates.insert(created->window);
            xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &windowMask);
        } else if (type != XCB_MAP_NOTIFY) {
            continue;
        }
        // A window may have been mapped before its events were selected: look at each again.
        for (xcb_window_t window : candidates) {
            if (!Viewable(c, window) || !std::regex_search(Title(c, window, netName, utf8), title))
                continue;
            const auto elapsed = std::chrono::steady_clock::now() - start;
            std::printf("%d %lld\n", int(pid),
                        (long long)std::chrono::duration_cast<std::chrono::milliseconds>(elapsed)
                            .count());
            std::fclose(stdout);
            xcb_disconnect(c);
            alarm(0);
            int status = 0;
            if (waitpid(pid, &status, 0) != pid)
                return 1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    std::fprintf(stderr, "map_probe: the X connection ended\n");
    return 1;
}
