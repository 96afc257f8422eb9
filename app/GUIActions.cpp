// The action list, the menu bar and the list's context menu, the interface texts, the
// enablement of the actions and the handlers that open other windows.

#include "app/GUIMain.h"

#include "app/ListCommands.h"
#include "gui/GUICodes.h"
#include "gui/GUIAbout.h"
#include "gui/GUIFontSample.h"
#include "gui/GUIHotkey.h"
#include "gui/GUISelectLanguage.h"
#include "gui/GUIWheels.h"
#include "gui/Links.h"
#include "gui/Mnemonics.h"
#include "lang/GUILang.h"
#include "lang/QtTranslations.h"
#include "platform/ShortcutWord.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>

namespace {

// Captions start as untranslated English text; TranslateUI replaces those of the actions shown in
// menus. An action given a group is made checkable even without the flag. The owner parents it, so
// it is deleted with the owner.
QAction *NewAction(QObject *owner, const char *caption, bool checkable = false,
                   QActionGroup *group = nullptr)
{
    auto *action = new QAction(QString::fromUtf8(caption), owner);
    action->setCheckable(checkable || group);
    if (group)
        group->addAction(action);
    return action;
}

// The reason the session does not allow what action does, as its tooltip and status tip; no tip
// when it is allowed.
void ShowLimit(QAction *action, const QString &reason)
{
    // An empty reason clears both tips, so a limit that is lifted leaves no stale text behind.
    const QString text = reason.isEmpty() ? QString() : Translate(reason);
    action->setToolTip(text);
    action->setStatusTip(text);
}

QActionGroup *NewGroup(QObject *owner)
{
    auto *group = new QActionGroup(owner);
    // Exclusive: checking one action of the group unchecks the one checked before.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    return group;
}

} // namespace

