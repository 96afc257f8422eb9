// A pointer and a keyboard for a wlroots compositor whose seat has no devices: the
// compositor's virtual pointer and virtual keyboard, driven by lines on standard input.
//   tintorel_test_virtual_input WIDTH HEIGHT   (the size of the output layout)
// It prints "ready" once both devices exist, then answers each line with "ok" once the
// compositor has handled it, or "error" for a line it does not know:
//   move X Y        the pointer to (X, Y) of the layout
//   click [BUTTON]  presses and releases a button (evdev code, default the left one, 272)
//   keys CODE...    presses the evdev key codes in order and releases them in reverse
//                   (a chord: "keys 56 45" is Alt+X)

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

struct TGlobals
{
    wl_seat *Seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *Pointers = nullptr;
    zwp_virtual_keyboard_manager_v1 *Keyboards = nullptr;
};

void Global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *g = static_cast<TGlobals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->Seat)
        g->Seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g->Pointers = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        g->Keyboards = static_cast<zwp_virtual_keyboard_manager_v1 *>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void GlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener RegistryListener = {Global, GlobalRemove};

// The keyboard's keymap (the default US layout), its state and the compositor's device.
class TKeyboard
{
public:
    TKeyboard(zwp_virtual_keyboard_v1 *device) : FDevice(device)
    {
        FContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        FKeymap = xkb_keymap_new_from_names(FContext, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!FKeymap)
            throw std::runtime_error("no keymap");
        FState = xkb_state_new(FKeymap);
        char *text = xkb_keymap_get_as_string(FKeymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != ssize_t(size))
            throw std::runtime_error("keymap not written");
        std::free(text);
        zwp_virtual_keyboard_v1_keymap(FDevice, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
        close(fd);
    }
    ~TKeyboard()
    {
        xkb_state_unref(FState);
        xkb_keymap_unref(FKeymap);
        xkb_context_unref(FContext);
    }

    // The compositor takes the modifiers from the device, not from the keys: both are sent.
    void Key(uint32_t time, uint32_t code, bool down)
    {
        zwp_virtual_keyboard_v1_key(FDevice, time, code,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                         : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state_update_key(FState, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(
            FDevice, xkb_state_serialize_mods(FState, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(FState, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(FState, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(FState, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    zwp_virtual_keyboard_v1 *FDevice;
    xkb_context *FContext = nullptr;
    xkb_keymap *FKeymap = nullptr;
    xkb_state *FState = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = std::strtoul(argv[1], nullptr, 10);
    const uint32_t height = std::strtoul(argv[2], nullptr, 10);
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    TGlobals g;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &g);
    wl_display_roundtrip(display);
    if (!g.Seat || !g.Pointers || !g.Keyboards) {
        std::fprintf(stderr, "the compositor offers no virtual pointer or keyboard\n");
        return 1;
    }
    zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.Pointers, g.Seat);
    TKeyboard keyboard(
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.Keyboards, g.Seat));
    if (wl_display_roundtrip(display) < 0)
        return 1;
    std::cout << "ready" << std::endl;

    uint32_t time = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        time += 10;
        bool known = true;
        if (command == "move") {
            uint32_t x = 0, y = 0;
            words >> x >> y;
            zwlr_virtual_pointer_v1_motion_absolute(pointer, time, x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "click") {
            uint32_t button = 272;
            words >> button;
            for (auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
                zwlr_virtual_pointer_v1_button(pointer, time, button, state);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (command == "keys") {
            std::vector<uint32_t> codes;
            for (uint32_t code; words >> code;)
                codes.push_back(code);
            for (uint32_t code : codes)
                keyboard.Key(time, code, true);
            for (auto it = codes.rbegin(); it != codes.rend(); ++it)
                keyboard.Key(time, *it, false);
        } else {
            known = false;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "the compositor closed the connection\n");
            return 1;
        }
        std::cout << (known ? "ok" : "error") << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
