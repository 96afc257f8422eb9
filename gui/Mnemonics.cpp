/*
 * Chooses Alt-key mnemonics for menu items so that the items of one menu level never share a
 * letter. WithMnemonics first strips any old mark with WithoutMnemonic, then asks FreeLetter for a
 * typable letter of the text that is not yet taken, preferring word starts. Failing that, it
 * appends a bracketed Latin letter, taken from the English text or else from A to Z. The taken set
 * holds case-folded letters and lives for one call only. The AssignMnemonics overloads collect
 * each menu's items and recurse into submenus, each submenu getting its own set, and then write
 * back only the texts that changed.
 */
#include "gui/Mnemonics.h"

#include "lang/GUILang.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <utility>

namespace {

// The text without a bracketed mnemonic such as "(&O)" (the way CJK menus carry one).
QString WithoutBracketedMnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A bracketed mark is exactly four characters. For "Open(&O)" (size 8), at i = 4 the check
        // finds '&' at 5 and ')' at 7, so i becomes 7 and the loop's ++i steps past the end,
        // leaving "Open".
        if (text[i] == u'(' && i + 3 < text.size() && text[i + 1] == u'&' && text[i + 3] == u')')
            i += 3;
        else
            plain += text[i];
    }
    return plain;
}

// A letter one presses for itself on a keyboard of the text's language.
bool Typable(QChar c)
{
    // Spaces, punctuation and '&' are never chosen.
    if (!c.isLetterOrNumber())
        return false;
    // Texts in these scripts find no letter here, so they fall through to the bracketed Latin
    // letter.
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return false;
    default:
        return true;
    }
}

QString Folded(QChar c)
{
    // Case folding makes "O" and "o" one entry in the taken set.
    return QString(c).toCaseFolded();
}

// The position in text of a free typable letter: word starts first, then any; -1 if none.
qsizetype FreeLetter(const QString &text, const QSet<QString> &taken)
{
    // Pass 0 looks only at positions that start the text or follow a non-letter, and pass 1 looks
    // at every position. In "Save As" with "s" taken, pass 0 rejects S at 0 and returns 5 for A.
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
            if ((pass == 1 || wordStart) && Typable(text[i]) && !taken.contains(Folded(text[i])))
                return i;
        }
    }
    return -1;
}

} // namespace

QString WithoutMnemonic(const QString &text)
{
    const QString plain = WithoutBracketedMnemonic(text);
    QString result;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // A '&' drops out and the following character is kept: "&Open" gives "Open" and "A && B"
        // gives "A & B". A '&' at the very end stays, because nothing follows it.
        if (plain[i] == QLatin1Char('&') && i + 1 < plain.size())
            ++i; // "&&" is a literal "&"
        result += plain[i];
    }
    return result;
}

QChar MnemonicOf(const QString &text)
{
    // A "&&" pair is stepped over as a whole by the ++i below, so only a single '&' marks the
    // letter. The bracketed form is found too, because its '&' is followed by the letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1];
        ++i;
    }
    return {};
}

QStringList WithMnemonics(const QStringList &texts, const QStringList &english)
{
    QStringList result;
    QSet<QString> taken;
    for (qsizetype n = 0; n < texts.size(); ++n) {
        const QString plain = WithoutMnemonic(texts[n]);
        const qsizetype at = FreeLetter(plain, taken);
        if (at >= 0) {
            taken.insert(Folded(plain[at]));
            // The '&' goes right before the chosen letter: "Open" with at = 0 gives "&Open".
            result << plain.left(at) + QLatin1Char('&') + plain.mid(at);
            continue;
        }
        // A letter of the English text, else the first free one of the alphabet.
        QString latin = n < english.size() ? WithoutMnemonic(english[n]).toUpper() : QString();
        latin += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QChar letter;
        for (QChar c : std::as_const(latin))
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && !taken.contains(Folded(c))) {
                letter = c;
                break;
            }
        // This is reached only when all 26 letters are taken.
        if (letter.isNull()) {
            result << plain; // more items than letters: this one goes without
            continue;
        }
        taken.insert(Folded(letter));
        const QString mark = QStringLiteral("(&") + letter + QLatin1Char(')');
        // Before the dots of a text that opens a dialog: "另存为(&A)...".
        const bool dots = plain.endsWith(QLatin1String("..."));
        result << (dots ? plain.chopped(3) + mark + QStringLiteral("...") : plain + mark);
    }
    return result;
}

void AssignMnemonics(QMenu *menu)
{
    QList<QAction *> items;
    QStringList texts, english;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        items << action;
        texts << action->text();
        // The catalogue key of the shown text is passed as the item's English text.
        english << Catalogue().KeyOf(WithoutMnemonic(action->text()));
        if (QMenu *sub = action->menu())
            AssignMnemonics(sub);
    }
    // There is one marked text per collected item, in the same order, so the indexes match.
    const QStringList marked = WithMnemonics(texts, english);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->text() != marked[i])
            items[i]->setText(marked[i]);
}

void AssignMnemonics(QMenuBar *bar)
{
    QList<QAction *> items;
    QStringList texts, english;
    // Unlike the menu version, this takes every action of the bar, since separators are not
    // skipped here.
    for (QAction *action : bar->actions()) {
        items << action;
        texts << action->text();
        english << Catalogue().KeyOf(WithoutMnemonic(action->text()));
        if (QMenu *menu = action->menu())
            AssignMnemonics(menu);
    }
    const QStringList marked = WithMnemonics(texts, english);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->text() != marked[i])
            items[i]->setText(marked[i]);
}
