#include "colourlist/TextLines.h"

#include <QStringDecoder>

QStringView TrimLowLeft(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].unicode() < 33)
        ++start;
    return text.mid(start);
}

QString TrimLow(QStringView text)
{
    text = TrimLowLeft(text);
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() < 33)
        --end;
    return text.left(end).toString();
}

QString DecodeText(const QByteArray &bytes)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        skip = 2;
    }
    // Only the first mark is skipped; any later one stays in the text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes).sliced(skip));
}

QStringList DecodeTextLines(const QByteArray &bytes)
{
    QStringList lines;
    ForEachLine(DecodeText(bytes), [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

void TTextLinesWriter::AddLine(QStringView line)
{
    // A comment taken from an ACO swatch name may hold a line break. Written as it is, it would
    // split the entry in two when the file is read back (the second half could even read as a
    // colour of its own), so every line break inside a line is written as a blank.
    QByteArray bytes = line.toUtf8();
    for (char &c : bytes)
        if (c == '\r' || c == '\n')
            c = ' ';
    FBytes.append(bytes);
    FBytes.append("\r\n", 2);
}
