/*
 * Ties the code controls to the current colour. SetCurrentColor stores the colour, hides the
 * mapped note, writes the code and refreshes the Codes window. Enter in the field reads the text
 * in the chosen notation and emits ColourTyped without storing the colour here. The Codes window
 * is created on the first open and then kept. Hidden notations are held here before it exists and
 * follow its HiddenTypesChanged signal afterwards.
 */
#include "gui/mainwindow/CodesArea.h"

#include "colour/ColourParser.h"
#include "gui/GUICodes.h"
#include "gui/mainwindow/CodeField.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TCodesArea::TCodesArea(const TCodesWidgets &widgets, const TCodeActions &actions, QWidget *window,
                       QObject *parent)
    : QObject(parent), W(widgets), A(actions), FWindow(window)
{
    setObjectName(QStringLiteral("CodesArea"));
    connect(W.bbCopy, &QPushButton::clicked, this, &TCodesArea::bbCopyClick);
    // A change of the notation list is passed straight on as the NotationChanged signal.
    connect(W.cmbDisplayType, &QComboBox::currentIndexChanged, this, &TCodesArea::NotationChanged);
    connect(W.edCurrentColor, &QLineEdit::returnPressed, this, &TCodesArea::ApplyTypedColorCode);
}

TCodeOptions TCodesArea::CodeOptions() const
{
    TCodeOptions options;
    options.DisplayType = W.cmbDisplayType->currentIndex();
    options.Lowercase = A.acLowercaseCode->isChecked();
    // The separator text is built from the three separator actions' check states.
    options.Separator =
        SeparatorText(A.acSeparatorComma->isChecked(), A.acSeparatorSemicolon->isChecked(),
                      A.acSeparatorSpace->isChecked());
    options.Template = FCodeTemplate;
    return options;
}

QString TCodesArea::FormatColorCode(TColor colour, bool css) const
{
    // The leading :: calls the free function, not this member.
    return ::FormatColorCode(colour, css, CodeOptions());
}

bool TCodesArea::ShowCss() const
{
    return A.acShowCss->isChecked();
}

int TCodesArea::DisplayType() const
{
    return W.cmbDisplayType->currentIndex();
}

QString TCodesArea::DisplayTypeName() const
{
    return W.cmbDisplayType->currentText();
}

void TCodesArea::SetDisplayType(int displayType)
{
    // The blocker keeps currentIndexChanged, and with it NotationChanged, from firing for a stored
    // value.
    const QSignalBlocker block(W.cmbDisplayType);
    W.cmbDisplayType->setCurrentIndex(displayType);
}

void TCodesArea::SetCurrentColor(TColor colour)
{
    FCurrentColor = colour;
    // The note belongs to a typed code, and the field now shows a formatted one, so the note is
    // hidden.
    W.lbMapped->hide();
    W.edCurrentColor->setText(FormatColorCode(colour, ShowCss()));
    UpdateCodesWindow();
}

QString TCodesArea::CodeText() const
{
    return W.edCurrentColor->text();
}

void TCodesArea::ShowCode()
{
    W.edCurrentColor->setText(FormatColorCode(FCurrentColor, ShowCss()));
    UpdateCodesWindow();
}

void TCodesArea::FocusCode()
{
    W.edCurrentColor->setFocus(Qt::OtherFocusReason);
}

void TCodesArea::ApplyTypedColorCode()
{
    const std::optional<TColorResult> c =
        ReadColorCode(W.edCurrentColor->text(), W.cmbDisplayType->currentIndex());
    // Text that cannot be read is ignored, and the field keeps what was typed.
    if (!c)
        return;
    emit ColourTyped(c->Colour);
    // This is set after the emit: if a receiver calls SetCurrentColor, which hides the note, the
    // note still ends up showing this code's state.
    W.lbMapped->setVisible(c->Mapped);
}

void TCodesArea::bbCopyClick()
{
    TCodeField *field = W.edCurrentColor;
    // Focusing the field for another reason selects all of its text, so a field that lacked focus
    // is deselected and given back the selection it had when it lost the focus.
    const bool hadFocus = field->hasFocus();
    field->setFocus(Qt::OtherFocusReason);
    if (!hadFocus) {
        field->deselect();
        field->RestoreSelection();
    }
    // If there is nothing to restore, the whole code is copied.
    if (!field->hasSelectedText())
        field->selectAll();
    field->copy();
}

void TCodesArea::ShowHotKeyHint(const QString &text)
{
    W.edCurrentColor->setPlaceholderText(text);
}

void TCodesArea::OpenCodesWindow()
{
    // The window is created once, owned by the main window, and gets the stored hidden notations
    // before it is first shown.
    if (!FCodes) {
        FCodes = new TfmCodes(FWindow);
        FCodes->SetHiddenTypes(FHiddenCodes);
        // FHiddenCodes follows every change made in the window, so it holds the current list for
        // saving.
        connect(FCodes, &TfmCodes::HiddenTypesChanged, this,
                [this] { FHiddenCodes = FCodes->HiddenTypes(); });
        UpdateCodesWindow();
    }
    FCodes->show();
    FCodes->raise();
    FCodes->activateWindow();
}

void TCodesArea::UpdateCodesWindow()
{
    // Before the window exists this does nothing. SetCurrentColor and ShowCode call it every time.
    if (FCodes)
        FCodes->SetColour(FCurrentColor, ShowCss(), CodeOptions());
}

void TCodesArea::TranslateUI()
{
    W.bbCopy->setText(Translate(QStringLiteral("Copy Value")));
    W.bbCopy->setToolTip(Translate(QStringLiteral("Copy current colour value to clipboard")));
    W.lbMapped->setText(Translate(QStringLiteral("Mapped into sRGB")));
    W.lbMapped->setToolTip(Translate(QStringLiteral(
        "The typed colour lies outside sRGB; the closest colour of the same lightness and hue "
        "was taken instead.")));
    if (FCodes)
        FCodes->TranslateUI();
    W.cmbDisplayType->setAccessibleName(Translate(QStringLiteral("Notation")));
    W.edCurrentColor->setAccessibleName(Translate(QStringLiteral("Colour code")));
    W.edCurrentColor->setAccessibleDescription(
        Translate(QStringLiteral("Type a colour code and press Enter to make it the current "
                                 "colour.")));
}
