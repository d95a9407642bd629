#include "PdfModule.h"

#include "mdl_system.h"

#include "folders/folders.h"

#include <QDir>
#include <QFile>

namespace veltra {

QString GetFullPathAndCreateNotExists(const QString& path) { return path; }

void KillAllEmailPdfFiles() {
    const QDir temp(folders::privateTempFolder());
    const QStringList leftovers =
        temp.entryList({QStringLiteral("Veltra_email_*.pdf")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers) {
        if (!QFile::remove(temp.filePath(name)))
            write_err_doc_line(0, QStringLiteral("cannot delete ") + temp.filePath(name) +
                                      QStringLiteral(" at function KillAllEmailPdfFiles"));
    }
}

} // namespace veltra
