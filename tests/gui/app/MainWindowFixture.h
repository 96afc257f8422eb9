#pragma once
// A main window over the fake platform backend, with its settings in a fresh temporary folder.

#include "WindowChild.h"
#include "app/Application.h"
#include "fake/FakePlatform.h"
#include "gui/mainwindow/GUIMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

inline QApplication &TestApp()
{
    static int argc = 1;
    static char name[] = "tintorel_gui_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        QApplication *created = qApp ? nullptr : new TApplication(argc, argv);
        InstallFakePlatform();
        return created;
    }();
    (void)app;
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

// Runs action on the first modal window that opens within the next seconds (message boxes and
// dialogs run their own event loop, so the action runs from inside it).
inline void WhenModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    auto shared = std::make_shared<std::function<void(QWidget *)>>(std::move(action));
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, shared, clock] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            (*shared)(modal);
            timer->deleteLater();
            delete clock;
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(10);
}

inline void ProcessEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class MainWindowTest : public ::testing::Test
{
protected:
    // The settings file every window of the fixture starts with (English, so no language dialog).
    virtual QByteArray Settings() const { return "[Main]\r\nLanguage=English\r\n"; }

    void SetUp() override
    {
        TestApp();
        Fake = TFakePlatform::Instance();
        ASSERT_NE(Fake, nullptr);
        Fake->Screen = QImage(200, 200, QImage::Format_RGB32);
        Fake->Screen.fill(QColor(10, 20, 30));
        Fake->Pointer = QPoint(0, 0);
        Fake->DirWritable = true;
        Fake->ReadOnlyDirs.clear();
        Fake->HeldElsewhere.clear();
        Fake->MissingKeys.clear();
        Fake->NoGlobalClicks.clear();
        Fake->NoStayOnTop.clear();
        Fake->PointerMovable = true;
        Fake->GlobalShortcuts = true;
        Fake->PointerUnknown = false;
        Fake->ScreenProblemText.clear();
        ASSERT_TRUE(Dir.isValid());
        ExePath = Dir.filePath(QStringLiteral("tintorel"));
        const QByteArray settings = Settings();
        if (!settings.isNull()) {
            QFile file(Dir.filePath(QStringLiteral("tintorel.ini")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(settings);
        }
    }

    void TearDown() override { Window.reset(); }

    TfmColorPicker &Open()
    {
        Window.reset();
        Window = std::make_unique<TfmColorPicker>(ExePath);
        return *Window;
    }

    // Samples the pointer's point now (the tick), then captures as the hotkey would.
    void CaptureAt(QPoint p)
    {
        Fake->Pointer = p;
        Window->TimerTimer();
        Window->RequestCapture();
        ProcessEvents();
    }

    TFakePlatform *Fake = nullptr;
    QTemporaryDir Dir;
    QString ExePath;
    std::unique_ptr<TfmColorPicker> Window;
};
