#pragma once
// The application object and the modal-dialog answering machine of the colour list tests.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// Created on first use and never destroyed: destroying it after Qt's own globals at exit crashes.
inline QApplication &TestApplication()
{
    static int argc = 1;
    static char name[] = "mainparts_colour_list";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Runs action while answering the modal dialogs it opens, in order, with answers. Every answer
// must close its dialog. Returns how many dialogs were answered.
inline int AnswerModals(std::deque<std::function<void(QWidget *)>> answers,
                        const std::function<void()> &action)
{
    int answered = 0;
    QPointer<QWidget> last; // a destroyed dialog's address may come back for the next one
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        ++answered;
        if (answers.empty()) {
            modal->close();
            return;
        }
        const auto answer = answers.front();
        answers.pop_front();
        answer(modal);
    });
    timer.start();
    action();
    timer.stop();
    return answered;
}
