/*
 * Sends a finished document file by fax along one of two routes, chosen afresh at each send by
 * whether a window titled "Controller" is open: the WinFax automation object if it is, the
 * station's fax path if not. That path decides in turn how the fax is handed over: a folder
 * receives a copy of the document and then a job file, an executable is run and judged by its exit
 * code. The helpers report trouble by throwing VbError, and the functions that own a try block
 * turn it into false. The report button first makes a PDF and then joins the same path.
 */
#include "FaxModule.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "PdfModule.h"
#include "VORIREV.h"
#include "WaitModule.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "mdl_system.h"
#include "mdl_system_components.h"
#include "mdl_system_services.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "message_box/input_box.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSysInfo>

#include <memory>

namespace veltra {
namespace {

// Fourth line of a job file and fourth argument of a fax program; the WinFax route uses a window
// title as its subject instead.
const QString kFaxSubject = QStringLiteral("Veltra Z2U");

// Calls a member of an automation object by name; a member it lacks is an
// error, as a late-bound call is.
template <class... Args>
void callMember(QObject* object, const char* member, Args... args) {
    // The member is looked up by name and argument types at run time, so a misspelt name or a
    // changed type shows only here, as a false result. The direct connection runs the member
    // before returning, which keeps a series of calls in order.
    if (!QMetaObject::invokeMethod(object, member, Qt::DirectConnection, args...))
        throw vb::VbError(vb::ObjectDoesNotSupport);
}

void faxBox(const char* number, const QString& defaultText) {
    MsgBox(GetMessage(QString::fromLatin1(number), defaultText),
           msgbox::OkOnly | (foundationState().sw_rtl ? msgbox::RightToLeft : 0), QVariant());
}

// Null characters are removed before trimming, since trimmed() strips white space only and would
// stop at a null.
QString computerName() { return QSysInfo::machineHostName().remove(QChar(0)).trimmed(); }

// Writes the file whole under its name, so a spool never sees half of it.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path + QStringLiteral(".partial"));
    // flush is tested with the write because QFile buffers: a full disk may show only when the
    // buffer is emptied. A failure here throws before the file under the final name is touched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw vb::VbError(75, QStringLiteral("Path/File access error: ") + path);
    file.close();
    // QFile::rename does not overwrite, so an earlier file of that name must go first. The result
    // is not tested: usually there is nothing to remove, and a file that could not be removed
    // makes the rename fail.
    QFile::remove(path);
    if (!file.rename(path))
        throw vb::VbError(75, QStringLiteral("Path/File access error: ") + path);
}

// Hands the fax to the station's spool.
void submitToSpool(const QString& file, const QString& number, const QString& server, const QString& document) {
    const QString spool = folders::toNativePath(stationSettings().g_fax_file_path);
    if (vb::Trim(spool).isEmpty())
        throw vb::VbError(vb::CannotCreateObject);
    const QString pdf = folders::toNativePath(file);
    const QFileInfo target(spool);
    if (target.isDir()) {
        // Counts for the life of the process, so two faxes handed over in the same millisecond
        // still get different names; the third one ends in "_3".
        static int sequence = 0;
        const QString base = QDir(spool).filePath(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QLatin1Char('_') +
            QString::number(++sequence));
        QFile source(pdf);
        if (!source.open(QIODevice::ReadOnly))
            throw vb::VbError(vb::FileNotFound);
        // The file keeps its kind: a report's PDF, a document's RTF.
        const QString suffix = QFileInfo(pdf).suffix();
        // The document is complete before its job file appears, and a failure here throws before
        // any job exists. Both share one base name, which is how they belong together. A source
        // without a suffix gets "pdf".
        writeWhole(base + QLatin1Char('.') + (suffix.isEmpty() ? QStringLiteral("pdf") : suffix), source.readAll());
        const QString job = number + QStringLiteral("\r\n") + server + QStringLiteral("\r\n") + document +
                            QStringLiteral("\r\n") + kFaxSubject + QStringLiteral("\r\n");
        writeWhole(base + QStringLiteral(".job"), codepage::encode(job));
        return;
    }
    if (!target.isFile() || !target.isExecutable())
        throw vb::VbError(vb::FileNotFound, QStringLiteral("No fax spool at ") + spool);
    // The same four values as the lines of a job file, in the same order, with the document's path
    // as the fifth argument.
    const ProgramRun run = runProgramToEnd(spool, {number, server, document, kFaxSubject, pdf}, kFaxCommandBoundMs);
    if (!run.started)
        throw vb::VbError(vb::FileNotFound, QStringLiteral("The fax program did not start: ") + run.error);
    // Only an end within the bound and with exit code 0 counts as submitted. The exit code is
    // quoted only for a program that ended by itself in time.
    if (!run.ended || run.exitCode != 0)
        throw vb::VbError(vb::InvalidProcedureCall,
                          run.ended ? QStringLiteral("The fax program ended with ") + QString::number(run.exitCode)
                                    : QStringLiteral("The fax program ") + run.error);
}

} // namespace

