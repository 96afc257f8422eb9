#pragma once
// Files in tests: a scratch folder of the test's own, removed after it, and whole files read and
// written at once.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Texts in the messages of failed expectations.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The whole file, or missing when it cannot be opened.
inline QByteArray ReadWholeFile(const QString &name, const QByteArray &missing = QByteArray())
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : missing;
}

// A test with a scratch folder; names of files in it are relative to it (an absolute name is
// taken as it is).
class ScratchDir : public ::testing::Test
{
protected:
    QString Dir() const { return FDir.path(); }
    QString Path(const QString &name) const { return QDir(FDir.path()).filePath(name); }

    // Writes the whole file; answers its path.
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << Path(name).toStdString();
        file.write(bytes);
        return Path(name);
    }

    // The whole file, which is expected to be there.
    QByteArray Read(const QString &name) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path(name).toStdString();
        return file.readAll();
    }

private:
    QTemporaryDir FDir;
};
