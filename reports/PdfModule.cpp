/*
 * Turns pages of the preview's document into PDF files and looks after the folders and leftover
 * files around them. ConvertToPdf does the main work: it settles the target path, has the print
 * layer write a work copy, copies that to the target and, outside batch mode, may sign and open
 * the result. It hands the final path back through its file_name argument, so a caller that goes
 * on with the file must use the changed name. Paths come in two forms, with a drive and
 * backslashes or starting with a slash, and folders::toNativePath bridges the two.
 */
#include "PdfModule.h"

#include "CaptionModule.h"
#include "ElectronicSignatureModule.h"
#include "RegistryModule.h"
#include "delivery_messages.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_values.h"
#include "mdl_general.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "WaitModule.h"
#include "reports_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "office/desktop_opener.h"
#include "print/page_document.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace veltra {
namespace {

// The last separator of a path: a backslash, or a slash in a path of this
// system's form.
qsizetype lastSeparator(const QString& path) {
    // lastIndexOf gives -1 for a separator that is absent, so the larger result is the later
    // separator, or -1 when the path has neither. "C:\a/b.pdf" gives 4.
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

bool isNativePath(const QString& path) { return path.startsWith(QLatin1Char('/')); }

bool folderExists(const QString& folder) { return QFileInfo(folders::toNativePath(folder)).isDir(); }

// A version text without its dots as a number; -1 when it is none.
int16_t versionNumber(const QString& text) {
    // An empty text is refused separately, so a value made of dots or blanks alone also ends as
    // -1.
    QString digits = vb::Trim(text);
    digits.remove(QLatin1Char('.'));
    if (digits.isEmpty() || !vb::IsNumeric(digits))
        return -1;
    return vb::CInt(QStringView(digits));
}

} // namespace

// A VbError raised inside is written to the error document and becomes a false result, so callers
// need to test only the return value. False can also mean that the PDF exists but was not signed.
bool ConvertToPdf(print::PrintPreview& vp, QString& file_name, bool show, bool sign, bool batch, int32_t from_page,
                  int32_t to_page) {
    try {
        const qsizetype cut = lastSeparator(file_name);
        if (cut < 0)
            throw vb::VbError(vb::FileNotFound, QStringLiteral("Bad file name or number"));
        const bool native = isNativePath(file_name);
        QString folder = file_name.left(cut);
        if (!native)
            folder = FixDirectory(folder);
        QString base = file_name.mid(cut + 1);
        base = base.left(base.indexOf(QLatin1Char('.')) < 0 ? base.size() : base.indexOf(QLatin1Char('.')));
        while (base.startsWith(QLatin1Char(' ')))
            base.remove(0, 1);
        QChar separator = native ? QLatin1Char('/') : QLatin1Char('\\');
        if (!folderExists(folder)) {
            write_err_doc_line(0, QStringLiteral("Directory doesn't exists->") + folder +
                                      QStringLiteral(" at ConvertToPdf function"));
            // The temporary folder's name ends with a separator. It is chopped here because one is
            // put back when the name is joined, and that one must now be a slash, whatever form
            // the caller's path had.
            folder = folders::privateTempFolder();
            folder.chop(1);
            separator = QLatin1Char('/');
        }
        file_name = folder + separator + base + QStringLiteral(".pdf");
        // The line of a right-to-left interface is written in visual order:
        // the file's path, reversed here, reads in its own order there.
        delivery_line(GetMessage(QStringLiteral("CreatePdfFile"), QStringLiteral("אנא המתן מייצר קובץ $1"),
                                 foundationState().sw_rtl ? vb::StrReverse(file_name) : file_name));

        const QString workFolder = folders::privateTempFolder() + QStringLiteral("Veltra");
        QDir().mkpath(workFolder);
        const QString target = folders::toNativePath(file_name);
        const QString workCopy = workFolder + QLatin1Char('/') + base + QStringLiteral(".pdf");
        // QFile::copy does not overwrite, so an old target has to go first. The results are not
        // tested here: a target that could not be deleted makes the copy below fail, which raises
        // error 75.
        DeleteFileIfExists(target);
        DeleteFileIfExists(workCopy);

        const print::PageDocument& document = vp.doc();
        // Pages count from 1. Only when both bounds are 0 is the whole document taken; 3 and 5 are
        // passed on as they are.
        const int from = from_page != 0 || to_page != 0 ? from_page : 1;
        const int to = from_page != 0 || to_page != 0 ? to_page : document.PageCount();
        // The document is written to the work folder first, so a write that fails leaves no
        // half-made file under the target name.
        if (!print::writePdf(document, workCopy, from, to))
            throw vb::VbError(75, QStringLiteral("The PDF file could not be written: ") + workCopy);
        if (!QFile::copy(workCopy, target))
            throw vb::VbError(75, QStringLiteral("The PDF file could not be copied to ") + target);

        // In batch mode the file is neither signed nor opened here, and the please-wait line stays
        // for the caller to clear. SendPdfEmails passes the sign flag on with the mail instead.
        if (!batch) {
            // The station setting can ask for a signature even when the caller did not; SignThePdf
            // still receives the caller's own flag.
            if (sign || stationSettings().sw_sign_pdf_on) {
                if (!SignThePdf(file_name, sign)) {
                    const QString text = QStringLiteral("Created pdf but Didn't sign the file -") + file_name;
                    delivery_line(text);
                    write_err_doc_line(0, text + QStringLiteral(" at SignThePdf.ConvertToPdf function"));
                    // The unsigned PDF stays on the disk, but the result is false, so
                    // SendPdfEmails prints the pages rather than mailing it. The message is left
                    // standing, unlike the please-wait line.
                    return false;
                }
                if (show)
                    desktop::openDocument(file_name);
            } else if (show) {
                desktop::openDocument(file_name);
            }
            // Made: the please-wait goes before anything else is said.
            delivery_line(QString());
        }
        return true;
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), e.description() + QStringLiteral(" at ConvertToPdf function"));
        if (!batch)
            delivery_line(QString());
        return false;
    }
}

