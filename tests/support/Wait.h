#pragma once
// Waiting in tests: the thread's Qt events (window, bus and timer events) are handled while a
// condition is looked at again and again, up to a deadline.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <functional>

// Handles the thread's Qt events until done() holds or timeoutMs have passed; answers done().
// done() is looked at after each round of events (so events already queued, such as those of
// objects a test has just deleted, are handled first) and then every pollMs: a condition that
// starts a program or reads a file wants a longer pause than one that reads a flag. Without an
// event loop in the thread (no QCoreApplication) it only polls.
inline bool WaitUntil(const std::function<bool()> &done, int timeoutMs, int pollMs = 2)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (done())
            return true;
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(pollMs);
    }
}

// Handles the thread's Qt events for ms milliseconds.
inline void Pump(int ms)
{
    WaitUntil([] { return false; }, ms);
}
