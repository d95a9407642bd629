// The help-desk request itself: the request file (one comma-separated line
// in the Windows Hebrew code page), the HTML summary, and the two mails
// through the mail component.

#include "frmServiceRequests.h"

#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "help_desk_mail_settings.h"
#include "mdl_Maintenance_files.h"
#include "mdl_system.h"
#include "program_info.h"
#include "session_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "object_factory/object_factory.h"
#include "office/mail_dispatch.h"
#include "profile/station_user_name.h"
#include "vb/vb_clock.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include <memory>

namespace veltra {
namespace {

const QString kRequestConfirmationBody =
    QStringLiteral("<html><body><span>Please Do Not Replay to this message<br></span></body><html>");

// The session values the request names.
struct request_session_values {
    QString conc, hevra, shana, init_title;
};
// The values come from the session window. When it is not loaded they stay empty strings, so the
// request still goes out with those places blank.
request_session_values requestSessionValues() {
    request_session_values v;
    if (frm_tikshoret* session = frm_tikshoret::loaded()) {
        v.conc = session->conc;
        v.hevra = session->hevra;
        v.shana = session->shana;
        v.init_title = session->init_title;
    }
    return v;
}

QString requestClientVersion() {
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

// Every line break (CR LF, LF or CR) as the given text.
QString requestLineBreaksAs(QString text, const QString& with) {
    // The pair CR LF goes first: replaced one character at a time, a single Windows line break
    // would come out as two. The replacement text must hold no CR or LF itself, as the later steps
    // would replace it again.
    text.replace(QStringLiteral("\r\n"), with);
    text.replace(QLatin1Char('\r'), with);
    text.replace(QLatin1Char('\n'), with);
    return text;
}

// Doubles inner quotes and wraps the value, so that a reader can tell them from the closing one:
// 5" becomes "5""".
QString requestQuoted(const QString& value) {
    QString inner = value;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// A column of the file: one line, and quoted only when a comma or a quote
// would change the columns.
QString requestCsvValue(const QString& value) {
    // Breaks turn into spaces before the test, so a quoted value also stays on the request's
    // single line. For example, a,b becomes "a,b" with its quotes, while ab is written bare.
    const QString line = requestLineBreaksAs(value, QStringLiteral(" "));
    if (line.contains(QLatin1Char(',')) || line.contains(QLatin1Char('"')))
        return requestQuoted(line);
    return line;
}

// A typed or host text inside the mail's markup: & < > " escaped.
QString requestHtmlText(const QString& text) { return text.toHtmlEscaped(); }

// Takes finished markup and escapes nothing, so typed or host text has to pass through
// requestHtmlText() first.
QString requestCell(const QString& html, int span = 1) {
    if (span > 1)
        return QStringLiteral("<td colspan='%1'>").arg(span) + html + QStringLiteral("</td>");
    return QStringLiteral("<td>") + html + QStringLiteral("</td>");
}

// A narrow blank cell between groups of a row; it takes up one column when the spans are added up.
const QString kRequestSpacer = QStringLiteral("<td style='width:20px'>&nbsp;</td>");
const QString kRequestEmpty = QStringLiteral("&nbsp;");

QString requestRow(const QString& cells) { return QStringLiteral("<tr>") + cells + QStringLiteral("</tr>"); }

// The user's part of the file name: a name that would reach another folder
// has those characters put as "_".
QString requestFileUser(const QString& user) {
    // An accepted name is used unchanged. Otherwise slashes, "]" and control characters become
    // "_", and then pairs of dots become "__": a name such as ..\a turns into .._a and ends as
    // ___a.
    if (profile::is_station_user_name(user))
        return user;
    QString safe;
    for (QChar c : user)
        safe += c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(']') || c.unicode() < 32
                    ? QChar(QLatin1Char('_'))
                    : c;
    safe.replace(QStringLiteral(".."), QStringLiteral("__"));
    return safe;
}

} // namespace

// Builds the request file and returns its path. Failures are thrown as VbError, which
// SendServiceRequest() logs and turns into a result of false.
QString frmServiceRequests::WriteServiceRequestCsv() {
    const QString folder = GetCurrentPath(QStringLiteral("ServiceRequest"));
    if (!QDir().mkpath(folder))
        throw vb::VbError(vb::PathNotFound, QStringLiteral("the folder ") + folder + QStringLiteral(" cannot be made"));
    const QString user = vb::Trim(sessionState().login_user);
    // The folder and the name are joined without a separator, so the folder text has to end in
    // one. The time is written as 14 digits, down to the second, which keeps one user's requests
    // in separate files unless two fall within the same second.
    const QString path = folder + requestFileUser(user) + vb::Now().toString(QStringLiteral("yyyyMMddHHmmss")) +
                         QStringLiteral(".csv");
    // A file left under the same name is removed first, and one that cannot be removed stops the
    // request before anything is written.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw vb::VbError(vb::PermissionDenied, path);

    const request_session_values session = requestSessionValues();
    // The order is the file's format: a reader finds a value by its position alone. These 17
    // columns are written for all kinds of problem, with the kind's number in tenth place; a box
    // that is empty still keeps its comma, so later columns do not shift.
    QStringList columns{vb::Trim(session.conc),
                        vb::Trim(session.hevra),
                        vb::Trim(session.shana),
                        user,
                        requestClientVersion(),
                        vb::Trim(sessionState().host_version),
                        txtUserName->text(),
                        txtPhone->text(),
                        txtEmail->text(),
                        QString::number(kindNumber()),
                        txtKnisa->text(),
                        txtNumSet->text(),
                        txtTofes->text(),
                        txtMoked->text(),
                        txtTeuda->text(),
                        txtSugEntity->text(),
                        txtEntity->text()};
    for (QString& c : columns)
        c = requestCsvValue(c);
    // The free description comes last and is quoted even when empty, unlike the columns before it,
    // so the record ends in "" when nothing was typed.
    columns << requestQuoted(requestLineBreaksAs(txtDetails->toPlainText(), QStringLiteral(" ")));

    QFile file(path);
    // The write goes through a buffer, so a full disk may show up only at flush(). Checking both,
    // before the path is handed back for mailing, turns a short file into an error.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(codepage::encode(columns.join(QLatin1Char(',')) + QStringLiteral("\r\n"))) < 0 || !file.flush())
        throw vb::VbError(vb::PermissionDenied, path);
    return path;
}

// Builds the summary as a table whose full-width rows span 11 columns; text from the boxes and the
// session is escaped through e before it joins the markup.
QString frmServiceRequests::BuildServiceRequestHtml() {
    const request_session_values session = requestSessionValues();
    const auto e = requestHtmlText;
    const QString quote = QStringLiteral("&quot;");
    QString rows;
    rows += requestRow(requestCell(QStringLiteral("ישנה קריאת שרות מלקוח ") + e(session.init_title) + QLatin1Char('.'), 11));
    rows += requestRow(requestCell(QStringLiteral("נתונים:"), 11));
    // Four pairs of label and value with three spacers between them make 4 x 2 + 3 = 11 columns,
    // matching the full-width rows.
    rows += requestRow(requestCell(QStringLiteral("קונצרן:")) + requestCell(e(session.conc)) + kRequestSpacer +
                       requestCell(QStringLiteral("חברה:")) + requestCell(e(session.hevra)) + kRequestSpacer +
                       requestCell(QStringLiteral("שנה:")) + requestCell(e(session.shana)) + kRequestSpacer +
                       requestCell(QStringLiteral("משתמש:")) + requestCell(e(vb::Trim(sessionState().login_user))));
    rows += requestRow(requestCell(QStringLiteral("גירסת ולטרה:")) + requestCell(e(requestClientVersion()), 10));
    rows += requestRow(requestCell(QStringLiteral("גירסת תוכניות:")) + requestCell(e(sessionState().host_version), 10));
    rows += requestRow(requestCell(QStringLiteral("שם הפונה:")) + requestCell(e(txtUserName->text()), 4) + kRequestSpacer +
                       requestCell(QStringLiteral("טלפון לחזרה:")) + requestCell(e(txtPhone->text()), 4));
    // The quote mark inside the Hebrew abbreviation is put in as an entity, since this label is
    // markup and does not pass through the escaping.
    rows += requestRow(requestCell(QStringLiteral("כתובת דוא") + quote + QStringLiteral("ל לחזרה:")) +
                       requestCell(e(txtEmail->text()), 10));
    const int kind = kindNumber();
    QString problem = requestCell(QStringLiteral("הבעיה היא:")) + requestCell(e(cmbSug->currentText())) + kRequestSpacer;
    if (kind >= 1)
        problem += requestCell(QStringLiteral(" בכניסה - ")) + requestCell(e(txtKnisa->text())) +
                   requestCell(kRequestEmpty, 7);
    else
        problem += requestCell(kRequestEmpty, 9);
    rows += requestRow(problem);
    // The extra row follows the kind: the set number for 1, the input screen's fields for 2, and
    // no row for 0. Text left in a hidden box therefore stays out of the mail, though the request
    // file still carries it.
    if (kind == 1)
        rows += requestRow(requestCell(QStringLiteral("ניתן לבדוק את התקלה בסט מספר - ") + e(txtNumSet->text()), 11));
    else if (kind == 2)
        rows += requestRow(requestCell(QStringLiteral("טופס: ") + e(txtTofes->text()) + QStringLiteral(" מוקד: ") +
                                           e(txtMoked->text()) + QStringLiteral(" תעודה: ") + e(txtTeuda->text()) +
                                           QStringLiteral(" בישות: ") + e(txtSugEntity->text()) +
                                           QStringLiteral(" - ") + e(txtEntity->text()),
                                       11));
    rows += requestRow(requestCell(QStringLiteral("פרטי הבעיה:"), 11));
    // The order matters: escaping comes first, because run later it would turn the added tags into
    // visible text. The spaces are replaced last, which keeps the user's indentation and leaves
    // the tag whole because <br/> contains no space.
    QString details = requestLineBreaksAs(e(txtDetails->toPlainText()), QStringLiteral("<br/>"));
    details.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    rows += requestRow(requestCell(details, 11));
    return QStringLiteral("<html dir='rtl'><head><title></title></head>"
                          "<body style='font-family:Arial;color:black;font-size:10pt'><table>") +
           rows + QStringLiteral("</table></body></html>");
}

// Reads the mail settings, creates the mail component, writes the request file, and then sends the
// summary and the confirmation in that order. Without settings or a component it returns false
// before a file is written.
bool frmServiceRequests::SendServiceRequest() {
    try {
        const std::optional<help_desk_mail_settings> settings = readHelpDeskMailSettings();
        if (!settings)
            return false;
        // The unique_ptr owns the component on all ways out, and mailer is just a typed view of
        // it. The cast gives null both when nothing was created and when the object is of another
        // class, so one test covers both.
        std::unique_ptr<QObject> created(ObjectFactory::create(QStringLiteral("MailDispatchCom.SendEmail")));
        auto* mailer = qobject_cast<office::MailDispatchSendEmail*>(created.get());
        if (!mailer) {
            write_err_doc_line(vb::CannotCreateObject, vb::VbError(vb::CannotCreateObject).description() +
                                                           QStringLiteral(" -->at Createobject SendServiceRequest"));
            return false;
        }
        // The request file goes first; a log is added only if it exists, so a client without logs
        // can still send a request.
        QStringList attachments{WriteServiceRequestCsv()};
        z2u::c_general& g = general();
        for (const char* log : {"aaaa.z2u", "err_veltra_Z2U.z2u"}) {
            const QString path = g.get_windows_temporary_path(QString::fromLatin1(log));
            if (QFileInfo::exists(path))
                attachments << path;
        }
        const QString body = BuildServiceRequestHtml();
        const int16_t port = stationSettings().g_gateway_port;
        // Sends one mail with the shared account and server settings. The component's result text
        // is logged after success as well as failure, so the log holds a line for each attempt.
        const auto mail = [&](const QString& senderName, const QString& subject, const QString& text,
                              const QString& files) {
            const bool sent = mailer->vb6SendEmail(settings->account, senderName, settings->mailbox, false, subject,
                                                   text, files, settings->server, settings->account,
                                                   settings->password, true, true, port, txtEmail->text());
            write_err_doc_line(0, mailer->ErrDesc() + QStringLiteral(" -->Result of SendServiceRequest"));
            return sent;
        };
        // The attachment paths travel as one string separated by semicolons. If this mail fails,
        // the confirmation is not attempted.
        if (!mail(QStringLiteral("Service Request"), QStringLiteral("ServiceRequest"), body,
                  attachments.join(QLatin1Char(';'))))
            return false;
        // The result of this second mail is the method's result, so true means that both went out.
        // It carries no attachments.
        return mail(QStringLiteral("Tovrel Help Desk"), QStringLiteral("Service call was received"),
                    kRequestConfirmationBody, QString());
    } catch (const vb::VbError& e) {
        // A VbError is logged under its own number, and other standard exceptions under 51. Both
        // paths fall through to the final false, so the window shows its message that the request
        // was not sent.
        write_err_doc_line(e.number(), e.description() + QStringLiteral(" -->at SendServiceRequest"));
    } catch (const std::exception& e) {
        write_err_doc_line(51, QString::fromLocal8Bit(e.what()) + QStringLiteral(" -->at SendServiceRequest"));
    }
    return false;
}

} // namespace veltra
