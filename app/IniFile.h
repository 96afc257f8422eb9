#pragma once
// A small INI reader and writer that keeps sections and keys it was not asked about, in their
// order, and writes "key=value" lines without blanks around "=", UTF-8.

#include <QString>
#include <QStringList>
#include <QVector>

class TIniFile
{
public:
    TIniFile() = default;
    explicit TIniFile(const QString &fileName); // reads the file if it exists

    bool HasKey(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // A missing key or a value that is not an integer gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // A missing key or an empty value gives def; otherwise true exactly when it starts with "1".
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint64 value);
    void WriteBool(const QString &section, const QString &key, bool value);

    QByteArray ToText() const;
    void FromText(const QByteArray &text);
    // Replaces the file atomically; throws std::runtime_error with the system's message.
    void Save(const QString &fileName) const;

private:
    struct Section
    {
        QString Name;
        QVector<QPair<QString, QString>> Keys;
        QStringList Raw; // comment lines kept in place of unparsable lines
    };
    QVector<Section> FSections;
};
