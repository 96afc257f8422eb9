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

QStringList DecodeTextLines(const QByteArray &bytes)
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
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(skip));

    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    const QChar *data = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

void TTextLinesWriter::AddLine(QStringView line)
{
    FBytes.append(line.toUtf8());
    FBytes.append("\r\n", 2);
}
