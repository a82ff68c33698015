// A bare Qt Widgets program: a main window that shows one word. The start
// benchmark starts it beside the program, each as a fresh process.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaint paint;
    QMainWindow window;
    // One word of text: the first text drawn sets up the fonts, which every
    // real window pays for.
    window.setCentralWidget(new QLabel(QStringLiteral("Trek Mate")));
    window.resize(240, 320);
    window.show();
    return application.exec();
}
