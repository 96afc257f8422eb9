#include "app/ListCommands.h"

#include "app/ColourListView.h"
#include "lang/GUILang.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <stdexcept>

QString OpenColorListFilter()
{
    return Translate(QStringLiteral("Colour List")) + QStringLiteral(" (*.txt *.aco *.gpl)");
}

QStringList SaveColorListFilters()
{
    return {Translate(QStringLiteral("Colour List")) + QStringLiteral(" (*.txt)"),
            QStringLiteral("HTML (*.htm)"), QStringLiteral("ACO (*.aco)"),
            QStringLiteral("GPL (*.gpl)")};
}

void OpenColorListCommand(QWidget *owner, TColorListModel &model)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(OpenColorListFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenColorListFile(owner, model, dialog.selectedFiles().constFirst());
}

void OpenColorListFile(QWidget *owner, TColorListModel &model, const QString &fileName)
{
    // A missing file leaves the list, and its selection, as they are.
    if (!QFileInfo::exists(fileName))
        return;
    QString message;
    model.Replace([&](TColorList &list) { message = OpenColorList(fileName, list); });
    if (!message.isEmpty())
        QMessageBox::critical(owner, QString(), message);
}

void SaveColorListCommand(QWidget *owner, const TColorList &list, const TCodeOptions &options,
                          const QString &displayTypeName)
{
    if (list.Count() == 0)
        return;
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = SaveColorListFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.constFirst());
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveColorListFile(owner, dialog.selectedFiles().constFirst(),
                      filters.indexOf(dialog.selectedNameFilter()), list, options, displayTypeName);
}

bool SaveColorListFile(QWidget *owner, const QString &fileName, int fileType,
                       const TColorList &list, const TCodeOptions &options,
                       const QString &displayTypeName)
{
    try {
        switch (fileType) {
        case 0:
            SaveTextColorList(fileName, list);
            break;
        case 1:
            SaveHtmlColorList(fileName, list, options, displayTypeName);
            break;
        case 2:
            SaveAcoColorList(fileName, list);
            break;
        case 3:
            SaveGplColorList(fileName, list);
            break;
        default:
            break;
        }
    } catch (const std::exception &error) {
        QMessageBox::critical(owner, QString(), QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}
