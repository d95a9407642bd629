// The local query file from outside: loaded into the designer, saved, and
// the saved file loaded again, which must give the query it saved.

#include "fuzz_support.h"

#include "register_qrycomposer.h"
#include "shell/FormulaEditor.h"

#include "codepage/codepage.h"
#include "common_dialog/common_dialog.h"

#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltra;
    fuzz::application();
    static QString chosen;
    // Kept to the end of the process, as the application is.
    static qry::FormulaEditor* editor = [] {
        QDir().mkpath(fuzz::scratch().filePath(QStringLiteral("duv_files")));
        register_QryComposer();
        commondialog::setAnswerer([](const commondialog::Request&) {
            commondialog::Answer a;
            a.accepted = true;
            a.fileName = chosen;
            return a;
        });
        return new qry::FormulaEditor;
    }();
    chosen = fuzz::inputFile(QStringLiteral("query.b2q"), fuzz::bytesOf(data, size));
    editor->load_query_from_file();
    const QString statement = editor->Text();
    chosen = fuzz::scratch().filePath(QStringLiteral("saved.b2q"));
    QFile::remove(chosen);
    editor->save_query_2_file();
    QString empty;
    editor->setText(empty);
    editor->load_query_from_file();
    // A statement the code page can hold loads back as it was saved.
    if (QFile::exists(chosen) && codepage::decode(codepage::encode(statement)) == statement &&
        editor->Text() != statement)
        std::abort();
    return 0;
}
