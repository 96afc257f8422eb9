// The XWayland check on real X servers: the XWayland of a headless mutter is one, Xvfb is not.
// Label: wayland.

#include "wayland/WaylandSession.h"

#include "platform/x11/XWayland.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

const char Display[] = "tintorel-test-xwayland";

// Starts an X server that writes its display number to its standard output (-displayfd 1) and
// asks it whether it is XWayland.
bool ServerIsXWayland(const QStringList &argv)
{
    TChild server(argv + QStringList{QStringLiteral("-displayfd"), QStringLiteral("1")});
    const std::string number = server.ReadLine(60000);
    EXPECT_FALSE(number.empty()) << argv.front().toStdString() << " did not start";
    xcb_connection_t *c = xcb_connect((":" + number).c_str(), nullptr);
    const bool result = !xcb_connection_has_error(c) && IsXWayland(c);
    xcb_disconnect(c);
    return result;
}

TEST(XWaylandTest, TheXServerOfAWaylandDesktopIsToldFromXvfb)
{
    EXPECT_TRUE(ServerIsXWayland({QStringLiteral("Xwayland"), QStringLiteral("-noreset")}));
    EXPECT_FALSE(ServerIsXWayland(
        {QStringLiteral("Xvfb"), QStringLiteral("-nolisten"), QStringLiteral("tcp")}));
}

} // namespace

int main(int argc, char **argv)
{
    TWaylandSession session;
    Session = &session;
    TChild mutter = session.StartMutter(Display, {QStringLiteral("640x480")});
    if (!mutter.Running())
        return 1;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
