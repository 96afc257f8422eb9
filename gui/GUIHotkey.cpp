/*
 * Builds the hotkey dialog and records key combinations for whichever of three hotkeys is checked.
 * The constructor lays out the controls, connects every radio button to StartRecording, and
 * installs the dialog as an event filter on itself and its children, so eventFilter sees each key
 * press before the focused control. While FRecording is set, KeyPreview turns a press into a word
 * through the platform key code and HotKeyFromKeyPress, FormKeyDown stores it in the checked
 * hotkey's field, and recording stops until a hotkey is chosen again. EditHotKeys copies the
 * caller's three words in before exec and back out only after OK.
 */
#include "gui/GUIHotkey.h"

#include "lang/GUILang.h"
#include "platform/Platform.h"
#include "platform/ShortcutWord.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Labels that show a hotkey's combination: bold and centred so they stand apart from the radio
// button texts above them.
QLabel *KeyLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

const char NoGlobalShortcutsText[] =
    "This desktop offers no global shortcuts: they work while a Tintorel window has the focus.";
const char RecordedText[] =
    "Combination taken. Choose a hotkey to record another, or press Enter for OK.";

} // namespace

TfmHotKey::TfmHotKey(QWidget *owner) : QDialog(owner)
{
    lbHotKeys = new QLabel(this);
    lbHotKeys->setWordWrap(true);
    lbHotKeys->setFixedHeight(50);
    lbHotKeys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbNoGlobalShortcuts = new QLabel(this);
    lbNoGlobalShortcuts->setWordWrap(true);
    lbNoGlobalShortcuts->setVisible(false);
    rbColorCapture = new QRadioButton(this);
    rbColorCapture->setChecked(true);
    lbColorCaptureKeys = KeyLabel(this);
    rbScreenFreeze = new QRadioButton(this);
    lbScreenFreezeKeys = KeyLabel(this);
    rbTargetLock = new QRadioButton(this);
    lbTargetLockKeys = KeyLabel(this);
    lbRecorded = new QLabel(this);
    lbRecorded->setWordWrap(true);
    btnOK = new QPushButton(this);
    btnCancel = new QPushButton(this);
    // Auto-default is off on both, so only OK is ever the default button and a focused Cancel does
    // not take Enter.
    for (QPushButton *button : {btnOK, btnCancel}) {
        button->setMinimumWidth(120);
        button->setAutoDefault(false);
    }
    btnOK->setDefault(true);
    // Choosing a hotkey, by a click, Space or the arrow keys, records its next combination.
    for (QRadioButton *radio : {rbColorCapture, rbScreenFreeze, rbTargetLock}) {
        // Both signals are needed: clicked covers a click on the button already checked, which
        // emits no toggled; toggled covers arrow keys moving the check. Only the newly checked
        // button restarts recording, not the one losing the check.
        connect(radio, &QRadioButton::clicked, this, &TfmHotKey::StartRecording);
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                StartRecording();
        });
    }
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(lbHotKeys);
    layout->addWidget(lbNoGlobalShortcuts);
    const std::pair<QRadioButton *, QLabel *> rows[] = {{rbColorCapture, lbColorCaptureKeys},
                                                        {rbScreenFreeze, lbScreenFreezeKeys},
                                                        {rbTargetLock, lbTargetLockKeys}};
    for (const auto &[radio, label] : rows) {
        layout->addSpacing(12);
        layout->addWidget(radio);
        layout->addSpacing(14);
        layout->addWidget(label);
    }
    layout->addSpacing(12);
    layout->addWidget(lbRecorded);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    setFixedSize(408, 412);
    // FormCreate sets the texts; ShowRecording then hides lbRecorded, because FRecording starts
    // true.
    FormCreate();
    ShowRecording();

    // Key preview: the dialog sees every key before the focused control does.
    installEventFilter(this);
    // findChildren runs once here, so only the widgets that exist at this point get the filter.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TfmHotKey::FormCreate()
{
    setWindowTitle(Translate(QStringLiteral("Hotkeys")));
    lbHotKeys->setText(
        Translate(QStringLiteral("Select a new hotkey combination by pressing the keys.")));
    rbColorCapture->setText(Translate(QStringLiteral("Colour capture")) + QStringLiteral(":"));
    rbScreenFreeze->setText(Translate(QStringLiteral("Screen freeze")) + QStringLiteral(":"));
    rbTargetLock->setText(Translate(QStringLiteral("Point lock")) + QStringLiteral(":"));
    lbNoGlobalShortcuts->setText(Translate(QString::fromUtf8(NoGlobalShortcutsText)));
    lbRecorded->setText(Translate(QString::fromUtf8(RecordedText)));
    btnOK->setText(Translate(QStringLiteral("OK")));
    btnCancel->setText(Translate(QStringLiteral("Cancel")));
}

