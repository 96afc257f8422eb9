#pragma once
// The program's icon (a small colour wheel), embedded in sizes 16 to 256. The program entry sets
// it as the application's window icon; the About box shows it.

#include <QIcon>

// The sizes up to largest.
QIcon ApplicationIcon(int largest = 256);

class QWindow;
// Makes ApplicationIcon, up to 64 x 64, the application's window icon once window has been
// exposed (shown and painted for the first time): decoding the icon's sizes is no part of the
// first frame. (Docks and launchers take the larger sizes from the installed icon theme.)
void SetApplicationIconAfterExpose(QWindow &window);
