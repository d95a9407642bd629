// The report's mail routes against a local SMTP sink: the mail component
// (STARTTLS before AUTH, a Hebrew subject, blind copy, HTML, display name
// and Reply-To, a refused login, an unverified server), the command-line
// sender and its log, the batch program PdfSealPost (its arguments and
// standard input, its mail, and its printout when the server is down), the
// desktop's mail composer, and the client's error files to the support
// mailbox. Messages are read back as a mail reader parses them.

#include "delivery_test_support.h"

#include "MailModule.h"
#include "PdfModule.h"
#include "directory_user.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "object_factory/object_factory.h"
#include "office/mail_dispatch.h"
#include "profile/profile_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

using namespace veltra;
using veltra::testing::DeliveryTest;
using veltra::testing::SmtpSink;
using veltra::testing::waitForCompletePdf;
using veltra::testing::waitForLaunchRecord;
using veltra::testing::writeScript;
using veltra::testing::launchRecorderProgram;

namespace {

// Runs each mail route for real and checks what came out at the far end: a message read back from
// a local server, the arguments a launched program recorded, or the PDF that program printed.
// SetUp makes a two-page PDF for tests to attach and creates the server without starting it, so a
// test that needs one calls start() first and then mailSettings() to point the station at it.
// SendEmailProgram adds a scripted sender to the same fixture. Station settings, the environment
// and the current folder belong to the whole process, so values set before a send decide how it
// goes.
class MailDelivery : public DeliveryTest {
protected:
    std::unique_ptr<SmtpSink> sink;
    QString pdf;

    void SetUp() override {
        DeliveryTest::SetUp();
        sink = std::make_unique<SmtpSink>(folders.path(QStringLiteral("sink")));
        frm_print* window = previewOfPages(2);
        pdf = folders.temp() + QStringLiteral("report.pdf");
        ASSERT_TRUE(print::writePdf(window->vp->doc(), pdf, 1, 2));
    }
    void TearDown() override {
        sink.reset();
        DeliveryTest::TearDown();
    }
};

// Sends one mail by the plain function and one by the component object, then checks both in the
// order they were sent. The first covers the subject, blind copy, attachment and login, the second
// the HTML body, display name and Reply-To.
TEST_F(MailDelivery, TheComponentLogsInOnlyAfterStartTlsAndTheReaderGetsTheMailWhole) {
    ASSERT_TRUE(sink->start()) << sink->error().toStdString();
    mailSettings(*sink);
    // In UTF-8 this subject is too long for a single encoded word of a mail header, which may hold
    // 75 characters. It has to be split and joined again, so equality after parsing also proves
    // that no letter was cut at a seam.
    const QString subject = QStringLiteral("דוח מכירות חודשי לחודש ינואר עם פירוט מלא של כל הסניפים");
    ASSERT_TRUE(SendMailWithSmtpTovrelOcx(QStringLiteral("127.0.0.1"), QStringLiteral("sender@veltra.test"),
                                          QStringLiteral("r@x.com"), true, subject, QStringLiteral("שלום"), pdf));
    // The object is made by its registered name, as a caller of the component would make it. The
    // unique_ptr owns it and mailer only borrows it; the cast yields null for an object of another
    // type, hence the assertion before use.
    std::unique_ptr<QObject> created(ObjectFactory::create(QStringLiteral("MailDispatchCom.SendEmail")));
    auto* mailer = qobject_cast<office::MailDispatchSendEmail*>(created.get());
    ASSERT_NE(mailer, nullptr);
    EXPECT_TRUE(mailer->vb6SendEmail(QStringLiteral("sender@veltra.test"), QStringLiteral("מחלקת דוחות"),
                                     QStringLiteral("r@x.com"), false, QStringLiteral("html"),
                                     QStringLiteral("<html><body><b>1</b></body></html>"), QString(),
                                     QStringLiteral("127.0.0.1"), QString::fromLatin1(SmtpSink::kUser),
                                     QString::fromLatin1(SmtpSink::kPassword), true, true, sink->port(),
                                     QStringLiteral("replies@veltra.test")))
        << mailer->ErrDesc().toStdString();

    const QList<QJsonObject> mails = sink->messages(2);
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0]["subject"].toString(), subject);
    EXPECT_EQ(mails[0]["body"].toString().trimmed(), QStringLiteral("שלום"));
    // The sender is among the recipients here but absent from the To header on the next line, and
    // the two checks together show that the copy was blind.
    EXPECT_EQ(SmtpSink::recipients(mails[0]), (QStringList{"r@x.com", "sender@veltra.test"}));
    EXPECT_EQ(mails[0]["to"].toString(), QStringLiteral("r@x.com"));
    EXPECT_TRUE(mails[0]["tls"].toBool());
    // Checked apart from "tls" because a session that logged in first and encrypted afterwards
    // would pass that check and still have sent the password in the clear.
    EXPECT_TRUE(mails[0]["tls_at_login"].toBool());
    EXPECT_EQ(mails[0]["login"].toString(), QString::fromLatin1(SmtpSink::kUser));
    EXPECT_EQ(SmtpSink::attachmentNames(mails[0]), QStringList{"report.pdf"});
    // value(0) gives an empty path when there is no attachment, so a missing file fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(pdfPages(SmtpSink::attachmentPaths(mails[0]).value(0)), (QStringList{"page1", "page2"}));

    EXPECT_EQ(mails[1]["body_type"].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(mails[1]["from"].toString(), QStringLiteral("מחלקת דוחות <sender@veltra.test>"));
    EXPECT_EQ(mails[1]["reply_to"].toString(), QStringLiteral("replies@veltra.test"));
    EXPECT_EQ(SmtpSink::recipients(mails[1]), QStringList{"r@x.com"});
    EXPECT_FALSE(errorDocument().contains(QString::fromLatin1(SmtpSink::kPassword)));
}

