#pragma once
// The hotkey dialog: the user presses the combination for the hotkey whose radio button is
// checked. The caller fills the three words, runs the dialog and reads them back after OK.
// The dialog records from the start and again whenever a hotkey is chosen; a recorded
// combination ends the recording, so that Tab, Space and Enter then work as in any dialog and
// a keyboard user can reach OK.

#include "platform/OSUtil.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QPushButton;
class QRadioButton;
class QKeyEvent;

class TfmHotKey : public QDialog
{
    Q_OBJECT
public:
    explicit TfmHotKey(QWidget *owner);

    quint16 LockKey = 0, CaptureKey = 0, FreezeKey = 0;
    // What the desktop assigned for a word that the caller asked for (a global shortcuts
    // service may choose another trigger); shown instead of the word's own text.
    QHash<quint16, QString> AssignedTexts;
    // False where the desktop offers no global shortcuts: one line then says so.
    void SetGlobalShortcuts(bool available);

    // The key rule: Key is a virtual-key code, Shift the modifier set of the press.
    void FormKeyDown(int key, TShiftState shift);
    // Each label shows the shortcut text of its word, "-" for 0.
    void UpdateKeyLabels();
    // Whether the next key combination is taken for the checked hotkey.
    bool Recording() const { return FRecording; }
    void StartRecording();

    QLabel *lbHotKeys = nullptr;
    QLabel *lbNoGlobalShortcuts = nullptr; // hidden where the desktop offers global shortcuts
    QRadioButton *rbColorCapture = nullptr;
    QLabel *lbColorCaptureKeys = nullptr;
    QRadioButton *rbScreenFreeze = nullptr;
    QLabel *lbScreenFreezeKeys = nullptr;
    QRadioButton *rbTargetLock = nullptr;
    QLabel *lbTargetLockKeys = nullptr;
    QLabel *lbRecorded = nullptr; // shown once a combination is taken
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    // True when the key was taken as a combination.
    bool KeyPreview(QKeyEvent *event);
    void ShowRecording();

    bool FRecording = true;
};

// The key code (the platform's reading of the physical key) and modifier set of a Qt key press
// (0 when the key has no code).
int KeyEventVirtualKey(const QKeyEvent &event);
TShiftState KeyEventShift(const QKeyEvent &event);

// Runs the dialog modally over owner with the three words; after OK they hold the new words and
// the result is true. Cancel (or closing the dialog) leaves them as they were.
bool EditHotKeys(QWidget *owner, quint16 &lockKey, quint16 &captureKey, quint16 &freezeKey);

// The text shown when another application holds hotKey.
QString HotKeyConflictText(quint16 hotKey);
// A warning box with that text and an OK button, modal over parent.
void ShowHotKeyConflict(QWidget *parent, quint16 hotKey);
