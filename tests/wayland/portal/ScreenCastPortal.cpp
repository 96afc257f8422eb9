// org.freedesktop.portal.ScreenCast of the stand-in portal. Settings (--set):
//   screencast.answer    grant (default) or refuse: the answer of the consent dialog to Start;
//                        fail: Start fails (response 2) as a desktop that cannot cast
//   screencast.streams   NODE@X,Y,WxH;...  the monitor streams Start returns (desktop places)
//   screencast.cursor-modes  AvailableCursorModes (default 7: hidden, embedded, metadata)
//   screencast.token     the restore_token Start returns (default: none)
//   screencast.remote    the PipeWire socket OpenPipeWireRemote connects to (default
//                        $PIPEWIRE_RUNTIME_DIR or $XDG_RUNTIME_DIR, then /pipewire-0)
//   screencast.source    streams (default: the streams setting) or mutter: Start records
//                        through mutter's own org.gnome.Mutter.ScreenCast API (cursor mode
//                        metadata) on the same bus: the primary monitor, or every monitor
//                        mutter shows when SelectSources asked for several (multiple), and
//                        returns one stream per monitor with mutter's position and size
// Log lines: "CreateSession", "SelectSources types=.. multiple=.. cursor_mode=.. persist_mode=..
// restore_token=..", "Start", "OpenPipeWireRemote", and with mutter one "mutter stream NODE at
// X,Y WxH" per stream.

#include "wayland/MutterMonitors.h"
#include "wayland/portal/StandInPortal.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QHash>
#include <QPoint>
#include <QSize>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// One entry of Start's "streams" result: the PipeWire node id followed by the stream's properties.
struct TStreamTuple
{
    uint Node = 0;
    QVariantMap Properties;
};

// Written as a struct, so a list of streams is sent as a(ua{sv}).
QDBusArgument &operator<<(QDBusArgument &arg, const TStreamTuple &s)
{
    arg.beginStructure();
    arg << s.Node << s.Properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, TStreamTuple &s)
{
    arg.beginStructure();
    arg >> s.Node >> s.Properties;
    arg.endStructure();
    return arg;
}

} // namespace

// Q_DECLARE_METATYPE has to be at global scope, which is why the anonymous namespace is closed
// around it and opened again below.
Q_DECLARE_METATYPE(TStreamTuple)

namespace {

// "42@0,0,640x480;43@640,0,320x240"
QList<TStreamTuple> StreamsFromSetting()
{
    // Fields that are missing or not numbers become 0 through value() defaults and a failed toInt,
    // so "abc" yields node 0 at 0,0 with size 0x0; an empty setting yields no streams at all.
    QList<TStreamTuple> streams;
    const QStringList entries =
        Setting(QStringLiteral("screencast.streams")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList nodeAndPlace = entry.split(QLatin1Char('@'));
        TStreamTuple s;
        s.Node = nodeAndPlace.value(0).toUInt();
        const QStringList parts = nodeAndPlace.value(1).split(QLatin1Char(','));
        const QStringList size = parts.value(2).split(QLatin1Char('x'));
        s.Properties.insert(
            QStringLiteral("position"),
            QVariant::fromValue(QPoint(parts.value(0).toInt(), parts.value(1).toInt())));
        s.Properties.insert(
            QStringLiteral("size"),
            QVariant::fromValue(QSize(size.value(0).toInt(), size.value(1).toInt())));
        // Source type 1 is the monitor type, the only one that AvailableSourceTypes offers.
        s.Properties.insert(QStringLiteral("source_type"), uint(1));
        streams << s;
    }
    return streams;
}

int ConnectPipeWire()
{
    // Returns a connected socket descriptor, or -1 when the path does not fit, the socket cannot
    // be made or the connect fails.
    QString path = Setting(QStringLiteral("screencast.remote"));
    if (path.isEmpty()) {
        QByteArray dir = qgetenv("PIPEWIRE_RUNTIME_DIR");
        if (dir.isEmpty())
            dir = qgetenv("XDG_RUNTIME_DIR");
        path = QString::fromLocal8Bit(dir) + QStringLiteral("/pipewire-0");
    }
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be strictly shorter than sun_path, because the zero-initialised address
    // supplies the terminating NUL.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // SOCK_CLOEXEC keeps the descriptor out of any child process; if socket() fails, -1 falls
    // through and is returned as it is.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

class TScreenCastAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.ScreenCast")
    Q_PROPERTY(uint AvailableSourceTypes READ AvailableSourceTypes)
    Q_PROPERTY(uint AvailableCursorModes READ AvailableCursorModes)
    Q_PROPERTY(uint version READ version)

public:
    explicit TScreenCastAdaptor(QObject *portal) : QDBusAbstractAdaptor(portal)
    {
        qDBusRegisterMetaType<TStreamTuple>();
        qDBusRegisterMetaType<QList<TStreamTuple>>();
    }

    uint AvailableSourceTypes() const { return 1; }
    uint AvailableCursorModes() const
    {
        // Bits 1, 2 and 4 are hidden, embedded and metadata; a value that is not a number gives 0.
        return Setting(QStringLiteral("screencast.cursor-modes"), QStringLiteral("7")).toUInt();
    }
    uint version() const { return 4; }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap &options, const QDBusMessage &call)
    {
        Log(QStringLiteral("CreateSession"));
        const QString request = RequestPath(call, options);
        Respond(request, 0, {{QStringLiteral("session_handle"), SessionPath(call, options)}});
        return QDBusObjectPath(request);
    }

