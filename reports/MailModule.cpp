/*
 * Sends documents by e-mail over several routes and answers true or false for each attempt. The
 * SMTP side chooses between a detached batch program that can also sign, a mail object inside the
 * process, and a command-line sender whose log file tells the outcome; the mail-client side
 * chooses by the name of the default client. Routes run their work inside mailTrapped, so a fault
 * becomes an entry in the error document and a false result. Gateway data, login name and signing
 * choice are not passed in but read from the shared station and session state at the time of the
 * call. The error report gathers its files and calls two of the SMTP routes directly.
 */
#include "MailModule.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "PdfModule.h"
#include "RegistryModule.h"
#include "delivery_messages.h"
#include "directory_user.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"
#include "mdl_general.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "office/mail_dispatch.h"
#include "process/client_spawn.h"
#include "process/process_wait.h"
#include "profile/profile_file.h"
#include "vb/vb_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>
#include <memory>

namespace veltra {
namespace {

// Runs a mail route, a fault written to the error document with the route's
// name, and the route then fails.
template <class Body>
bool mailTrapped(const std::function<QString()>& where, Body&& body) {
    // The label is a function, not a text, so that it is built only when a fault occurs:
    // SendMailInBatch fills in its command line while the body runs, and the entry then shows it.
    // VbError is caught first to keep its own number; other standard exceptions carry none and are
    // entered as 51.
    try {
        return body();
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), e.description() + where());
    } catch (const std::exception& e) {
        write_err_doc_line(51, QString::fromLocal8Bit(e.what()) + where());
    }
    return false;
}
template <class Body>
bool mailTrapped(const QString& where, Body&& body) {
    return mailTrapped(std::function<QString()>([where] { return where; }), std::forward<Body>(body));
}

// Capitalised, unlike the lower-case "true" and "false" that batchMailArguments writes directly in
// other places. The two spellings go to the same program, so merging them would change its command
// line.
QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString programPath(const QString& name) { return folders::withTrailingSeparator(folders::programFolder()) + name; }

// The attachment text of the command-line sender: one file, or several
// separated by blanks.
QStringList attachmentArguments(const QString& attachment) {
    const QString whole = attachment.trimmed();
    if (whole.isEmpty())
        return {};
    // The whole text is tried as one existing file first, so a path containing blanks stays in one
    // piece: "/tmp/my report.pdf" gives one entry if that file exists, otherwise the two entries
    // "/tmp/my" and "report.pdf".
    if (QFileInfo(folders::toNativePath(whole)).isFile())
        return {folders::toNativePath(whole)};
    QStringList files;
    // Paths in a list of several must therefore be free of blanks. Runs of blanks yield no empty
    // entries, and the parts are not checked for existence.
    for (const QString& part : whole.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        files << folders::toNativePath(part);
    return files;
}

// Right-to-left whatever sw_rtl says, since the texts handed in are fixed Hebrew ones and not
// looked up by number.
void errorReportBox(const QString& text, const QString& title) {
    MsgBox(text, msgbox::OkOnly | msgbox::RightToLeft, title);
}

} // namespace

// A batch request overrides the station's sending setting, and only that route receives sign; the
// other two send the attachment as it is. The meaning of true differs too: the batch program was
// started, the mail object reported success, or the sender's log holds its success line. A setting
// other than 0 or 1 sends nothing and gives false.
bool SendMailBySmtpRoute(const QString& server, const QString& sender, const QString& recipient, bool copy_to_sender,
                         const QString& subject, const QString& body, bool batch, bool sign,
                         const QString& attachment) {
    if (batch)
        return SendMailInBatch(server, sender, recipient, copy_to_sender, subject, body, sign, attachment);
    switch (stationSettings().g_sending_email_by) {
    case 0:
        return SendMailWithSmtpTovrelOcx(server, sender, recipient, copy_to_sender, subject, body, attachment);
    case 1:
        return SendMailWithSendMailExe(server, sender, recipient, copy_to_sender, subject, body, attachment);
    default:
        return false;
    }
}

