// Shows every window of gui/ on the X server in $DISPLAY and saves a picture of each, frame
// included, as <folder>/<window>-<suffix>.png. The dark theme is switched on exactly as the
// program does it: when the desktop asks for dark windows.
// Usage: tintorel_screenshots <folder> <suffix>
//        tintorel_screenshots --grab <x> <y> <width> <height> <file>   (a part of the screen)

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"
#include "gui/AppIcon.h"
#include "gui/DarkMode.h"
#include "gui/GUIAbout.h"
#include "gui/GUIFontSample.h"
#include "gui/GUIHotkey.h"
#include "gui/GUISelectLanguage.h"
#include "gui/GUIWheels.h"
#include "lang/GUILang.h"
#include "platform/OSUtil.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// main sets Folder and Suffix once, before any Shoot. Failures counts pictures that could not be
// saved and decides the exit status.
QString Folder, Suffix;
int Failures = 0;

// Runs a nested event loop for ms milliseconds, so expose, paint and window manager events are
// handled while main waits; a plain sleep would let nothing paint.
void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Shoot(QWidget *window, const QString &name)
{
    window->show();
    window->raise();
    window->activateWindow();
    QElapsedTimer clock;
    clock.start();
    // Polls every 10 ms until the native window is exposed, giving up after 5 seconds; after a
    // timeout the picture is still taken.
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
           clock.elapsed() < 5000)
        Wait(10);
    Wait(500); // decorated by the window manager and painted
    // The frame geometry includes the window manager's decoration. grabWindow with window 0 reads
    // that rectangle of the whole screen, so anything lying over the window there is in the
    // picture too.
    const QRect frame = window->frameGeometry();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString file = QDir(Folder).filePath(name + QStringLiteral("-") + Suffix + ".png");
    if (!shot.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        ++Failures;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
    // Closing and waiting briefly keeps each window out of the next window's picture.
    window->close();
    Wait(100);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The grab form needs exactly seven arguments; atoi yields 0 for text that is not a number. It
    // exits with 0 only when the picture was saved.
    if (argc == 7 && QByteArray(argv[1]) == "--grab") {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
            0, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
        return shot.save(QString::fromLocal8Bit(argv[6])) ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: tintorel_screenshots <folder> <suffix>\n");
        return 2;
    }
    Folder = QString::fromLocal8Bit(argv[1]);
    Suffix = QString::fromLocal8Bit(argv[2]);
    // The result is not checked: a folder that cannot be made shows up as failed saves, which
    // count in Failures.
    QDir().mkpath(Folder);
    // English is chosen so the pictures' texts do not depend on the system's language.
    Catalogue().SetLanguage(QStringLiteral("English"));
    QApplication::setWindowIcon(ApplicationIcon());

    TDarkMode dark(nullptr);
    if (TheOSUtil().IsDarkTheme())
        dark.Activate();

    QWidget owner; // stands in for the main window: the tool windows open centred over it
    owner.setGeometry(300, 200, 600, 500);

    TfmAbout about(nullptr);
    Shoot(&about, QStringLiteral("about"));

    TfmSelectLanguage language(nullptr);
    language.SetEntries(Catalogue().GetLanguageNames(), Catalogue().CurrentLanguage());
    Shoot(&language, QStringLiteral("language"));

    TfmHotKey hotkeys(nullptr);
    hotkeys.CaptureKey = 0x8058;
    hotkeys.FreezeKey = 0x6074;
    hotkeys.LockKey = 0;
    Shoot(&hotkeys, QStringLiteral("hotkeys"));

    // Built from the freeze key's value above, so the message names the same key the hotkeys
    // picture shows.
    QMessageBox conflict(QMessageBox::Warning, QString(), HotKeyConflictText(0x6074),
                         QMessageBox::Ok);
    Shoot(&conflict, QStringLiteral("hotkey-conflict"));

    for (const bool ryb : {false, true}) {
        TfmWheels *wheel =
            TfmWheels::CreateWheel(PackColor(255, 128, 0), ryb ? 6 : 18, ryb, &owner);
        // Shoot closes the window and the explicit delete follows; with delete-on-close left on,
        // the close would free the window first and the delete would act on a freed pointer.
        wheel->setAttribute(Qt::WA_DeleteOnClose, false);
        Shoot(wheel, ryb ? QStringLiteral("wheel-ryb-6") : QStringLiteral("wheel-rgb-18"));
        delete wheel;
    }

    TComments comments;
    comments.AddComment(PackColor(255, 128, 0), QStringLiteral("sunset"), false);
    const QVector<TColor> entries{PackColor(255, 128, 0), PackColor(0, 0, 128),
                                  PackColor(250, 250, 240)};
    TCodeOptions options;
    TfmFontSample *sample = TfmFontSample::CreateSample(
        comments, entries, [&](TColor c, bool css) { return FormatColorCode(c, css, options); },
        &owner);
    sample->setAttribute(Qt::WA_DeleteOnClose, false);
    sample->setWindowTitle(Translate(QStringLiteral("Text")));
    Shoot(sample, QStringLiteral("text-sample"));
    delete sample;

    // The menu is assembled here and shown with one checked toggle, one checked zoom out of a
    // group of three, a separator and a disabled item.
    QMenu menu;
    menu.addAction(QStringLiteral("Stay on Top"))->setCheckable(true);
    menu.actions().back()->setChecked(true);
    menu.addAction(QStringLiteral("Auto Copy"))->setCheckable(true);
    menu.addSeparator();
    auto *group = new QActionGroup(&menu);
    for (const char *zoom : {"3x", "9x", "15x"}) {
        QAction *action = menu.addAction(QString::fromLatin1(zoom));
        action->setCheckable(true);
        action->setActionGroup(group);
    }
    group->actions().at(1)->setChecked(true);
    menu.addAction(QStringLiteral("Disabled item"))->setEnabled(false);
    // popup shows the menu at (100, 100) before Shoot runs; index 1 of the actions is Auto Copy,
    // which is shown highlighted.
    menu.popup(QPoint(100, 100));
    menu.setActiveAction(menu.actions().at(1));
    Shoot(&menu, QStringLiteral("menu"));

    // Every window is still shot after a failure; the exit status reports whether any picture
    // failed to save.
    return Failures == 0 ? 0 : 1;
}
