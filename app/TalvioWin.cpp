#include "app/Display.h"
#include "ui/main/Modul1.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (LacksDisplay(CurrentDisplaySetting(argc, argv))) {
        std::fprintf(stderr, "%s\n", NoDisplayText);
        return 1;
    }
    QApplication app(argc, argv);
    // Where the remembered opponent lies: the user's config directory, Morvane/Morvane.conf.
    QApplication::setOrganizationName("Morvane");
    QApplication::setApplicationName("Morvane");
    QApplication::setApplicationVersion(MORVANE_VERSION);
    // Controls lay out text in the default font before they take the
    // window's, so the window's is made the default; tooltips keep theirs.
    const QFont systemFont = QApplication::font();
    QApplication::setFont(TForm1::TextFont());
    QApplication::setFont(systemFont, "QTipLabel");
    TForm1 form;
    form.show();
    return QApplication::exec();
}
