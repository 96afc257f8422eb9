#pragma once
// The application object: besides Qt's own work it is the program's default error box. An error
// that escapes an event handler (a file that cannot be written, a system call that failed
// unexpectedly) is shown in a modal message box, and the program goes on.

#include <QApplication>

class TApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;

    // The default error box for message.
    static void ShowException(const QString &message);
};