BatchMailCall batchMailArguments(const QString& server, const QString& sender, const QString& recipient,
                                 bool copy_to_sender, const QString& subject, const QString& body, bool sign,
                                 const QString& attachment) {
    const StationSettings& s = stationSettings();
    const QString blank = QStringLiteral(" ");
    // A password's place holds "-"; the password itself goes on the batch
    // program's standard input, never on its command line.
    const QString handed = QStringLiteral("-");
    BatchMailCall call;
    QStringList& a = call.arguments;
    a << attachment;
    // The caller's request signs even when the user's own choice is off; the user's choice counts
    // only while signing is offered.
    const bool signIt = sign || (s.sw_electronic_signature_visible && s.sw_sign_pdf_on);
    a << (signIt ? QStringLiteral("true") : QStringLiteral("false"));
    if (signIt) {
        a << programPath(QStringLiteral("SignBridge.exe")) << programPath(QStringLiteral("ExternalPrograms.ini")).trimmed()
          << vb::Trim(sessionState().login_user) << QStringLiteral("100");
        // An empty password gets an empty argument instead of "-" and adds no secret. The number
        // of "-" places written here thus equals the number of lines on standard input; a "-"
        // without its line would make the next password be taken for this one.
        if (s.g_sign_pdf_password.isEmpty()) {
            a << QString();
        } else {
            a << handed;
            call.secrets << s.g_sign_pdf_password;
        }
    } else {
        // Five fillers for the signer, exchange file, section, answer key and password, so the
        // arguments that follow keep their positions.
        for (int i = 0; i < 5; ++i)
            a << QStringLiteral("ma");
    }
    a << QStringLiteral("true") << vb::Trim(server);
    a << (vb::Trim(s.g_gateway_user).isEmpty() ? blank : vb::Trim(s.g_gateway_user));
    // A gateway password of blanks only counts as absent: its place holds a blank and no line is
    // added for it. Unlike the signing password, this one is trimmed before it is handed over.
    if (vb::Trim(s.g_gateway_pwd).isEmpty()) {
        a << blank;
    } else {
        a << handed;
        call.secrets << vb::Trim(s.g_gateway_pwd);
    }
    a << QString::number(s.g_gateway_port) << trueFalse(s.sw_gateway_ssl) << vb::Trim(sender) << blank
      << vb::Trim(recipient) << blank << trueFalse(copy_to_sender) << QStringLiteral("true") << vb::Trim(subject)
      << vb::Trim(body) << vb::Trim(s.g_printer_name);
    return call;
}

bool SendMailInBatch(const QString& server, const QString& sender, const QString& recipient, bool copy_to_sender,
                     const QString& subject, const QString& body, bool sign, const QString& attachment) {
    // Declared ahead of the label function, which refers to it and reads it only when a fault is
    // written. A fault before the command is put together leaves it empty in the entry.
    QString commandLine;
    const std::function<QString()> where = [&] {
        return QStringLiteral(" -->at SendMailInBatch and the command is ") + commandLine;
    };
    return mailTrapped(where, [&] {
        delivery_line(foundationState().g_hodaa_text);
        const BatchMailCall call =
            batchMailArguments(server, sender, recipient, copy_to_sender, subject, body, sign, attachment);
        const QString program = programPath(QStringLiteral("PdfSealPost.exe"));
        // Text for the error document only. The program is started from the argument list, so the
        // missing quotes around values with blanks do not matter, and the password places show
        // "-".
        commandLine = program + QLatin1Char(' ') + call.arguments.join(QLatin1Char(' '));
        QByteArray input;
        // One line for each password, in the order of the "-" places: with both present the
        // signing password is the first line and the gateway password the second.
        for (const QString& secret : call.secrets)
            input += codepage::encode(secret) + '\n';
        // The program runs on by itself, so true says only that it was started; whether the mail
        // left is not known here.
        const process::SpawnResult started = process::spawnDetached(program, call.arguments, input);
        if (!started.started) {
            write_err_doc_line(0, QStringLiteral("Error running the exe-> ") + commandLine);
            return false;
        }
        return true;
    });
}

bool SendMailWithSmtpTovrelOcx(const QString& server, const QString& sender, const QString& recipient,
                               bool copy_to_sender, const QString& subject, const QString& body,
                               const QString& attachment) {
    return mailTrapped(QStringLiteral(" -->at SendMailWithSmtpTovrelOcx"), [&] {
        std::unique_ptr<QObject> created(ObjectFactory::create(QStringLiteral("MailDispatchCom.SendEmail")));
        // The cast gives null both when nothing was created and when the object is of another
        // type, so one test covers both. created keeps ownership, and mailer may be used only
        // while it lives.
        auto* mailer = qobject_cast<office::MailDispatchSendEmail*>(created.get());
        if (!mailer) {
            write_err_doc_line(vb::CannotCreateObject, vb::VbError(vb::CannotCreateObject).description() +
                                                           QStringLiteral(" -->at Createobject MailDispatchOcx"));
            return false;
        }
        delivery_line(foundationState().g_hodaa_text);
        const StationSettings& s = stationSettings();
        const bool sent = mailer->vb6SendEmail(sender, QString(), recipient, copy_to_sender, subject, body, attachment,
                                               server, s.g_gateway_user, s.g_gateway_pwd, s.sw_gateway_ssl, true,
                                               s.g_gateway_port, QString());
        // Written after a success as well, so an entry with this label is not by itself a sign of
        // failure.
        write_err_doc_line(0, mailer->ErrDesc() + QStringLiteral(" -->Result of SendMailWithTovrelOcx"));
        if (sent)
            del_hodaa();
        return sent;
    });
}

