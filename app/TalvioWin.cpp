#include "ui/main/Modul1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane");
    QApplication::setApplicationVersion(MORVANE_VERSION);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
