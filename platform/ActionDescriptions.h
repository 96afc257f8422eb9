#pragma once
// The answers of org.gtk.Actions Describe and DescribeAll, which desktops read to offer an
// application's actions. Each action is described as GIO does for an action without parameter
// and state: (true, "", []). QtDBus refuses to write that empty signature, so the answer is
// written with libdbus into a message the program sends to its own connection, and the argument
// QtDBus reads from it is passed on unchanged as the reply.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <map>

class TActionDescriptions : public QObject
{
    Q_OBJECT
public:
    // Answers on bus, whose connection serves the object at path.
    TActionDescriptions(const QDBusConnection &bus, const QString &path, QObject *parent = nullptr);
    ~TActionDescriptions() override;

    // Answers request, whose reply its handler has delayed: with describeAll the map a{s(bgav)}
    // of every name in names, else the description (bgav) of one action.
    void Answer(const QDBusMessage &request, const QStringList &names, bool describeAll);

private slots:
    void OnWritten(const QDBusMessage &message);

private:
    QDBusConnection FBus;
    QString FPath;
    quint32 FNext = 0;
    std::map<quint32, QDBusMessage> FWaiting;
};