void TfmHotKey::showEvent(QShowEvent *event)
{
    // The labels are refreshed on each show because the caller sets the words after construction,
    // as EditHotKeys does.
    UpdateKeyLabels();
    QDialog::showEvent(event);
}

bool TfmHotKey::eventFilter(QObject *watched, QEvent *event)
{
    // While recording, a combination is taken and goes no further (Tab does not move the focus,
    // Enter does not press OK); Escape still reaches the dialog and cancels it. After that the
    // keys work as in any dialog.
    if (event->type() == QEvent::KeyPress && FRecording) {
        auto *key = static_cast<QKeyEvent *>(event);
        // KeyPreview runs before the Escape test, so an Escape that HotKeyFromKeyPress accepts is
        // stored and ends recording, and then still reaches the dialog, which cancels. A modifier
        // alone returns false and goes on to the focused control.
        if (KeyPreview(key) && key->key() != Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfmHotKey::KeyPreview(QKeyEvent *event)
{
    // A key code of 0 means the platform could not read the press; it is left to the dialog as an
    // ordinary key.
    const int key = KeyEventVirtualKey(*event);
    if (key == 0)
        return false;
    const TShiftState shift = KeyEventShift(*event);
    quint16 word = 0;
    // The word is computed here only to test for a complete combination; FormKeyDown computes it
    // again from the same key and shift.
    if (!HotKeyFromKeyPress(key, shift, word))
        return false; // a modifier alone: the combination is not complete yet
    FormKeyDown(key, shift);
    // Clearing the flag after storing lets the next Tab, Space or Enter act normally, so the user
    // can reach OK.
    FRecording = false;
    ShowRecording();
    return true;
}

void TfmHotKey::StartRecording()
{
    FRecording = true;
    ShowRecording();
}

void TfmHotKey::ShowRecording()
{
    // lbRecorded is visible only between a taken combination and the next StartRecording.
    lbRecorded->setVisible(!FRecording);
}

void TfmHotKey::FormKeyDown(int key, TShiftState shift)
{
    quint16 word = 0;
    if (!HotKeyFromKeyPress(key, shift, word))
        return;
    // The radio buttons share one parent and so are mutually exclusive; at most one of the three
    // fields changes.
    if (rbColorCapture->isChecked())
        CaptureKey = word;
    else if (rbScreenFreeze->isChecked())
        FreezeKey = word;
    else if (rbTargetLock->isChecked())
        LockKey = word;
    UpdateKeyLabels();
}

void TfmHotKey::SetGlobalShortcuts(bool available)
{
    lbNoGlobalShortcuts->setVisible(!available);
}

void TfmHotKey::UpdateKeyLabels()
{
    auto KeyLabelText = [this](quint16 word) {
        // 0 shows "-"; otherwise a text the desktop assigned for the word, from AssignedTexts,
        // wins over the word's own ShortcutText.
        return word == 0 ? QStringLiteral("-") : AssignedTexts.value(word, ShortcutText(word));
    };
    lbColorCaptureKeys->setText(KeyLabelText(CaptureKey));
    lbScreenFreezeKeys->setText(KeyLabelText(FreezeKey));
    lbTargetLockKeys->setText(KeyLabelText(LockKey));
}

int KeyEventVirtualKey(const QKeyEvent &event)
{
    return ThePlatform().KeyPressCode(event);
}

TShiftState KeyEventShift(const QKeyEvent &event)
{
    return ShiftStateOf(event.modifiers());
}

bool EditHotKeys(QWidget *owner, quint16 &lockKey, quint16 &captureKey, quint16 &freezeKey)
{
    // The unique_ptr deletes the dialog on every return path; the words are read back while it
    // still exists.
    auto dialog = std::make_unique<TfmHotKey>(owner);
    dialog->LockKey = lockKey;
    dialog->CaptureKey = captureKey;
    dialog->FreezeKey = freezeKey;
    // Any result other than Accepted (Cancel, Escape, closing the window) returns false and leaves
    // the caller's words untouched.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    lockKey = dialog->LockKey;
    captureKey = dialog->CaptureKey;
    freezeKey = dialog->FreezeKey;
    return true;
}

QString HotKeyConflictText(quint16 hotKey)
{
    // The sentence is translated with its placeholder intact; replace then puts the shortcut text
    // in place of every "%s".
    QString text = Translate(QStringLiteral(
        "The hotkey %s is already assigned to another application. Please specify a different "
        "hotkey using the Options menu item."));
    return text.replace(QStringLiteral("%s"), ShortcutText(hotKey));
}

void ShowHotKeyConflict(QWidget *parent, quint16 hotKey)
{
    // The box has an empty title; exec blocks until OK and the box is destroyed on return.
    QMessageBox box(QMessageBox::Warning, QString(), HotKeyConflictText(hotKey), QMessageBox::Ok,
                    parent);
    box.exec();
}
