#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Tintorel");
    window.resize(600, 660);
    window.show();
    return app.exec();
}
