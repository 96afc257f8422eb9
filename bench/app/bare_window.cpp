// The floor the program is measured against: a plain Qt main window with a menu and a label,
// nothing else. bench/app/measure.sh starts it beside the program, so that start-up time,
// memory and idle CPU can be compared with what Qt itself costs on the same X server.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    window.setCentralWidget(new QLabel(QStringLiteral("A label"), &window));
    window.resize(600, 660);
    window.show();
    return app.exec();
}
