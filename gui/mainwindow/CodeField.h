#pragma once
// The code field: a one-line text box that selects its whole text when it receives the focus
// from the keyboard or the program, and remembers the selection it had when it lost the focus.

#include <QFocusEvent>
#include <QLineEdit>

class TCodeField : public QLineEdit
{
public:
    explicit TCodeField(QWidget *parent = nullptr) : QLineEdit(parent)
    {
        connect(this, &QLineEdit::textChanged, this, [this] { FSelLength = 0; });
    }
    // Selects again what was selected when the field last lost the focus, if anything.
    void RestoreSelection()
    {
        if (FSelLength > 0)
            setSelection(FSelStart, FSelLength);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason)
            selectAll();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        FSelStart = selectionStart();
        FSelLength = int(selectedText().size());
        QLineEdit::focusOutEvent(event);
    }

private:
    int FSelStart = 0;
    int FSelLength = 0;
};
