// A window of known colours for the end-to-end tests, full screen: tintorel_test_colour_window
// RRGGBB [RRGGBB], the second colour (if given) on the right half. Prints "shown" once it has been
// painted, and "left" each time the pointer leaves it (another window has come over the pointer).

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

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
    if (argc < 2)
        return 2;
    TColourWindow window(QColor(QLatin1Char('#') + QLatin1String(argv[1])),
                         argc > 2 ? QColor(QLatin1Char('#') + QLatin1String(argv[2])) : QColor());
    window.setTitle(QStringLiteral("colour"));
    // Full screen: the compositor places it over the whole monitor; a window mapped later (the
    // program's) comes above it with the focus.
    window.showFullScreen();
    return app.exec();
}
