#pragma once
// Whole-file text as the colour list formats read and write it: UTF-8 or UTF-16 chosen by a
// byte-order mark on reading, UTF-8 without mark and CR LF after every line on writing.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The text without leading and trailing characters whose codes are below 33.
QString TrimLow(QStringView text);
// The text without leading characters whose codes are below 33.
QStringView TrimLowLeft(QStringView text);

// Decodes the bytes (a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark selects the encoding and is
// skipped; UTF-8 otherwise) and splits them at CR LF, LF or CR. A final line without line end
// counts; no empty line follows a final line end.
QStringList DecodeTextLines(const QByteArray &bytes);

// Line by line appender of UTF-8 text with CR LF after every line.
class TTextLinesWriter
{
public:
    void AddLine(QStringView line);
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};
