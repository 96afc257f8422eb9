#pragma once
// The language dialog: a closed list of the catalogue's languages and an OK button. Closing the
// window is the cancel.

#include <QDialog>

class QComboBox;
class QPushButton;

class TfmSelectLanguage : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSelectLanguage(QWidget *owner);

    // Fills cmbLanguage with names and selects current.
    void SetEntries(const QStringList &names, const QString &current);
    QString SelectedLanguage() const;

    QComboBox *cmbLanguage = nullptr;
    QPushButton *btnOK = nullptr;
};

// Runs the dialog over owner with the catalogue's languages, the current one selected. On OK the
// chosen language becomes current and the result is true (the caller then translates its texts
// again); otherwise nothing changes.
bool RunLanguageDialog(QWidget *owner);
