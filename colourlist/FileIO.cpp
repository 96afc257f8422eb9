/*
 * Wraps QFile and QSaveFile so that every failure to open, read, write or commit becomes a
 * std::runtime_error.
 */
#include "colourlist/FileIO.h"
#include "lang/GUILang.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

void ThrowError(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QByteArray ReadWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ThrowError(file.errorString());
    QByteArray bytes = file.readAll();
    // readAll itself reports no failure, so the device's error state is checked after it.
    if (file.error() != QFileDevice::NoError)
        ThrowError(file.errorString());
    return bytes;
}

void SaveWholeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        ThrowError(
            Translate(QStringLiteral("Cannot write %1: %2")).arg(fileName, file.errorString()));
    // A short write throws before commit; an uncommitted QSaveFile discards its temporary file,
    // leaving the target as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        ThrowError(
            Translate(QStringLiteral("Cannot write %1: %2")).arg(fileName, file.errorString()));
}
