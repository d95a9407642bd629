// Signed PDF files: the signing program SignBridge signs with a PKCS#12 key
// made here by openssl, and poppler's pdfsig verifies the file it left (and
// finds a changed byte); the signer's command line and standard input, its
// answer key, a wrong password, a signer that never ends; a report from the
// stand-in host that asks for signing itself; the preview's PDF button; and
// the batch mail program, which signs through SignBridge before it mails.

#include "delivery_test_support.h"

#include "ElectronicSignatureModule.h"
#include "GetGlobalsModule.h"
#include "MailModule.h"
#include "PdfModule.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"

#include "common_dialog/common_dialog.h"
#include "folders/folders.h"
#include "office/desktop_opener.h"
#include "profile/profile_file.h"
#include "security/security.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

using namespace veltra;
using veltra::testing::DeliveryTest;
using veltra::testing::SmtpSink;
using veltra::testing::launchRecorderProgram;
using veltra::testing::readFileBytes;
using veltra::testing::waitForLaunchRecord;
using veltra::testing::writeFileBytes;
using veltra::testing::writeScript;

namespace {

// The same password locks the PKCS#12 bundle, goes into the station settings and is expected on
// the signer's input, so the real signer can open the bundle only while all three agree.
constexpr const char* kSigningPassword = "Sign-pw 7!";

// openssl with its output kept; the identity's password reaches it through
// its environment.
bool runOpenssl(const QStringList& arguments, const QString& password = QString()) {
    QProcess openssl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set on both openssl runs, empty for the first; only the pkcs12 command names the variable,
    // through its env: argument.
    environment.insert(QStringLiteral("VELTRA_TEST_P12_PASSWORD"), password);
    openssl.setProcessEnvironment(environment);
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is false when openssl could not start or ran past a minute; after a crash
    // the exit code means nothing, so the exit status is tested before it.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

// A self-signed signing identity, made once for the tests: a PKCS#12 file
// under the signing password.
QString signingIdentity() {
    // Static, so the folder and the bundle in it last until the test program ends and every test
    // can use the path returned.
    static QTemporaryDir folder;
    static QString identity;
    // A failed attempt leaves identity empty, so the next call tries again; SetUp stops the test
    // on an empty path.
    if (!identity.isEmpty())
        return identity;
    const QString key = folder.filePath(QStringLiteral("key.pem")), certificate = folder.filePath(QStringLiteral("cert.pem"));
    const QString bundle = folder.filePath(QStringLiteral("signer.p12"));
    // The order matters: the second command reads the key and certificate that the first wrote.
    // With -nodes the key file has no password of its own, so the export needs only the bundle's.
    if (runOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-subj",
                    "/CN=Veltra Test Signer", "-days", "2"}) &&
        runOpenssl({"pkcs12", "-export", "-inkey", key, "-in", certificate, "-out", bundle, "-passout",
                    "env:VELTRA_TEST_P12_PASSWORD"},
                   QString::fromLatin1(kSigningPassword)))
        identity = bundle;
    return identity;
}

// What pdfsig says of the file, whatever its exit code.
QString pdfsig(const QString& pdf) {
    QProcess reader;
    // Both channels are read as one text, so a message counts whichever of them pdfsig writes it
    // to.
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral("pdfsig"), {pdf});
    reader.waitForFinished(30000);
    return QString::fromLocal8Bit(reader.readAll());
}

// Two statements are needed: the first says that the signature matches the bytes it covers, the
// second that it covers the whole file and not just an earlier part.
bool validlySigned(const QString& pdf) {
    const QString report = pdfsig(pdf);
    return report.contains(QLatin1String("Signature Validation: Signature is Valid.")) &&
           report.contains(QLatin1String("Total document signed"));
}

// Fixture of a station that is able to sign: settings, identity and exchange file are ready, but
// no program stands under the signer's name until a test puts one there.
class PdfSigning : public DeliveryTest {
protected:
    // The INI file works in both directions: the certificate's path goes to the signer through it,
    // and the signer's answer comes back under key 100 in the same user section.
    QString exchange;
    const QString user = QStringLiteral("clerk7");

