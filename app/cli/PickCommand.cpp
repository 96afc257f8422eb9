#include "app/cli/PickCommand.h"

#include "settings/FileLocations.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "app/cli/ClipboardServer.h"
#include "app/cli/CodeFormat.h"
#include "app/cli/Runner.h"
#include "lang/GUILang.h"
#include "platform/Display.h"
#include "platform/Platform.h"
#include "platform/ScreenPick.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

void Write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The code as a person or a pipe reads it (the lens and the clipboard too).
QString PlainCode(TColor colour, TCodeFormat format)
{
    format.Json = false;
    return FormatCode(colour, format);
}

// What the command line asked for.
struct TPickRequest
{
    TCodeFormat Format;
    TPickOptions Options;
    bool Copy = false;
};

// Reads the arguments; answers -1 to go on, else the exit status of a usage error.
int ReadArguments(const TArguments &arguments, TPickRequest &request)
{
    QString error;
    if (!ReadCodeFormat(arguments, request.Format, error))
        return UsageError(arguments, error);
    if (arguments.IsSet("average")) {
        const QString n = arguments.Value("average");
        if (n != u"1" && n != u"3" && n != u"5" && n != u"7")
            return UsageError(
                arguments,
                Translate(QStringLiteral("--average takes 1, 3, 5 or 7, not \"%1\".")).arg(n));
        request.Options.Average = n.toInt();
    }
    request.Options.Lens = !arguments.IsSet("no-zoom");
    request.Copy = arguments.IsSet("copy");
    const TCodeFormat format = request.Format;
    request.Options.Code = [format](TColor colour) { return PlainCode(colour, format); };
    return -1;
}

// The settings file the window program uses; only its screen sharing token is read and written.
bool DirWritable(const QString &dir)
{
    return QFileInfo(dir).isWritable();
}

QString ReadToken(const QString &file)
{
    TSettingsValues values;
    ReadSettingsKey(TIniFile(file), &TSettingsValues::ScreenCastToken, values);
    return values.ScreenCastToken;
}

void WriteToken(const TFileLocations &places, const QString &token)
{
    try {
        if (!places.PrepareFolderOf(places.SettingsFile, DirWritable))
            return;
        TIniFile ini(places.SettingsFile);
        TSettingsValues values;
        values.ScreenCastToken = token;
        WriteSettingsKey(ini, &TSettingsValues::ScreenCastToken, values);
        ini.Save(places.SettingsFile);
    } catch (const std::exception &) {
        // Not kept: the desktop asks again next time.
    }
}

// The line printed for a picked colour: its code, or its JSON object with the point.
QByteArray Output(TColor colour, QPoint desktop, bool hasPoint, const TCodeFormat &format)
{
    if (!format.Json)
        return PlainCode(colour, format).toUtf8() + '\n';
    QJsonObject object = CodeJson(colour, format);
    if (hasPoint) {
        object.insert(QStringLiteral("x"), desktop.x());
        object.insert(QStringLiteral("y"), desktop.y());
    }
    return JsonLine(object);
}

// Puts code on the clipboard, served after the pick until another program takes it. Standard
// output ends first, so that `$(tintorel pick --copy)` returns at once. On X11 a background
// process serves it and this one may end (answers true). A Wayland desktop takes the
// clipboard only from the program with the focus, which is this one now, already in the
// background: it serves the code itself, its standard error closed too, and ends when another
// program has taken the clipboard (answers false: keep running).
bool ServeClipboardHere(const QString &code, const QByteArray &platform,
                        const std::function<void(const QString &)> &fail)
{
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    if (platform.startsWith("wayland")) {
        dup2(devNull, STDERR_FILENO);
        close(devNull);
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(code);
        QObject::connect(clipboard, &QClipboard::changed, qApp, [clipboard](QClipboard::Mode m) {
            if (m == QClipboard::Clipboard && !clipboard->ownsClipboard())
                QCoreApplication::quit();
        });
        return false;
    }
    close(devNull);
    QString error;
    if (!StartClipboardServer(code, platform, error))
        fail(
            Translate(QStringLiteral("The code could not be put on the clipboard: %1")).arg(error));
    return true;
}

} // namespace

int PickBefore(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[2], ServeClipboardOption) == 0)
        return ServeClipboard(argc, argv);
    return -1;
}

int RunPick(const TArguments &arguments)
{
    // The background pick of --copy on Wayland: the same arguments and the hidden option.
    const bool background = arguments.IsSet(PickInBackgroundOption + 2);
    TPickRequest request;
    if (const int status = ReadArguments(arguments, request); status >= 0)
        return status;
    const int argc = arguments.Argc();
    char **argv = arguments.Argv();

    const TDisplayChoice display = ChooseDisplay();
    if (display.Platform.isEmpty()) {
        PrintLine(stderr, display.Error);
        return 1;
    }
    if (request.Copy && !background && display.Platform.startsWith("wayland"))
        return PickInBackground(argc, argv);
    std::vector<char *> args{argv[0]};
    char platformOption[] = "-platform";
    QByteArray platform = display.Platform;
    args.insert(args.end(), {platformOption, platform.data(), nullptr});
    int count = 3;
    QGuiApplication app(count, args.data());
    auto fail = [&arguments](const QString &message) { ErrorLine(arguments, message); };

    std::unique_ptr<TScreenPick> pick;
    try {
        pick = ThePlatform().CreateScreenPick();
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        return 1;
    }
    if (!pick) {
        fail(Translate(QStringLiteral("The screen cannot be read.")));
        return 1;
    }
    const TFileLocations places =
        ChooseFileLocations(QCoreApplication::applicationFilePath(), DirWritable);
    const QString token = ReadToken(places.SettingsFile);
    pick->SetAccessToken(token);

    int status = 1;
    QObject::connect(pick.get(), &TScreenPick::Picked, &app,
                     [&](TColor colour, QPoint desktop, bool hasPoint) {
                         status = 0;
                         // The desktop's own picker leaves no window of the program with the
                         // focus, which the clipboard needs on Wayland.
                         const bool copy = request.Copy && hasPoint;
                         if (request.Copy && !copy)
                             fail(Translate(QStringLiteral(
                                 "Without screen sharing no window of the program has the focus, "
                                 "which a Wayland desktop needs to set the clipboard, so the code "
                                 "is not copied.")));
                         Write(stdout, Output(colour, desktop, hasPoint, request.Format));
                         if (!copy || ServeClipboardHere(PlainCode(colour, request.Format),
                                                         display.Platform, fail))
                             QCoreApplication::quit();
                     });
    QObject::connect(pick.get(), &TScreenPick::Cancelled, &app, [] { QCoreApplication::quit(); });
    QObject::connect(
        pick.get(), &TScreenPick::Failed, &app, [&](const QString &message, const QString &detail) {
            fail(detail.isEmpty() ? Translate(message) : Translate(message).arg(detail));
            QCoreApplication::quit();
        });
    QObject::connect(pick.get(), &TScreenPick::Notice, &app,
                     [&](const QString &message) { fail(Translate(message)); });
    pick->Start(request.Options);
    app.exec();
    if (pick->AccessToken() != token && !pick->AccessToken().isEmpty())
        WriteToken(places, pick->AccessToken());
    // The backend's portal session and streams end while the application and its bus are
    // still there.
    pick.reset();
    SetPlatform(nullptr);
    return status;
}
