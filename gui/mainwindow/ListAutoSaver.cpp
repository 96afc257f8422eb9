#include "gui/mainwindow/ListAutoSaver.h"

#include <QTimer>
#include <exception>

TListAutoSaver::TListAutoSaver(const TColorList &list, std::function<bool()> canSave,
                               QString fileName, QObject *parent, int delayMs)
    : QObject(parent), FList(list), FCanSave(std::move(canSave)), FFileName(std::move(fileName)),
      FTimer(new QTimer(this))
{
    // The delay runs from the first change of a batch and is not restarted by later ones, so a
    // steady stream of captures is still written twice a second.
    FTimer->setSingleShot(true);
    FTimer->setInterval(delayMs);
    connect(FTimer, &QTimer::timeout, this, &TListAutoSaver::Start);
}

TListAutoSaver::~TListAutoSaver()
{
    if (FWorker.joinable())
        FWorker.join();
}

void TListAutoSaver::ListChanged()
{
    if (FWorker.joinable())
        FChanged = true; // written again once the running write ends
    else if (!FTimer->isActive())
        FTimer->start();
}

bool TListAutoSaver::Busy() const
{
    return FTimer->isActive() || FWorker.joinable();
}

void TListAutoSaver::Wait()
{
    FTimer->stop();
    FChanged = false;
    if (FWorker.joinable())
        FWorker.join(); // its queued Collect then finds nothing to do
}

void TListAutoSaver::Start()
{
    if (FWorker.joinable())
        return;
    if (!FCanSave())
        return;
    // A copy shares the entries and comments with the list until the list changes again.
    FWorker = std::thread([this, snapshot = TColorList(FList)] {
        QString error;
        try {
            SaveTextColorList(FFileName, snapshot);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        FError = error;
        QMetaObject::invokeMethod(this, &TListAutoSaver::Collect, Qt::QueuedConnection);
    });
}

void TListAutoSaver::Collect()
{
    // Queued by the worker as its last step; Wait may have joined it already.
    if (!FWorker.joinable())
        return;
    FWorker.join();
    const bool ok = FError.isEmpty();
    if (ok) {
        FReported = false;
    } else if (!FReported) {
        FReported = true;
        emit SaveFailed(FError);
    }
    emit Saved(ok);
    if (FChanged) {
        FChanged = false;
        FTimer->start();
    }
}
