/*
 * Gives the tests a second, plain X client of their own. The constructor connects to the display
 * the environment names and keeps the first screen and its root, and the destructor closes the
 * connection. Every helper sends its request on that connection, waits for the reply and frees it,
 * so a failed reply turns into an empty or zero result instead of an error. Sync is a round trip
 * that makes sure the server has handled every earlier request before the caller looks at the
 * result.
 */
#pragma once
// A second, plain X client for the tests: what the screen shows, stacking order, key grabs of
// "another program".

#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

class TRawX
{
public:
    TRawX()
    {
        // The nullptr display name makes xcb use DISPLAY, so this client reaches the same server
        // as the code under test.
        C = xcb_connect(nullptr, nullptr);
        Screen = xcb_setup_roots_iterator(xcb_get_setup(C)).data;
        Root = Screen->root;
    }
    ~TRawX() { xcb_disconnect(C); }
    TRawX(const TRawX &) = delete;
    TRawX &operator=(const TRawX &) = delete;

    // The root window's pixel as 0xRRGGBB (depth 24 in 32 bits).
    quint32 RootPixel(int x, int y)
    {
        auto *reply = xcb_get_image_reply(
            C, xcb_get_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, Root, int16_t(x), int16_t(y), 1, 1, ~0u),
            nullptr);
        quint32 pixel = 0;
        if (reply && xcb_get_image_data_length(reply) >= 4)
            memcpy(&pixel, xcb_get_image_data(reply), 4);
        free(reply);
        // Only 24 bits hold colour, so the top byte of the 32-bit pixel is masked off; a failed
        // read stays 0, which is black.
        return pixel & 0xFFFFFF;
    }

    std::vector<xcb_window_t> RootChildren()
    {
        auto *tree = xcb_query_tree_reply(C, xcb_query_tree(C, Root), nullptr);
        std::vector<xcb_window_t> children;
        if (tree) {
            auto *list = xcb_query_tree_children(tree);
            // The children come back in the server's stacking order, bottom first, which is why
            // the tests treat back() as the window on top.
            children.assign(list, list + xcb_query_tree_children_length(tree));
        }
        free(tree);
        return children;
    }

    bool WindowExists(xcb_window_t window)
    {
        auto *reply =
            xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, window), nullptr);
        const bool exists = reply != nullptr;
        free(reply);
        return exists;
    }

    xcb_atom_t Atom(const char *name)
    {
        auto *reply =
            xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    // Any request that has a reply will do: once the reply arrives, every request sent before it
    // has been processed.
    void Sync() { free(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr)); }

    xcb_connection_t *C = nullptr;
    xcb_screen_t *Screen = nullptr;
    xcb_window_t Root = 0;
};
