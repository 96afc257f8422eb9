#pragma once
// The program's icon (a small colour wheel), embedded in sizes 16 to 256. The program entry sets
// it as the application's window icon; the About box shows it.

#include <QIcon>

QIcon ApplicationIcon();
