#include "wayland/portal/StandInPortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <cstdio>

namespace {
QMap<QString, TPortalInterface::TFactory> &Interfaces()
{
    static QMap<QString, TPortalInterface::TFactory> interfaces;
    return interfaces;
}
QMap<QString, QString> &Settings()
{
    static QMap<QString, QString> settings;
    return settings;
}
QString &LogFile()
{
    static QString file;
    return file;
}

QString PathFor(const char *kind, const QDBusMessage &call, const QString &token)
{
    QString sender = call.service();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/%1/%2/%3")
        .arg(QLatin1String(kind), sender, token);
}
} // namespace

TPortalInterface::TPortalInterface(const char *name, TFactory factory)
{
    Interfaces().insert(QString::fromLatin1(name), std::move(factory));
}

QString Setting(const QString &name, const QString &def)
{
    return Settings().value(name, def);
}

void Log(const QString &line)
{
    if (LogFile().isEmpty())
        return;
    QFile file(LogFile());
    if (file.open(QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

QString RequestPath(const QDBusMessage &call, const QVariantMap &options)
{
    return PathFor("request", call, options.value(QStringLiteral("handle_token")).toString());
}

QString SessionPath(const QDBusMessage &call, const QVariantMap &options)
{
    return PathFor("session", call,
                   options.value(QStringLiteral("session_handle_token")).toString());
}

void Respond(const QString &path, uint code, const QVariantMap &results)
{
    // Queued: the method's reply (the handle) goes out first, as with the real portal.
    QTimer::singleShot(0, [path, code, results] {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << code << results;
        QDBusConnection::sessionBus().send(signal);
    });
}

void CloseSession(const QString &path)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
    signal << QVariantMap();
    QDBusConnection::sessionBus().send(signal);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList wanted;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--log") && i + 1 < args.size()) {
            LogFile() = args[++i];
        } else if (args[i] == QLatin1String("--set") && i + 1 < args.size()) {
            const QString setting = args[++i];
            const qsizetype eq = setting.indexOf(QLatin1Char('='));
            Settings().insert(setting.left(eq), eq < 0 ? QString() : setting.mid(eq + 1));
        } else {
            wanted << args[i];
        }
    }
    QObject portal;
    for (const QString &name : wanted) {
        if (!Interfaces().contains(name)) {
            fprintf(stderr, "unknown interface %s\n", qPrintable(name));
            return 2;
        }
        Interfaces().value(name)(&portal);
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        fprintf(stderr, "cannot own org.freedesktop.portal.Desktop\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    return app.exec();
}
