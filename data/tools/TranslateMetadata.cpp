// Adds the catalogue's translations to the desktop entry and the AppStream metainfo at build
// time, so that menus and software centres show the program in the user's language.
//
//   translate_metadata desktop IN OUT    after each Name, GenericName, Comment and Keywords line
//                                        whose value is a catalogue key: Key[lang]=translation
//   translate_metadata metainfo IN OUT   after each one-line <summary>, <p>, <li> or <caption>
//                                        whose text is a catalogue key: the same element with
//                                        xml:lang="lang" for every other language
//
// A value that is no catalogue key stays English only.

#include "lang/GUILang.h"
#include "lang/QtTranslations.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

// The locale code of a catalogue language as desktop entries and AppStream write it: the
// language alone, with the territory where it tells written languages apart.
QString CodeOf(const QString &language)
{
    const QString name = LanguageLocale(language).name(); // e.g. "de_DE", "zh_TW", "pt_BR"
    const QString code = name.section(QLatin1Char('_'), 0, 0);
    return code == QLatin1String("zh") || code == QLatin1String("pt") ? name : code;
}

// The other languages, in the catalogue's order, with the key's text in each.
QList<std::pair<QString, QString>> TranslationsOf(const QString &key)
{
    const TLanguage &catalogue = Catalogue();
    QList<std::pair<QString, QString>> result;
    if (catalogue.TextOf(QStringLiteral("English"), key).isNull())
        return result;
    for (const QString &language : catalogue.GetLanguageNames()) {
        const QString text = catalogue.TextOf(language, key);
        if (language != QLatin1String("English") && !text.isEmpty())
            result.append({CodeOf(language), text});
    }
    return result;
}

QString XmlUnescaped(QString text)
{
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QStringList Desktop(const QStringList &lines)
{
    static const QSet<QString> translated{QStringLiteral("Name"), QStringLiteral("GenericName"),
                                          QStringLiteral("Comment"), QStringLiteral("Keywords")};
    QStringList out;
    for (const QString &line : lines) {
        out << line;
        const QString key = line.section(QLatin1Char('='), 0, 0);
        if (!translated.contains(key))
            continue;
        for (const auto &[code, text] : TranslationsOf(line.section(QLatin1Char('='), 1)))
            out << QStringLiteral("%1[%2]=%3").arg(key, code, text);
    }
    return out;
}

QStringList Metainfo(const QStringList &lines)
{
    static const QRegularExpression element(
        QStringLiteral("^(\\s*)<(summary|p|li|caption)>(.*)</\\2>\\s*$"));
    QStringList out;
    for (const QString &line : lines) {
        out << line;
        const QRegularExpressionMatch m = element.match(line);
        if (!m.hasMatch())
            continue;
        for (const auto &[code, text] : TranslationsOf(XmlUnescaped(m.captured(3))))
            out << QStringLiteral("%1<%2 xml:lang=\"%3\">%4</%2>")
                       .arg(m.captured(1), m.captured(2), code, text.toHtmlEscaped());
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: translate_metadata desktop|metainfo IN OUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const bool desktop = qstrcmp(argv[1], "desktop") == 0;
    const QStringList out = desktop ? Desktop(lines) : Metainfo(lines);
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
