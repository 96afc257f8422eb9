#pragma once
// Keyboard mnemonics (Alt+letter) for menus, chosen anew for the texts of the current language so
// that no two items of one menu share a letter: the first letter of a word where it is free, else
// any free letter of the text. A text without a letter of its own to spare (Chinese, Japanese and
// Korean are not typed letter by letter) gets a Latin letter in brackets, as those languages
// write it: "打开(&O)", the letter taken from the English text where one is free.

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

// The texts with one mnemonic each; english holds the English text of each (or is empty).
QStringList WithMnemonics(const QStringList &texts, const QStringList &english = {});
// The text as shown without its mnemonic: "&Open" -> "Open", "打开(&O)" -> "打开".
QString WithoutMnemonic(const QString &text);
// The mnemonic's letter, or a null QChar.
QChar MnemonicOf(const QString &text);

// Gives the menus of the bar (its titles, then each menu and submenu's items) their mnemonics.
void AssignMnemonics(QMenuBar *bar);
void AssignMnemonics(QMenu *menu);