    QDBusObjectPath SelectSources(const QDBusObjectPath &session, const QVariantMap &options,
                                  const QDBusMessage &call)
    {
        // Remembered per session path so that a later Start on the same session knows whether
        // several monitors were asked for.
        FMultiple.insert(session.path(), options.value(QStringLiteral("multiple")).toBool());
        Log(QStringLiteral("SelectSources types=%1 multiple=%2 cursor_mode=%3 persist_mode=%4 "
                           "restore_token=%5")
                .arg(options.value(QStringLiteral("types")).toUInt())
                .arg(options.value(QStringLiteral("multiple")).toBool())
                .arg(options.value(QStringLiteral("cursor_mode")).toUInt())
                .arg(options.value(QStringLiteral("persist_mode")).toUInt())
                .arg(options.value(QStringLiteral("restore_token")).toString()));
        const QString request = RequestPath(call, options);
        Respond(request, 0);
        return QDBusObjectPath(request);
    }

    QDBusObjectPath Start(const QDBusObjectPath &session, const QString &,
                          const QVariantMap &options, const QDBusMessage &call)
    {
        Log(QStringLiteral("Start"));
        const QString request = RequestPath(call, options);
        // The answer is checked before the source, so refuse or fail never contacts mutter.
        if (Setting(QStringLiteral("screencast.answer")) == QLatin1String("refuse")) {
            Respond(request, 1);
        } else if (Setting(QStringLiteral("screencast.answer")) == QLatin1String("fail")) {
            Respond(request, 2);
        } else if (Setting(QStringLiteral("screencast.source")) == QLatin1String("mutter")) {
            // RecordWithMutter sends the Response itself, either on failure or later from
            // OnMutterStream once every stream has a node.
            RecordWithMutter(request, FMultiple.value(session.path()));
        } else {
            QVariantMap results{
                {QStringLiteral("streams"), QVariant::fromValue(StreamsFromSetting())}};
            const QString token = Setting(QStringLiteral("screencast.token"));
            if (!token.isEmpty())
                results.insert(QStringLiteral("restore_token"), token);
            Respond(request, 0, results);
        }
        return QDBusObjectPath(request);
    }

    QDBusUnixFileDescriptor OpenPipeWireRemote(const QDBusObjectPath &, const QVariantMap &)
    {
        Log(QStringLiteral("OpenPipeWireRemote"));
        const int fd = ConnectPipeWire();
        QDBusUnixFileDescriptor result(fd);
        if (fd >= 0)
            close(fd); // the descriptor object holds its own copy
        return result;
    }

private:
    // mutter's ScreenCast: CreateSession, RecordMonitor of the primary monitor (or of each
    // monitor) with the cursor as metadata, Start; each stream's node arrives with
    // PipeWireStreamAdded, and Start is answered once every stream has one.
    void RecordWithMutter(const QString &request, bool multiple)
    {
        // Each call blocks for up to 10 s; a call that fails or times out answers the request with
        // response 2.
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString service = QStringLiteral("org.gnome.Mutter.ScreenCast");
        QDBusMessage create =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/Mutter/ScreenCast"),
                                           service, QStringLiteral("CreateSession"));
        create << QVariantMap();
        QDBusMessage created = bus.call(create, QDBus::Block, 10000);
        if (created.type() != QDBusMessage::ReplyMessage) {
            Respond(request, 2);
            return;
        }
        // A new mutter session replaces the previous one in FMutterSession on every Start that
        // uses mutter.
        FMutterSession = qvariant_cast<QDBusObjectPath>(created.arguments().value(0)).path();
        const QString session = service + QStringLiteral(".Session");
        // An empty connector is mutter's primary monitor.
        const QStringList connectors = multiple ? MutterConnectors() : QStringList{QString()};
        if (connectors.isEmpty()) {
            Respond(request, 2);
            return;
        }
        // Both lists are reset so that streams from an earlier Start are not mixed in.
        FMutterStreams.clear();
        FStreams.clear();
        for (const QString &connector : connectors) {
            QDBusMessage record = QDBusMessage::createMethodCall(service, FMutterSession, session,
                                                                 QStringLiteral("RecordMonitor"));
            // Cursor mode 2 is metadata, which matches the cursor mode named in the settings
            // description.
            record << connector << QVariantMap{{QStringLiteral("cursor-mode"), uint(2)}};
            QDBusMessage recorded = bus.call(record, QDBus::Block, 10000);
            if (recorded.type() != QDBusMessage::ReplyMessage) {
                Respond(request, 2);
                return;
            }
            const QString stream =
                qvariant_cast<QDBusObjectPath>(recorded.arguments().value(0)).path();
            FMutterStreams << stream;
            // The signal is subscribed for each stream before Start is called, and the slot tells
            // the streams apart by the signal's object path.
            bus.connect(service, stream, service + QStringLiteral(".Stream"),
                        QStringLiteral("PipeWireStreamAdded"), this,
                        SLOT(OnMutterStream(uint, QDBusMessage)));
        }
        // Each slot starts with node 0, which OnMutterStream reads as a stream that has not been
        // announced yet.
        FStreams.resize(FMutterStreams.size());
        // Stored before Start so that the slot can answer this request once the last stream
        // arrives.
        FPendingRequest = request;
        bus.call(QDBusMessage::createMethodCall(service, FMutterSession, session,
                                                QStringLiteral("Start")),
                 QDBus::Block, 10000);
    }

