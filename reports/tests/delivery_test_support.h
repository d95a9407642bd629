#pragma once
// Shared by the delivery tests: a local SMTP sink (Python's aiosmtpd on a
// free loopback port, TLS with a throwaway certificate, AUTH) whose
// messages are read back as a mail reader parses them, small programs that
// stand in for the outside ones, and a preview window with numbered pages.

#include "report_stream_test_support.h"

#include "frm_print.h"
#include "mdl_arr_doch.h"

#include "print/page_document.h"
#include "print/print_preview.h"
#include "testing/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <memory>
#include <optional>

namespace veltra::testing {

class SmtpSink {
public:
    static constexpr const char* kUser = "mailer";
    static constexpr const char* kPassword = "Pw-9x!secret";

    // mode: "starttls", "implicit" or "plain"; the login the sink accepts.
    explicit SmtpSink(const QString& folder, const QString& mode = QStringLiteral("starttls"),
                      const QString& user = QString::fromLatin1(kUser))
        : folder_(folder), mode_(mode), user_(user) {
        QDir().mkpath(folder_ + QStringLiteral("/mail"));
    }
    // A message of this subject is refused (set before start).
    void refuseSubject(const QString& subject) { refusedSubject_ = subject; }
    ~SmtpSink() {
        if (process_.state() != QProcess::NotRunning) {
            process_.closeWriteChannel();
            if (!process_.waitForFinished(5000))
                process_.kill();
            process_.waitForFinished(2000);
        }
    }

    bool start() {
        const QString cert = caFile(), key = folder_ + QStringLiteral("/key.pem");
        if (!QFile::exists(cert)) {
            QProcess openssl;
            openssl.start(QStringLiteral("openssl"),
                          {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-subj",
                           "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "2"});
            if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
                error_ = QString::fromLocal8Bit(openssl.readAllStandardError());
                return false;
            }
        }
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{QStringLiteral(VELTRA_SMTP_SINK), folder_ + QStringLiteral("/mail"),
                              mode_, cert, key, user_, QString::fromLatin1(kPassword)};
        if (refusedSubject_)
            arguments << *refusedSubject_;
        process_.start(QStringLiteral("/usr/bin/python3"), arguments);
        QElapsedTimer clock;
        clock.start();
        QByteArray line;
        while (clock.elapsed() < 20000 && !line.contains('\n')) {
            if (process_.state() == QProcess::NotRunning) {
                error_ = QString::fromLocal8Bit(process_.readAllStandardError());
                return false;
            }
            process_.waitForReadyRead(200);
            line += process_.readAllStandardOutput();
        }
        port_ = line.trimmed().toInt();
        return port_ > 0;
    }

    int port() const { return port_; }
    // Why the sink did not start.
    QString error() const { return error_; }
    QString caFile() const { return folder_ + QStringLiteral("/cert.pem"); }

    // The messages kept so far, once there are at least count of them.
    QList<QJsonObject> messages(int count, int timeoutMs = 20000) const {
        QElapsedTimer clock;
        clock.start();
        QList<QJsonObject> found;
        do {
            found.clear();
            for (int n = 1;; ++n) {
                QFile file(folder_ + QStringLiteral("/mail/%1.json").arg(n));
                if (!file.open(QIODevice::ReadOnly))
                    break;
                found << QJsonDocument::fromJson(file.readAll()).object();
            }
            if (found.size() >= count)
                break;
            QTest::qWait(50);
        } while (clock.elapsed() < timeoutMs);
        return found;
    }

    static QStringList recipients(const QJsonObject& message) {
        QStringList list;
        for (const QJsonValue& v : message[QStringLiteral("rcpt_tos")].toArray())
            list << v.toString();
        return list;
    }
    static QStringList attachmentPaths(const QJsonObject& message) {
        QStringList list;
        for (const QJsonValue& v : message[QStringLiteral("attachments")].toArray())
            list << v.toObject()[QStringLiteral("path")].toString();
        return list;
    }
    static QStringList attachmentNames(const QJsonObject& message) {
        QStringList list;
        for (const QJsonValue& v : message[QStringLiteral("attachments")].toArray())
            list << v.toObject()[QStringLiteral("filename")].toString();
        return list;
    }

private:
    QString folder_;
    QString mode_;
    QString user_;
    std::optional<QString> refusedSubject_;
    QProcess process_;
    int port_ = 0;
    QString error_;
};

// An executable script in the folder.
inline QString writeScript(const QString& path, const QString& text) {
    writeFileBytes(path, text.toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// A pause long enough for a program just started to be seen running.
inline bool waitForFile(const QString& path, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path) && clock.elapsed() < timeoutMs)
        QTest::qWait(50);
    return QFile::exists(path);
}

// A PDF file another program writes, once it is whole: its last line the
// end-of-file marker.
inline bool waitForCompletePdf(const QString& path, int timeoutMs = 10000) {
    return QTest::qWaitFor(
        [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("%%EOF");
        },
        timeoutMs);
}

class DeliveryTest : public ReportStreamTest {
protected:
    QString printers;

