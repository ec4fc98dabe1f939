// The floor for start-up time and memory: a Qt Widgets program that shows one
// empty window and asks for the keyboard, as the main window does, and does
// nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(359, 112);  // the main window's compact size
    window.show();
    window.activateWindow();
    return app.exec();
}
