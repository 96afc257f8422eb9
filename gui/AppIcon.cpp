#include "gui/AppIcon.h"

// The icon lives in a static library: its resource is registered on first use.
static void InitAppIcon()
{
    Q_INIT_RESOURCE(AppIcon);
}

QIcon ApplicationIcon()
{
    static const bool registered = (InitAppIcon(), true);
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon/tintorel_%1.png").arg(size), QSize(size, size));
    return icon;
}
