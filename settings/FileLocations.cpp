#include "settings/FileLocations.h"

#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An XDG base directory: the variable when it holds an absolute path, else the default below
// the home folder (relative values are to be ignored).
QString BaseDir(const QProcessEnvironment &env, const QString &variable, const QString &fallback)
{
    const QString value = env.value(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    QString home = env.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir::cleanPath(home + u'/' + fallback);
}

QString FolderOf(const QString &file)
{
    return QFileInfo(file).absolutePath();
}

// Whether dir exists and is writable, or could be made: the nearest existing path above it is a
// writable folder.
bool CanWriteIn(QString dir, const TDirWritableTest &isDirWritable)
{
    QFileInfo info(dir);
    while (!info.exists()) {
        const QString parent = QFileInfo(info.absoluteFilePath()).absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isDir() && isDirWritable(info.absoluteFilePath());
}

// Makes dir and every missing folder above it, readable only by the user as the XDG base
// directories are made.
bool MakePrivatePath(const QString &dir)
{
    const QFileInfo info(dir);
    if (info.exists())
        return info.isDir();
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath() || !MakePrivatePath(parent))
        return false;
    return QDir().mkdir(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(dir).isDir();
}

} // namespace

TFileLocations ChooseFileLocations(const QString &exePath, const TDirWritableTest &isDirWritable,
                                   const QProcessEnvironment &env)
{
    TFileLocations l;
    l.SettingsFile = FileNameBesideExecutable(exePath, QStringLiteral(".ini"));
    l.AutoSaveFile = FileNameBesideExecutable(exePath, QStringLiteral(".txt"));
    if (QFileInfo::exists(l.SettingsFile) || isDirWritable(FolderOf(exePath)))
        return l;
    l.Portable = false;
    l.SettingsFile = BaseDir(env, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config")) +
                     QStringLiteral("/tintorel/tintorel.ini");
    l.AutoSaveFile = BaseDir(env, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share")) +
                     QStringLiteral("/tintorel/tintorel.txt");
    return l;
}

bool TFileLocations::Writable(const TDirWritableTest &isDirWritable) const
{
    if (Portable)
        return isDirWritable(FolderOf(SettingsFile));
    return CanWriteIn(FolderOf(SettingsFile), isDirWritable) &&
           CanWriteIn(FolderOf(AutoSaveFile), isDirWritable);
}

bool TFileLocations::PrepareFolderOf(const QString &file,
                                     const TDirWritableTest &isDirWritable) const
{
    const QString dir = FolderOf(file);
    if (Portable)
        return isDirWritable(dir);
    return CanWriteIn(dir, isDirWritable) && MakePrivatePath(dir) && isDirWritable(dir);
}
