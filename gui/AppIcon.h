#pragma once
// The program's icon (a small colour wheel), embedded in sizes 16 to 256. The program entry sets
// it as the application's window icon; the About box shows it.

#include <QIcon>

QIcon ApplicationIcon();

class QWindow;
// Makes ApplicationIcon the application's window icon once window has been exposed (shown and
// painted for the first time): decoding the icon's sizes is no part of the first frame.
void SetApplicationIconAfterExpose(QWindow &window);
