/*
 * Builds the language dialog and runs it against the catalogue. SetEntries fills the combo box
 * with the given names and selects the current one; RunLanguageDialog reads the chosen name after
 * OK and passes it to the catalogue's SetLanguage. There is no cancel button, so closing the
 * window rejects.
 */
#include "gui/GUISelectLanguage.h"

#include "lang/GUILang.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>

#include <memory>

TfmSelectLanguage::TfmSelectLanguage(QWidget *owner) : QDialog(owner)
{
    // The title is not translated, so the dialog can be found whatever the current language is.
    setWindowTitle(QStringLiteral("Language"));

    cmbLanguage = new QComboBox(this);
    cmbLanguage->setEditable(false);
    cmbLanguage->setFixedWidth(289);
    cmbLanguage->setMaxVisibleItems(20);
    // As the dialog's title, in English: it is there for those who cannot read the current
    // language.
    cmbLanguage->setAccessibleName(QStringLiteral("Language"));
    // Uniform item sizes go with the fixed 25-pixel row height that SetEntries gives every item.
    auto *view = new QListView(cmbLanguage);
    view->setUniformItemSizes(true);
    cmbLanguage->setView(view);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setMinimumWidth(120);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addStretch(1);
    layout->addWidget(cmbLanguage);
    layout->addSpacing(10);
    layout->addWidget(btnOK);
    layout->addStretch(1);

    setFixedSize(497, 106);
}

void TfmSelectLanguage::SetEntries(const QStringList &names, const QString &current)
{
    cmbLanguage->clear();
    for (const QString &name : names) {
        cmbLanguage->addItem(name);
        // A width of 0 leaves the width to the view; only the height of 25 is fixed.
        cmbLanguage->setItemData(cmbLanguage->count() - 1, QSize(0, 25), Qt::SizeHintRole);
    }
    // findText returns -1 when current is not listed, which leaves no item selected and
    // currentText empty.
    cmbLanguage->setCurrentIndex(cmbLanguage->findText(current, Qt::MatchExactly));
}

QString TfmSelectLanguage::SelectedLanguage() const
{
    return cmbLanguage->currentText();
}

bool RunLanguageDialog(QWidget *owner)
{
    auto dialog = std::make_unique<TfmSelectLanguage>(owner);
    dialog->SetEntries(Catalogue().GetLanguageNames(), Catalogue().CurrentLanguage());
    // An empty selection returns false as well, so the catalogue is never given an empty name.
    if (dialog->exec() != QDialog::Accepted || dialog->SelectedLanguage().isEmpty())
        return false;
    Catalogue().SetLanguage(dialog->SelectedLanguage());
    return true;
}
