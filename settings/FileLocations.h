#pragma once
// Where the settings file and the auto-saved colour list live. A copy run from a folder it may
// write to, or from one that already holds its settings file, keeps both files beside the
// executable (portable). Otherwise they follow the XDG base directories:
// $XDG_CONFIG_HOME/tintorel/tintorel.ini and $XDG_DATA_HOME/tintorel/tintorel.txt, with the
// defaults ~/.config and ~/.local/share; those folders are made when something is first saved.

#include <QProcessEnvironment>
#include <QString>
#include <functional>

// The writable-folder test: whether files can be created in the given existing folder.
using TDirWritableTest = std::function<bool(const QString &dir)>;

struct TFileLocations
{
    bool Portable = true;
    QString SettingsFile; // full paths
    QString AutoSaveFile;

    // Whether the folders of both files can be written: for a portable copy the executable's
    // folder; otherwise each folder, or the nearest existing folder above one that is missing.
    bool Writable(const TDirWritableTest &isDirWritable) const;
    // Makes the folder of file (outside portable mode) and answers whether file can be written
    // there. Nothing is made for a portable copy, whose folder is the executable's.
    bool PrepareFolderOf(const QString &file, const TDirWritableTest &isDirWritable) const;
};

TFileLocations
ChooseFileLocations(const QString &exePath, const TDirWritableTest &isDirWritable,
                    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
