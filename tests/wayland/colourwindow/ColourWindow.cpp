// A window of known colours for the end-to-end tests, full screen: tintorel_test_colour_window
// [--on X,Y] RRGGBB [RRGGBB], the second colour (if given) on the right half, on the monitor that
// holds the desktop point X,Y (default: where the compositor puts it). Prints "shown" once it has
// been painted, and "left" each time the pointer leaves it (another window has come over the
// pointer).

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include <cstdio>

namespace {
class TColourWindow : public QRasterWindow
{
public:
    TColourWindow(QColor colour, QColor right) : FColour(colour), FRight(right) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Leave) {
            printf("left\n");
            fflush(stdout);
        }
        return QRasterWindow::event(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), FColour);
        if (FRight.isValid())
            painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), FRight);
        if (!FShown) {
            FShown = true;
            printf("shown\n");
            fflush(stdout);
        }
    }

private:
    QColor FColour, FRight;
    bool FShown = false;
};
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QScreen *screen = nullptr;
    if (args.value(0) == QLatin1String("--on")) {
        const QStringList xy = args.value(1).split(QLatin1Char(','));
        screen = app.screenAt(QPoint(xy.value(0).toInt(), xy.value(1).toInt()));
        if (!screen)
            return 2;
        args = args.mid(2);
    }
    if (args.isEmpty())
        return 2;
    TColourWindow window(QColor(QLatin1Char('#') + args[0]),
                         args.size() > 1 ? QColor(QLatin1Char('#') + args[1]) : QColor());
    window.setTitle(QStringLiteral("colour"));
    if (screen) {
        // Placed on the screen as well: Qt takes a window's screen from where it is.
        window.setScreen(screen);
        window.setGeometry(screen->geometry());
    }
    // Full screen: the compositor places it over the whole monitor; a window mapped later (the
    // program's) comes above it with the focus.
    window.showFullScreen();
    return app.exec();
}