// The Controller window is looked up again after a failed send, so the request to open the fax
// program appears only when that window is absent; a failure while it is open brings no box here.
void SendReportPdfByFax(print::PrintPreview& vp) {
    QString file = folders::privateTempFolder() + QStringLiteral("veltra_doch_pdf.pdf");
    if (!ConvertToPdf(vp, file, false, false, false, 0, 0)) {
        faxBox("40", QStringLiteral("נכשלה פעולת יצירת קובץ PDF !!!"));
        return;
    }
    // WinFax shows its own screens; the spool is asked for the number.
    if (!SendFileByFax(file) && !is_window_title_exist(QStringLiteral("Controller")))
        faxBox("39", QStringLiteral("יש לפתוח את תוכנת הפקס"));
}

bool SendFileByFax(const QString& file) {
    if (is_window_title_exist(QStringLiteral("Controller")))
        return WinFaxSendFile(file);
    QString server;
    return SendMsFax(file, QString(), server);
}

// True means that the object exists and each member was found and called. What the members
// themselves answer is not read, so it does not prove that a fax went out.
bool WinFaxSendFile(const QString& file) {
    try {
        std::unique_ptr<QObject> fax(ObjectFactory::create(QStringLiteral("WinFax.SDKSend")));
        if (!fax)
            return false;
        callMember(fax.get(), "AddAttachmentFile", Q_ARG(QString, file));
        callMember(fax.get(), "ShowSendScreen", Q_ARG(int, 1));
        callMember(fax.get(), "Send", Q_ARG(int, 1));
        callMember(fax.get(), "Done");
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

bool SendMsFax(const QString& file, const QString& fax_number, QString& fax_server) {
    // Declared outside the try block so that the error entry can name the number, including one
    // the user typed in.
    QString number = fax_number;
    try {
        const QString document = VORIREV::get().windowTitle();
        QString server = fax_server;
        if (server.isEmpty())
            server = stationSettings().g_fax_server_name;
        if (vb::Trim(server).isEmpty())
            server = computerName();
        // Written back before the number is asked for and before the hand-over, so the caller
        // learns the chosen server even when the result is false.
        fax_server = server;
        if (vb::Trim(number).isEmpty()) {
            number = msgbox::InputBox(nullptr, QStringLiteral("Please Enter Fax Number to send "),
                                      QStringLiteral("Veltra Z2U Using Microsoft Fax"));
            if (vb::Trim(number).isEmpty())
                throw vb::VbError(vb::InvalidProcedureCall, QStringLiteral("No fax number was given"));
        }
        submitToSpool(file, vb::Trim(number), server, document);
        return true;
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), e.description() + QStringLiteral(" at FaxModule:SendMsFax, To Fax no.") + number);
        return false;
    }
}

// A missing object or member leaves result false, because it turns true only after Send has been
// called. On the spool route a blank fax_number makes SendMsFax ask the user, and the empty server
// lets it choose the station's.
void frm_print::send_doch_by_fax(const QVariant& fax_number, const QString& file, bool& result) {
    try {
        if (is_window_title_exist(QStringLiteral("Controller"))) {
            // A fax that WinFax cannot take is not sent: the pages are
            // printed instead.
            result = false;
            if (!sw_create_object(QStringLiteral("FAX")))
                return;
            std::unique_ptr<QObject> fax(ObjectFactory::create(QStringLiteral("WinFax.SDKSend")));
            if (!fax)
                return;
            const QString title = VORIREV::get().windowTitle();
            callMember(fax.get(), "ResetCurrentRecipient");
            callMember(fax.get(), "ResetGeneralSettings");
            callMember(fax.get(), "SetCompany", Q_ARG(QString, QStringLiteral("Company Name")));
            callMember(fax.get(), "SetSubject", Q_ARG(QString, title));
            callMember(fax.get(), "SetNumber", Q_ARG(QString, fax_number.toString()));
            callMember(fax.get(), "SetCurrentRecipient", Q_ARG(int, 1));
            callMember(fax.get(), "SetTo", Q_ARG(QString, QString()));
            callMember(fax.get(), "AddRecipient");
            callMember(fax.get(), "AddStreamFileName", Q_ARG(QString, file));
            callMember(fax.get(), "AddAttachmentFile", Q_ARG(QString, file));
            callMember(fax.get(), "Done");
            callMember(fax.get(), "Send", Q_ARG(int, 0));
            result = true;
            return;
        }
        QString server;
        result = SendMsFax(file, fax_number.toString(), server);
    } catch (const vb::VbError&) {
        result = false;
    }
}

} // namespace veltra
