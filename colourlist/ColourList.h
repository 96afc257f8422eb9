#pragma once
// The colour list: entries in order (index 0 is the top, newest capture first), one colour
// each, and the comments, which belong to colours rather than to entries.

#include "colour/ColourCode.h"
#include "colour/ColourModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class TComments
{
public:
    // The colour's comment lines joined with "; "; empty when it has none. Creates nothing.
    QString GetComment(TColor colour) const;
    // Trims text (codes below 33); with replace, the colour's lines are removed first; the text
    // is appended unless empty or equal, ignoring case, to a line the colour already has.
    void AddComment(TColor colour, const QString &text, bool replace);
    QStringList Lines(TColor colour) const;
    void Clear();

private:
    QHash<TColor, QStringList> FLines;
};

class TColorList
{
public:
    int Count() const { return FEntries.size(); }
    TColor At(int index) const { return FEntries.at(index); }
    const QVector<TColor> &Entries() const { return FEntries; }
    TComments &Comments() { return FComments; }
    const TComments &Comments() const { return FComments; }

    void AddColorToList(TColor colour);              // insert at the top
    void Append(TColor colour, const QString &name); // append + AddComment(.., false)
    void SetAt(int index, TColor colour);
    void Delete(int index);
    // The drag rule: remove the entry at from, insert it at to.
    void Move(int from, int to);
    void Clear();    // entries only; comments stay
    void ClearAll(); // entries and comments

private:
    QVector<TColor> FEntries;
    TComments FComments;
};

// "" or the message shown to the user. A missing file changes nothing; otherwise the list and
// its comments are replaced by the file's contents, read by the extension (PaletteFiles.h
// ReadFormatOf). On failure the message is "<file> is not a correct colour list file: <reason>"
// and the list is left empty (text, ACO and GPL) or as it was (ASE, colours in a text file).
QString OpenColorList(const QString &fileName, TColorList &list);

// Writers replace the file atomically; failures throw std::runtime_error with the system's message.
void SaveTextColorList(const QString &fileName, const TColorList &list);
void SaveHtmlColorList(const QString &fileName, const TColorList &list, const TCodeOptions &options,
                       const QString &displayTypeName);
void SaveAcoColorList(const QString &fileName, const TColorList &list);
void SaveGplColorList(const QString &fileName, const TColorList &list);
