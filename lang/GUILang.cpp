#include "lang/GUILang.h"

#include <QDir>
#include <QResource>
#include <QSet>

#include <cstring>

const char *const PartnerLinkKey = "Discover more apps from our partner Orvalen at orvalen.com";

// The embedded resource lives in this static library; the linker keeps its object only when
// something refers to it, so the resource is registered by hand before it is read.
static void InitCatalogueResource()
{
    Q_INIT_RESOURCE(languages);
    Q_INIT_RESOURCE(texts);
}

namespace {

// Leading and trailing characters with codes 0 to 32 removed. In UTF-8 those are single bytes
// that no other character contains, so trimming the bytes trims the characters.
QByteArrayView TrimControl(QByteArrayView s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && uchar(s[begin]) <= 32)
        ++begin;
    while (end > begin && uchar(s[end - 1]) <= 32)
        --end;
    return s.sliced(begin, end - begin);
}

[[noreturn]] void Fail(const QString &message)
{
    throw TLanguageError(message.toStdString());
}

QByteArrayView WithoutByteOrderMark(const QByteArray &text)
{
    const QByteArrayView bytes(text);
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// Calls take(line, number, next) for every line, next being where the following line starts.
// Lines end with CR LF, a lone CR or a lone LF; a break at the very end adds no empty line.
template <typename TTake> void ForEachLine(QByteArrayView bytes, TTake take)
{
    const qsizetype n = bytes.size();
    int number = 0;
    for (qsizetype start = 0; start < n;) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const qsizetype next =
            qMin(n, end + (end + 1 < n && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1));
        take(bytes.sliced(start, end - start), ++number, next);
        start = next;
    }
}

// The sections of a catalogue text, found without reading their key lines: a section header is
// a '[' at the start of a line.
QList<TLanguage::TSpan> IndexSections(QByteArrayView bytes, int textIndex)
{
    QList<TLanguage::TSpan> spans;
    QSet<QString> seen;
    const qsizetype n = bytes.size();
    qsizetype at = 0;
    for (;;) {
        const void *found = at < n ? std::memchr(bytes.data() + at, '[', size_t(n - at)) : nullptr;
        const qsizetype header = found ? static_cast<const char *>(found) - bytes.data() : n;
        if (header < n && header > 0 && bytes[header - 1] != '\r' && bytes[header - 1] != '\n') {
            at = header + 1; // inside a line
            continue;
        }
        if (spans.isEmpty())
            ForEachLine(bytes.first(header), [&](QByteArrayView line, int number, qsizetype) {
                if (!line.startsWith(';'))
                    Fail(QStringLiteral("Line %1 of the catalogue comes before the first "
                                        "language section")
                             .arg(number));
            });
        else
            spans.last().End = header;
        if (header == n)
            return spans;
        qsizetype end = header;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView line = bytes.sliced(header, end - header);
        const QString name =
            line.size() >= 2 ? QString::fromUtf8(line.sliced(1, line.size() - 2)) : QString();
        if (seen.contains(name))
            Fail(QStringLiteral("Repeated language section: %1").arg(name));
        seen.insert(name);
        end = qMin(n, end + (end + 1 < n && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1));
        spans.append({name, textIndex, end, end});
        at = end;
    }
}

// Calls take(key, text) for every key line of a section, in order.
template <typename TTake> void ForEachKeyLine(QByteArrayView section, TTake take)
{
    ForEachLine(section, [&](QByteArrayView line, int, qsizetype) {
        if (line.startsWith(';'))
            return;
        const qsizetype eq = line.indexOf('=');
        take(eq < 0 ? QByteArrayView() : TrimControl(line.first(eq)),
             TrimControl(eq < 0 ? line : line.sliced(eq + 1)));
    });
}

} // namespace

TLanguage::TLanguage(const QByteArray &text, TLoad load)
{
    FTexts.append(text);
    FPending = IndexSections(WithoutByteOrderMark(text), 0);
    // Every table exists from the start, so that loading one later moves none of them.
    for (const TSpan &span : std::as_const(FPending)) {
        FOrder.append(span.Name);
        FTables[span.Name];
    }
    if (load == TLoad::OnUse) {
        Load(QStringLiteral("English"));
        return;
    }
    for (const QString &name : std::as_const(FOrder))
        Load(name);
}

QByteArrayView TLanguage::Bytes(const TSpan &span) const
{
    return WithoutByteOrderMark(FTexts.at(span.Text)).sliced(span.Begin, span.End - span.Begin);
}

