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

// Decodes the bytes: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark selects the encoding and is
// skipped; UTF-8 otherwise.
QString DecodeText(const QByteArray &bytes);

// Calls lineFound for every line of the text, split at CR LF, LF or CR. A final line without line
// end counts; no empty line follows a final line end.
template <typename F> void ForEachLine(QStringView text, F lineFound)
{
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lineFound(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lineFound(text.sliced(start));
}

// The lines of DecodeText, as ForEachLine splits them.
QStringList DecodeTextLines(const QByteArray &bytes);

// Line by line appender of UTF-8 text with CR LF after every line; a line break inside a line is
// written as a blank.
class TTextLinesWriter
{
public:
    void AddLine(QStringView line);
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};
