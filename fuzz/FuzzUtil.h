#pragma once
// Helpers shared by the fuzz targets: a private scratch folder, and writing the input to a file
// so that the readers are driven through the same entry point as the program's Open command.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// One scratch folder per process, on tmpfs where there is one.
inline const QString &ScratchDir()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tintorel-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tintorel-fuzz-XXXXXX"));
    static const QString path = dir.path();
    if (!dir.isValid())
        std::abort();
    return path;
}

inline QString WriteInput(const char *fileName, const uint8_t *data, size_t size)
{
    const QString path = ScratchDir() + QLatin1Char('/') + QLatin1String(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// A broken property of the code under test: report it and stop with a crash that libFuzzer
// records as a finding.
[[noreturn]] inline void Fail(const char *what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