bool SendMailWithSendMailExe(const QString& server, const QString& sender, const QString& recipient,
                             bool blind_copy_to_sender, const QString& subject, const QString& body,
                             const QString& attachment) {
    return mailTrapped(QStringLiteral(" -->at SendMailWithSendMailExe"), [&] {
        const QString program = programPath(QStringLiteral("sendEmail.exe"));
        ReportsState& r = reportsState();
        // Each attempt takes the next number, failed ones included, so it does not read the log of
        // an earlier attempt in the same run; the third attempt uses "VeltraSendEmail_3.log".
        r.g_send_email_count += 1;
        const QString log = QStringLiteral("VeltraSendEmail_") + QString::number(r.g_send_email_count) +
                            QStringLiteral(".log");
        if (!QFileInfo::exists(program)) {
            delivery_message("110", QStringLiteral("חסר קובץ שליחת דואר !!!"));
            write_err_doc_line(0, QStringLiteral("-->Missing file") + program);
            return false;
        }
        delivery_message("68", QStringLiteral("מתבצעת שליחה בדואר אלקטרוני..."));
        QStringList args{QStringLiteral("-f"), sender};
        if (blind_copy_to_sender)
            args << QStringLiteral("-bcc") << sender;
        // The port is fixed here: a server "mail" becomes "mail:25", and the station's
        // g_gateway_port plays no part on this route.
        args << QStringLiteral("-t") << recipient << QStringLiteral("-u") << subject << QStringLiteral("-m") << body
             << QStringLiteral("-s") << vb::Trim(server) + QStringLiteral(":25");
        // One "-a" precedes all the files. Without attachments the switch is left out too, since
        // it would otherwise take the following "-l" as its neighbour.
        const QStringList files = attachmentArguments(attachment);
        if (!files.isEmpty())
            args << QStringLiteral("-a") << files;
        args << QStringLiteral("-l") << log << QStringLiteral("-q");
        const process::SpawnResult started = process::spawnDetached(program, args);
        if (!started.started) {
            write_err_doc_line(0, QStringLiteral("Error running '") + program + QStringLiteral("' ") + started.error);
            return false;
        }
        // The log tells the outcome once the sender has ended; a sender
        // still busy after the bound counts as failed (its mail may still
        // leave later).
        process::waitForProcessEndInEventLoop(started.pid, kSendEmailBoundMs);
        // The sender was given the bare log name, so this path is right only if it ran in the
        // client's current folder and that folder has not changed since. The wait above runs an
        // event loop, so other client code may have run in between.
        const QString logPath = QDir::current().filePath(log);
        // The log of a failed attempt stays on disk, where its text can still be read; only that
        // of a success is removed.
        if (!IsSendEmailLogOk(logPath))
            return false;
        QFile::remove(logPath);
        return true;
    });
}

