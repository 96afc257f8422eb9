/*
 * Dialog for editing the code template of the Template notation. Each edit parses the text into a
 * TCodeTemplate and shows either the current colour formatted with it or the parse error. accept
 * parses again and refuses an invalid template, selecting the character where parsing stopped, so
 * only a valid template ever reaches FTemplate. RunCodeTemplateDialog wraps the dialog and reports
 * a change only when the accepted text differs from the text passed in.
 */
#include "gui/GUICodeTemplate.h"

#include "colour/CodeTemplate.h"
#include "colour/ColourComponents.h"
#include "colour/TemplateErrorText.h"
#include "lang/GUILang.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the syntax help shown under the preview: one translated sentence per rule, joined with
// newlines.
QString SyntaxText()
{
    QStringList notations;
    // The notation names come from ComponentNotations, so the help lists whatever notations that
    // table holds.
    for (const TComponentNotation &n : ComponentNotations())
        notations.append(QString::fromLatin1(n.Name));
    return QStringList{
        Translate(QStringLiteral("Text is written as it stands; {{ and }} write a brace.")),
        Translate(QStringLiteral("{r} {g} {b}: red, green and blue, 0-255.")),
        Translate(QStringLiteral("{notation.component}, such as {hsl.h} or {oklch.c}; the "
                                 "notations: %1."))
            .arg(notations.join(u' ')),
        Translate(QStringLiteral("The components are the letters of the notation (value for "
                                 "rgbint and tcolor), in the units of its code.")),
        Translate(QStringLiteral("{hsl.s:1}: one decimal (0-9 decimals); {r:x} or {r:X}: two "
                                 "hexadecimal digits of a component 0-255."))}
        .join(u'\n');
}

} // namespace

TfmCodeTemplate::TfmCodeTemplate(const QString &codeTemplate, TColor colour, QWidget *parent)
    : QDialog(parent), FTemplate(codeTemplate), FColour(colour)
{
    setWindowTitle(Translate(QStringLiteral("Code Template")));
    edTemplate = new QLineEdit(codeTemplate, this);
    edTemplate->setMinimumWidth(420);
    lbPreview = new QLabel(this);
    // Plain text, so braces and angle brackets in a formatted code show as they are and are not
    // read as markup.
    lbPreview->setTextFormat(Qt::PlainText);
    lbPreview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbPreview->setWordWrap(true);
    lbSyntax = new QLabel(SyntaxText(), this);
    lbSyntax->setTextFormat(Qt::PlainText);
    lbSyntax->setWordWrap(true);
    lbSyntax->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bbButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bbButtons->button(QDialogButtonBox::Ok)->setText(Translate(QStringLiteral("OK")));
    bbButtons->button(QDialogButtonBox::Cancel)->setText(Translate(QStringLiteral("Cancel")));

    auto *form = new QFormLayout;
    form->addRow(Translate(QStringLiteral("Template:")), edTemplate);
    form->addRow(Translate(QStringLiteral("Preview:")), lbPreview);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lbSyntax);
    layout->addWidget(bbButtons);

    connect(edTemplate, &QLineEdit::textChanged, this, &TfmCodeTemplate::edTemplateChange);
    connect(bbButtons, &QDialogButtonBox::accepted, this, &TfmCodeTemplate::accept);
    connect(bbButtons, &QDialogButtonBox::rejected, this, &TfmCodeTemplate::reject);
    // Fills the preview for the initial template before the dialog is shown.
    edTemplateChange();
}

void TfmCodeTemplate::edTemplateChange()
{
    const TCodeTemplate t(edTemplate->text());
    QPalette palette = lbPreview->palette();
    // A valid template keeps the dialog's normal text colour; an invalid one shows its error
    // message in a fixed red.
    palette.setColor(QPalette::WindowText, t.IsValid() ? this->palette().color(QPalette::WindowText)
                                                       : QColor(0xC0, 0, 0));
    lbPreview->setPalette(palette);
    // Translate is passed in so the error message comes out in the interface language.
    lbPreview->setText(t.IsValid() ? t.Format(FColour) : TemplateErrorText(t.Error(), &Translate));
}

void TfmCodeTemplate::accept()
{
    const TCodeTemplate t(edTemplate->text());
    if (!t.IsValid()) {
        // Refused: the reason stands in the preview, and the place is selected.
        edTemplateChange();
        edTemplate->setFocus(Qt::OtherFocusReason);
        // Error().Position is used as an index into the edit's text, and one character is selected
        // there.
        edTemplate->setSelection(t.Error().Position, 1);
        return;
    }
    // Stores t.Text(), the template as the parser holds it, not the raw contents of the edit.
    FTemplate = t.Text();
    QDialog::accept();
}

bool RunCodeTemplateDialog(QWidget *parent, QString &codeTemplate, TColor colour)
{
    TfmCodeTemplate dialog(codeTemplate, colour, parent);
    // Cancel, or OK on an unchanged text, both answer false and leave codeTemplate as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.Template() == codeTemplate)
        return false;
    codeTemplate = dialog.Template();
    return true;
}
