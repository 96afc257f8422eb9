#pragma once
// Closes the next modal window that appears (a message box or a dialog run with exec) and
// remembers what it showed, so that code which opens one can be tested without a user.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

class TModalCloser
{
public:
    // act runs on the modal window once it is up; by default it is rejected (closed).
    explicit TModalCloser(std::function<void(QWidget *)> act = {}) : FAct(std::move(act))
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }

    bool Seen() const { return FSeen; }
    QString Text() const { return FText; }
    QString Title() const { return FTitle; }
    QMessageBox::Icon Icon() const { return FIcon; }

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        FTimer.stop();
        FSeen = true;
        FTitle = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            FText = box->text();
            FIcon = box->icon();
        }
        if (FAct)
            FAct(modal);
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    }

    std::function<void(QWidget *)> FAct;
    QTimer FTimer;
    bool FSeen = false;
    QString FText, FTitle;
    QMessageBox::Icon FIcon = QMessageBox::NoIcon;
};
