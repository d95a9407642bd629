// veltra_WS: the workstation settings program. Its arguments are the user
// name whose station settings file it edits and, optionally, a base folder.

#include "menu.h"

#include "remote_fetch/register_remotefetch.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    register_RemoteFetch();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    veltra::station::menu window(arguments);
    window.show();
    return app.exec();
}