    void SetUp() override {
        DeliveryTest::SetUp();
        ASSERT_FALSE(signingIdentity().isEmpty()) << "openssl made no signing identity";
        exchange = folders.program() + QStringLiteral("ExternalPrograms.ini");
        // The path must be in the shell state before any signing, since the tests expect the
        // signer to be handed this very file.
        shellState().g_external_programs_ini_path = exchange;
        // The login name is a field padded to 20 characters, while the INI section and the
        // signer's argument are expected to be plain "clerk7"; the padding has to be gone by then.
        sessionState().login_user = user.leftJustified(20);
        profile::writeString(user, QStringLiteral("SignCertificate"), signingIdentity(), exchange);
        StationSettings& s = stationSettings();
        // Signing is possible with these values but not yet requested: a test either turns
        // sw_sign_pdf_on on or passes the request as an argument.
        s.g_sign_pdf_type = 1;
        s.sw_electronic_signature_visible = true;
        s.g_sign_pdf_password = QString::fromLatin1(kSigningPassword);
    }
    void TearDown() override {
        // The opener and answerer set by a test hold references to its local variables, so they
        // are dropped here before another test could call them.
        setSignBridgeBound(0);
        desktop::setOpener({});
        commondialog::setAnswerer({});
        DeliveryTest::TearDown();
    }

    // What runs as the signer is decided by the file under this name: the real program here, a
    // recorder or a shell script in other tests. QFile::link does not replace a file that is
    // already there.
    void installSigner() const {
        QFile::link(QStringLiteral(VELTRA_SIGN_BRIDGE), folders.program() + QStringLiteral("SignBridge.exe"));
    }
    // A missing key and an emptied one both read as an empty string, which therefore means that no
    // answer was given.
    QString answer() const { return profile::readString(user, QStringLiteral("100"), QString(), exchange); }
    QString messageLine() const { return VORIREV::get().Status_Msg_text->text(); }

    // The test's preview window: a report of two pages.
    frm_print* twoPages() {
        // The window is made at first use and kept for the rest of the test, so repeated calls
        // write the same two pages.
        if (!twoPages_)
            twoPages_ = previewOfPages(2);
        return twoPages_;
    }
    // The report written as PDF where the caller's name says.
    QString unsignedPdf(const QString& name) {
        const QString pdf = folders.temp() + name;
        // Writes pages 1 to 2 directly, past ConvertToPdf and its signing step, so the caller
        // decides when SignThePdf runs.
        EXPECT_TRUE(print::writePdf(twoPages()->vp->doc(), pdf, 1, 2));
        return pdf;
    }

private:
    frm_print* twoPages_ = nullptr;
};

