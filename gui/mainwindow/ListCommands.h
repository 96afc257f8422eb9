#pragma once
// The Open and Save As commands of the colour list, each split into its dialog and the step
// that follows the dialog, so the latter can be run with a chosen file name.

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"
#include "colourlist/PaletteFiles.h"

#include <QString>
#include <QStringList>
#include <span>

class QWidget;
class TColorListModel;

// The Open dialog's two file types: the translated "Colour List" with *.txt, *.aco, *.gpl and
// *.ase, read by their extension, and "Colours in a text file" for stylesheets and other texts.
QStringList OpenColorListFilters();
// The Save As dialog's file types, in the order the writers are chosen by (SaveFormats).
QStringList SaveColorListFilters();
// The writer of each Save As file type, and the extension the dialog appends for it.
struct TSaveType
{
    TPaletteFormat Format;
    const char *Suffix;
};
std::span<const TSaveType> SaveFormats();

// acOpenExecute: the file-open dialog, then OpenColorListFile with the chosen name.
void OpenColorListCommand(QWidget *owner, TColorListModel &model);
// Replaces the list with the file's colours, read as format (by default chosen by the
// extension); a missing file changes nothing. The reader's error, or that a text holds no colour,
// is shown in a box.
void OpenColorListFile(QWidget *owner, TColorListModel &model, const QString &fileName);
void OpenColorListFile(QWidget *owner, TColorListModel &model, const QString &fileName,
                       TPaletteFormat format);

// acSaveExecute: nothing for an empty list; otherwise the file-save dialog, then
// SaveColorListFile with the chosen name and file type.
void SaveColorListCommand(QWidget *owner, const TColorList &list, const TCodeOptions &options,
                          const QString &displayTypeName);
// Writes the list in the format of the file type (0 text, 1 HTML, 2 ACO, 3 GPL, 4 ASE, 5 CSS,
// 6 SCSS, 7 JSON, 8 Tailwind; any other does nothing), whatever the name's extension. A failed
// write leaves the old file, shows the system's message in an error box and returns false.
bool SaveColorListFile(QWidget *owner, const QString &fileName, int fileType,
                       const TColorList &list, const TCodeOptions &options,
                       const QString &displayTypeName);