void TLanguage::Load(const QString &name) const
{
    if (FLoaded.contains(name) || !FTables.contains(name))
        return;
    FLoaded.insert(name);
    LoadPending(name);
}

void TLanguage::LoadPending(const QString &name) const
{
    // Texts and keys in order, a later pair replacing an earlier one for the same text.
    for (qsizetype i = 0; i < FPending.size();) {
        if (FPending.at(i).Name != name) {
            ++i;
            continue;
        }
        const TSpan span = FPending.takeAt(i);
        QHash<QString, QString> &table = FTables[name];
        const bool further = span.Text > 0;
        ForEachKeyLine(Bytes(span), [&](QByteArrayView keyBytes, QByteArrayView textBytes) {
            // A further text's empty lines only separate its sections.
            if (further && keyBytes.isEmpty())
                return;
            // A key repeated in every section is one shared string.
            auto known = FKeyStrings.constFind(keyBytes);
            if (known == FKeyStrings.constEnd())
                known = FKeyStrings.insert(keyBytes, QString::fromUtf8(keyBytes));
            const QString &key = known.value();
            if (table.contains(key))
                Fail(QStringLiteral("Repeated key in language section %1: %2").arg(name, key));
            const QString text = QString::fromUtf8(textBytes);
            table.insert(key, text);
            (further ? FExtraKeyOrder : FKeyOrder)[name].append(key);
            FTextToKey.insert(text, key);
        });
    }
}

void TLanguage::AddText(const QByteArray &text)
{
    const int index = int(FTexts.size());
    const QByteArrayView bytes = WithoutByteOrderMark(text);
    const QList<TSpan> spans = IndexSections(bytes, index);
    // Refused whole: every section is checked before any is taken. A section not loaded yet is
    // checked as it loads.
    for (const TSpan &span : spans) {
        if (!FTables.contains(span.Name))
            Fail(QStringLiteral("No such language: %1").arg(span.Name));
        if (!FLoaded.contains(span.Name))
            continue;
        const QHash<QString, QString> &table = FTables[span.Name];
        QSet<QByteArrayView> keys;
        ForEachKeyLine(bytes.sliced(span.Begin, span.End - span.Begin),
                       [&](QByteArrayView key, QByteArrayView) {
                           if (key.isEmpty())
                               return;
                           if (keys.contains(key) || table.contains(QString::fromUtf8(key)))
                               Fail(QStringLiteral("Repeated key in language section %1: %2")
                                        .arg(span.Name, QString::fromUtf8(key)));
                           keys.insert(key);
                       });
    }
    FTexts.append(text);
    FPending.append(spans);
    for (const TSpan &span : spans)
        if (FLoaded.contains(span.Name))
            LoadPending(span.Name);
}

namespace {

// A resource's bytes, read in place when it is stored uncompressed.
QByteArray ResourceBytes(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        throw TLanguageError("A translation catalogue resource is missing");
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       resource.size());
    return resource.uncompressedData();
}

} // namespace

QByteArray TLanguage::EmbeddedText()
{
    InitCatalogueResource();
    return ResourceBytes(QStringLiteral(":/LANGUAGES"));
}

QList<QByteArray> TLanguage::EmbeddedExtraTexts()
{
    InitCatalogueResource();
    QList<QByteArray> texts;
    const QDir dir(QStringLiteral(":/lang"));
    // A suffix test rather than a name filter: Qt matches name filters with a regular
    // expression, which would load the expression engine at every start for this alone.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QLatin1String(".txt")))
            texts.append(ResourceBytes(dir.filePath(name)));
    return texts;
}

void TLanguage::SetLanguage(const QString &name)
{
    if (FCurrent && name == FCurrentLanguage)
        return;
    const auto it = FTables.constFind(name);
    if (it == FTables.constEnd())
        Fail(QStringLiteral("No such language: %1").arg(name));
    Load(name);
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

QStringList TLanguage::KeysOf(const QString &name) const
{
    Load(name);
    return FKeyOrder.value(name);
}

QStringList TLanguage::ExtraKeysOf(const QString &name) const
{
    Load(name);
    return FExtraKeyOrder.value(name);
}

QString TLanguage::TextOf(const QString &name, const QString &key) const
{
    Load(name);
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
        // Only English and the languages used are read: the catalogue is read at every start.
        static TLanguage c(TLanguage::EmbeddedText(), TLanguage::TLoad::OnUse);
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
