// A second floor for start-up: the minimal window with one line of text in
// it. Drawing any text makes Qt set up fontconfig, FreeType and HarfBuzz, a
// cost every window with text pays and the empty window does not.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(359, 112);  // the main window's compact size
    new QLabel(QStringLiteral("Quotientling"), &window);
    window.show();
    window.activateWindow();
    return app.exec();
}
