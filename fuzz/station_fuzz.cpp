// A station file from outside through the settings program: loaded into
// its window, saved, and the saved file loaded again.

#include "fuzz_support.h"

#include "menu.h"

#include "folders/folders.h"

#include <QDir>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltra;
    fuzz::application();
    // Kept to the end of the process, as the application is.
    static station::menu* window = [] {
        folders::setProgramFolder(fuzz::scratch().path() + QLatin1Char('/'));
        QDir().mkpath(fuzz::scratch().filePath(QStringLiteral("veltra_ws")));
        return new station::menu(QStringList{QStringLiteral("fz")});
    }();
    const QString path = fuzz::inputFile(QStringLiteral("veltra_ws/fz_details.ini"), fuzz::bytesOf(data, size));
    window->load_settings_file(path);
    if (window->save_settings_file(QStringLiteral("fz")))
        window->load_settings_file(path);
    return 0;
}