    void SetUp() override {
        ReportStreamTest::SetUp();
        printers = folders.path(QStringLiteral("printers"));
        QDir().mkpath(printers + QStringLiteral("/Office Laser"));
        print::setFilePrintersFolder(printers);
        qputenv("VELTRA_LAUNCH_RECORD", folders.path(QStringLiteral("launch")).toUtf8());
    }
    void TearDown() override {
        print::setFilePrintersFolder(QString());
        qunsetenv("VELTRA_SMTP_CA_FILE");
        qunsetenv("VELTRA_LAUNCH_RECORD");
        ReportStreamTest::TearDown();
    }

    QStringList jobsOf(const QString& printer) const {
        QDir dir(printers + QLatin1Char('/') + printer);
        QStringList jobs;
        for (const QString& name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            jobs << dir.filePath(name);
        return jobs;
    }

    // The words of every page of a PDF file, a page a text.
    static QStringList pdfPages(const QString& pdf) {
        QStringList pages;
        for (int p = 1; p <= pdfPageCount(pdf); ++p)
            pages << pdfWordTexts(pdf, p).join(QLatin1Char(' '));
        return pages;
    }

    // A preview window whose pages hold "page1", "page2"...: a report's preview of that many pages, its printers those of a report
    // started on the station's printer.
    frm_print* previewOfPages(int count) {
        reset_arr_doch_printers();
        auto* window = new frm_print;
        print::PageDocument& doc = window->vp->doc();
        doc.StartDoc();
        for (int p = 1; p <= count; ++p) {
            if (p > 1)
                doc.NewPage();
            doc.TextBox(QStringLiteral("page%1").arg(p), 1440, 1440, 3000, 400, false, false, false);
        }
        doc.EndDoc();
        return window;
    }

    // Mail settings of the station for the sink.
    static void mailSettings(const SmtpSink& sink) {
        StationSettings& s = stationSettings();
        s.g_gateway = QStringLiteral("127.0.0.1");
        s.g_gateway_port = int16_t(sink.port());
        s.sw_gateway_ssl = true;
        s.g_gateway_user = QString::fromLatin1(SmtpSink::kUser);
        s.g_gateway_pwd = QString::fromLatin1(SmtpSink::kPassword);
        s.g_my_mail = QStringLiteral("sender@veltra.test");
        s.g_email_subject = QStringLiteral("Monthly report");
        s.g_sending_email_by = 0;
        qputenv("VELTRA_SMTP_CA_FILE", sink.caFile().toUtf8());
    }

    void addRecipient(uint8_t kind, const QString& address, int from, int to) {
        ReportsState& r = reportsState();
        email_pdf_rec e;
        e.send_kind = kind;
        e.address = address;
        e.from_page = int16_t(from);
        e.to_page = int16_t(to);
        r.g_num_email_pdf += 1;
        e.file_name = folders.temp() + QStringLiteral("Veltra_email_%1.pdf").arg(r.g_num_email_pdf);
        r.arr_email_pdf.append(e);
    }

    QString errorDocument() const { return fileText(foundationState().path_err_log); }
};

} // namespace veltra::testing
