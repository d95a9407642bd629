/*
 * Builds a report as plain text: fields are laid into one fixed-width line, finished lines are
 * encoded and added to a temporary spool, and the spool is copied to the report's file. The line
 * and the spool live in the reports state, so the order is to clear first, then lay the fields and
 * end the line for each line, then create the file. Creating the file starts the print itself,
 * once the writing has succeeded.
 */
#include "mdl_text_file_doch.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_files.h"
#include "mdl_printers.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "z2u_func/c_general.h"

#include "codepage/codepage.h"
#include "message_box/message_box.h"
#include "folders/folders.h"
#include "object_factory/object_factory.h"
#include "print/spool_copier.h"
#include "vb/vb_clock.h"
#include "vb/vb_values.h"

#include <QFile>
#include <QTemporaryFile>

#include <memory>

namespace veltra {
namespace {

constexpr int kTextLineLength = 600;

// A fault of the text output is reported under the operation's name; the
// buffers keep what they hold.
template <class Body>
bool textFileTrapped(const char* procedure, Body&& body) {
    // True means no VbError came out of the body, so an early return inside it also counts as
    // success. Other exception types pass through.
    try {
        body();
        return true;
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(),
                     QString::fromLatin1(procedure) + QStringLiteral("--- mdl_text_file_doch"), false);
    }
    return false;
}

QString blankTextLine() { return QString(kTextLineLength, QLatin1Char(' ')); }

// Type codes whose Hebrew text is put into the file's order.
bool isHebrewTextType(const QString& type) {
    return type == QLatin1String("384") || type == QLatin1String("141") || type == QLatin1String("128") ||
           type == QLatin1String("14") || type == QLatin1String("999");
}

// The clock is read once, so date and time belong to the same moment even at midnight. The forms
// used hold no slash or colon, which a Windows file name can't carry: [Time] at 14:07:09 becomes
// 140709. Without a loaded session window, [Conc] and [Hevra] become empty.
QString filledFileName(QString name) {
    const SessionState& s = sessionState();
    frm_tikshoret* session = frm_tikshoret::loaded();
    const QDateTime now = vb::Now();
    name.replace(QLatin1String("[UserName]"), vb::Trim(s.login_user));
    name.replace(QLatin1String("[Conc]"), session ? vb::Trim(session->conc) : QString());
    name.replace(QLatin1String("[Hevra]"), session ? vb::Trim(session->hevra) : QString());
    name.replace(QLatin1String("[Knisa]"), vb::Trim(s.curr_knisa));
    name.replace(QLatin1String("[Date]"), now.date().toString(QStringLiteral("dd-MM-yyyy")));
    name.replace(QLatin1String("[Time]"), now.time().toString(QStringLiteral("hhmmss")));
    return name;
}

// The file's copy on the printer. A copy that fails is told with its cause
// and the file it leaves where it is, and gives false.
bool copyToPrinter(QObject* copier, const QString& path, const QString& printer) {
    auto* spool = qobject_cast<print::tipul_copy*>(copier);
    if (!spool)
        return false;
    if (spool->Copy(path, printer))
        return true;
    // The printer is looked up only after the copy failed, to choose between message 37 for a name
    // not installed and the copier's own error.
    const QString cause =
        check_exist_printer(printer)
            ? spool->LastError()
            : GetMessage(QStringLiteral("37"), QStringLiteral("התהליך בוטל, לא מוגדרת מדפסת בשם: $1"), printer);
    const QString text = cause + QLatin1Char('\n') + folders::toNativePath(path);
    write_err_doc_line(QStringLiteral("0"), text + QStringLiteral(" at file_text_print"));
    MsgBox(text, msgbox::Critical | (foundationState().sw_rtl ? msgbox::RightToLeft : 0));
    return false;
}

} // namespace

// The spool is a temporary file that removes itself when its last holder lets go; the next ended
// line opens a new one.
void file_text_clear_variable() {
    ReportsState& r = reportsState();
    r.g_text_line = blankTextLine();
    r.g_text_body.reset();
}

void file_text_set_sade(const QString& text, int width, int col, QString& type_code) {
    textFileTrapped("file_text_set_sade", [&] {
        // The width only decides whether the field is laid at all; it neither cuts nor pads the
        // text. A field skipped here leaves the caller's type code untrimmed.
        if (width <= 0)
            return;
        type_code = vb::Trim(type_code);
        QString piece = text;
        if (isHebrewTextType(type_code))
            piece = general().FixTeur_doch(piece);
        if (col < 1 || col > kTextLineLength)
            throw vb::VbError(vb::InvalidProcedureCall);
        QString& line = reportsState().g_text_line;
        // A line of another length, such as one never cleared, starts again as blanks, so the
        // replacement below stays inside 600 characters.
        if (line.size() != kTextLineLength)
            line = blankTextLine();
        // Text past the end of the line is cut: "Total" at column 598 has room for 600 - 597 = 3
        // characters, so "Tot" overwrites columns 598 to 600.
        const qsizetype count = std::min<qsizetype>(piece.size(), kTextLineLength - (col - 1));
        line.replace(col - 1, count, piece.left(count));
    });
}

void file_text_set_sade(const QString& text, int width, int col, const QString& type_code) {
    QString type = type_code;
    file_text_set_sade(text, width, col, type);
}