bool ConvertSavePdfRequests(frm_print& preview) {
    ReportsState& r = reportsState();
    // Requests are numbered from 1, and slot 0 is not read. The size check guards against a count
    // larger than the array.
    for (int i = 1; i <= r.num_save_pdf && i < r.arr_save_pdf.size(); ++i) {
        pdf_file_rec& entry = r.arr_save_pdf[i];
        // A name refused when the host gave it.
        if (entry.file_name.isEmpty())
            continue;
        // The result is not used: a request that fails has already been recorded by ConvertToPdf,
        // and the next ones are still tried.
        ConvertToPdf(*preview.vp, entry.file_name, false, entry.sw_sign, false, entry.from_page, entry.to_page);
    }
    return true;
}

// A file that is not there counts as deleted, so callers need no check of their own.
bool DeleteFileIfExists(const QString& path) {
    const QString file = folders::toNativePath(path);
    if (!QFileInfo::exists(file))
        return true;
    return QFile::remove(file);
}

void KillAllEmailPdfFiles() {
    try {
        const QString station = stationSettings().g_belonging_path;
        const QString folder =
            folders::toNativePath(AddSlashToPath(vb::Trim(station).isEmpty() ? folders::privateTempFolder() : station));
        const QDir dir(folder);
        // QDir leaves hidden files out of a listing unless they are asked for, hence the extra
        // filters.
        const QStringList leftovers =
            dir.entryList({QStringLiteral("Veltra_email_*.pdf")}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : leftovers)
            if (!DeleteFileIfExists(dir.filePath(name)))
                write_err_doc_line(0, QStringLiteral("Couldn't Delete file-> ") + dir.filePath(name) +
                                          QStringLiteral(" line=1"));
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), e.description() + QStringLiteral(" at function KillAllEmailPdfFiles line=1"));
    }
}

