#pragma once
// Small helpers shared by the colour list tests: a scratch folder, whole-file access and lists
// built from (colour, comment) pairs.

#include "colourlist/ColourList.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, White = 0xFFFFFF,
                        Black = 0;

// Entries from top to bottom; a non-empty comment is added to its colour.
inline TColorList MakeList(std::initializer_list<std::pair<TColor, const char *>> entries)
{
    TColorList list;
    for (const auto &[colour, comment] : entries)
        list.Append(colour, QString::fromUtf8(comment));
    return list;
}

class ScratchDir : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return FDir.filePath(name); }

    QString Write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    static QByteArray Read(const QString &fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }

private:
    QTemporaryDir FDir;
};

// Every entry with the comment of its colour, for comparing whole lists.
inline std::vector<std::pair<TColor, QString>> Contents(const TColorList &list)
{
    std::vector<std::pair<TColor, QString>> contents;
    for (int i = 0; i < list.Count(); ++i)
        contents.emplace_back(list.At(i), list.Comments().GetComment(list.At(i)));
    return contents;
}
