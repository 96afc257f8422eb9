/*
 * Writes and reads the _GTK_THEME_VARIANT property of a Qt window over Qt's own xcb connection.
 * Without a Qt application or an X11 native interface, both return without touching the server.
 */
#include "platform/x11/ThemeVariantX11.h"

#include "platform/x11/AtomX11.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t *QtConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void SetGtkThemeVariant(QWindow &window, const QByteArray &variant)
{
    xcb_connection_t *connection = QtConnection();
    if (!connection)
        return;
    // Interned once, on the first call's connection, and reused by every later call; if either
    // atom is None, nothing is written.
    static const xcb_atom_t name = InternAtom(connection, "_GTK_THEME_VARIANT");
    static const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    // Format 8, so the length counts the variant's bytes, with no terminating NUL.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), name, utf8,
                        8, uint32_t(variant.size()), variant.constData());
    xcb_flush(connection);
}

QByteArray GtkThemeVariant(QWindow &window)
{
    xcb_connection_t *connection = QtConnection();
    if (!connection)
        return {};
    const xcb_atom_t name = InternAtom(connection, "_GTK_THEME_VARIANT");
    // Any type is accepted, and at most 64 four-byte units (256 bytes) are read; the reply is
    // released with free.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window.winId()), name, XCB_ATOM_ANY, 0, 64),
        nullptr);
    QByteArray value;
    if (reply) {
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}
