/*
 * Builds the file types of the colour list's Open and Save As dialogs and runs both commands. Each
 * command shows a Qt file dialog, then passes the chosen name to a step that can also be called
 * directly with a name. Opening replaces the model's list through model.Replace with what
 * OpenPalette reads, then reports a failure or a colourless file in a message box. Saving picks
 * its writer by the chosen filter's position in SaveColorListFilters. That position indexes
 * SaveTypes, so the two lists must stay in the same order.
 */
#include "app/ListCommands.h"

#include "app/ColourListView.h"
#include "lang/GUILang.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <array>
#include <stdexcept>

namespace {

// The order must match SaveColorListFilters one for one, because a dialog filter's index selects
// the format here; for example, filter 4, "ASE", gives SaveOrder[4], Ase.
const TPaletteFormat SaveOrder[] = {
    TPaletteFormat::Text, TPaletteFormat::Html, TPaletteFormat::Aco,
    TPaletteFormat::Gpl,  TPaletteFormat::Ase,  TPaletteFormat::Css,
    TPaletteFormat::Scss, TPaletteFormat::Json, TPaletteFormat::Tailwind,
};
// An immediately invoked lambda builds the table once, pairing each format with its SaveSuffix.
// The dialog's suffix handler and SaveColorListFile both index this same table.
const auto SaveTypes = [] {
    std::array<TSaveType, std::size(SaveOrder)> types{};
    for (size_t i = 0; i < types.size(); ++i)
        types[i] = {SaveOrder[i], SaveSuffix(SaveOrder[i])};
    return types;
}();

// "Name (*.suffix)" for the Save As dialog.
QString SaveFilter(const QString &name, TPaletteFormat format)
{
    // The name comes first, then the format's suffix from SaveSuffix inside "(*.…)".
    return QStringLiteral("%1 (*.%2)").arg(name, QLatin1String(SaveSuffix(format)));
}

} // namespace

QStringList OpenColorListFilters()
{
    // Every extension with a reader other than TextColours goes into the first filter. The text
    // filter takes TextColours and Text extensions, so a Text extension appears in both.
    const auto list = [](const TPaletteExtension &e) {
        return e.Read && *e.Read != TPaletteFormat::TextColours;
    };
    const auto text = [](const TPaletteExtension &e) {
        return e.Read == TPaletteFormat::TextColours || e.Read == TPaletteFormat::Text;
    };
    return {Translate(QStringLiteral("Colour List")) +
                QStringLiteral(" (%1)").arg(FilePatterns(list)),
            Translate(QStringLiteral("Colours in a text file")) +
                QStringLiteral(" (%1)").arg(FilePatterns(text))};
}

QStringList SaveColorListFilters()
{
    using enum TPaletteFormat;
    return {SaveFilter(Translate(QStringLiteral("Colour List")), Text),
            SaveFilter(QStringLiteral("HTML"), Html),
            SaveFilter(QStringLiteral("ACO"), Aco),
            SaveFilter(QStringLiteral("GPL"), Gpl),
            SaveFilter(QStringLiteral("ASE"), Ase),
            SaveFilter(QStringLiteral("CSS"), Css),
            SaveFilter(QStringLiteral("SCSS"), Scss),
            SaveFilter(QStringLiteral("JSON"), Json),
            SaveFilter(Translate(QStringLiteral("Tailwind theme")), Tailwind)};
}

std::span<const TSaveType> SaveFormats()
{
    return SaveTypes;
}

void OpenColorListCommand(QWidget *owner, TColorListModel &model)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filters are kept so the chosen one can be compared by its text below; index 1 is the
    // text-file type.
    const QStringList filters = OpenColorListFilters();
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    // The second type reads any text for its colours, a .txt file too.
    if (dialog.selectedNameFilter() == filters.value(1))
        OpenColorListFile(owner, model, fileName, TPaletteFormat::TextColours);
    else
        OpenColorListFile(owner, model, fileName);
}

void OpenColorListFile(QWidget *owner, TColorListModel &model, const QString &fileName)
{
    OpenColorListFile(owner, model, fileName, ReadFormatOf(fileName));
}

void OpenColorListFile(QWidget *owner, TColorListModel &model, const QString &fileName,
                       TPaletteFormat format)
{
    // A missing file leaves the list, and its selection, as they are.
    if (!QFileInfo::exists(fileName))
        return;
    // OpenPalette runs inside model.Replace on the model's own list, and its outcome leaves the
    // callback through this captured variable to choose the message.
    TOpenResult result;
    model.Replace([&](TColorList &list) { result = OpenPalette(fileName, list, format); });
    if (result.Kind == TOpenResult::Failed)
        QMessageBox::critical(owner, QString(), result.Message);
    else if (result.Kind == TOpenResult::NoColour)
        QMessageBox::information(
            owner, QString(),
            Translate(QStringLiteral("No colour was found in %1.")).arg(fileName));
}

void SaveColorListCommand(QWidget *owner, const TColorList &list, const TCodeOptions &options,
                          const QString &displayTypeName)
{
    // An empty list opens no dialog at all.
    if (list.Count() == 0)
        return;
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = SaveColorListFilters();
    dialog.setNameFilters(filters);
    // The first filter is preselected with the default suffix "txt", and the handler below
    // replaces that suffix once another type is picked.
    dialog.selectNameFilter(filters.constFirst());
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // A name typed without extension takes the one of the chosen file type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        // The filter is matched by its text. An unknown one gives -1 and leaves the current
        // suffix.
        const qsizetype type = filters.indexOf(filter);
        if (type >= 0 && type < qsizetype(std::size(SaveTypes)))
            dialog.setDefaultSuffix(QString::fromLatin1(SaveTypes[type].Suffix));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The selected filter's index becomes the file type. A filter not in the list gives -1, which
    // SaveColorListFile treats as nothing to write.
    SaveColorListFile(owner, dialog.selectedFiles().constFirst(),
                      filters.indexOf(dialog.selectedNameFilter()), list, options, displayTypeName);
}

bool SaveColorListFile(QWidget *owner, const QString &fileName, int fileType,
                       const TColorList &list, const TCodeOptions &options,
                       const QString &displayTypeName)
{
    // An index outside the table writes nothing yet returns true, so the caller sees no failure.
    if (fileType < 0 || fileType >= int(std::size(SaveTypes)))
        return true;
    try {
        // Any std::exception from SavePalette is shown with its what() text read as UTF-8, and the
        // result is false.
        SavePalette(fileName, SaveTypes[fileType].Format, list, options, displayTypeName);
    } catch (const std::exception &error) {
        QMessageBox::critical(owner, QString(), QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}
