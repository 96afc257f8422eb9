#include "lang/GUILang.h"

#include <QDir>
#include <QFile>

const char *const PartnerLinkKey = "Discover more apps from our partner Orvalen at orvalen.com";

// The embedded resource lives in this static library; the linker keeps its object only when
// something refers to it, so the resource is registered by hand before it is read.
static void InitCatalogueResource()
{
    Q_INIT_RESOURCE(languages);
    Q_INIT_RESOURCE(texts);
}

namespace {

// Leading and trailing characters with codes 0 to 32 removed.
QString TrimControl(const QString &s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

// Lines end with CR LF, a lone CR or a lone LF; a break at the very end adds no empty line.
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
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

[[noreturn]] void Fail(const QString &message)
{
    throw TLanguageError(message.toStdString());
}

} // namespace

namespace {

struct TParsedText
{
    QHash<QString, QHash<QString, QString>> tables;
    QStringList order;                    // section names in file order
    QHash<QString, QStringList> keyOrder; // keys of each section in file order
};

TParsedText ParseCatalogue(const QByteArray &text)
{
    TParsedText parsed;
    QByteArray bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QStringList lines = SplitLines(QString::fromUtf8(bytes));

    QHash<QString, QString> *table = nullptr;
    QStringList *keys = nullptr;
    QString section;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(u'[')) {
            section = line.size() >= 2 ? line.mid(1, line.size() - 2) : QString();
            if (parsed.tables.contains(section))
                Fail(QStringLiteral("Repeated language section: %1").arg(section));
            parsed.order.append(section);
            table = &parsed.tables[section];
            keys = &parsed.keyOrder[section];
            continue;
        }
        if (line.startsWith(u';'))
            continue;
        if (!table)
            Fail(QStringLiteral("Line %1 of the catalogue comes before the first language section")
                     .arg(i + 1));
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? QString() : TrimControl(line.left(eq));
        const QString value = TrimControl(eq < 0 ? line : line.mid(eq + 1));
        if (table->contains(key))
            Fail(QStringLiteral("Repeated key in language section %1: %2").arg(section, key));
        table->insert(key, value);
        keys->append(key);
    }
    return parsed;
}

} // namespace

TLanguage::TLanguage(const QByteArray &text)
{
    TParsedText parsed = ParseCatalogue(text);
    FTables = std::move(parsed.tables);
    FOrder = std::move(parsed.order);
    FKeyOrder = std::move(parsed.keyOrder);

    // Sections and keys in file order, a later pair replacing an earlier one for the same text.
    for (const QString &name : std::as_const(FOrder)) {
        const QHash<QString, QString> &t = FTables[name];
        for (const QString &key : std::as_const(FKeyOrder[name]))
            FTextToKey.insert(t.value(key), key);
    }
}

void TLanguage::AddText(const QByteArray &text)
{
    const TParsedText parsed = ParseCatalogue(text);
    for (const QString &name : parsed.order) {
        if (!FTables.contains(name))
            Fail(QStringLiteral("No such language: %1").arg(name));
        const QHash<QString, QString> &table = FTables[name];
        for (const QString &key : parsed.keyOrder[name])
            if (!key.isEmpty() && table.contains(key))
                Fail(QStringLiteral("Repeated key in language section %1: %2").arg(name, key));
    }
    for (const QString &name : parsed.order) {
        QHash<QString, QString> &table = FTables[name];
        for (const QString &key : parsed.keyOrder[name]) {
            if (key.isEmpty())
                continue;
            const QString value = parsed.tables[name].value(key);
            table.insert(key, value);
            FExtraKeyOrder[name].append(key);
            FTextToKey.insert(value, key);
        }
    }
}

QByteArray TLanguage::EmbeddedText()
{
    InitCatalogueResource();
    QFile file(QStringLiteral(":/LANGUAGES"));
    if (!file.open(QIODevice::ReadOnly))
        throw TLanguageError("The translation catalogue resource LANGUAGES is missing");
    return file.readAll();
}

QList<QByteArray> TLanguage::EmbeddedExtraTexts()
{
    InitCatalogueResource();
    QList<QByteArray> texts;
    const QDir dir(QStringLiteral(":/lang"));
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw TLanguageError("A translation catalogue resource cannot be read");
        texts.append(file.readAll());
    }
    return texts;
}

void TLanguage::SetLanguage(const QString &name)
{
    if (FCurrent && name == FCurrentLanguage)
        return;
    const auto it = FTables.constFind(name);
    if (it == FTables.constEnd())
        Fail(QStringLiteral("No such language: %1").arg(name));
    FCurrentLanguage = name;
    FCurrent = &it.value();
}

bool TLanguage::HasLanguage(const QString &name) const
{
    return FTables.contains(name);
}

QStringList TLanguage::GetLanguageNames() const
{
    QStringList names = FOrder;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TLanguage::TextOf(const QString &name, const QString &key) const
{
    const auto table = FTables.constFind(name);
    if (table == FTables.constEnd())
        return QString();
    const auto it = table->constFind(key);
    return it == table->constEnd() ? QString() : it.value();
}

QString TLanguage::Translate(const QString &text) const
{
    QString s = text;
    const bool dots = s.endsWith(QLatin1String("..."));
    if (dots)
        s.chop(3);
    const auto key = FTextToKey.constFind(s);
    if (key != FTextToKey.constEnd())
        s = key.value();
    if (FCurrent) {
        const auto it = FCurrent->constFind(s);
        if (it != FCurrent->constEnd())
            s = it.value();
    }
    if (dots)
        s += QLatin1String("...");
    return s;
}

QString TLanguage::KeyOf(const QString &text) const
{
    QString s = text;
    const bool dots = s.endsWith(QLatin1String("..."));
    if (dots)
        s.chop(3);
    s = FTextToKey.value(s, s);
    return dots ? s + QLatin1String("...") : s;
}

TLanguage &Catalogue()
{
    static TLanguage &catalogue = []() -> TLanguage & {
        static TLanguage c(TLanguage::EmbeddedText());
        for (const QByteArray &text : TLanguage::EmbeddedExtraTexts())
            c.AddText(text);
        return c;
    }();
    return catalogue;
}

QString Translate(const QString &text)
{
    return Catalogue().Translate(text);
}