// The four groups must exist before the actions that join them, and CreateMenus and TranslateUI
// use every pointer set here, so this must run before them. Connections go through member pointers
// via the small on helper. Lowercase needs a lambda because it repaints the window as well as
// updating the codes window.
void TfmColorPicker::CreateActions()
{
    FZoomGroup = NewGroup(this);
    FAreaGroup = NewGroup(this);
    FNumberGroup = NewGroup(this);
    FSeparatorGroup = NewGroup(this);

    acCopy = NewAction(this, "Copy to Clipboard");
    acDelete = NewAction(this, "Delete Color");
    acComment = NewAction(this, "Comment Color");
    acText = NewAction(this, "Text");
    acSave = NewAction(this, "Save As...");
    acClear = NewAction(this, "Clear All");
    acOpen = NewAction(this, "Open");
    acRGBWheel = NewAction(this, "RGB");
    acRYBWheel = NewAction(this, "RYB");
    acAbout = NewAction(this, "About");
    acShowCss = NewAction(this, "Show CSS Code", true);
    acHotkeys = NewAction(this, "Hotkeys");
    acZoom3x = NewAction(this, "3x", true, FZoomGroup);
    acZoom9x = NewAction(this, "9x", true, FZoomGroup);
    acZoom15x = NewAction(this, "15x", true, FZoomGroup);
    acZoomDisable = NewAction(this, "Disable", true, FZoomGroup);
    acColorPickingArea1Px = NewAction(this, "1 Pixel (Exact)", true, FAreaGroup);
    acColorPickingArea3Px = NewAction(this, "3 by 3 Average", true, FAreaGroup);
    acColorPickingArea5Px = NewAction(this, "5 by 5 Average", true, FAreaGroup);
    acStayOnTop = NewAction(this, "Stay on Top", true);
    acLanguage = NewAction(this, "Language");
    acHelp = NewAction(this, "Online Help");
    acNumberOfColors6 = NewAction(this, "6", true, FNumberGroup);
    acNumberOfColors18 = NewAction(this, "18", true, FNumberGroup);
    acNumberOfColors36 = NewAction(this, "36", true, FNumberGroup);
    acNumberOfColors54 = NewAction(this, "54", true, FNumberGroup);
    // The zoom step captions are internal names: these actions are in no menu, and TranslateUI
    // never renames them.
    acZoomUp = NewAction(this, "acZoomUp");
    acZoomUp->setShortcut(QKeySequence(Qt::Key_PageUp));
    acZoomDown = NewAction(this, "acZoomDown");
    acZoomDown->setShortcut(QKeySequence(Qt::Key_PageDown));
    acAutoCopy = NewAction(this, "Auto Copy", true);
    acColorPickingArea7Px = NewAction(this, "7 by 7 Average", true, FAreaGroup);
    acLowercaseCode = NewAction(this, "Lowercase Code", true);
    acAutoSave = NewAction(this, "Auto Save", true);
    acSeparatorComma = NewAction(this, "Comma", true, FSeparatorGroup);
    acSeparatorSemicolon = NewAction(this, "Semicolon", true, FSeparatorGroup);
    acSeparatorSpace = NewAction(this, "Space", true, FSeparatorGroup);
    acMouseColorCapture = NewAction(this, "Mouse click colour capture", true);
    acCodeTemplate = NewAction(this, "Code Template...");
    acCodes = NewAction(this, "Codes");
    acFreezeScreen = NewAction(this, "Freeze Screen", true);

    // The zoom steps are in no menu; their shortcuts work while the window is active.
    addAction(acZoomUp);
    addAction(acZoomDown);

    // With this as the context object, each connection ends when the window is destroyed.
    auto on = [this](QAction *action, void (TfmColorPicker::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(acCopy, &TfmColorPicker::acCopyExecute);
    on(acDelete, &TfmColorPicker::acDeleteExecute);
    on(acComment, &TfmColorPicker::acCommentExecute);
    on(acText, &TfmColorPicker::acTextExecute);
    on(acSave, &TfmColorPicker::acSaveExecute);
    on(acClear, &TfmColorPicker::acClearExecute);
    on(acOpen, &TfmColorPicker::acOpenExecute);
    on(acRGBWheel, &TfmColorPicker::acRGBWheelExecute);
    on(acRYBWheel, &TfmColorPicker::acRYBWheelExecute);
    on(acAbout, &TfmColorPicker::acAboutExecute);
    // Showing CSS and the separator choices change how codes are written, so they rebuild the code
    // field and the list's code column through RefreshColorCode.
    on(acShowCss, &TfmColorPicker::RefreshColorCode);
    on(acHotkeys, &TfmColorPicker::acHotkeysExecute);
    on(acStayOnTop, &TfmColorPicker::ApplyStayOnTop);
    on(acLanguage, &TfmColorPicker::acLanguageExecute);
    on(acHelp, &TfmColorPicker::acHelpExecute);
    on(acZoomUp, &TfmColorPicker::acZoomUpExecute);
    on(acZoomDown, &TfmColorPicker::acZoomDownExecute);
    on(acCodeTemplate, &TfmColorPicker::acCodeTemplateExecute);
    on(acCodes, &TfmColorPicker::acCodesExecute);
    connect(acLowercaseCode, &QAction::triggered, this, [this] {
        update();
        UpdateCodesWindow();
    });
    on(acFreezeScreen, &TfmColorPicker::ToggleScreenFreeze);
    for (QAction *separator : {acSeparatorComma, acSeparatorSemicolon, acSeparatorSpace})
        on(separator, &TfmColorPicker::RefreshColorCode);
}

// Builds the menus from the actions made in CreateActions, with English titles that TranslateUI
// then replaces; CreateVisionMenu must run before mmiColourVision is added to Options.
void TfmColorPicker::CreateMenus()
{
    QMenuBar *bar = menuBar();
    mmiOptions = bar->addMenu(QStringLiteral("Options"));
    mmiZoom = mmiOptions->addMenu(QStringLiteral("Zoom"));
    mmiZoom->addActions({acZoom3x, acZoom9x, acZoom15x, acZoomDisable});
    mmiColorPickingArea = mmiOptions->addMenu(QStringLiteral("Colour Sample Area"));
    mmiColorPickingArea->addActions({acColorPickingArea1Px, acColorPickingArea3Px,
                                     acColorPickingArea5Px, acColorPickingArea7Px});
    mmiOptions->addAction(acHotkeys);
    mmiOptions->addAction(acMouseColorCapture);
    mmiOptions->addAction(acFreezeScreen);
    mmiOptions->addSeparator();
    mmiOptions->addAction(acAutoCopy);
    mmiOptions->addAction(acLowercaseCode);
    mmiOptions->addAction(acShowCss);
    mmiSeparator = mmiOptions->addMenu(QStringLiteral("Separator"));
    mmiSeparator->addActions({acSeparatorSpace, acSeparatorComma, acSeparatorSemicolon});
    mmiOptions->addAction(acCodeTemplate);
    CreateVisionMenu();
    mmiOptions->addMenu(mmiColourVision);
    mmiOptions->addSeparator();
    mmiOptions->addAction(acStayOnTop);
    mmiOptions->addAction(acLanguage);
    // Only actions that the session limits carry a tooltip: the reason.
    mmiOptions->setToolTipsVisible(true);

    mmiTools = bar->addMenu(QStringLiteral("Tools"));
    mmiColorWheels = mmiTools->addMenu(QStringLiteral("Colour Wheels"));
    mmiColorWheels->addAction(acRGBWheel);
    mmiColorWheels->addAction(acRYBWheel);
    mmiNumberOfColours = mmiColorWheels->addMenu(QStringLiteral("Number of Colours"));
    mmiNumberOfColours->addActions(
        {acNumberOfColors6, acNumberOfColors18, acNumberOfColors36, acNumberOfColors54});
    mmiTools->addAction(acText);
    mmiTools->addAction(acCodes);

    mmiColorList = bar->addMenu(QStringLiteral("Colour List"));
    mmiColorList->addActions({acOpen, acSave, acClear, acAutoSave});

    mmiHelp = bar->addMenu(QStringLiteral("Help"));
    mmiHelp->addActions({acHelp, acAbout});

    // The list's context menu holds only the actions that need a selected colour.
    pmColorOperations = new QMenu(this);
    pmColorOperations->addActions({acCopy, acComment, acDelete});

    // The client area is 600 x 660 below the menu bar.
    resize(600, 660 + bar->sizeHint().height());
}

// Sets every interface text from the catalogue and runs again after a language is chosen, so each
// text set here must stand without earlier state. Mnemonics are assigned only once every menu text
// is set, and the accessibility texts come last.
void TfmColorPicker::TranslateUI()
{
    // The standard dialogs and buttons follow the language too.
    FollowLanguageInQtDialogs(Catalogue().CurrentLanguage());
    mmiHelp->setTitle(Translate(QStringLiteral("Help")));
    acHelp->setText(Translate(QStringLiteral("Online Help")));
    acAbout->setText(Translate(QStringLiteral("About")));
    acAutoCopy->setText(Translate(QStringLiteral("Auto Copy")));
    acAutoSave->setText(Translate(QStringLiteral("Auto Save")));
    mmiColorList->setTitle(Translate(QStringLiteral("Colour List")));
    acOpen->setText(Translate(QStringLiteral("Open")));
    acSave->setText(Translate(QStringLiteral("Save As...")));
    acClear->setText(Translate(QStringLiteral("Clear All")));
    mmiTools->setTitle(Translate(QStringLiteral("Tools")));
    mmiColorWheels->setTitle(Translate(QStringLiteral("Colour Wheels")));
    mmiNumberOfColours->setTitle(Translate(QStringLiteral("Number of Colours")));
    acText->setText(Translate(QStringLiteral("Text")));
    mmiOptions->setTitle(Translate(QStringLiteral("Options")));
    mmiZoom->setTitle(Translate(QStringLiteral("Zoom")));
    acZoomDisable->setText(Translate(QStringLiteral("Disable")));
    mmiColorPickingArea->setTitle(Translate(QStringLiteral("Colour Sample Area")));
    acColorPickingArea1Px->setText(Translate(QStringLiteral("1 Pixel (Precise)")));
    acColorPickingArea3Px->setText(Translate(QStringLiteral("3 by 3 Average")));
    acColorPickingArea5Px->setText(Translate(QStringLiteral("5 by 5 Average")));
    acColorPickingArea7Px->setText(Translate(QStringLiteral("7 by 7 Average")));
    acHotkeys->setText(Translate(QStringLiteral("Hotkeys")));
    acStayOnTop->setText(Translate(QStringLiteral("Stay on Top")));
    acShowCss->setText(Translate(QStringLiteral("Show CSS Code")));
    acLowercaseCode->setText(Translate(QStringLiteral("Lowercase Code")));
    bbCopy->setText(Translate(QStringLiteral("Copy Value")));
    acCopy->setText(Translate(QStringLiteral("Copy to Clipboard")));
    acDelete->setText(Translate(QStringLiteral("Delete Colour")));
    acComment->setText(Translate(QStringLiteral("Comment Colour")));
    bbCopy->setToolTip(Translate(QStringLiteral("Copy current colour value to clipboard")));
    // lbMapped is only shown after a typed code had to be mapped, but its text is kept current
    // here while it is hidden.
    lbMapped->setText(Translate(QStringLiteral("Mapped into sRGB")));
    lbMapped->setToolTip(Translate(QStringLiteral(
        "The typed colour lies outside sRGB; the closest colour of the same lightness and hue "
        "was taken instead.")));
    mmiSeparator->setTitle(Translate(QStringLiteral("Separator")));
    acSeparatorComma->setText(Translate(QStringLiteral("Comma")));
    acSeparatorSemicolon->setText(Translate(QStringLiteral("Semicolon")));
    acSeparatorSpace->setText(Translate(QStringLiteral("Space")));
    acMouseColorCapture->setText(Translate(QStringLiteral("Mouse click colour capture")));
    acCodeTemplate->setText(Translate(QStringLiteral("Code Template...")));
    acCodes->setText(Translate(QStringLiteral("Codes")));
    // The codes window exists only once it has been opened; when it does, it follows the language
    // too.
    if (FCodes)
        FCodes->TranslateUI();
    acFreezeScreen->setText(Translate(QStringLiteral("Freeze Screen")));
    // The platform's reason strings go through ShowLimit, so a limited action's tooltip follows
    // the language as well.
    ShowLimit(acMouseColorCapture, ThePlatform().NoGlobalClicksReason());
    ShowLimit(acStayOnTop, ThePlatform().NoStayOnTopReason());
    ShowLimit(acAutoCopy, ThePlatform().NoBackgroundClipboardReason());
    lbOrvalen->setText(Translate(QString::fromUtf8(PartnerLinkKey)));
    TranslateVisionUI();
    // Once a colour has been sampled, these labels show readings, which a change of language must
    // not overwrite.
    if (!FSampledOnce) {
        lbColor->setText(Translate(QStringLiteral("Colour")));
        lbPosition->setText(Translate(QStringLiteral("Position")));
    }
    ShowCaptureHotKeyHint();
    AssignMnemonics(menuBar());
    AssignMnemonics(pmColorOperations);
    TranslateAccessibility();
}

// The code field's placeholder names the capture key: the text the desktop assigned takes
// precedence, a key of 0 shows "Unknown", and otherwise the key is written as a shortcut.
void TfmColorPicker::ShowCaptureHotKeyHint()
{
    // What the desktop assigned, where a global shortcuts service chose the trigger.
    const QString assigned = FCaptureGrabber ? FCaptureGrabber->AssignedText() : QString();
    if (!assigned.isEmpty())
        edCurrentColor->setPlaceholderText(assigned);
    else if (FCaptureHotKey == 0)
        edCurrentColor->setPlaceholderText(Translate(QStringLiteral("Unknown")));
    else
        edCurrentColor->setPlaceholderText(ShortcutText(FCaptureHotKey));
}

// Copy, Delete and Comment act on the selection, so they need one; Text needs at least two
// colours, and Save and Clear need at least one. With one captured colour and none selected, only
// Save and Clear are enabled among these six.
void TfmColorPicker::UpdateActions()
{
    const int count = FColorList.Count();
    const bool selected = lbDraw->FirstSelectedIndex() >= 0;
    for (QAction *a : {acCopy, acDelete, acComment})
        a->setEnabled(selected);
    acText->setEnabled(count > 1);
    acSave->setEnabled(count > 0);
    acClear->setEnabled(count > 0);
    // Where the session shows no clicks outside the program, the option stays in the menu,
    // disabled, its tooltip saying why.
    acMouseColorCapture->setVisible(true);
    acMouseColorCapture->setEnabled(ThePlatform().NoGlobalClicksReason().isEmpty());
}

void TfmColorPicker::acCopyExecute()
{
    // Without a selection there is nothing to copy, and the clipboard keeps what it had.
    if (lbDraw->FirstSelectedIndex() < 0)
        return;
    // The selected entries are formatted with the CSS choice and the window's current code
    // options.
    QGuiApplication::clipboard()->setText(
        lbDraw->CopySelected(acShowCss->isChecked(), CodeOptions()));
}

void TfmColorPicker::acDeleteExecute()
{
    lbDraw->DeleteSelectedColors();
    // Deleting changes both the count and the selection that the actions depend on.
    UpdateActions();
}

void TfmColorPicker::acCommentExecute()
{
    lbDraw->EditComment(WithoutMnemonic(acComment->text()));
}

void TfmColorPicker::acClearExecute()
{
    FListModel->Clear();
    // Emptying the list also resets the code column width, so that it is measured anew for the
    // next codes.
    lbDraw->ResetCodeColumnWidth();
    UpdateActions();
}

void TfmColorPicker::acOpenExecute()
{
    // Opening may change the count, so the actions are updated afterwards.
    OpenColorListCommand(this, *FListModel);
    UpdateActions();
}

void TfmColorPicker::acSaveExecute()
{
    // The save receives the notation's displayed name along with the code options.
    SaveColorListCommand(this, FColorList, CodeOptions(), cmbDisplayType->currentText());
}

void TfmColorPicker::acTextExecute()
{
    // The sample window writes codes through the window's own formatting, and it can add colours
    // to the list through the second callback.
    ShowTextSample(
        this, WithoutMnemonic(acText->text()), FColorList.Comments(), FColorList.Entries(),
        [this](TColor c, bool css) { return FormatColorCode(c, css); },
        [this](TColor c) { FListModel->AddColorToList(c); });
}

void TfmColorPicker::acRGBWheelExecute()
{
    // The fourth argument chooses the wheel: false here for RGB, true in acRYBWheelExecute for
    // RYB.
    ShowColourWheel(this, FCurrentColor, NumberOfColors(), false, WheelCodes());
}

void TfmColorPicker::acRYBWheelExecute()
{
    ShowColourWheel(this, FCurrentColor, NumberOfColors(), true, WheelCodes());
}

TWheelCodes TfmColorPicker::WheelCodes()
{
    // A wedge says its code in the window's notation; taking one makes it the current colour.
    return {[this](TColor c) { return FormatColorCode(c, false); },
            [this](TColor c) { SetCurrentColor(c, false); }};
}

void TfmColorPicker::acAboutExecute()
{
    ShowAbout(this);
}

void TfmColorPicker::acHelpExecute()
{
    QDesktopServices::openUrl(QUrl(HelpUrl));
}

void TfmColorPicker::lbOrvalenClick()
{
    QDesktopServices::openUrl(QUrl(PartnerUrl));
}

void TfmColorPicker::acLanguageExecute()
{
    // Texts are rebuilt only when the dialog returns true.
    if (RunLanguageDialog(this))
        TranslateUI();
}

void TfmColorPicker::ShowHotKeyConflictOf(THotKeyGrabber *sender)
{
    // Names the key of the grabber that reported the conflict.
    ShowHotKeyConflict(this, sender->HotKey);
}

// While the dialog is open, all three global keys are released, so pressing one is recorded by the
// dialog instead of capturing, freezing or locking. registerAgain registers the three again with
// the values held afterwards: the new ones if the dialog was accepted, the old ones otherwise. The
// capture and lock grabbers must exist here; the freeze grabber may be absent.
void TfmColorPicker::acHotkeysExecute()
{
    TfmHotKey dialog(this);
    dialog.LockKey = FLockHotKey;
    dialog.CaptureKey = FCaptureHotKey;
    dialog.FreezeKey = FFreezeHotKey;
    for (THotKeyGrabber *grabber :
         {FCaptureGrabber.get(), FFreezeGrabber.get(), FLockGrabber.get()}) {
        // Only keys that are set and have a desktop-assigned text are passed, keyed by their
        // combination, so the dialog can show what the desktop chose.
        if (grabber && grabber->HotKey != 0 && !grabber->AssignedText().isEmpty())
            dialog.AssignedTexts.insert(grabber->HotKey, grabber->AssignedText());
    }
    // The dialog learns whether the keys are global shortcuts before the grabbers are cleared
    // below.
    dialog.SetGlobalShortcuts(FCaptureGrabber->IsGlobal());
    // The three combinations reach the dialog like any other key while it is open.
    FCaptureGrabber->SetHotKey(0);
    if (FFreezeGrabber)
        FFreezeGrabber->SetHotKey(0);
    FLockGrabber->SetHotKey(0);
    auto registerAgain = [this] {
        if (FFreezeGrabber)
            FFreezeGrabber->SetHotKey(FFreezeHotKey);
        FLockGrabber->SetHotKey(FLockHotKey);
        FCaptureGrabber->SetHotKey(FCaptureHotKey);
    };
    // If the dialog throws, the keys are registered again before the exception travels on, so they
    // are never left released.
    try {
        if (dialog.exec() == QDialog::Accepted) {
            FLockHotKey = dialog.LockKey;
            FCaptureHotKey = dialog.CaptureKey;
            FFreezeHotKey = dialog.FreezeKey;
            // The placeholder in the code field shows the new capture key at once.
            ShowCaptureHotKeyHint();
        }
    } catch (...) {
        registerAgain();
        throw;
    }
    registerAgain();
}
