#pragma once
// Reading a whole file and replacing a file atomically; failures throw std::runtime_error whose
// what() holds the system's message in UTF-8.

#include <QByteArray>
#include <QString>

QByteArray ReadWholeFile(const QString &fileName);
// Writes to a temporary file beside the target and renames it over the target, so a failed or
// interrupted save leaves the old file as it was.
void SaveWholeFile(const QString &fileName, const QByteArray &bytes);

// Throws std::runtime_error carrying the message.
[[noreturn]] void ThrowError(const QString &message);