// Each row breaks one thing and leaves the rest in order, so the text expected in the error
// document can be tied to that cause. A send must return false, name the cause, keep the password
// out of the document and leave the server without a message.
TEST_F(MailDelivery, AFailedLoginAPlainServerAndAnUnknownCertificateSendNothing) {
    const struct {
        const char* what;
        const char* mode;
        bool trusted;
        const char* password;
        const char* errorText;
    } cases[] = {
        {"wrong password", "starttls", true, "not-the-one", "535"},
        {"no STARTTLS offered", "plain", true, SmtpSink::kPassword, "STARTTLS"},
        {"unverified server", "starttls", false, SmtpSink::kPassword, "certificate"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each row its own folder, sink1 to sink3, apart from the fixture's
        // "sink", so mail kept for one case cannot be counted in another.
        SmtpSink server(folders.path(QStringLiteral("sink%1").arg(++n)), QString::fromLatin1(c.mode));
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        mailSettings(server);
        // Set after mailSettings so that the row's password is the one in force. Two rows use the
        // server's real password, which rules out a bad login as their reason to fail.
        stationSettings().g_gateway_pwd = QString::fromLatin1(c.password);
        if (!c.trusted)
            qunsetenv("VELTRA_SMTP_CA_FILE");
        // The error document is removed before the send, otherwise a text left by an earlier row
        // could satisfy the check below.
        QFile::remove(foundationState().path_err_log);
        EXPECT_FALSE(SendMailWithSmtpTovrelOcx(QStringLiteral("127.0.0.1"), QStringLiteral("sender@veltra.test"),
                                               QStringLiteral("r@x.com"), false, QStringLiteral("s"),
                                               QStringLiteral("b"), pdf));
        EXPECT_TRUE(errorDocument().contains(QString::fromLatin1(c.errorText), Qt::CaseInsensitive))
            << errorDocument().toStdString();
        EXPECT_FALSE(errorDocument().contains(QString::fromLatin1(c.password)));
        EXPECT_TRUE(server.messages(1, 300).isEmpty());
    }
}

// A stand-in for sendEmail: it records its arguments, then writes its log
// (the text after -l) after two seconds.
class SendEmailProgram : public MailDelivery {
protected:
    QString previousDir;

    void SetUp() override {
        MailDelivery::SetUp();
        previousDir = QDir::currentPath();
        // The script opens its calls file by a bare name and the log names it is given are
        // relative too, so both land in the current folder. It must be the temporary folder, where
        // the tests look for them.
        QDir::setCurrent(folders.temp());
        stationSettings().g_sending_email_by = 1;
    }
    void TearDown() override {
        QDir::setCurrent(previousDir);
        MailDelivery::TearDown();
    }
    // Installs the script with the log text it will write. The text goes inside a single-quoted
    // Python string, so it must hold no quote or backslash. Calls are appended to one file, so the
    // list keeps growing when a test installs a second script.
    void installProgram(const char* logText) {
        writeScript(folders.program() + QStringLiteral("sendEmail.exe"),
                    QStringLiteral("#!/usr/bin/python3\nimport json, sys, time\n"
                                   "with open('sendemail_calls.txt', 'a') as f: f.write(json.dumps(sys.argv[1:]) + '\\n')\n"
                                   "time.sleep(2)\nlog = sys.argv[sys.argv.index('-l') + 1]\n"
                                   "open(log, 'w').write('%1')\n")
                        .arg(QString::fromLatin1(logText)));
    }
    // Reads the recorded calls, oldest first. Each is a JSON array on its own line, and JSON
    // escapes line breaks inside values, so splitting on newlines is sound. The empty piece after
    // the last newline is skipped.
    QList<QStringList> calls() const {
        QList<QStringList> list;
        for (const QString& line : fileText(folders.temp() + QStringLiteral("sendemail_calls.txt")).split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList args;
            for (const QJsonValue& v : QJsonDocument::fromJson(line.toUtf8()).array())
                args << v.toString();
            list << args;
        }
        return list;
    }
};

// The script writes its log only after its pause, so a caller that did not wait for it to end
// would find no log to judge. Log names count up with each call: 1 and 2 succeed, 3 is refused.
TEST_F(SendEmailProgram, TheSenderGetsOneArgumentPerValueAndItsLogIsReadOnceItEnded) {
    installProgram("Dec 16 sendEmail[1]: Email was sent successfully!");
    EXPECT_TRUE(SendMailWithSendMailExe(QStringLiteral(" mail.veltra.test "), QStringLiteral("s@x.com"),
                                        QStringLiteral("r@x.com"), true, QStringLiteral("a -b"),
                                        QStringLiteral("body text"), pdf));
    EXPECT_FALSE(QFile::exists(folders.temp() + QStringLiteral("VeltraSendEmail_1.log"))) << "a good log is deleted";
    // The port setting changes between the two calls, yet the second is still expected to pass
    // ":25": this route does not follow g_gateway_port.
    stationSettings().g_gateway_port = 587;
    EXPECT_TRUE(SendMailWithSendMailExe(QStringLiteral("mail.veltra.test"), QStringLiteral("s@x.com"),
                                        QStringLiteral("q@x.com"), false, QStringLiteral("s"), QStringLiteral("b"),
                                        pdf));
    const QList<QStringList> made = calls();
    ASSERT_EQ(made.size(), 2);
    // The host arrives trimmed with its port added, and the copy flag becomes "-bcc" with the
    // sender's address. "a -b" stays one argument although it holds a space and looks like an
    // option.
    EXPECT_EQ(made[0], (QStringList{"-f", "s@x.com", "-bcc", "s@x.com", "-t", "r@x.com", "-u", "a -b", "-m",
                                    "body text", "-s", "mail.veltra.test:25", "-a", pdf, "-l",
                                    "VeltraSendEmail_1.log", "-q"}));
    EXPECT_EQ(made[1], (QStringList{"-f", "s@x.com", "-t", "q@x.com", "-u", "s", "-m", "b", "-s",
                                    "mail.veltra.test:25", "-a", pdf, "-l", "VeltraSendEmail_2.log", "-q"}));

    // The script ends normally with either text, so only the log's wording can turn this result
    // into false.
    installProgram("Dec 16 sendEmail[1]: ERROR => Connection refused");
    EXPECT_FALSE(SendMailWithSendMailExe(QStringLiteral("mail.veltra.test"), QStringLiteral("s@x.com"),
                                         QStringLiteral("r@x.com"), false, QStringLiteral("s"), QStringLiteral("b"),
                                         pdf));
    EXPECT_TRUE(QFile::exists(folders.temp() + QStringLiteral("VeltraSendEmail_3.log"))) << "a failed log stays";

    QFile::remove(folders.program() + QStringLiteral("sendEmail.exe"));
    EXPECT_FALSE(SendMailWithSendMailExe(QStringLiteral("m"), QStringLiteral("s@x.com"), QStringLiteral("r@x.com"),
                                         false, QStringLiteral("s"), QStringLiteral("b"), pdf));
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral("חסר קובץ שליחת דואר !!!"));
    // Two good sends and one refused; the attempt without the program added no call.
    EXPECT_EQ(calls().size(), 3);
}

