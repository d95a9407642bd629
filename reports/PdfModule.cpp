#include "PdfModule.h"

#include "mdl_system.h"

#include "folders/folders.h"
#include "print/page_document.h"
#include "print/print_job.h"
#include "print/print_preview.h"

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

bool IsPdfCreatorAvailable() { return true; }

int16_t GetPdfCreatorVersion() { return -1; }

bool ConvertToPdf(print::PrintPreview& vp, QString& file_name, bool, bool, bool, int16_t from_page, int16_t to_page) {
    const print::PageDocument& doc = vp.doc();
    const int from = from_page > 0 ? from_page : 1;
    const int to = to_page > 0 ? to_page : doc.PageCount();
    return print::writePdf(doc, folders::toNativePath(file_name), from, to);
}

bool SendReportPdfByMailClient(print::PrintPreview& vp) {
    QString path = QDir(folders::privateTempFolder()).filePath(QStringLiteral("Veltra_email_0.pdf"));
    ConvertToPdf(vp, path, false, false, false, 0, 0);
    return true;
}

bool SendReportPdfByFax(print::PrintPreview& vp) {
    QString path = QDir(folders::privateTempFolder()).filePath(QStringLiteral("Veltra_fax_0.pdf"));
    return ConvertToPdf(vp, path, false, false, false, 0, 0);
}

} // namespace veltra
