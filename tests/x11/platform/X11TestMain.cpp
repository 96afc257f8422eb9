// Test main for the X11 backend's tests: a private Xvfb (with openbox when the test program is
// built with X11_TEST_WINDOW_MANAGER=1), then a QApplication on the xcb platform.
#include "x11/XServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#ifndef X11_TEST_WINDOW_MANAGER
#define X11_TEST_WINDOW_MANAGER 0
#endif

int main(int argc, char **argv)
{
    TXServer server(X11_TEST_WINDOW_MANAGER != 0);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
