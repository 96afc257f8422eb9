// Entry of the gui-label tests: a QApplication on Qt's offscreen platform with the fake
// backend, English texts.
#include "fake/FakePlatform.h"
#include "lang/GUILang.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallFakePlatform();
    Catalogue().SetLanguage(QStringLiteral("English"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