// A log that is missing or cannot be opened counts as failure. The test looks for the sender's
// success phrase anywhere in the text, ignoring case, so it depends on that program's exact
// wording.
bool IsSendEmailLogOk(const QString& log_path) {
    QFile file(log_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return codepage::decode(file.readAll()).contains(QLatin1String("Email was sent successfully!"), Qt::CaseInsensitive);
}

// Only kind 2 uses the address. Kinds do not line up fully with GetMailBody: 1 and 2 have a
// subject but an empty body, 3 has both, and 4 has a body but an empty subject.
QString GetMailSubject(uint8_t kind, const QString& address) {
    const QString knisa = sessionState().curr_knisa;
    switch (kind) {
    case 1: return stationSettings().g_email_subject;
    case 2: return QStringLiteral("Sent Email to - ") + address + QStringLiteral(" knisa-") + knisa;
    case 3: return QStringLiteral("Recipents list from veltra application knisa-") + knisa;
    default: return QString();
    }
}

QString GetMailBody(uint8_t kind, const QString& address) {
    switch (kind) {
    case 3: return QStringLiteral("Sent Email to - ") + address + QStringLiteral(" knisa-") + sessionState().curr_knisa;
    case 4: return QStringLiteral("Attached file from Veltra Application");
    default: return QString();
    }
}

bool SendReportPdfByMailClient(print::PrintPreview& vp) {
    QString file = GetSpecialFolderPath(5);
    // The separator follows the style the folder path already uses: a path containing a backslash
    // gets a backslash, any other a slash. Nothing is added when one already ends the path.
    if (!file.endsWith(QLatin1Char('\\')) && !file.endsWith(QLatin1Char('/')))
        file += file.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    file += QStringLiteral("veltra_doch_pdf.pdf");
    if (!ConvertToPdf(vp, file, false, reportsState().sw_sign_this_pdf, false, 0, 0)) {
        MsgBox(GetMessage(QStringLiteral("40"), QStringLiteral("נכשלה פעולת יצירת קובץ PDF !!!")),
               msgbox::OkOnly | (foundationState().sw_rtl ? msgbox::RightToLeft : 0), QVariant());
        return true;
    }
    SendMailByDefaultClient(file);
    return true;
}

QString GetDefaultMailClient() {
    QString key = QStringLiteral("Software\\Clients\\Mail");
    QString value;
    return GetHKLMString(key, value);
}

// Names are compared trimmed and in lower case, so "Microsoft Outlook" matches. Any other name,
// and an empty one, goes to SendMailWithMapiApi.
bool SendMailByDefaultClient(QString& file) {
    const QString client = GetDefaultMailClient().trimmed().toLower();
    if (client == QLatin1String("microsoft outlook"))
        return SendMailMo(file);
    if (client == QLatin1String("lotus notes"))
        return SendMailLotusNotes(file);
    return SendMailWithMapiApi(file);
}

bool GetOutlookApplication() {
    // No mail program of that kind is installed here unless a component
    // registers its class.
    return ObjectFactory::canCreate(QStringLiteral("Outlook.Application"));
}

bool SendMailMo(const QString& file) {
    return mailTrapped(QStringLiteral(" -->at SendMailMo at line 1 the file name='") + file + QLatin1Char('\''), [&] {
        if (!GetOutlookApplication())
            return false;
        throw vb::VbError(vb::ObjectDoesNotSupport);
        return false;
    });
}

bool SendMailLotusNotes(const QString&) {
    return mailTrapped(QStringLiteral(" -->at SendMailLotusNotes"), [&] {
        // The mail program's window is never open on this desktop.
        const int rtl = foundationState().sw_rtl ? msgbox::RightToLeft : 0;
        MsgBox(GetMessage(QStringLiteral("109"), QStringLiteral("תוכנת הדואר (LOTUS NOTES) צריכה להיות פתוחה $1 לחצו OK ונסו שנית."),
                          QStringLiteral("\r\n")),
               msgbox::Exclamation | rtl, QVariant());
        return false;
    });
}

bool SendMailWithMapiApi(const QString& file) {
    return mailTrapped(QStringLiteral(" -->at SendMailWithMapiApi"), [&] {
        const QString composer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        // Starts as "unspecified error" and becomes 0 only once the composer was started, so a
        // missing xdg-email and a failed start are reported with the same text. Success means that
        // the composer was launched; the user may still close it without sending.
        int32_t code = 2;
        if (!composer.isEmpty()) {
            const process::SpawnResult started =
                process::spawnDetached(composer, {QStringLiteral("--attach"), folders::toNativePath(file)});
            if (started.started)
                code = 0;
        }
        if (code != 0) {
            write_err_doc_line(code, GetMapiErrorText(code) + QStringLiteral(" -->at SendMailWithMapiApi"));
            return false;
        }
        return true;
    });
}

// The numbers are Simple MAPI result codes. SendMailWithMapiApi asks for a text only on failure,
// which there is code 2; numbers not listed, such as 4 or 6, take the default text.
QString GetMapiErrorText(int32_t code) {
    switch (code) {
    case 0: return QStringLiteral("The call succeeded and the message was sent.");
    case 1: return QStringLiteral("The user canceled the process. No message was sent.");
    case 2: return QStringLiteral("One or more unspecified errors occurred. No message was sent.");
    case 3:
        return QStringLiteral("There was no default logon, and the user failed to log on successfully") +
               QStringLiteral("when the logon dialog box was displayed. No message was sent.");
    case 5: return QStringLiteral("There was insufficient memory to proceed. No message was sent.");
    case 9: return QStringLiteral("There were too many file attachments. No message was sent.");
    case 10: return QStringLiteral("There were too many recipients. No message was sent.");
    case 11: return QStringLiteral("The specified attachment was not found. No message was sent.");
    case 12: return QStringLiteral("The specified attachment could not be opened. No message was sent.");
    case 13: return QStringLiteral("An attachment could not be written to a temporary file. Check directory permissions.");
    case 14: return QStringLiteral("A recipient did not appear in the address list. No message was sent.");
    case 18: return QStringLiteral("The text in the message was too large. No message was sent.");
    case 21:
        return QStringLiteral("A recipient matched more than one of the recipient descriptor") +
               QStringLiteral("structures and MAPI_DIALOG was not set. No message was sent.");
    default: return QStringLiteral("Unknwon Error.");
    }
}

// With error_file_only the mail carries just the error document and fault_file is ignored;
// otherwise fault_file comes first, followed by the socket log and the error document where they
// exist. The user gets a box for missing mail settings, for a failed send and for a success.
void SendErrorReportMail(bool error_file_only, const QString& fault_file) {
    try {
        const QString errorDocument = folders::privateTempFolder() + QStringLiteral("err_veltra_Z2U.z2u");
        const QString socketLog = folders::privateTempFolder() + QStringLiteral("aaaa.z2u");
        const StationSettings& s = stationSettings();
        const QString notSent = QStringLiteral("הודעה לא נשלחה!!");
        // These two become the server and the sender of the mail, so without either of them no
        // route is tried.
        if (vb::Trim(s.g_gateway).isEmpty() || vb::Trim(s.g_my_mail).isEmpty()) {
            errorReportBox(QStringLiteral("לא ניתן לשלוח את ההודעה, בדוק פרטי ה EMAIL בהגדרת המשתמש"), notSent);
            return;
        }
        const SessionState& session = sessionState();
        // Padded or cut to exactly 20 characters: a login of 4 gets 16 blanks, one of 25 loses its
        // last 5.
        const QString user = session.login_user.leftJustified(20, QLatin1Char(' '), true);
        QString subject, body;
        if (error_file_only) {
            subject = QStringLiteral("VELTRA Z2U ") + QStringLiteral("  ERROR FILE OF ") + user;
            body = QStringLiteral("Attached file error") + QStringLiteral(" of ") + user;
        } else {
            subject = QStringLiteral("ERROR: ") + QStringLiteral("VELTRA Z2U ") + session.curr_knisa;
            body = QStringLiteral("Attached file error") + session.curr_knisa;
        }
        // The separator must suit the route taken below: the mail object gets ";", while the
        // command-line sender's list is split at blanks by attachmentArguments. On that second
        // route the leading blank of the list is trimmed off, so " a b c" yields three files.
        const QString separator = s.g_sending_email_by == 0 ? QStringLiteral(";") : QStringLiteral(" ");
        QString list = QStringLiteral(" ");
        if (!error_file_only) {
            list += fault_file;
            if (QFileInfo::exists(socketLog))
                list += separator + socketLog;
        }
        if (QFileInfo::exists(errorDocument))
            list += separator + errorDocument;
        // The recipient comes from the installation's settings, not from the station's like the
        // gateway and the sender.
        const QString mailbox =
            vb::Trim(profile::readString(QStringLiteral("Support"), QStringLiteral("Mailbox"), QString(),
                                         installation_settings_path()));
        // Any setting but 0 takes the command-line sender here, whereas SendMailBySmtpRoute
        // accepts only 1 for it. This route also sends the user a blind copy; the mail object is
        // told not to copy the sender.
        if (s.g_sending_email_by != 0) {
            if (!SendMailWithSendMailExe(s.g_gateway, s.g_my_mail, mailbox, true, subject, body, list)) {
                errorReportBox(QStringLiteral("לא ניתן לשלוח את ההודעה, בדוק פרטי ה EMAIL בהגדרת המשתמש וכן האם קיימת תכנת ה SendEmail"),
                               notSent);
                return;
            }
        } else if (!SendMailWithSmtpTovrelOcx(s.g_gateway, s.g_my_mail, mailbox, false, subject, body, list)) {
            errorReportBox(QStringLiteral("לא ניתן לשלוח את ההודעה, בדוק פרטי ה EMAIL בהגדרת המשתמש"), notSent);
            return;
        }
        errorReportBox(QStringLiteral("הודעת הדואר נשלחה בהצלחה"), QStringLiteral("הודעה נשלחה"));
    } catch (const vb::VbError& e) {
        // The routes trap their own faults, so what arrives here comes from the steps around them.
        // It is written to the error document without a box.
        write_err_doc_line(e.number(), e.description());
    }
}

} // namespace veltra