TEST_F(PdfSigning, TheSignerSignsTheFileInPlaceAndAChangedByteBreaksTheSignature) {
    installSigner();
    // The user's own switch causes the signing here; the conversion is called with false for the
    // report's request (fourth argument) and for batch (fifth).
    stationSettings().sw_sign_pdf_on = true;
    // The host's C:\out\signed.pdf is looked for below as out/signed.pdf under the temp folder, so
    // that subfolder is made first.
    QDir().mkpath(folders.temp() + QStringLiteral("out"));
    QString name = QStringLiteral("C:\\out\\signed.pdf");
    ASSERT_TRUE(ConvertToPdf(*twoPages()->vp, name, false, false, false, 0, 0)) << errorDocument().toStdString();
    const QString pdf = folders.temp() + QStringLiteral("out/signed.pdf");
    const QString report = pdfsig(pdf);
    EXPECT_TRUE(report.contains(QLatin1String("Signature Validation: Signature is Valid."))) << report.toStdString();
    EXPECT_TRUE(report.contains(QLatin1String("Total document signed"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QLatin1String("Veltra Test Signer")));
    EXPECT_EQ(pdfPages(pdf), (QStringList{"page1", "page2"})) << "the pages read as before";
    // "0" is the answer of a successful signing; the wrong password test expects another,
    // non-empty one.
    EXPECT_EQ(answer(), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".signing"))) << "no work file is left";

    // One byte changed inside the signed range: the first stream's data.
    QByteArray bytes = readFileBytes(pdf);
    const qsizetype stream = bytes.indexOf("stream\n");
    // Without a match indexOf gives -1, and the step of 10 would then change a byte in the file's
    // header instead.
    ASSERT_GT(stream, 0);
    // "stream" and its newline take 7 bytes, so an offset of 10 lands on the fourth byte of the
    // stream's data.
    const qsizetype at = stream + 10;
    // Flipping one bit always gives a different byte and keeps the file's length, so the offsets
    // in the PDF and the range the signature covers still fit.
    bytes[at] = char(bytes[at] ^ 0x20);
    const QString tampered = folders.temp() + QStringLiteral("tampered.pdf");
    writeFileBytes(tampered, bytes);
    const QString after = pdfsig(tampered);
    // The signature must still be found; otherwise the missing "Valid" below could come from a
    // file that pdfsig failed to read at all.
    EXPECT_TRUE(after.contains(QLatin1String("Signature #1"))) << after.toStdString();
    EXPECT_FALSE(after.contains(QLatin1String("Signature is Valid."))) << after.toStdString();
}

// A recorder in the signer's place notes its arguments and input and writes no answer, so this
// test sees the call itself and what SignThePdf makes of the silence.
TEST_F(PdfSigning, TheSignerGetsThePasswordOnItsInputAndAnAnswerKeyClearedFirst) {
    QFile::link(launchRecorderProgram(), folders.program() + QStringLiteral("SignBridge.exe"));
    const QString pdf = unsignedPdf(QStringLiteral("r.pdf"));
    // An answer left by an earlier signing.
    profile::writeString(user, QStringLiteral("100"), QStringLiteral("0"), exchange);

    EXPECT_FALSE(SignThePdf(pdf, true)) << "a signer that answers nothing has not signed";
    const auto record = waitForLaunchRecord(folders.path(QStringLiteral("launch")));
    ASSERT_TRUE(record.has_value());
    // The order is the signer's calling convention: exchange file, user section, answer key, PDF,
    // and a bare "-"; the password follows on standard input as one line ended by a newline.
    EXPECT_EQ(record->arguments, (QStringList{exchange, user, "100", pdf, "-"}));
    EXPECT_EQ(record->input, QByteArray(kSigningPassword) + '\n');
    // The password contains a blank, so the arguments are joined with blanks: even split over two
    // of them it would be found.
    EXPECT_FALSE(record->arguments.join(QLatin1Char(' ')).contains(QLatin1String(kSigningPassword)));
    EXPECT_EQ(answer(), QString()) << "the stale answer was cleared before the run";
    EXPECT_FALSE(errorDocument().contains(QLatin1String(kSigningPassword))) << "the password is logged nowhere";
}

