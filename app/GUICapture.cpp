// Capturing a colour, the current colour and its code field, the distance readout and
// "Copy Value".

#include "app/GUIMain.h"

#include "app/CodeField.h"
#include "app/PaintBox.h"
#include "colour/ColourParser.h"
#include "colour/Magnifier.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <utility>

void TfmColorPicker::RequestCapture()
{
    QCoreApplication::postEvent(this, new QEvent(WM_CAPTURE_COLOR));
}

void TfmColorPicker::CaptureColor()
{
    // Where the pointer is only known over a frozen screen, a capture opens a pick there: a
    // click (or Enter) on it captures the normal way, Escape or a right click cancels. A locked
    // point is known: it is captured at once.
    if (!FFreezer->Frozen() && !FPointLocked && FSampler->PointerUnknown()) {
        ToggleScreenFreeze();
        return;
    }
    // Where the screen cannot be read now, a capture never takes black: it opens the desktop's
    // own picker where there is one, or asks for the screen again.
    if (!FSampler->Hint().isEmpty()) {
        // Just after start the first picture may not have come: the capture is taken once it
        // has (or once it is known that frames come without the pointer).
        if (FSampler->Waiting()) {
            FCaptureWaiting = true;
            return;
        }
        if (!FSampler->PickOnce())
            FSampler->Retry();
        return;
    }
    // A resting tick has not yet seen a pointer that a program placed: it looks now.
    if (Resting()) {
        StopResting();
        TimerTimer();
    }
    TakeCapturedColor(SampleColor());
    UpdateCaptureDistance();
}

void TfmColorPicker::TakeCapturedColor(TColor color)
{
    SetCurrentColor(color, true);
    FFreezer->Unfreeze();
    QTimer::singleShot(0, lbDraw->viewport(), qOverload<>(&QWidget::update));
}

void TfmColorPicker::ShowDesktopProblem(const QString &message)
{
    // One message at a time, not modal: the list, the mixer and typed codes stay usable.
    // Over a modal dialog (the language choice at first start) the message belongs to that
    // dialog and is modal itself, so it can be closed before the dialog is used.
    QWidget *modal = QApplication::activeModalWidget();
    if (FDesktopProblemBox && modal && FDesktopProblemBox->parentWidget() != modal &&
        FDesktopProblemBox != modal) {
        FDesktopProblemBox->close();
        FDesktopProblemBox = nullptr;
    }
    if (!FDesktopProblemBox) {
        FDesktopProblemBox = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tintorel"),
                                             QString(), QMessageBox::Ok, modal ? modal : this);
        FDesktopProblemBox->setAttribute(Qt::WA_DeleteOnClose);
        FDesktopProblemBox->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    }
    FDesktopProblemBox->setText(Translate(message));
    FDesktopProblemBox->show();
}

void TfmColorPicker::SetCurrentColor(TColor color, bool addToList)
{
    FCurrentColor = color;
    FMixedColor = color;
    lbMapped->hide();
    edCurrentColor->setText(FormatColorCode(color, acShowCss->isChecked()));
    UpdateCodesWindow();
    if (acAutoCopy->isChecked())
        AutoCopy(edCurrentColor->text());
    if (addToList)
        FListModel->AddColorToList(color);
    pbPickedColor->update();
    FGradientEnd = FGradientStart;
    FGradientStart = FMixedColor;
    pbGradient->update();
    SetSlidersFromColor();
    pbHarmonicColors->update();
    UpdateAccessibleNames();
}

void TfmColorPicker::AutoCopy(const QString &code)
{
    // Where the desktop takes the clipboard only from the program with the focus, a copy made
    // without it waits for the focus; the newest one wins.
    if (!QGuiApplication::focusWindow() && !ThePlatform().NoBackgroundClipboardReason().isEmpty()) {
        FPendingCopy = code;
        return;
    }
    FPendingCopy.clear();
    QGuiApplication::clipboard()->setText(code);
}

void TfmColorPicker::CopyPendingOnFocus(QWindow *focus)
{
    if (focus && !FPendingCopy.isEmpty())
        AutoCopy(std::exchange(FPendingCopy, QString()));
}

void TfmColorPicker::UpdateCaptureDistance()
{
    FPrevCapturePos = FLastCapturePos;
    FLastCapturePos = ThePlatform().PointerPos();
    lbDist->setText(CaptureDistanceText(FPrevCapturePos, FLastCapturePos));
}

void TfmColorPicker::bbCopyClick()
{
    auto *field = static_cast<TCodeField *>(edCurrentColor);
    const bool hadFocus = field->hasFocus();
    field->setFocus(Qt::OtherFocusReason);
    if (!hadFocus) {
        field->deselect();
        field->RestoreSelection();
    }
    if (!field->hasSelectedText())
        field->selectAll();
    field->copy();
}

TCodeOptions TfmColorPicker::CodeOptions() const
{
    TCodeOptions options;
    options.DisplayType = cmbDisplayType->currentIndex();
    options.Lowercase = acLowercaseCode->isChecked();
    options.Separator =
        SeparatorText(acSeparatorComma->isChecked(), acSeparatorSemicolon->isChecked(),
                      acSeparatorSpace->isChecked());
    options.Template = FCodeTemplate;
    return options;
}

QString TfmColorPicker::FormatColorCode(TColor colour, bool css) const
{
    return ::FormatColorCode(colour, css, CodeOptions());
}

void TfmColorPicker::RefreshColorCode()
{
    lbDraw->ResetCodeColumnWidth();
    edCurrentColor->setText(FormatColorCode(FCurrentColor, acShowCss->isChecked()));
    UpdateCodesWindow();
    // The focus visits the list and comes back, so the new code stands selected in the field.
    lbDraw->setFocus(Qt::OtherFocusReason);
    lbDraw->viewport()->update();
    if (isVisible())
        edCurrentColor->setFocus(Qt::OtherFocusReason);
    lbDraw->viewport()->update();
}

void TfmColorPicker::ApplyTypedColorCode()
{
    const std::optional<TColorResult> c =
        ReadColorCode(edCurrentColor->text(), cmbDisplayType->currentIndex());
    if (!c)
        return;
    SetCurrentColor(c->Colour, true);
    lbMapped->setVisible(c->Mapped);
}
