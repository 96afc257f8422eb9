/*
 * Wraps Qt's event dispatch so that a std::exception thrown by any handler becomes a critical
 * message box, and that event then reports false.
 */
#include "app/Application.h"

#include <QMessageBox>

#include <exception>

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    }
    return false;
}

void TApplication::ShowException(const QString &message)
{
    QMessageBox::critical(nullptr, QStringLiteral("Tintorel"), message);
}
