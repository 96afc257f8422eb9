// main() of the Wayland tests that need no compositor: the session's components first, then the
// test's QGuiApplication (offscreen) on its bus.

#include "wayland/WaylandSession.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TWaylandSession session;
    Session = &session;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
