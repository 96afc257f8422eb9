/*
 * Parses INI text into a list of sections, each holding its lines in order, either key/value
 * entries or raw lines kept exactly as written. FromText fills FSections, and ToText writes them
 * back in the same order. The read methods go through Find, which returns the first matching key
 * in any section with a header. WriteString changes a value in place or inserts a new entry, and
 * Save turns the result into text with ToText and replaces the file through QSaveFile.
 */
#include "settings/IniFile.h"
#include "lang/GUILang.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Each CR, LF or CR LF pair ends a line, and a last line without a line end is kept; text that
// ends in a line end gives no empty line after it, so "a\r\nb\n" gives "a" and "b".
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Skipping the LF of a CR LF pair counts the pair as one line end, so no empty line
        // appears between them.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

// A file that cannot be opened leaves FSections empty, so every read gives its default.
TIniFile::TIniFile(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        FromText(file.readAll());
}

void TIniFile::FromText(const QByteArray &text)
{
    FSections.clear();
    // Byte-order marks at the start are dropped, however many, so that no written file starts
    // with one that a later read would take for a mark.
    QString decoded = QString::fromUtf8(text);
    while (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    for (const QString &line : SplitLines(decoded)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            FSections.append({trimmed.mid(1, trimmed.size() - 2).trimmed(), true, {}});
            continue;
        }
        // Lines before the first header go into a section without a header; Find and WriteString
        // skip it, and ToText writes its lines without a header.
        if (FSections.isEmpty())
            FSections.append({QString(), false, {}});
        const qsizetype eq = line.indexOf(u'=');
        Line entry;
        // eq <= 0 covers both a line with no "=" (-1) and a line that starts with "="; a key made
        // only of blanks, as in "  =x", also keeps the line raw.
        if (eq <= 0 || trimmed.startsWith(u';') || trimmed.startsWith(u'#') ||
            line.left(eq).trimmed().isEmpty()) {
            entry.Raw = true;
            entry.Value = line;
        } else {
            entry.Key = line.left(eq).trimmed();
            entry.Value = line.mid(eq + 1).trimmed();
        }
        FSections.last().Lines.append(entry);
    }
}

QByteArray TIniFile::ToText() const
{
    QString out;
    for (const Section &section : FSections) {
        if (section.HasHeader)
            out += QLatin1Char('[') + section.Name + QLatin1String("]\n");
        for (const Line &line : section.Lines)
            out += (line.Raw ? line.Value : line.Key + QLatin1Char('=') + line.Value) +
                   QLatin1Char('\n');
    }
    return out.toUtf8();
}

void TIniFile::Save(const QString &fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(Translate(QStringLiteral("Cannot write %1: %2"))
                                     .arg(fileName, file.errorString())
                                     .toStdString());
    const QByteArray text = ToText();
    // A short write throws before commit, so QSaveFile discards what was written and the old file
    // stays as it was.
    if (file.write(text) != text.size() || !file.commit())
        throw std::runtime_error(Translate(QStringLiteral("Cannot write %1: %2"))
                                     .arg(fileName, file.errorString())
                                     .toStdString());
}

const TIniFile::Line *TIniFile::Find(const QString &section, const QString &key) const
{
    for (const Section &s : FSections) {
        // Repeated sections with the same name are searched in order, so a key in a later one is
        // found only when the earlier ones lack it.
        if (!s.HasHeader || !SameName(s.Name, section))
            continue;
        for (const Line &line : s.Lines)
            if (!line.Raw && SameName(line.Key, key))
                return &line;
    }
    return nullptr;
}

bool TIniFile::HasKey(const QString &section, const QString &key) const
{
    return Find(section, key) != nullptr;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const Line *line = Find(section, key);
    return line ? line->Value : def;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int value = ReadString(section, key, QString()).toInt(&ok);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    const QString value = ReadString(section, key, QString());
    // "10" and "1x" read as true, while "0", "yes" and "true" read as false.
    return value.isEmpty() ? def : value.startsWith(u'1');
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Section *target = nullptr;
    for (Section &s : FSections) {
        if (!s.HasHeader || !SameName(s.Name, section))
            continue;
        for (Line &line : s.Lines) {
            if (!line.Raw && SameName(line.Key, key)) {
                line.Value = value;
                return;
            }
        }
        // Among repeated sections with the same name, a new key goes into the first one.
        if (!target)
            target = &s;
    }
    if (!target) {
        FSections.append({section, true, {}});
        target = &FSections.last();
    }
    // After the section's last key, so that blank lines and comments that end it stay there;
    // in a section without keys, before its trailing blank lines.
    qsizetype at = target->Lines.size();
    // Example: with lines [a=1, ";c", ""] the loop stops at 1, so the new key goes right after
    // a=1. With only [";c", ""] it reaches 0, and the second loop then stops at 1, after the
    // comment and before the blank line.
    while (at > 0 && target->Lines.at(at - 1).Raw)
        --at;
    if (at == 0) {
        at = target->Lines.size();
        while (at > 0 && target->Lines.at(at - 1).Value.trimmed().isEmpty())
            --at;
    }
    Line line;
    line.Key = key;
    line.Value = value;
    target->Lines.insert(at, line);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
