#include "gui/AppIcon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <malloc.h>

// The icon lives in a static library: its resource is registered on first use.
static void InitAppIcon()
{
    Q_INIT_RESOURCE(AppIcon);
}

QIcon ApplicationIcon(int largest)
{
    static const bool registered = (InitAppIcon(), true);
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        if (size <= largest)
            icon.addFile(QStringLiteral(":/icon/tintorel_%1.png").arg(size), QSize(size, size));
    return icon;
}

namespace {
class TIconAfterExpose : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            // After the expose has been painted and flushed. Converting the icon's sizes for
            // the window manager takes about a megabyte of heap for a moment, freed in the
            // middle of the heap by now: it goes back to the system at once.
            QTimer::singleShot(0, qApp, [] {
                QApplication::setWindowIcon(ApplicationIcon(64));
                malloc_trim(0);
            });
            deleteLater();
        }
        return false;
    }
};
} // namespace

void SetApplicationIconAfterExpose(QWindow &window)
{
    window.installEventFilter(new TIconAfterExpose(&window));
}
