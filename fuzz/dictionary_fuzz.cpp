// The designer's dictionary files from outside: the input read as the
// general dictionary, then as a generator's dictionary with its second half
// as the join file.

#include "fuzz_support.h"

#include "register_qrycomposer.h"
#include "shell/FormulaEditor.h"

#include <QDir>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltra;
    fuzz::application();
    // Kept to the end of the process, as the application is.
    static qry::FormulaEditor* editor = [] {
        QDir().mkpath(fuzz::scratch().filePath(QStringLiteral("duv_files")));
        register_QryComposer();
        return new qry::FormulaEditor;
    }();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype half = bytes.size() / 2;
    const QString dictionary = fuzz::inputFile(QStringLiteral("duv_files/duv_file_7.rec"), bytes.first(half));
    const QString joins = fuzz::inputFile(QStringLiteral("duv_files/duv_join_7.rec"), bytes.sliced(half));
    editor->load_db(dictionary, -1, QVariant(), QStringLiteral("general"));
    editor->load_db(fuzz::inputFile(QStringLiteral("duv_files/duv_file_8.rec"), bytes), 8, joins,
                    QStringLiteral("generator"));
    return 0;
}
