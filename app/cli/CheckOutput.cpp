#include "app/cli/CheckOutput.h"

#include "colour/ColourParser.h"
#include "lang/GUILang.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <cstdio>

std::optional<TColor> ParseColourArgument(const QString &text)
{
    // As a fresh settings file reads typed codes: under the first notation, HEX.
    const std::optional<TColorResult> read = ReadColorCode(text, 0);
    if (!read)
        return std::nullopt;
    return read->Colour;
}

QString HexText(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    return QStringLiteral("#%1%2%3")
        .arg(c.R, 2, 16, QChar(u'0'))
        .arg(c.G, 2, 16, QChar(u'0'))
        .arg(c.B, 2, 16, QChar(u'0'))
        .toUpper();
}

QString EnglishText(const QString &key)
{
    const QString text = Catalogue().TextOf(QStringLiteral("English"), key);
    return text.isNull() ? key : text;
}

void PrintLine(FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void PrintJson(const QJsonObject &object)
{
    PrintLine(stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QString CommandName(char **argv)
{
    return QStringLiteral("%1 %2").arg(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName(),
                                       QString::fromLocal8Bit(argv[1]));
}

bool ReadCheckArguments(int argc, char **argv, bool &json, QStringList &colours)
{
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            PrintLine(stderr, Translate(QStringLiteral("%1: unknown option '%2'."))
                                  .arg(CommandName(argv), arg));
            return false;
        } else {
            colours << arg;
        }
    }
    return true;
}
