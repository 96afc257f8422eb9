#pragma once
// Keeps the auto-save file in step with the colour list while the program runs, so that a crash
// or a kill loses at most the last moment. A change is written at most DelayMs later; changes
// that arrive meanwhile go into the same write, so ten captures a second cause two writes, not
// ten. The file is formatted and written by a worker thread from a copy of the list (the
// entries and comments are shared copy-on-write, so the copy costs nothing on the GUI thread and
// the sampling tick is not held up); the writer is the one of every other save, which replaces
// the file whole or not at all.

#include "colourlist/ColourList.h"

#include <QObject>
#include <QString>
#include <functional>
#include <thread>

class QTimer;

class TListAutoSaver : public QObject
{
    Q_OBJECT
public:
    static constexpr int DelayMs = 500;

    // list: the list to keep saved; canSave: asked on the GUI thread before each write (Auto
    // Save on and the folder writable); fileName: the auto-save file; delayMs: from a change to
    // its write.
    TListAutoSaver(const TColorList &list, std::function<bool()> canSave, QString fileName,
                   QObject *parent = nullptr, int delayMs = DelayMs);
    // Waits for a write that is still running.
    ~TListAutoSaver() override;

    // The list changed: write it soon.
    void ListChanged();
    // Returns once no write runs, and forgets a pending one: the caller writes the list itself
    // now, as at exit. Says nothing about the write it waited for.
    void Wait();
    // True while a write is pending or running.
    bool Busy() const;

signals:
    // A write failed. Said once: later failures stay quiet until a write succeeds again. The
    // next change, and the save at exit, try again.
    void SaveFailed(const QString &message);
    // A write ended (ok: it succeeded); for measurements and tests.
    void Saved(bool ok);

private:
    void Start();
    void Collect();

    const TColorList &FList;
    std::function<bool()> FCanSave;
    QString FFileName;
    QTimer *FTimer = nullptr;
    std::thread FWorker;
    QString FError;        // written by the worker, read after it was joined
    bool FChanged = false; // a change arrived while the worker ran
    bool FReported = false;
};