TEST_F(PdfSigning, NothingIsSignedUnlessAskedAndTheStationSigns) {
    QFile::link(launchRecorderProgram(), folders.program() + QStringLiteral("SignBridge.exe"));
    StationSettings& s = stationSettings();
    // The cases fit one rule: the signer runs if the type is 1 and either the report asks or the
    // user's switch is both visible and on. The third case has the switch on but hidden, so
    // nothing runs; the fourth runs on the request alone; the fifth has everything set, but type 0
    // overrules it.
    const struct {
        int type;
        bool visible, on, asked, runs;
    } cases[] = {
        {1, true, false, false, false}, {1, true, true, false, true}, {1, false, true, false, false},
        {1, false, false, true, true},  {0, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 visible %2 on %3 asked %4").arg(c.type).arg(c.visible).arg(c.on).arg(c.asked).toStdString());
        // The record of an earlier case would otherwise count as a launch in a case that expects
        // none.
        QFile::remove(folders.path(QStringLiteral("launch.args")));
        s.g_sign_pdf_type = int16_t(c.type);
        s.sw_electronic_signature_visible = c.visible;
        s.sw_sign_pdf_on = c.on;
        const QString pdf = unsignedPdf(QStringLiteral("n.pdf"));
        // Having nothing to sign counts as success, so SignThePdf is true where no signer runs;
        // where the recorder runs, its missing answer makes the result false.
        EXPECT_EQ(SignThePdf(pdf, c.asked), !c.runs) << "the recorder signs nothing";
        // An expected launch may take up to 5000 and is seen as soon as it comes; an absent one
        // costs the whole wait, so that is kept to 300.
        EXPECT_EQ(waitForLaunchRecord(folders.path(QStringLiteral("launch")), c.runs ? 5000 : 300).has_value(), c.runs);
    }

    // Asked by the report while the station does not sign: the file is made
    // and the conversion succeeds; in batch the batch program signs.
    s.g_sign_pdf_type = 0;
    QString name = folders.temp() + QStringLiteral("plain.pdf");
    EXPECT_TRUE(ConvertToPdf(*twoPages()->vp, name, false, true, false, 0, 0));
    EXPECT_TRUE(pdfsig(name).contains(QLatin1String("does not contain any signatures")));
    s.g_sign_pdf_type = 1;
    QFile::remove(folders.path(QStringLiteral("launch.args")));
    name = folders.temp() + QStringLiteral("batch.pdf");
    // Type 1 with a request starts the signer in the fourth case of the table; here the batch
    // argument is true as well, and that alone holds the launch back.
    EXPECT_TRUE(ConvertToPdf(*twoPages()->vp, name, false, true, true, 0, 0));
    EXPECT_FALSE(waitForLaunchRecord(folders.path(QStringLiteral("launch")), 300).has_value());
}

TEST_F(PdfSigning, AWrongPasswordLeavesTheFileUnsignedAndTellsWhere) {
    VORIREV::get();
    installSigner();
    // The bundle opens only with the password it was exported with, so the real signer starts and
    // then fails on the key.
    stationSettings().g_sign_pdf_password = QStringLiteral("not-the-password");
    QDir().mkpath(folders.temp() + QStringLiteral("out"));
    QString name = QStringLiteral("C:\\out\\unsigned.pdf");
    // False although the PDF has been written: the result covers the requested signing too, and
    // the checks below find the unsigned file in place.
    EXPECT_FALSE(ConvertToPdf(*twoPages()->vp, name, false, true, false, 0, 0));

    const QString failure = QStringLiteral("Error Signing the pdfC:\\out\\unsigned.pdf");
    EXPECT_TRUE(errorDocument().contains(failure)) << errorDocument().toStdString();
    EXPECT_TRUE(errorDocument().contains(QLatin1String("SignThePdf")));
    // Stops the test before boxes[0] is read from an empty list, and also rules out a second
    // message box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(failure)) << "the error reporter shows it";
    EXPECT_TRUE(errorDocument().contains(
        QStringLiteral("Created pdf but Didn't sign the file -C:\\out\\unsigned.pdf at SignThePdf.ConvertToPdf function")));
    EXPECT_EQ(messageLine(), QStringLiteral("Created pdf but Didn't sign the file -C:\\out\\unsigned.pdf"));

    const QString pdf = folders.temp() + QStringLiteral("out/unsigned.pdf");
    EXPECT_EQ(pdfPages(pdf), (QStringList{"page1", "page2"})) << "the unsigned file stays";
    EXPECT_TRUE(pdfsig(pdf).contains(QLatin1String("does not contain any signatures")));
    EXPECT_NE(answer(), QStringLiteral("0"));
    // An empty answer would also differ from "0", so this second check separates a signer that
    // reported an error from one that never answered.
    EXPECT_FALSE(answer().isEmpty()) << "the signer answers with its error's number";
}

TEST_F(PdfSigning, ASignerThatNeverEndsFailsAfterTheBoundAndIsEnded) {
    const QString pidFile = folders.path(QStringLiteral("signer.pid"));
    // The shell writes its own process id and then becomes sleep through exec, which keeps that
    // id; the number in the file therefore belongs to the process that has to be ended, with no
    // child left beside it.
    writeScript(folders.program() + QStringLiteral("SignBridge.exe"),
                QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 600\n").arg(pidFile));
    // Far shorter than the 600 seconds of sleep, so SignThePdf can return in reasonable time only
    // by giving up on the signer.
    setSignBridgeBound(700);
    const QString pdf = unsignedPdf(QStringLiteral("hang.pdf"));
    EXPECT_FALSE(SignThePdf(pdf, true));
    const QString pid = QString::fromLatin1(readFileBytes(pidFile)).trimmed();
    // With an empty id the path below would be /proc/ itself, which exists, and the failure would
    // point to the wrong cause.
    ASSERT_FALSE(pid.isEmpty());
    // An ended process keeps its /proc entry until its parent has collected it, so this holds only
    // if the signer was both stopped and waited for.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + pid)) << "the signer was ended";
    EXPECT_TRUE(errorDocument().contains(QStringLiteral("Error Signing the pdf") + pdf));
}

TEST_F(PdfSigning, ThePdfButtonOpensTheSignedFileOnce) {
    installSigner();
    stationSettings().sw_sign_pdf_on = true;
    frm_print* window = twoPages();
    window->ConfigureButtons();
    const QString path = folders.temp() + QStringLiteral("saved.pdf");
    // Answers the file dialog as a user who accepts it with this path, so the button's click runs
    // through without stopping.
    commondialog::setAnswerer([&](const commondialog::Request&) {
        commondialog::Answer a;
        a.accepted = true;
        a.fileName = path;
        return a;
    });
    QStringList opened;
    QList<bool> signedWhenOpened;
    // The signature is checked inside the opener, at the moment of opening; a check after the
    // click could not tell whether the signing came before or after it.
    desktop::setOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        signedWhenOpened << validlySigned(url.toLocalFile());
        return true;
    });
    window->tipul_picBtn_click(12);
    // Comparing the whole list catches a second opening as well as a wrong path.
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(signedWhenOpened, QList<bool>{true});
}