void file_text_new_line(const QString& letter) {
    textFileTrapped("file_text_new_line", [&] {
        ReportsState& r = reportsState();
        // Unlike the laying of a field, ending a line keeps what it holds and pads or cuts it to
        // the full width.
        if (r.g_text_line.size() != kTextLineLength)
            r.g_text_line = r.g_text_line.leftJustified(kTextLineLength, QLatin1Char(' '), true);
        if (!r.g_text_body) {
            auto spool = std::make_shared<QTemporaryFile>(folders::privateTempFolder() +
                                                          QStringLiteral("veltra_text_report_XXXXXX"));
            // The spool is stored only after it opened, so a failed open leaves none behind and
            // the next line tries again.
            if (!spool->open())
                throw vb::VbError(vb::PathNotFound, spool->errorString());
            r.g_text_body = std::move(spool);
        }
        QByteArray line = codepage::encode(r.g_text_line);
        // With any other letter the line goes out without a break, and the next one follows it
        // directly.
        if (letter == QStringLiteral("כ"))
            line += "\r\n";
        // A short write counts as a failure, and the throw skips the blanking below, so the line
        // keeps its text.
        if (r.g_text_body->write(line) != line.size())
            throw vb::VbError(vb::PermissionDenied, r.g_text_body->errorString());
        r.g_text_line = blankTextLine();
    });
}

QByteArray file_text_collected() {
    QIODevice* body = reportsState().g_text_body.get();
    if (!body)
        return QByteArray();
    body->seek(0);
    const QByteArray bytes = body->readAll();
    // Back to the end, so that a line ended after this reading is appended instead of overwriting
    // the start.
    body->seek(body->size());
    return bytes;
}

// A file named for the report wins as it stands; otherwise the folder and name come from the
// station, and "sales" becomes sales.txt in that folder.
QString file_text_file_path() {
    const ReportsState& r = reportsState();
    if (!r.g_doch_text_file.isEmpty())
        return r.g_doch_text_file;
    const StationSettings& station = stationSettings();
    const QString myFiles = vb::Trim(station.g_my_files_path);
    // A folder typed without its separator still names the folder.
    const QString folder =
        myFiles.isEmpty() ? general().get_windows_temporary_path(QString()) : AddSlashToPath(myFiles);
    const QString name = vb::Trim(station.g_txt_file_name);
    if (name.isEmpty())
        return folder + QStringLiteral("doch_text_file.txt");
    const QString filled = station.g_dynamic_file_name == QLatin1String("1") ? filledFileName(name) : name;
    return folder + filled + QStringLiteral(".txt");
}

void file_text_create_file() {
    QString path;
    const bool written = textFileTrapped("file_text_create_file", [&] {
        // Worked out once and handed on to the print, since a name holding [Time] could differ if
        // it were built again.
        path = file_text_file_path();
        QFile file(folders::toNativePath(path));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::VbError(vb::PathNotFound, file.errorString());
        // The collected lines go over in pieces, never all in memory.
        if (QIODevice* body = reportsState().g_text_body.get()) {
            body->seek(0);
            while (!body->atEnd()) {
                const QByteArray piece = body->read(1 << 20);
                // An empty read before the end is an error too; without this test the loop would
                // never finish. Pieces are 1 MiB at most, so 2.5 MiB takes three.
                if (piece.isEmpty() || file.write(piece) != piece.size())
                    throw vb::VbError(vb::PermissionDenied, file.errorString());
            }
            body->seek(body->size());
        }
        // The closing line break is written even when no line was collected. The flush brings a
        // write error out here, before anything is printed.
        if (file.write("\r\n", 2) != 2 || !file.flush())
            throw vb::VbError(vb::PermissionDenied, file.errorString());
    });
    if (written)
        file_text_print(path);
}

void file_text_print(const QString& path) {
    textFileTrapped("file_text_print", [&] {
        QString key = QStringLiteral("SPOOLCOPY");
        if (sw_create_object(key)) {
            std::unique_ptr<QObject> copier(ObjectFactory::create(QStringLiteral("SpoolCopier.tipul_copy")));
            StationSettings& station = stationSettings();
            const QString& reportPrinter = reportsState().g_doch_printer;
            // The report's own printer comes first, even on a station set to file only; the
            // station's printer is used when the report names none and that setting is "0".
            if (!reportPrinter.isEmpty()) {
                if (!copyToPrinter(copier.get(), path, reportPrinter))
                    return;
            } else if (station.g_to_file_only == QLatin1String("0")) {
                if (station.g_printer_name.isEmpty()) {
                    station.g_printer_name = QStringLiteral("stam");
                    const bool installed = check_exist_printer(station.g_printer_name);
                    const bool copied = installed && copyToPrinter(copier.get(), path, station.g_printer_name);
                    // Emptied again before the outcome is told, so the station goes on counting as
                    // one without a printer.
                    station.g_printer_name.clear();
                    // A station without a printer keeps the file, named to
                    // the user, and the session goes on.
                    if (!installed)
                        display_takala_and_go_on(QStringLiteral("no_printer"),
                                                 QStringLiteral(": ") + folders::toNativePath(path));
                    if (!copied)
                        return;
                } else if (!copyToPrinter(copier.get(), path, station.g_printer_name)) {
                    return;
                }
            }
        }
        FoundationState& f = foundationState();
        // Reached after a copy that worked, and also when no copy was called for.
        f.g_hodaa_text = GetMessage(QStringLiteral("67"), QStringLiteral("הדפסת הדוח הסתיימה"));
        tipul_hodaa(QStringLiteral("ל"), f.g_hodaa_text, QStringLiteral("ל"));
    });
}

} // namespace veltra
