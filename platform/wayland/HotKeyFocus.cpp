#include "platform/wayland/HotKeyFocus.h"

#include "platform/ShortcutWord.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

TFocusHotKeyGrabber::TFocusHotKeyGrabber()
{
    QCoreApplication::instance()->installEventFilter(this);
}

TFocusHotKeyGrabber::~TFocusHotKeyGrabber() = default;

quint16 TFocusHotKeyGrabber::WordOfKeyEvent(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers m = key->modifiers();
    int code = VirtualKeyFromQtKey(key->key(), m & Qt::KeypadModifier);
    if (code == 0)
        code = VirtualKeyFromKeySym(key->nativeVirtualKey());
    return code ? ShortcutWord(code, ShiftStateOf(m)) : 0;
}

bool TFocusHotKeyGrabber::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!FFocusKeys || HotKey == 0 ||
        (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat() || WordOfKeyEvent(event) != HotKey)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Accepted: no menu mnemonic or action shortcut takes the press; it comes as a key.
        event->accept();
        return false;
    }
    // A key press passes the filter once for the window and once for the focused widget;
    // the window's copy is the first and is taken here.
    if (!qobject_cast<QWindow *>(watched))
        return false;
    DoHotKey();
    return true;
}
