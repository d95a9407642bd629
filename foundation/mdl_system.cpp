/*
 * Writes the client's logs, reports faults, ends the program after fatal ones, and finds and
 * unloads forms by name. The log writers all go through appendRecord, which turns a list of fields
 * into comma-separated text. Coded faults take their message from kClientFaults by way of
 * showTakala, while run-time errors arrive at tipul_vb_err. Before a reporter opens a box it
 * releases the input lock and resets the pointer. The error document can be written from inside an
 * error handler, so write_to_err_doc lets no exception out.
 */
#include "mdl_system.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "StackModule.h"
#include "codepage/codepage.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "input_screen_state.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_operation_data.h"
#include "mdl_stop_key_board.h"
#include "mdl_word.h"
#include "message_box/message_box.h"
#include "program_end.h"
#include "program_info.h"
#include "screen_pointer.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTime>
#include <QWidget>
#include <cmath>

namespace veltra {
namespace {

// --- Records in the form of the language's write statement ----------------

// Numbers of every width; truth values and texts are not numbers here.
bool isNumber(const QVariant& v) {
    // Texts are ruled out by type before their content is looked at, so "12" held as text is
    // written in quotes and the number 12 bare.
    return v.typeId() != QMetaType::Bool && v.typeId() != QMetaType::QString && vb::numericValue(v).has_value();
}

// A number bare, a truth value between hashes, a text in double quotes with
// each inner quote doubled, so that a record always stays one record.
QString field(const QVariant& v) {
    if (isNumber(v)) {
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as
        // 0.3.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    QString text = v.toString();
    // The text say "hi" is written as "say ""hi""".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Without endRecord the text ends in a comma and no line break, so the next record goes on in the
// same line: "a" left open and then "b" closed give "a","b" on one line.
QByteArray record(const QVariantList& fields, bool endRecord) {
    QStringList parts;
    for (const QVariant& f : fields)
        parts.append(field(f));
    QString line = parts.join(QLatin1Char(','));
    line += endRecord ? QStringLiteral("\r\n") : QStringLiteral(",");
    return codepage::encode(line);
}

// Appends a record, after the heading when the file is new; every error is
// ignored and loses the record.
void appendRecord(const QString& path, const QVariantList& fields, bool endRecord,
                  const QVariantList& heading = {}) {
    // A log whose path is not set is silently not written.
    if (path.isEmpty())
        return;
    // Asked before opening, because opening for append creates the file. A file that exists but is
    // empty gets no heading.
    const bool isNew = !QFile::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    if (isNew && !heading.isEmpty())
        file.write(record(heading, true));
    file.write(record(fields, endRecord));
}

// The four leading fields of the error and fast-find records; their order has to match the first
// four names of those headings.
QVariantList whoAndWhen() {
    const SessionState& s = sessionState();
    return {vb::Trim(s.login_user), QDate::currentDate().toString(QStringLiteral("dd/MM/yy")),
            QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), s.curr_knisa};
}

// The error number as a whole number.
QVariant wholeNumber(const QVariant& number) {
    // A text is read by its leading number, and one without a number counts as 0.
    const double value = isNumber(number) ? number.toDouble() : vb::Val(number.toString());
    return QVariant(qlonglong(std::nearbyint(value)));
}

// --- Client faults ---------------------------------------------------------

struct ClientFault {
    // Compared with the caller's code exactly, case included, once outer blanks are trimmed from
    // the latter.
    const char* code;
    // The message number passed to GetMessage together with the text below.
    const char* key;
    const char* text;
    // Compared by content in titleCaption; a key that is neither the user's nor the error one gets
    // the programmer's title.
    const char* titleKey;
    // Counts only when the caller also allows the host to be told.
    bool reportToHost;
};

const char* const kToProgrammer = "msg_to_programer";
const char* const kToUser = "msg_to_user";
const char* const kError = "msg_error";

// The Hebrew texts are plain char strings, so they must be read with fromUtf8. A new entry needs a
// code of its own, since the search stops at the first match.
const ClientFault kClientFaults[] = {
    {"win_to_close", "19", "יתכן וסדר סגירת החלונות אינו בסדר הפוך לסדר פתיחתן", kToProgrammer, true},
    {"win_name", "45", "שגיאה בשם חלון לקבלת פוקוס", kToProgrammer, true},
    {"min_input_rows", "48", " מספר השורות המקסימלי לקלט אינו חוקי בחלון:  ", kToProgrammer, true},
    {"no_focus", "49", "  אין שדה במיקוד עליו ניתן לבצע את הפעולה שנתבקשה ", kToProgrammer, true},
    {"FILE_NOT_EXIST", "51", "קובץ לא קיים: ", kToUser, true},
    {"NO_WORK_STATION", "52", "לא הוגדרה תחנת עבודה עבור המשתמש: ", kToUser, false},
    {"err_command", "53", "שגיאת פרמטרים בקיצור הדרך", kToProgrammer, false},
    {"no_format", "54", "  לא קיים פורמט לחלון  ", kToProgrammer, true},
    {"no_printer", "57", ", מדפסת לא קיימת , יש לבדוק את הגדרת מדפסת ברירת המחדל", kError, true},
    {"ipus_pages", "58", "בעיה במבנה דוח (פורמט) בתגי ניהול 'עמוד מתוך עמודים' תג שהתקבל: ", kError, true},
};

QString titleCaption(const char* key) {
    const QString k = QString::fromLatin1(key);
    if (k == QLatin1String(kToUser))
        return GetCaption(k, QStringLiteral("הודעה למשתמש"));
    if (k == QLatin1String(kError))
        return GetCaption(k, QStringLiteral("תקלה"));
    return GetCaption(k, QStringLiteral("הודעה למתכנת !!"));
}

int rightToLeftStyle() { return foundationState().sw_rtl ? int(msgbox::RightToLeft) : 0; }

} // namespace

// --- Logs --------------------------------------------------------------------

void write_err_doc_line(const QVariant& err_number, const QVariant& err_text) {
    QVariantList fields = whoAndWhen();
    // The number keeps its type, which decides whether it is written bare or in quotes; the
    // description is always made a text.
    fields << err_number << err_text.toString();
    appendRecord(foundationState().path_err_log, fields, true,
                 {QStringLiteral("משתמש"), QStringLiteral("תאריך"), QStringLiteral("שעה"), QStringLiteral("כניסה"),
                  QStringLiteral("מספר שגיאה"), QStringLiteral("תאור שגיאה")});
}

void write_to_err_doc(const QVariant& err_number, const QVariant& err_text) {
    try {
        write_err_doc_line(err_number, err_text);
    } catch (...) {
        // The error document loses the record; nothing else happens.
    }
}

void write_to_fast_find_log(const QString& format, const QString& field, const QString& sql1,
                            const QString& sql2, const QString& err) {
    QVariantList fields = whoAndWhen();
    // Five fields after the four of whoAndWhen, to match the nine names of the heading.
    fields << format << field << sql1 << sql2 << err;
    appendRecord(foundationState().g_fast_find_log_path, fields, true,
                 {QStringLiteral("User"), QStringLiteral("Date"), QStringLiteral("Hour"), QStringLiteral("Knisa"),
                  QStringLiteral("Format"), QStringLiteral("sade"), QStringLiteral("Sql1"), QStringLiteral("Sql2"),
                  QStringLiteral("Error")});
}

void write_to_socket_log(const QString& text, bool end_record) {
    if (!sessionState().sw_log_to_file)
        return;
    // The bar marks a text that closes its line; pieces written with end_record false carry none
    // and are followed by a comma.
    appendRecord(foundationState().path_comm_log, {end_record ? QLatin1Char('|') + text : text}, end_record);
}

void write_to_msg_log(const QString& text, bool end_record) {
    if (!sessionState().sw_msg_log)
        return;
    appendRecord(foundationState().path_msg_log, {text}, end_record);
}

// --- Fault reporters -----------------------------------------------------------

namespace {

// The fault's numbered message in its critical box and in the error
// document, and the host told of it when the fault says so and it may be.
void showTakala(const QVariant& code, const QVariant& detail, bool mayTellHost) {
    QString title = GetCaption(QStringLiteral("msg_to_programer"), QStringLiteral("הודעה למתכנת !!"));
    // An unknown code keeps these starting values: no box and no entry in the error document, but
    // the host is still told, with an empty text, when the caller allows it.
    bool report = true;
    QString text;
    const QString trimmed = vb::Trim(code.toString());
    for (const ClientFault& fault : kClientFaults) {
        if (trimmed != QLatin1String(fault.code))
            continue;
        title = titleCaption(fault.titleKey);
        text = GetMessage(QString::fromLatin1(fault.key), QString::fromUtf8(fault.text));
        report = fault.reportToHost;
        // The callers pass what the message is about (the missing file,
        // the user, the window): it stands after the text.
        const QString about = vb::Trim(detail.toString());
        // FILE_NOT_EXIST with the detail a.doc shows the fault's text followed by a.doc; the blank
        // between them is part of the table's text.
        if (!about.isEmpty())
            text += about;
        break;
    }

    if (!text.isEmpty()) {
        MsgBox(text, msgbox::Critical | rightToLeftStyle(), title);
        // The number is passed as a text, so it stands in quotes in the document, unlike the bare
        // numbers from tipul_vb_err.
        write_to_err_doc(QStringLiteral("0"), text);
    }
    if (report && mayTellHost) {
        // Without a loaded session form there is no one to send through, and the fault stays
        // local.
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->send_data(QStringLiteral("TAKALA"), QStringLiteral("VB"), QString(), text, QString(), false);
    }
}

} // namespace

void display_takala(const QVariant& code, const QVariant& detail) {
    guarded(QStringLiteral("display_takala--- mdl_system"), [&] {
        StopRecoredBuffer();
        unlocked_mouse_and_key_board();
        resetScreenPointer();
        closeFrmStopProccess();
        // Set before the message is shown, so that whatever runs from then on already finds the
        // session marked as faulted.
        sessionState().sw_takala = true;
        showTakala(code, detail, true);
        // Let the record leave, and host records already queued be handled.
        for (int i = 0; i < 1000; ++i)
            QCoreApplication::processEvents();
        // Reached after a fixed number of passes, not after an answer from the host, so a silent
        // host cannot hold up the end.
        end_project();
    });
}

// Unlike display_takala it neither marks the session as faulted nor tells the host, and the
// program keeps running.
void display_takala_and_go_on(const QVariant& code, const QVariant& detail) {
    guarded(QStringLiteral("display_takala_and_go_on--- mdl_system"), [&] {
        unlocked_mouse_and_key_board();
        resetScreenPointer();
        showTakala(code, detail, false);
    });
}

void tipul_vb_err(const QVariant& err_number, const QVariant& err_description, const QVariant& proc_text,
                  bool fatal) {
    close_excel_calc();
    const QString proc = proc_text.toString();

    // A fault while the fault window shows ends the session.
    frm_buffer* faultWindow = frm_buffer::loaded();
    // This branch also stops faults from piling up: while the window is visible no further box is
    // opened, and the fault is not written to the error document.
    if (faultWindow && faultWindow->isVisible()) {
        // A fault reported from send_data skips end_process and goes straight to closing the
        // connection.
        if (proc != QLatin1String("send_data"))
            end_process(true);
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->tcpclient_Close(false, 0);
        word_quit(false);
        // The new process has to be started before this one is ended below.
        if (vb::Trim(sessionState().sw_relaunch) == QLatin1String("1"))
            open_process_by_shell(QVariant(QString()), QString());
        stop_and_end_project();
        return;
    }

    QString description = err_description.toString();
    if (fatal)
        description += QStringLiteral(" (Error, Closed The Appliction !!!)");
    const QVariant number = wholeNumber(err_number);
    // Written before the clean-up, so that the record is there even if a later step fails, and
    // before the out-of-memory text replaces the description: the document keeps the original
    // wording.
    write_to_err_doc(number, QStringLiteral("proc:  ") + proc + QStringLiteral("   ;  ") + description);

    inputScreenState().g_obj_unsaved_row.reset();
    word_ipus_obj();
    StopRecoredBuffer();
    // The box or window that follows needs the mouse and keyboard, so the lock must be gone by
    // then.
    unlocked_mouse_and_key_board();
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->tmr_stop_process.stop();
    resetScreenPointer();

    // Replaces the whole description, the note added for a fatal fault included.
    if (number.toLongLong() == vb::OutOfMemory)
        description = QStringLiteral("אין די משאבים במערכת, יש לסגור יישום אחד לפחות .....");

    const ProgramVersion version = programVersion();
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("VB-VeltraPlus שגיאה בתכנת") + crlf + QStringLiteral("Version->") +
                         QString::number(version.major) + QLatin1Char('-') + QString::number(version.minor) +
                         QLatin1Char('-') + QString::number(version.revision) + crlf +
                         QStringLiteral("מספר השגיאה  :") + number.toString() + crlf +
                         QStringLiteral("תאור השגיאה  :") + description + crlf +
                         QStringLiteral("השגיאה ארעה בפרוצדורה  :") + proc + crlf;

    if (fatal) {
        QString kind = QStringLiteral("vb_err");
        design_frm_buffer_for_takala(text, kind);
        // Repeated after the window has been prepared, so that it opens with recording stopped and
        // input free whatever the preparation did.
        StopRecoredBuffer();
        unlocked_mouse_and_key_board();
        if (frm_buffer* window = frm_buffer::loaded()) {
            // Holds this call until the window closes; a fault that arrives meanwhile finds the
            // window visible and takes the branch at the top.
            window->exec();
        } else if (!programEndRequested()) {
            // No main window to offer the fault window from: the fault is
            // shown in a box and the program ends.
            MsgBox(text, msgbox::Critical | rightToLeftStyle(), GetCaption(QStringLiteral("msg_error"), QStringLiteral("תקלה")));
            stop_and_end_project();
        }
        return;
    }
    force_del_hodaa();
    // The caller goes on once this box is closed; nothing here ends the program.
    msgbox::show(QApplication::activeWindow(), text, msgbox::Information, QStringLiteral("Error Msg"));
}

// --- Forms and the end of the program -----------------------------------------------

QWidget* loadedForm(const QString& form_name) {
    // Widgets without a name have an empty object name, so an empty search would match the first
    // of them below.
    if (form_name.isEmpty())
        return nullptr;
    // A listed object that is not a widget fails the cast, and the search goes on among the
    // top-level windows.
    if (auto* form = qobject_cast<QWidget*>(loadedForms().byName(form_name)))
        return form;
    // A top-level window that keeps no place in the list still counts.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == form_name)
            return w;
    return nullptr;
}

bool IsLoaded(const QString& form_name) {
    // The list is asked on its own first, so that an object in it counts as loaded even when it is
    // not a widget.
    return (!form_name.isEmpty() && loadedForms().byName(form_name)) || loadedForm(form_name);
}

void unloadForm(QWidget* form) {
    // Null is allowed: closeFrmStopProccess passes it when the window is not loaded.
    if (!form)
        return;
    // deleteLater destroys the form only once control is back in the event loop. Until then it is
    // still a top-level window, so it leaves the list and loses its name first, and loadedForm and
    // IsLoaded no longer find it.
    loadedForms().unload(form);
    form->setObjectName(QString());
    form->hide();
    form->deleteLater();
}

void closeFrmStopProccess() {
    sessionState().sw_in_loop = false;
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->UpdateStatusToTimerStopProccess(false, -1, QStringLiteral("closeFrmStopProccess"));
    // The stop-process window takes its place in the loaded forms as it is
    // made: asking them spares a walk over every window of the program (this
    // runs at every parent of the host's menu).
    unloadForm(qobject_cast<QWidget*>(loadedForms().byName(QStringLiteral("frm_stop_procees"))));
}

void tcpclient_Open(const QString& host, const QString& port, bool try_next_port) {
    // With no session form loaded nothing is opened, and the caller gets no sign of it.
    if (frm_tikshoret* form = frm_tikshoret::loaded())
        form->OpenConnection(host, port, try_next_port);
}

} // namespace veltra
