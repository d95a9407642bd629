// Writes the program's icon as the desktop's icon theme keeps it, one
// picture per size: OUT/hicolor/<side>x<side>/apps/veltraplus.png. The
// installed desktop entries name it.

#include "program_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: program_icon_files OUT\n", stderr);
        return 2;
    }
    const QIcon icon = veltra::programIcon();
    for (const QSize& size : icon.availableSizes()) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%3/apps").arg(args[1]).arg(size.width()).arg(size.height());
        if (!QDir().mkpath(folder) || !icon.pixmap(size).save(folder + QStringLiteral("/veltraplus.png"))) {
            std::fprintf(stderr, "program_icon_files: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