// The first half puts a recorder in the batch program's place to check what it is told; the second
// runs the real batch program and signer and looks at the mail that arrives.
TEST_F(PdfSigning, TheBatchProgramHearsOfSigningAndMailsTheSignedFile) {
    StationSettings& s = stationSettings();
    const QString pdf = unsignedPdf(QStringLiteral("batch.pdf"));
    QFile::link(launchRecorderProgram(), folders.program() + QStringLiteral("PdfSealPost.exe"));
    s.g_printer_name = QStringLiteral("Office Laser");
    ASSERT_TRUE(SendMailInBatch(QStringLiteral("smtp.x"), QStringLiteral("s@x.com"), QStringLiteral("r@x.com"), false,
                                QStringLiteral("s"), QStringLiteral("b"), true, pdf));
    const auto record = waitForLaunchRecord(folders.path(QStringLiteral("launch")));
    ASSERT_TRUE(record.has_value());
    // Argument 0 is skipped. Then come the flag for signing, the signer's path, and the signer's
    // own arguments in their usual order, without the PDF's path between "100" and "-".
    EXPECT_EQ(record->arguments.mid(1, 6), (QStringList{"true", folders.program() + QStringLiteral("SignBridge.exe"),
                                                        exchange, user, "100", "-"}));
    EXPECT_EQ(record->input, QByteArray(kSigningPassword) + '\n');
    EXPECT_FALSE(record->arguments.join(QLatin1Char(' ')).contains(QLatin1String(kSigningPassword)));

    // The real programs: the mail at the sink carries the signed file.
    QFile::remove(folders.program() + QStringLiteral("PdfSealPost.exe"));
    // The recorder's link had to be removed first, because linking fails while the name is taken.
    QFile::link(QStringLiteral(VELTRA_PDF_SEAL_POST), folders.program() + QStringLiteral("PdfSealPost.exe"));
    installSigner();
    SmtpSink sink(folders.path(QStringLiteral("sink")));
    ASSERT_TRUE(sink.start()) << sink.error().toStdString();
    mailSettings(sink);
    ASSERT_TRUE(SendMailInBatch(QStringLiteral("127.0.0.1"), QStringLiteral("s@x.com"), QStringLiteral("r@x.com"),
                                false, QStringLiteral("signed"), QStringLiteral("body"), true, pdf));
    const QList<QJsonObject> mails = sink.messages(1, 60000);
    ASSERT_EQ(mails.size(), 1);
    // value(0) gives an empty path when the mail has no attachment, so the checks below fail
    // instead of reading past the list's end.
    const QString attached = SmtpSink::attachmentPaths(mails[0]).value(0);
    EXPECT_TRUE(validlySigned(attached)) << pdfsig(attached).toStdString();
    EXPECT_EQ(pdfPages(attached), (QStringList{"page1", "page2"}));
}

