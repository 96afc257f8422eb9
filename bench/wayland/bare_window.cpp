// The floor of the Wayland memory figures: a Qt Widgets program that shows one empty window and
// does nothing else. Prints "shown" once the window has been painted.

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace {
class TBareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (FShown)
            return;
        FShown = true;
        printf("shown\n");
        fflush(stdout);
    }

private:
    bool FShown = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TBareWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(420, 300);
    window.show();
    return app.exec();
}