// Gives -1 both for a missing value and for one that is not a number, but only the second is
// written to the error document.
int16_t GetPdfCreatorVersionFromRegistry() {
    QString key = QStringLiteral(
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{0001B4FD-9EA3-4D90-A79E-FD14BA3AB01D}\\");
    QString value = QStringLiteral("applicationversion");
    const QString text = GetHKLMString(key, value);
    if (vb::Trim(text).isEmpty())
        return -1;
    const int16_t number = versionNumber(text);
    if (number < 0)
        write_err_doc_line(vb::TypeMismatch, QStringLiteral("GetPdfCreatorVersionFromRegistry line=2"));
    return number;
}

// The registry comes first; the version from the station settings is used only when the registry
// gives -1.
int16_t GetPdfCreatorVersion() {
    const int16_t registry = GetPdfCreatorVersionFromRegistry();
    if (registry != -1)
        return registry;
    return versionNumber(stationSettings().g_pdf_creator_version);
}

QString GetAppDataFolder() {
    const QString folder = folders::specialFolder(26);
    // An unknown folder stays empty instead of becoming a bare separator, because
    // GetPdfCreatorIniPath tests for an empty text.
    return folder.isEmpty() ? QString() : folders::withTrailingSeparator(folder);
}

QString GetPdfCreatorIniPath() {
    const QString folder = GetAppDataFolder();
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QStringLiteral("PDFcreator/PDFCreator.ini");
    return QFileInfo::exists(path) ? path : QString();
}

bool IsPdfCreatorAvailable() { return true; }

void CheckFileSize(const QString& path) {
    const QString file = folders::toNativePath(path);
    if (!QFileInfo::exists(file)) {
        write_err_doc_line(vb::FileNotFound, vb::VbError(vb::FileNotFound).description() +
                                                 QStringLiteral(" at CheckFileSize function"));
        return;
    }
    // No file has the size -1, so at least one wait takes place. With sizes read as 500, 800 and
    // 800 the loop waits twice, about four seconds, and then returns.
    qint64 previous = -1;
    qint64 current = QFileInfo(file).size();
    while (previous != current) {
        WaitSeconds(2, true);
        previous = current;
        current = QFileInfo(file).size();
    }
}

QString GetFullPathAndCreateNotExists(const QString& path) {
    const QString trimmed = vb::Trim(path);
    // A network path goes back untouched; neither its folders nor its server are checked.
    if (trimmed.startsWith(QLatin1String("\\\\")))
        return path;
    const qsizetype cut = lastSeparator(path);
    const QString name = path.mid(cut + 1);
    try {
        if (isNativePath(trimmed)) {
            // A path of this system: its folders are made as they are.
            if (!QDir().mkpath(path.left(cut)))
                throw vb::VbError(75, QStringLiteral("Path/File access error"));
            return path;
        }
        const QStringList parts = FixDirectory(cut < 0 ? QString() : path.left(cut)).split(QLatin1Char('\\'));
        QString built;
        bool first = true;
        // Builds the path one folder at a time. The folder text "C:\out\lists" is tested as "C:",
        // "C:\out" and "C:\out\lists", and each missing level after the first is made. Blank parts
        // are skipped, so doubled backslashes collapse.
        for (const QString& part : parts) {
            if (vb::Trim(part).isEmpty())
                continue;
            built = first ? vb::Trim(part) : built + QLatin1Char('\\') + vb::Trim(part);
            if (!folderExists(built)) {
                // The first part is the drive, which cannot be created, so the path is given up
                // and only the file's name is carried over to word_get_file_name.
                if (first) {
                    write_err_doc_line(0, QStringLiteral("Drive ") + built + QStringLiteral(" Doesn't Exists at full path - ") +
                                              QLatin1Char('"') + path + QLatin1Char('"') +
                                              QStringLiteral(" at GetFullPathAndCreateNotExists function"));
                    return word_get_file_name(name);
                }
                if (!QDir().mkpath(folders::toNativePath(built)))
                    throw vb::VbError(75, QStringLiteral("Path/File access error"));
            }
            first = false;
        }
        if (vb::Trim(built).isEmpty())
            return word_get_file_name(name);
        return built + QLatin1Char('\\') + name;
    } catch (const vb::VbError& e) {
        // Error 75 from a folder that could not be made ends here as well: it is recorded, and the
        // caller gets the fallback path instead of an exception.
        write_err_doc_line(e.number(), e.description() + QStringLiteral(" - full path - ") + QLatin1Char('"') + path +
                                           QLatin1Char('"') + QStringLiteral(" at GetFullPathAndCreateNotExists function"));
        return word_get_file_name(name);
    }
}

} // namespace veltra