// A recorder takes the batch program's place, so the test sees exactly what would be handed over.
// Arguments are read by position, which makes their order and number part of the contract.
TEST_F(MailDelivery, TheBatchProgramGetsItsArgumentsWithThePasswordsOnItsInput) {
    QFile::link(launchRecorderProgram(), folders.program() + QStringLiteral("PdfSealPost.exe"));
    StationSettings& s = stationSettings();
    s.g_gateway_port = 587;
    s.g_printer_name = QStringLiteral("Office Laser");
    ASSERT_TRUE(SendMailInBatch(QStringLiteral(" smtp.x "), QStringLiteral("s@x.com"), QStringLiteral("r@x.com"),
                                false, QStringLiteral("Sub ject"), QStringLiteral("Bo dy"), false, pdf));
    auto record = waitForLaunchRecord(folders.path(QStringLiteral("launch")));
    ASSERT_TRUE(record.has_value());
    // Empty values travel as a single space, so later ones keep their places: with no user or
    // password set, positions 9 and 10 are blanks and the port is still at 11. Unlike the
    // sendEmail route, this one passes the configured 587.
    EXPECT_EQ(record->arguments,
              (QStringList{pdf, "false", "ma", "ma", "ma", "ma", "ma", "true", "smtp.x", " ", " ", "587", "False",
                           "s@x.com", " ", "r@x.com", " ", "False", "true", "Sub ject", "Bo dy", "Office Laser"}));
    EXPECT_EQ(record->input, QByteArray());

    // The first call's record has to go, or the next wait could return it at once and the checks
    // would read old arguments.
    QFile::remove(folders.path(QStringLiteral("launch.args")));
    s.g_gateway_user = QStringLiteral("mailer");
    s.g_gateway_pwd = QStringLiteral("gate-pw");
    ASSERT_TRUE(SendMailInBatch(QStringLiteral("smtp.x"), QStringLiteral("s@x.com"), QStringLiteral("r@x.com"), true,
                                QStringLiteral("s"), QStringLiteral("b"), false, pdf));
    record = waitForLaunchRecord(folders.path(QStringLiteral("launch")));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->arguments.value(9), QStringLiteral("mailer"));
    // A dash in the password's place goes with a password sent as one line on standard input.
    // Other processes can often read a command line, so the last check makes sure the password
    // appears in no argument.
    EXPECT_EQ(record->arguments.value(10), QStringLiteral("-"));
    EXPECT_EQ(record->arguments.value(17), QStringLiteral("True"));
    EXPECT_EQ(record->input, QByteArray("gate-pw\n"));
    EXPECT_FALSE(record->arguments.join(' ').contains(QLatin1String("gate-pw")));
}

