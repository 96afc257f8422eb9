#pragma once
// The translation catalogue: one section per language, each a table from English key to text.

#include <QByteArrayView>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <stdexcept>

// "No such language: %s", and load failures of a catalogue text.
class TLanguageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TLanguage
{
public:
    // When a language's key lines are read: all at once, or English at once and every other
    // language on its first use (SetLanguage, TextOf, KeysOf).
    enum class TLoad { Now, OnUse };
    // Parses a catalogue text (UTF-8, optional byte-order mark). A repeated section or a repeated
    // key within a section throws TLanguageError, and so does a key line (the empty line
    // included) before the first section header: every key must belong to a language. Loaded on
    // use, a repeated key in another language throws when that language is first used.
    explicit TLanguage(const QByteArray &text, TLoad load = TLoad::Now);
    // The current table points into this object's own tables.
    TLanguage(const TLanguage &) = delete;
    TLanguage &operator=(const TLanguage &) = delete;
    // The catalogue embedded in the program.
    static QByteArray EmbeddedText();
    // The further catalogue texts embedded in the program (lang/texts/*.txt), in name order.
    static QList<QByteArray> EmbeddedExtraTexts();

    // Adds a further catalogue text in the same format. Its sections must be languages of this
    // catalogue and its keys new to them (else TLanguageError, and nothing changes; for a
    // language not loaded yet, the keys are checked as it loads). Its empty lines only separate
    // sections. KeysOf keeps listing the first text's keys; ExtraKeysOf lists the added ones.
    void AddText(const QByteArray &text);

    // Makes the section current; unknown name: throws TLanguageError("No such language: <name>")
    // and changes nothing. The current name again: nothing happens.
    void SetLanguage(const QString &name);
    QString CurrentLanguage() const { return FCurrentLanguage; }
    bool HasLanguage(const QString &name) const;
    QStringList GetLanguageNames() const; // sorted case-insensitively
    QString Translate(const QString &text) const;
    // The English key of a text of any language (trailing dots kept), or the text itself.
    QString KeyOf(const QString &text) const;
    // The keys of one section in file order (the empty key of an empty line included); empty
    // for an unknown section.
    QStringList KeysOf(const QString &name) const;
    QStringList ExtraKeysOf(const QString &name) const;
    // The text of one key in one section, or a null string when either is missing.
    QString TextOf(const QString &name, const QString &key) const;

    // Where a section's key lines are: bytes [Begin, End) of text number Text (without its
    // byte-order mark).
    struct TSpan
    {
        QString Name;
        int Text;
        qsizetype Begin, End;
    };

private:
    void Load(const QString &name) const;
    void LoadPending(const QString &name) const;
    QByteArrayView Bytes(const TSpan &span) const;

    QList<QByteArray> FTexts; // the texts, kept for the sections read later
    QStringList FOrder;       // section names in file order
    QString FCurrentLanguage;
    const QHash<QString, QString> *FCurrent = nullptr;
    // Filled as languages load; every language has its (maybe empty) table from the start.
    mutable QHash<QString, QHash<QString, QString>> FTables;
    mutable QList<TSpan> FPending; // sections not read yet
    mutable QSet<QString> FLoaded;
    mutable QHash<QByteArrayView, QString> FKeyStrings; // views into FTexts
    mutable QHash<QString, QString> FTextToKey;         // of the loaded languages
    mutable QHash<QString, QStringList> FKeyOrder;      // keys of each section in file order
    mutable QHash<QString, QStringList> FExtraKeyOrder; // keys added by AddText, in order
};

// The process-wide catalogue, loaded from the embedded text on first use.
TLanguage &Catalogue();
// Catalogue().Translate(text).
QString Translate(const QString &text);

// The English key of the partner link (the last-but-one key of every section): the main window
// passes exactly this text to Translate.
extern const char *const PartnerLinkKey;

// The language name for a locale (Chinese split into Traditional and Simplified); a name the
// catalogue has no section for stands for "English".
QString DefaultLanguageName(const QLocale &locale);
