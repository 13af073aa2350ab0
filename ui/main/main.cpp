#include <QApplication>

#include "ui/main/tolvane_app.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));

    CTolvaneApp app;
    return app.InitInstance() ? QApplication::exec() : 0;
}
