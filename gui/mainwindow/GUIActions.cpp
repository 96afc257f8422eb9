// The action list, the menu bar and the list's context menu, the interface texts, the
// enablement of the actions and the handlers that open other windows.

#include "gui/mainwindow/GUIMain.h"

#include "gui/GUIAbout.h"
#include "gui/GUICodeTemplate.h"
#include "gui/GUIFontSample.h"
#include "gui/GUIHotkey.h"
#include "gui/GUISelectLanguage.h"
#include "gui/GUIWheels.h"
#include "gui/Links.h"
#include "gui/Mnemonics.h"
#include "gui/VisionSimulation.h"
#include "gui/mainwindow/CodesArea.h"
#include "gui/mainwindow/ColourListView.h"
#include "gui/mainwindow/ListPanel.h"
#include "gui/mainwindow/MixerPanel.h"
#include "gui/mainwindow/PaintBox.h"
#include "gui/mainwindow/SamplingLoop.h"
#include "lang/GUILang.h"
#include "lang/QtTranslations.h"
#include "platform/ShortcutWord.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <utility>

namespace {

// An action named by its object name. Its caption comes from TranslateUI, apart from the
// captions that are the same in every language (fixedCaption).
QAction *NewAction(QObject *owner, const char *name, bool checkable = false,
                   QActionGroup *group = nullptr, const char *fixedCaption = nullptr)
{
    // The action is a child of owner, so Qt deletes it together with the owner.
    auto *action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(name));
    // A fixed caption is set once here. TranslateUI's caption table leaves these actions out, so
    // the caption never changes with the language.
    if (fixedCaption)
        action->setText(QString::fromLatin1(fixedCaption));
    // An action in an exclusive group must be checkable for the group to switch between members,
    // so giving a group is enough to make it checkable.
    action->setCheckable(checkable || group);
    if (group)
        group->addAction(action);
    return action;
}

// The reason the session does not allow what action does, as its tooltip and status tip; no tip
// when it is allowed.
void ShowLimit(QAction *action, const QString &reason)
{
    // An empty reason sets empty tips, which removes any earlier tooltip. TranslateUI calls this
    // again on every language change, so the tip follows the language and disappears once the
    // reason is gone.
    const QString text = reason.isEmpty() ? QString() : Translate(reason);
    action->setToolTip(text);
    action->setStatusTip(text);
}

QActionGroup *NewGroup(QObject *owner, const char *name)
{
    // The group is owned by owner, like the actions in it.
    auto *group = new QActionGroup(owner);
    group->setObjectName(QString::fromLatin1(name));
    // With the Exclusive policy, checking one member unchecks the others. Clicking the checked
    // member again does not uncheck it, so one choice always stays checked once any has been.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    return group;
}