// Here the real batch program runs. SendMailInBatch returns true in both halves, even with the
// server gone, so its result does not tell whether the mail was delivered; only the sink or the
// printed file does.
TEST_F(MailDelivery, TheBatchProgramMailsThroughTheServerOrPrintsWhenItIsDown) {
    QFile::link(QStringLiteral(VELTRA_PDF_SEAL_POST), folders.program() + QStringLiteral("PdfSealPost.exe"));
    // The launched program inherits this variable, so its printout goes to a folder the test can
    // read. It has to be set before the launch.
    qputenv("VELTRA_FILE_PRINTERS", printers.toUtf8());
    ASSERT_TRUE(sink->start()) << sink->error().toStdString();
    mailSettings(*sink);
    stationSettings().g_printer_name = QStringLiteral("Office Laser");
    ASSERT_TRUE(SendMailInBatch(QStringLiteral("127.0.0.1"), QStringLiteral("s@x.com"), QStringLiteral("r@x.com"),
                                false, QStringLiteral("batch"), QStringLiteral("body"), false, pdf));
    const QList<QJsonObject> mails = sink->messages(1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("batch"));
    EXPECT_EQ(mails[0]["login"].toString(), QString::fromLatin1(SmtpSink::kUser));
    EXPECT_EQ(pdfPages(SmtpSink::attachmentPaths(mails[0]).value(0)), (QStringList{"page1", "page2"}));

    // Destroying the server leaves the station's settings as they were, so the second run tries
    // the same address and finds nobody there.
    sink.reset();
    ASSERT_TRUE(SendMailInBatch(QStringLiteral("127.0.0.1"), QStringLiteral("s@x.com"), QStringLiteral("r@x.com"),
                                false, QStringLiteral("batch"), QStringLiteral("body"), false, pdf));
    // The program prints on its own time after the call has returned, so the test waits for a
    // complete PDF before reading its pages.
    ASSERT_TRUE(waitForCompletePdf(printers + QStringLiteral("/Office Laser/0001.pdf"), 30000));
    EXPECT_EQ(pdfPages(printers + QStringLiteral("/Office Laser/0001.pdf")), (QStringList{"page1", "page2"}));
    qunsetenv("VELTRA_FILE_PRINTERS");
}