// --- A report from the stand-in host ------------------------------------------

class SignedReport : public PdfSigning {
protected:
    // A report that asks for signing itself, saved as out/a.pdf, on a
    // station of the signing type given whose user has not chosen signing.
    QString playSigningReport(const QString& signType) {
        // The real signer is installed for both signing types, so an unsigned file under type 0 is
        // not due to a missing program.
        installSigner();
        QDir().mkpath(folders.temp() + QStringLiteral("out"));
        // The settings file takes the password encrypted, unlike SetUp, which puts it into the
        // state in plain form.
        const auto sealed = security::encrypt(QString::fromLatin1(kSigningPassword), station_settings_folder());
        EXPECT_TRUE(sealed.has_value());
        // Each command is a pair of fields on one row, its name at column 5 and its value at
        // column 20: row 1 asks for signing, row 2 names the file. The tests expect the pages to
        // read just p1 and p2, so these rows must not reach the PDF.
        const QString steps = report80(QStringLiteral(
            "print #TOV_SIGN_PDF:|0|10|1|5\nprint כן|0|10|1|20\n"
            "print #KOV_SAVE_PDF:|0|10|2|5\nprint C:\\\\out\\\\a.pdf|0|10|2|20\nprint p1|0|10|3|5\n"
            "record NEW_PAGE\nprint p2|0|10|1|5\n"));
        playReport(QStringLiteral("bizua"), steps,
                   {"[Pdf]", "SignPdfType=" + signType, "SignPdfPassword=" + sealed.value_or(QString()), "SignPdfOn=False"});
        EXPECT_FALSE(stationSettings().sw_sign_pdf_on) << "the user's choice is off";
        return folders.temp() + QStringLiteral("out/a.pdf");
    }
};

TEST_F(SignedReport, AReportThatAsksIsSignedWhenTheStationSigns) {
    const QString pdf = playSigningReport(QStringLiteral("1"));
    EXPECT_TRUE(validlySigned(pdf)) << pdfsig(pdf).toStdString();
    EXPECT_EQ(pdfPages(pdf), (QStringList{"p1", "p2"}));
}

TEST_F(SignedReport, AReportThatAsksIsNotSignedWhenTheStationDoesNotSign) {
    const QString pdf = playSigningReport(QStringLiteral("0"));
    EXPECT_EQ(pdfPages(pdf), (QStringList{"p1", "p2"})) << "the conversion still succeeds";
    EXPECT_TRUE(pdfsig(pdf).contains(QLatin1String("does not contain any signatures"))) << pdfsig(pdf).toStdString();
    // Under type 0 no signing is attempted, so the request goes unmet without the message that a
    // failed signer leaves.
    EXPECT_FALSE(errorDocument().contains(QLatin1String("Didn't sign")));
}

} // namespace