private slots:
    void OnMutterStream(uint node, const QDBusMessage &signal)
    {
        // Signals from streams that are not in the current list are ignored.
        const qsizetype index = FMutterStreams.indexOf(signal.path());
        if (index < 0)
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString service = QStringLiteral("org.gnome.Mutter.ScreenCast");
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, signal.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << service + QStringLiteral(".Stream") << QStringLiteral("Parameters");
        const QDBusMessage reply = bus.call(get, QDBus::Block, 10000);
        QVariantMap parameters;
        // Parameters arrives as an a{sv} wrapped in a QDBusArgument; if it is not one, parameters
        // stays empty and both position and size come out as 0,0.
        const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
        if (value.userType() == qMetaTypeId<QDBusArgument>())
            qvariant_cast<QDBusArgument>(value) >> parameters;
        TStreamTuple &stream = FStreams[index];
        stream.Node = node;
        // Each key holds an (ii) struct, which becomes a QPoint or a QSize; for example position
        // (640,0) and size (320,240) are logged as "at 640,0 320x240".
        for (const char *key : {"position", "size"}) {
            const QVariant pair = parameters.value(QLatin1String(key));
            int a = 0, b = 0;
            if (pair.userType() == qMetaTypeId<QDBusArgument>()) {
                const QDBusArgument arg = qvariant_cast<QDBusArgument>(pair);
                arg.beginStructure();
                arg >> a >> b;
                arg.endStructure();
            }
            stream.Properties.insert(QLatin1String(key), QLatin1String(key) == QLatin1String("size")
                                                             ? QVariant::fromValue(QSize(a, b))
                                                             : QVariant::fromValue(QPoint(a, b)));
        }
        stream.Properties.insert(QStringLiteral("source_type"), uint(1));
        // The id is the stream's index in mutter order, "0", "1" and so on.
        stream.Properties.insert(QStringLiteral("id"), QString::number(index));
        Log(QStringLiteral("mutter stream %1 at %2,%3 %4x%5")
                .arg(node)
                .arg(stream.Properties.value(QStringLiteral("position")).toPoint().x())
                .arg(stream.Properties.value(QStringLiteral("position")).toPoint().y())
                .arg(stream.Properties.value(QStringLiteral("size")).toSize().width())
                .arg(stream.Properties.value(QStringLiteral("size")).toSize().height()));
        // The reply waits until every slot has a nonzero node.
        for (const TStreamTuple &s : std::as_const(FStreams))
            if (s.Node == 0)
                return; // more to come
        QVariantMap results{{QStringLiteral("streams"), QVariant::fromValue(FStreams)}};
        const QString token = Setting(QStringLiteral("screencast.token"));
        if (!token.isEmpty())
            results.insert(QStringLiteral("restore_token"), token);
        // The request is cleared after it is answered, so a later PipeWireStreamAdded does not
        // send a second Response.
        if (!FPendingRequest.isEmpty())
            Respond(FPendingRequest, 0, results);
        FPendingRequest.clear();
    }

private:
    // Written by SelectSources and read by Start; a session that never called SelectSources counts
    // as false.
    QHash<QString, bool> FMultiple; // SelectSources' choice, by session
    QString FMutterSession, FPendingRequest;
    QStringList FMutterStreams;
    // FStreams[i] belongs to the stream path FMutterStreams[i], which is how OnMutterStream finds
    // its slot by index.
    QList<TStreamTuple> FStreams; // in the order of FMutterStreams
};

TPortalInterface Registered("screencast", [](QObject *portal) { new TScreenCastAdaptor(portal); });

} // namespace

#include "ScreenCastPortal.moc"
