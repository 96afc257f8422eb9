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

    // Section and key names compare without regard to case; the first of repeated keys counts.
    bool HasKey(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // A missing key or a value that is not an integer gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // A missing key or an empty value gives def; otherwise true exactly when it starts with "1".
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    // A new key goes after the last key of its section, a new section at the end of the file.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint64 value);
    void WriteBool(const QString &section, const QString &key, bool value);

    // Lines end with LF, the last one included. Reading takes CR LF, LF or CR and skips a
    // UTF-8 byte-order mark.
    QByteArray ToText() const;
    void FromText(const QByteArray &text);
    // Replaces the file atomically; throws std::runtime_error with the system's message.
    void Save(const QString &fileName) const;

private:
    struct Line
    {
        QString Key;      // trimmed; empty for a line kept as it stands
        QString Value;    // trimmed value, or the whole line when Raw
        bool Raw = false; // comments, blank lines and lines without "=", written back unchanged
    };
    struct Section
    {
        QString Name;
        bool HasHeader = true; // false for the lines before the first header
        QVector<Line> Lines;
    };
    const Line *Find(const QString &section, const QString &key) const;
    QVector<Section> FSections;
};
