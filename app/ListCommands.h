#pragma once
// The Open and Save As commands of the colour list, each split into its dialog and the step
// that follows the dialog, so the latter can be run with a chosen file name.

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"

#include <QString>
#include <QStringList>

class QWidget;
class TColorListModel;

// The Open dialog's single file type: the translated "Colour List" with *.txt, *.aco and *.gpl.
QString OpenColorListFilter();
// The Save As dialog's four file types, in the order the writers are chosen by.
QStringList SaveColorListFilters();

// acOpenExecute: the file-open dialog, then OpenColorListFile with the chosen name.
void OpenColorListCommand(QWidget *owner, TColorListModel &model);
// Replaces the list with the file's colours (a missing file changes nothing) and shows the
// reader's error in an error box.
void OpenColorListFile(QWidget *owner, TColorListModel &model, const QString &fileName);

// acSaveExecute: nothing for an empty list; otherwise the file-save dialog, then
// SaveColorListFile with the chosen name and file type.
void SaveColorListCommand(QWidget *owner, const TColorList &list, const TCodeOptions &options,
                          const QString &displayTypeName);
// Writes the list in the format of the file type (0 text, 1 HTML, 2 ACO, 3 GPL; any other does
// nothing), whatever the name's extension. A failed write leaves the old file, shows the system's
// message in an error box and returns false.
bool SaveColorListFile(QWidget *owner, const QString &fileName, int fileType,
                       const TColorList &list, const TCodeOptions &options,
                       const QString &displayTypeName);