// The menu, named by its object name; its title comes from TranslateUI.
QMenu *Named(QMenu *menu, const char *name)
{
    // Menus are created with empty titles; TranslateUI gives them their text later through the
    // stored pointers.
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// CreateMenus and TranslateUI read the action and group pointers set here, so this must run before
// them.
void TfmColorPicker::CreateActions()
{
    // The groups come first because NewAction adds each grouped action to its group as it creates
    // it.
    FZoomGroup = NewGroup(this, "FZoomGroup");
    FAreaGroup = NewGroup(this, "FAreaGroup");
    FNumberGroup = NewGroup(this, "FNumberGroup");
    FSeparatorGroup = NewGroup(this, "FSeparatorGroup");

    acCopy = NewAction(this, "acCopy");
    acDelete = NewAction(this, "acDelete");
    acComment = NewAction(this, "acComment");
    acText = NewAction(this, "acText");
    acSave = NewAction(this, "acSave");
    acClear = NewAction(this, "acClear");
    acOpen = NewAction(this, "acOpen");
    acRGBWheel = NewAction(this, "acRGBWheel", false, nullptr, "RGB");
    acRYBWheel = NewAction(this, "acRYBWheel", false, nullptr, "RYB");
    acAbout = NewAction(this, "acAbout");
    acShowCss = NewAction(this, "acShowCss", true);
    acHotkeys = NewAction(this, "acHotkeys");
    acZoom3x = NewAction(this, "acZoom3x", true, FZoomGroup, "3x");
    acZoom9x = NewAction(this, "acZoom9x", true, FZoomGroup, "9x");
    acZoom15x = NewAction(this, "acZoom15x", true, FZoomGroup, "15x");
    acZoomDisable = NewAction(this, "acZoomDisable", true, FZoomGroup);
    acColorPickingArea1Px = NewAction(this, "acColorPickingArea1Px", true, FAreaGroup);
    acColorPickingArea3Px = NewAction(this, "acColorPickingArea3Px", true, FAreaGroup);
    acColorPickingArea5Px = NewAction(this, "acColorPickingArea5Px", true, FAreaGroup);
    acStayOnTop = NewAction(this, "acStayOnTop", true);
    acLanguage = NewAction(this, "acLanguage", false, nullptr, "Language");
    acHelp = NewAction(this, "acHelp");
    acNumberOfColors6 = NewAction(this, "acNumberOfColors6", true, FNumberGroup, "6");
    acNumberOfColors18 = NewAction(this, "acNumberOfColors18", true, FNumberGroup, "18");
    acNumberOfColors36 = NewAction(this, "acNumberOfColors36", true, FNumberGroup, "36");
    acNumberOfColors54 = NewAction(this, "acNumberOfColors54", true, FNumberGroup, "54");
    // The zoom steps carry their object name as a fixed caption and are left out of TranslateUI's
    // caption table.
    acZoomUp = NewAction(this, "acZoomUp", false, nullptr, "acZoomUp");
    acZoomUp->setShortcut(QKeySequence(Qt::Key_PageUp));
    acZoomDown = NewAction(this, "acZoomDown", false, nullptr, "acZoomDown");
    acZoomDown->setShortcut(QKeySequence(Qt::Key_PageDown));
    acAutoCopy = NewAction(this, "acAutoCopy", true);
    acColorPickingArea7Px = NewAction(this, "acColorPickingArea7Px", true, FAreaGroup);
    acLowercaseCode = NewAction(this, "acLowercaseCode", true);
    acAutoSave = NewAction(this, "acAutoSave", true);
    acSeparatorComma = NewAction(this, "acSeparatorComma", true, FSeparatorGroup);
    acSeparatorSemicolon = NewAction(this, "acSeparatorSemicolon", true, FSeparatorGroup);
    acSeparatorSpace = NewAction(this, "acSeparatorSpace", true, FSeparatorGroup);
    acMouseColorCapture = NewAction(this, "acMouseColorCapture", true);
    acCodeTemplate = NewAction(this, "acCodeTemplate");
    acCodes = NewAction(this, "acCodes");
    acFreezeScreen = NewAction(this, "acFreezeScreen", true);

    // The zoom steps are in no menu; their shortcuts work while the window is active.
    addAction(acZoomUp);
    addAction(acZoomDown);

    // Each handler is connected with the window as context, so the connection ends when the window
    // is destroyed. The triggered(bool) argument is dropped because the handlers take none.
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
    // For the checkable CSS option, the handler runs after the check state has changed, so
    // RefreshColorCode sees the new state.
    on(acShowCss, &TfmColorPicker::RefreshColorCode);
    on(acHotkeys, &TfmColorPicker::acHotkeysExecute);
    on(acStayOnTop, &TfmColorPicker::ApplyStayOnTop);
    on(acLanguage, &TfmColorPicker::acLanguageExecute);
    on(acHelp, &TfmColorPicker::acHelpExecute);
    on(acZoomUp, &TfmColorPicker::acZoomUpExecute);
    on(acZoomDown, &TfmColorPicker::acZoomDownExecute);
    on(acCodeTemplate, &TfmColorPicker::acCodeTemplateExecute);
    // The codes window belongs to the codes area, so the action goes through a lambda rather than
    // a member of the window.
    connect(acCodes, &QAction::triggered, this, [this] { FCodesArea->OpenCodesWindow(); });
    // Lowercase code changes the text drawn in this window and in the codes window, so both are
    // refreshed.
    connect(acLowercaseCode, &QAction::triggered, this, [this] {
        update();
        FCodesArea->UpdateCodesWindow();
    });
    on(acFreezeScreen, &TfmColorPicker::ToggleScreenFreeze);
    // All three separator choices refresh the code the same way; the group's checked member
    // decides which separator is used.
    for (QAction *separator : {acSeparatorComma, acSeparatorSemicolon, acSeparatorSpace})
        on(separator, &TfmColorPicker::RefreshColorCode);
}

void TfmColorPicker::CreateMenus()
{
    QMenuBar *bar = menuBar();
    // addMenu with an empty title returns the new menu, and Named only adds the object name to it.
    mmiOptions = Named(bar->addMenu(QString()), "mmiOptions");
    mmiZoom = Named(mmiOptions->addMenu(QString()), "mmiZoom");
    mmiZoom->addActions({acZoom3x, acZoom9x, acZoom15x, acZoomDisable});
    mmiColorPickingArea = Named(mmiOptions->addMenu(QString()), "mmiColorPickingArea");
    mmiColorPickingArea->addActions({acColorPickingArea1Px, acColorPickingArea3Px,
                                     acColorPickingArea5Px, acColorPickingArea7Px});
    mmiOptions->addAction(acHotkeys);
    mmiOptions->addAction(acMouseColorCapture);
    mmiOptions->addAction(acFreezeScreen);
    mmiOptions->addSeparator();
    mmiOptions->addAction(acAutoCopy);
    mmiOptions->addAction(acLowercaseCode);
    mmiOptions->addAction(acShowCss);
    mmiSeparator = Named(mmiOptions->addMenu(QString()), "mmiSeparator");
    // The menu order (space, comma, semicolon) differs from the creation order; exclusivity comes
    // from the group, not from the menu.
    mmiSeparator->addActions({acSeparatorSpace, acSeparatorComma, acSeparatorSemicolon});
    mmiOptions->addAction(acCodeTemplate);
    // CreateVisionMenu must run before the next line, which adds mmiColourVision, a pointer that
    // is only set there.
    CreateVisionMenu();
    mmiOptions->addMenu(mmiColourVision);
    mmiOptions->addSeparator();
    mmiOptions->addAction(acStayOnTop);
    mmiOptions->addAction(acLanguage);
    // Only actions that the session limits carry a tooltip: the reason.
    mmiOptions->setToolTipsVisible(true);

    mmiTools = Named(bar->addMenu(QString()), "mmiTools");
    mmiColorWheels = Named(mmiTools->addMenu(QString()), "mmiColorWheels");
    mmiColorWheels->addAction(acRGBWheel);
    mmiColorWheels->addAction(acRYBWheel);
    mmiNumberOfColours = Named(mmiColorWheels->addMenu(QString()), "mmiNumberOfColours");
    mmiNumberOfColours->addActions(
        {acNumberOfColors6, acNumberOfColors18, acNumberOfColors36, acNumberOfColors54});
    mmiTools->addAction(acText);
    mmiTools->addAction(acCodes);

    mmiColorList = Named(bar->addMenu(QString()), "mmiColorList");
    mmiColorList->addActions({acOpen, acSave, acClear, acAutoSave});

    mmiHelp = Named(bar->addMenu(QString()), "mmiHelp");
    mmiHelp->addActions({acHelp, acAbout});

    // The context menu for the list is not on the menu bar; it is parented to the window and holds
    // the actions that need a selected entry.
    pmColorOperations = Named(new QMenu(this), "pmColorOperations");
    pmColorOperations->addActions({acCopy, acComment, acDelete});
}

void TfmColorPicker::CreateVisionMenu()
{
    FVisionGroup = NewGroup(this, "FVisionGroup");
    mmiColourVision = Named(new QMenu(this), "mmiColourVision");
    // Each vision mode gets one checkable action in an exclusive group, named acColourVision
    // followed by its number (for example acColourVision0).
    for (int v = 0; v < cvCount; ++v) {
        // An empty name is passed because the numbered object name is built on the next line.
        auto *action = NewAction(this, "", true, FVisionGroup);
        action->setObjectName(QStringLiteral("acColourVision%1").arg(v));
        acColourVision[v] = action;
        mmiColourVision->addAction(action);
        // The separator sits only after the normal-vision entry, setting it apart from the
        // simulated modes.
        if (v == cvNormal)
            mmiColourVision->addSeparator();
        // Every vision action shares one handler, which finds the chosen mode through
        // ColourVisionChoice rather than through the sender.
        connect(action, &QAction::triggered, this, &TfmColorPicker::acColourVisionExecute);
    }
    // setChecked does not emit triggered, so this marks the normal entry without calling
    // SetVision.
    acColourVision[cvNormal]->setChecked(true);
    // Every open window repaints through the one simulation.
    connect(&TVisionSimulation::Instance(), &TVisionSimulation::Changed, this, [this] {
        // The casts give the braced list a single element type, so it can be iterated as one
        // initializer list of widgets.
        for (QWidget *surface :
             {static_cast<QWidget *>(pbColor), static_cast<QWidget *>(pbZoom),
              static_cast<QWidget *>(pbPickedColor), static_cast<QWidget *>(pbGradient),
              static_cast<QWidget *>(pbHarmonicColors)})
            surface->update();
    });
}

// Runs again after the language dialog is accepted, so every text set here must be set in full
// each time, not only once.
void TfmColorPicker::TranslateUI()
{
    // The standard dialogs and buttons follow the language too.
    FollowLanguageInQtDialogs(Catalogue().CurrentLanguage());
    // The keys are English texts that Translate looks up in the current catalogue.
    const std::pair<QMenu *, const char *> titles[] = {
        {mmiOptions, "Options"},
        {mmiZoom, "Zoom"},
        {mmiColorPickingArea, "Colour Sample Area"},
        {mmiSeparator, "Separator"},
        {mmiTools, "Tools"},
        {mmiColorWheels, "Colour Wheels"},
        {mmiNumberOfColours, "Number of Colours"},
        {mmiColorList, "Colour List"},
        {mmiHelp, "Help"},
    };
    // Structured bindings unpack each menu and title pair; the Latin-1 key is translated before it
    // is set.
    for (const auto &[menu, title] : titles)
        menu->setTitle(Translate(QString::fromLatin1(title)));
    // The captions of the other actions are the same in every language (CreateActions).
    const std::pair<QAction *, const char *> captions[] = {
        {acCopy, "Copy to Clipboard"},
        {acDelete, "Delete Colour"},
        {acComment, "Comment Colour"},
        {acText, "Text"},
        {acSave, "Save As..."},
        {acClear, "Clear All"},
        {acOpen, "Open"},
        {acAbout, "About"},
        {acShowCss, "Show CSS Code"},
        {acHotkeys, "Hotkeys"},
        {acZoomDisable, "Disable"},
        {acColorPickingArea1Px, "1 Pixel (Precise)"},
        {acColorPickingArea3Px, "3 by 3 Average"},
        {acColorPickingArea5Px, "5 by 5 Average"},
        {acColorPickingArea7Px, "7 by 7 Average"},
        {acStayOnTop, "Stay on Top"},
        {acHelp, "Online Help"},
        {acAutoCopy, "Auto Copy"},
        {acLowercaseCode, "Lowercase Code"},
        {acAutoSave, "Auto Save"},
        {acSeparatorComma, "Comma"},
        {acSeparatorSemicolon, "Semicolon"},
        {acSeparatorSpace, "Space"},
        {acMouseColorCapture, "Mouse click colour capture"},
        {acCodeTemplate, "Code Template..."},
        {acCodes, "Codes"},
        {acFreezeScreen, "Freeze Screen"},
    };
    // Only the actions in this table get translated captions; the fixed-caption actions keep
    // theirs.
    for (const auto &[action, caption] : captions)
        action->setText(Translate(QString::fromLatin1(caption)));
    // The limit tips are set after the captions and translated each time. An empty reason clears
    // the tip (see ShowLimit).
    ShowLimit(acMouseColorCapture, ThePlatform().NoGlobalClicksReason());
    ShowLimit(acStayOnTop, ThePlatform().NoStayOnTopReason());
    ShowLimit(acAutoCopy, ThePlatform().NoBackgroundClipboardReason());
    FCodesArea->TranslateUI();
    // The link label's text comes from translating the key; the accessible name set further down
    // copies this text, so that copy must come after this line.
    lbOrvalen->setText(Translate(QString::fromUtf8(PartnerLinkKey)));
    TranslateVisionUI();
    FSampling->TranslateUI();
    ShowCaptureHotKeyHint();
    // Mnemonics are assigned once the titles and captions above hold the new language's texts.
    AssignMnemonics(menuBar());
    AssignMnemonics(pmColorOperations);
    // What screen readers hear.
    FList->TranslateUI();
    FMixer->TranslateUI();
    lbDist->setAccessibleDescription(
        Translate(QStringLiteral("Distance between the last two captures")));
    // The accessible name repeats the translated link text set earlier in this method.
    lbOrvalen->setAccessibleName(lbOrvalen->text());
    lbOrvalen->setAccessibleDescription(
        Translate(QStringLiteral("Opens the web site in the browser.")));
    UpdateAccessibleNames();
}

void TfmColorPicker::TranslateVisionUI()
{
    // The vision menu and its entries are translated here so that this part can be refreshed on
    // its own, apart from the full TranslateUI.
    mmiColourVision->setTitle(Translate(QStringLiteral("Colour Vision")));
    for (int v = 0; v < cvCount; ++v)
        acColourVision[v]->setText(Translate(QString::fromLatin1(VisionCaption(TColourVision(v)))));
    FSampling->RenameSwatch();
}

// The hint chooses among three cases. If the capture grabber reports assigned text, that text is
// shown. Otherwise a key of 0 shows the translated "Unknown". Otherwise the stored key is shown
// through ShortcutText.
void TfmColorPicker::ShowCaptureHotKeyHint()
{
    // What the desktop assigned, where a global shortcuts service chose the trigger.
    const QString assigned = FCaptureGrabber ? FCaptureGrabber->AssignedText() : QString();
    if (!assigned.isEmpty())
        FCodesArea->ShowHotKeyHint(assigned);
    else if (FCaptureHotKey == 0)
        FCodesArea->ShowHotKeyHint(Translate(QStringLiteral("Unknown")));
    else
        FCodesArea->ShowHotKeyHint(ShortcutText(FCaptureHotKey));
}

void TfmColorPicker::UpdateActions()
{
    // The state of the actions follows the list. For example, with one entry and a selection,
    // copy, delete, comment, save and clear are on, while Text stays off because it needs more
    // than one entry.
    const int count = FList->Count();
    const bool selected = FList->HasSelection();
    for (QAction *a : {acCopy, acDelete, acComment})
        a->setEnabled(selected);
    acText->setEnabled(count > 1);
    acSave->setEnabled(count > 0);
    acClear->setEnabled(count > 0);
    // Where the session shows no clicks outside the program, the option stays in the menu,
    // disabled, its tooltip saying why.
    acMouseColorCapture->setVisible(true);
    // An empty reason means global clicks are available, so the option is enabled.
    acMouseColorCapture->setEnabled(ThePlatform().NoGlobalClicksReason().isEmpty());
}

void TfmColorPicker::acCopyExecute()
{
    // The code is copied in CSS form when the Show CSS Code option is checked.
    FList->CopySelected(acShowCss->isChecked(), CodeOptions());
}

void TfmColorPicker::acDeleteExecute()
{
    FList->DeleteSelected();
    // Deleting changes the count and the selection, so the enabled states are recomputed
    // afterwards. Clear and Open below do the same for the same reason.
    UpdateActions();
}

void TfmColorPicker::acCommentExecute()
{
    // The action's caption, with its mnemonic marker removed, becomes the dialog's caption.
    FList->EditComment(WithoutMnemonic(acComment->text()));
}

void TfmColorPicker::acClearExecute()
{
    FList->Clear();
    UpdateActions();
}

void TfmColorPicker::acOpenExecute()
{
    FList->Open(this);
    UpdateActions();
}

void TfmColorPicker::acSaveExecute()
{
    // The save uses the current code options and the display type name from the codes area.
    FList->SaveAs(this, CodeOptions(), FCodesArea->DisplayTypeName());
}

void TfmColorPicker::acTextExecute()
{
    const TColorList &list = FList->List();
    // The sample gets the list's comments and entries. It also gets a formatter in the window's
    // notation and a callback that adds a colour to the list through FList.
    ShowTextSample(
        this, WithoutMnemonic(acText->text()), list.Comments(), list.Entries(),
        [this](TColor c, bool css) { return FormatColorCode(c, css); },
        [this](TColor c) { FList->AddColor(c); });
}

void TfmColorPicker::acRGBWheelExecute()
{
    // The boolean argument picks the wheel: false here for RGB, true in the RYB handler below.
    ShowColourWheel(this, CurrentColor(), NumberOfColors(), false, WheelCodes());
}

void TfmColorPicker::acRYBWheelExecute()
{
    ShowColourWheel(this, CurrentColor(), NumberOfColors(), true, WheelCodes());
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
    // Texts are refreshed only when the dialog reports a change.
    if (RunLanguageDialog(this))
        TranslateUI();
}

void TfmColorPicker::acCodeTemplateExecute()
{
    // The dialog edits a copy of the template; SetCodeTemplate stores it only when the dialog is
    // accepted.
    QString codeTemplate = FCodesArea->CodeTemplate();
    const TColor colour = CurrentColor();
    if (RunCodeTemplateDialog(this, codeTemplate, colour))
        SetCodeTemplate(codeTemplate);
}

void TfmColorPicker::acColourVisionExecute()
{
    // The simulation's Changed signal, connected in CreateVisionMenu, repaints the paint boxes.
    TVisionSimulation::Instance().SetVision(ColourVisionChoice());
}

void TfmColorPicker::ShowHotKeyConflictOf(THotKeyGrabber *sender)
{
    ShowHotKeyConflict(this, sender->HotKey);
}

void TfmColorPicker::acHotkeysExecute()
{
    // The dialog starts from the three stored keys.
    TfmHotKey dialog(this);
    dialog.LockKey = FLockHotKey;
    dialog.CaptureKey = FCaptureHotKey;
    dialog.FreezeKey = FFreezeHotKey;
    // Assigned texts are passed only for grabbers that exist, have a nonzero key and report a
    // non-empty assigned text. Each text is keyed by its hot key.
    for (THotKeyGrabber *grabber :
         {FCaptureGrabber.get(), FFreezeGrabber.get(), FLockGrabber.get()}) {
        if (grabber && grabber->HotKey != 0 && !grabber->AssignedText().isEmpty())
            dialog.AssignedTexts.insert(grabber->HotKey, grabber->AssignedText());
    }
    dialog.SetGlobalShortcuts(FCaptureGrabber->IsGlobal());
    // The three combinations reach the dialog like any other key while it is open.
    FCaptureGrabber->SetHotKey(0);
    // The freeze grabber may be absent, so it is checked here and in registerAgain.
    if (FFreezeGrabber)
        FFreezeGrabber->SetHotKey(0);
    FLockGrabber->SetHotKey(0);
    // The lambda reads the stored key fields when it runs, so after an accepted dialog it
    // registers the new keys, and after a cancel it registers the old ones.
    auto registerAgain = [this] {
        if (FFreezeGrabber)
            FFreezeGrabber->SetHotKey(FFreezeHotKey);
        FLockGrabber->SetHotKey(FLockHotKey);
        FCaptureGrabber->SetHotKey(FCaptureHotKey);
    };
    // If exec or the hint update throws, the keys are registered again before the exception is
    // rethrown, so the grabbers are not left with key 0.
    try {
        if (dialog.exec() == QDialog::Accepted) {
            FLockHotKey = dialog.LockKey;
            FCaptureHotKey = dialog.CaptureKey;
            FFreezeHotKey = dialog.FreezeKey;
            ShowCaptureHotKeyHint();
        }
    } catch (...) {
        registerAgain();
        throw;
    }
    // On the normal path, the keys are registered again whether the dialog was accepted or
    // cancelled.
    registerAgain();
}
