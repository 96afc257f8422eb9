#pragma once
// The Code Template dialog: the user's template for the Template notation, a live preview of the
// current colour written with it, and the syntax explained. A template that is not valid is
// refused with the place and the reason; the dialog then stays open.

#include "colour/ColourModel.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TfmCodeTemplate : public QDialog
{
    Q_OBJECT
public:
    TfmCodeTemplate(const QString &codeTemplate, TColor colour, QWidget *parent = nullptr);

    // The template as accepted (or as given, until OK takes a valid one).
    QString Template() const { return FTemplate; }

    QLineEdit *edTemplate = nullptr;
    QLabel *lbPreview = nullptr;
    QLabel *lbSyntax = nullptr;
    QDialogButtonBox *bbButtons = nullptr;

public slots:
    void accept() override;

private:
    void edTemplateChange();

    QString FTemplate;
    TColor FColour;
};

// Runs the dialog; answers whether a new template was accepted, and puts it in codeTemplate.
bool RunCodeTemplateDialog(QWidget *parent, QString &codeTemplate, TColor colour);