TEST_F(MailDelivery, TheMailClientGetsTheReportFromTheDocumentsFolder) {
    const QString bin = folders.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile::link(launchRecorderProgram(), bin + QStringLiteral("/xdg-email"));
    const QByteArray path = qgetenv("PATH"), home = qgetenv("HOME");
    // The recorder's folder goes in front of the old PATH, so its xdg-email is found before one
    // installed on the machine.
    qputenv("PATH", bin.toUtf8() + ':' + path);
    qputenv("HOME", folders.temp().toUtf8());
    // Asked for only after HOME has been moved to the temporary folder, so that the report is not
    // written among the real user's documents.
    const QString documents = folders::withTrailingSeparator(folders::specialFolder(5));
    QDir().mkpath(documents);
    // Three pages, unlike the fixture's two-page PDF, so the page check shows that this preview
    // was written.
    frm_print* window = previewOfPages(3);
    EXPECT_TRUE(SendReportPdfByMailClient(*window->vp));
    const auto record = waitForLaunchRecord(folders.path(QStringLiteral("launch")));
    // The environment is put back before the assertion, which would otherwise leave the test early
    // with PATH and HOME still changed.
    qputenv("PATH", path);
    qputenv("HOME", home);
    ASSERT_TRUE(record.has_value());
    const QString file = documents + QStringLiteral("veltra_doch_pdf.pdf");
    EXPECT_EQ(record->arguments, (QStringList{"--attach", file}));
    EXPECT_EQ(pdfPages(file), (QStringList{"page1", "page2", "page3"}));
    EXPECT_EQ(GetMapiErrorText(3), QStringLiteral("There was no default logon, and the user failed to log on "
                                                  "successfullywhen the logon dialog box was displayed. No message was sent."));
}

// Sends two reports, one with a fault file and one without, then a third with no mail server set.
// The user is told the outcome in a message box each time.
TEST_F(MailDelivery, TheErrorFilesGoToTheSupportMailbox) {
    ASSERT_TRUE(sink->start()) << sink->error().toStdString();
    mailSettings(*sink);
    // The address is stored with blanks around it, and the recipient check below expects them to
    // be gone.
    profile::writeString(QStringLiteral("Support"), QStringLiteral("Mailbox"), QStringLiteral(" support@veltra.test "),
                         installation_settings_path());
    sessionState().login_user = QStringLiteral("clerk7");
    sessionState().curr_knisa = QStringLiteral("K100");
    write_err_doc_line(0, QStringLiteral("a fault"));
    writeText(folders.temp() + QStringLiteral("aaaa.z2u"), QStringLiteral("socket"));
    const QString fault = folders.temp() + QStringLiteral("takala_by_email.txt");
    writeText(fault, QStringLiteral("fault text"));

    SendErrorReportMail(false, fault);
    SendErrorReportMail(true, QString());
    const QList<QJsonObject> mails = sink->messages(2);
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(SmtpSink::recipients(mails[0]), QStringList{"support@veltra.test"});
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("ERROR: VELTRA Z2U K100"));
    // The given fault file comes first, then the socket file from the temporary folder, then the
    // error document. The second report carries the error document alone.
    EXPECT_EQ(SmtpSink::attachmentNames(mails[0]),
              (QStringList{"takala_by_email.txt", "aaaa.z2u", "err_veltra_Z2U.z2u"}));
    EXPECT_EQ(mails[1]["subject"].toString().trimmed(), QStringLiteral("VELTRA Z2U   ERROR FILE OF clerk7"));
    EXPECT_TRUE(mails[1]["body"].toString().startsWith(QStringLiteral("Attached file error of clerk7              ")))
        << "the user's field keeps its padding";
    EXPECT_EQ(SmtpSink::attachmentNames(mails[1]), QStringList{"err_veltra_Z2U.z2u"});
    EXPECT_EQ(boxTexts(), (QStringList{"הודעת הדואר נשלחה בהצלחה", "הודעת הדואר נשלחה בהצלחה"}));

    // With the gateway empty the user gets a refusal instead. Boxes add up over the test, so this
    // third call's text is at index 2.
    stationSettings().g_gateway.clear();
    SendErrorReportMail(true, QString());
    EXPECT_EQ(boxTexts().value(2), QStringLiteral("לא ניתן לשלוח את ההודעה, בדוק פרטי ה EMAIL בהגדרת המשתמש"));
}

} // namespace
