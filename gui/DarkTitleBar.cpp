/*
 * Sets and reads the _GTK_THEME_VARIANT property of a widget's native window over Qt's own XCB
 * connection. Both functions return at once when the application has no X11 native interface or
 * the widget is null. Each atom lookup is a blocking round trip to the X server.
 */
#include "gui/DarkTitleBar.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t *QtConnection()
{
    // qGuiApp is null before the QGuiApplication exists, and nativeInterface answers null off X11,
    // so either case yields no connection.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the server creates the atom when it is missing; a failed request
    // gives a null reply and so XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    // XCB replies are malloc'd and belong to the caller; freeing a null reply does nothing.
    std::free(reply);
    return atom;
}

} // namespace

void SetDarkThemeVariant(QWidget *window)
{
    xcb_connection_t *connection = QtConnection();
    if (!connection || !window)
        return;
    // Static, so the atoms are looked up once, on the first call that finds a connection.
    static const xcb_atom_t variant = Atom(connection, "_GTK_THEME_VARIANT");
    static const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    static const char dark[] = "dark";
    // Format 8 with length sizeof dark - 1 writes the four characters without the terminating NUL.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), variant,
                        utf8, 8, sizeof dark - 1, dark);
    // Flushes so the request goes to the server now rather than at Qt's next flush.
    xcb_flush(connection);
}

QByteArray DarkThemeVariantOf(QWidget *window)
{
    xcb_connection_t *connection = QtConnection();
    if (!connection || !window)
        return {};
    const xcb_atom_t variant = Atom(connection, "_GTK_THEME_VARIANT");
    // Asks for at most 64 32-bit units (256 bytes) of the property, of any type.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window->winId()),
                                                variant, XCB_ATOM_ANY, 0, 64),
                               nullptr);
    QByteArray value;
    if (reply) {
        // A window without the property gives a zero-length value, so the result is empty as it is
        // with no reply.
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}
