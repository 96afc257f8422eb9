/*
 * Answers desktop requests to describe the program's actions. The reply body is built with
 * libdbus, sent as a signal to the program's own connection, and what QtDBus reads back is relayed
 * as the reply. Answer numbers each request, writes the id and the description into the signal,
 * and keeps the request under that id. OnWritten, connected in the constructor, finds the request
 * by id, replies with the second argument and forgets the request. FWaiting is the state these two
 * share; a request whose signal never comes back stays in it.
 */
#include "platform/ActionDescriptions.h"

#include <dbus/dbus.h>

namespace {
// The program's own message carrying a written answer: (u id, answer).
const char WrittenInterface[] = "org.tintorel.Tintorel.ActionDescription";
const char WrittenMember[] = "Written";

// Appends GIO's description of an action without parameter and state: (true, "", []).
void AppendDescription(DBusMessageIter &into)
{
    // The struct holds an enabled flag that is always true, an empty signature meaning no
    // parameter, and an array of variants closed right after opening, which writes an empty state.
    DBusMessageIter description, state;
    dbus_message_iter_open_container(&into, DBUS_TYPE_STRUCT, nullptr, &description);
    const dbus_bool_t enabled = TRUE;
    dbus_message_iter_append_basic(&description, DBUS_TYPE_BOOLEAN, &enabled);
    const char *noParameter = "";
    dbus_message_iter_append_basic(&description, DBUS_TYPE_SIGNATURE, &noParameter);
    dbus_message_iter_open_container(&description, DBUS_TYPE_ARRAY, "v", &state);
    dbus_message_iter_close_container(&description, &state);
    dbus_message_iter_close_container(&into, &description);
}
} // namespace

TActionDescriptions::TActionDescriptions(const QDBusConnection &bus, const QString &path,
                                         QObject *parent)
    : QObject(parent), FBus(bus), FPath(path)
{
    FBus.connect(FBus.baseService(), FPath, QString::fromLatin1(WrittenInterface),
                 QString::fromLatin1(WrittenMember), this, SLOT(OnWritten(QDBusMessage)));
}

TActionDescriptions::~TActionDescriptions()
{
    FBus.disconnect(FBus.baseService(), FPath, QString::fromLatin1(WrittenInterface),
                    QString::fromLatin1(WrittenMember), this, SLOT(OnWritten(QDBusMessage)));
}

void TActionDescriptions::Answer(const QDBusMessage &request, const QStringList &names,
                                 bool describeAll)
{
    // The libdbus connection under the QtDBus one. Without it, no signal is built and the request
    // gets a NoMemory error reply rather than waiting forever.
    auto *connection = static_cast<DBusConnection *>(FBus.internalPointer());
    const QByteArray path = FPath.toUtf8();
    const QByteArray self = FBus.baseService().toUtf8();
    DBusMessage *written =
        connection ? dbus_message_new_signal(path.constData(), WrittenInterface, WrittenMember)
                   : nullptr;
    // The destination is the program's own unique name, so the signal is delivered to this
    // connection and not broadcast to other listeners.
    if (!written || !dbus_message_set_destination(written, self.constData())) {
        if (written)
            dbus_message_unref(written);
        FBus.send(request.createErrorReply(QDBusError::NoMemory,
                                           QStringLiteral("The answer could not be written")));
        return;
    }
    // Ids start at 1 and only grow, wrapping after 2^32 requests; the id is what ties the signal
    // back to the request.
    const quint32 id = ++FNext;
    DBusMessageIter body;
    dbus_message_iter_init_append(written, &body);
    const dbus_uint32_t wire = id;
    dbus_message_iter_append_basic(&body, DBUS_TYPE_UINT32, &wire);
    if (describeAll) {
        DBusMessageIter map;
        dbus_message_iter_open_container(&body, DBUS_TYPE_ARRAY, "{s(bgav)}", &map);
        for (const QString &name : names) {
            const QByteArray bytes = name.toUtf8();
            const char *text = bytes.constData();
            DBusMessageIter entry;
            dbus_message_iter_open_container(&map, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &text);
            AppendDescription(entry);
            dbus_message_iter_close_container(&map, &entry);
        }
        dbus_message_iter_close_container(&body, &map);
    } else {
        AppendDescription(body);
    }
    FWaiting[id] = request;
    dbus_connection_send(connection, written, nullptr);
    dbus_message_unref(written);
}

void TActionDescriptions::OnWritten(const QDBusMessage &message)
{
    // Only the program's own connection writes answers.
    if (message.service() != FBus.baseService() || message.arguments().size() != 2)
        return;
    const auto waiting = FWaiting.find(message.arguments().at(0).toUInt());
    if (waiting == FWaiting.end())
        return;
    QDBusMessage reply = waiting->second.createReply();
    // The answer, either the map or the single struct, is passed on as QtDBus decoded it.
    reply << message.arguments().at(1);
    FWaiting.erase(waiting);
    FBus.send(reply);
}
