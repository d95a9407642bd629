#pragma once
// Shared by the report tests: a session logged in against the stand-in host
// with the connection kept, the menu shown, and then a report asked for the
// way the main window asks (its destination noted, RETRIEVE sent), which
// the host answers with the report's records of the test. The finished
// preview document is read back as a PDF file.

#include "../../platform/tests/print_test_support.h"
#include "../../session/tests/session_start_test_support.h"

#include "Tree.h"
#include "VORIREV.h"
#include "frm_print.h"
#include "reports_state.h"
#include "session_state.h"

#include "host_sim.h"
#include "print/page_document.h"
#include "print/page_items.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "testing/host_script.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace veltra::testing {

class ReportStreamTest : public SessionStartTest {
public:
    // The end of a report's loop, and the host's CONTINUE and the client's
    // next request for another report after it.
    static QString loopEnd() { return QStringLiteral("record LOOP_EOF\nsend\nack\n"); }
    static QString nextReport() { return QStringLiteral("record CONTINUE\nsend\nexpect RETRIEVE\n"); }
    // A report of width 80 with the field lines (and pages) of the body.
    static QString report80(const QString& body) {
        return QStringLiteral("record LOOP\nrecord ROHAV|80\n") + body + QStringLiteral("send\n") + loopEnd();
    }

protected:
    host_sim::HostSim sim;

    void TearDown() override {
        delete frm_print::loaded();
        reportsState().reset();
        SessionStartTest::TearDown();
    }

    // The login, the menu and the host's CONTINUE after it; then the client
    // asks for the report once it is idle.
    static QString sessionSteps() {
        return QStringLiteral("timeout 5000\n"
                              "record USER|1.0.0\nsend\nexpect kos048|clerk7|כ\n"
                              "record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n"
                              "record LOOP\nrecord MENU|NULL 00001 m||ראשי\nrecord LOOP_EOF\nsend\nack\n"
                              "record CONTINUE\nsend\n"
                              "expect RETRIEVE\n");
    }

    // Plays the reports' steps: each time the client is idle it asks for the
    // next report for the output ("bizua", "direct_text", ...), `count`
    // reports in all; `before(i)` runs just before the i-th (0-based) is
    // asked for, and `probe` every 20 milliseconds while the host plays.
    void playReports(int count, const QString& output, const QString& reportSteps,
                     const std::function<void(int)>& before = {}, const QStringList& station = {},
                     const std::function<void()>& probe = {}, int timeoutMs = 15000) {
        ASSERT_TRUE(sim.loadScript(sessionSteps() + reportSteps)) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        writeStation(QStringLiteral("clerk7"), QStringList{"[UserDefine]", "Host=127.0.0.1",
                                                           "Port=" + QString::number(sim.port()), "[Printers]",
                                                           "Name=Office Laser"} +
                                                   station);
        int asked = 0;
        QTimer ask;
        ask.setInterval(20);
        QObject::connect(&ask, &QTimer::timeout, [&] {
            if (probe)
                probe();
            if (asked >= count || !Tree::loaded() || foundationState().sw_locked)
                return;
            if (before)
                before(asked);
            ++asked;
            VORIREV::get().prepare_for_preview(output, QString());
        });
        ask.start();
        form->Form_Load(QStringLiteral("/U clerk7 /P abc123 /D 1"));
        EXPECT_TRUE(sim.waitForFinished(timeoutMs)) << sim.report().toStdString() << "\nboxes: "
                                                     << boxTexts().join("; ").toStdString();
        EXPECT_TRUE(recordsHandled(timeoutMs));
        EXPECT_EQ(asked, count);
    }

    void playReport(const QString& output, const QString& reportSteps, const QStringList& station = {},
                    const std::function<void()>& probe = {}) {
        playReports(1, output, reportSteps, {}, station, probe);
    }

    static frm_print* preview() { return frm_print::loaded(); }

    // The jobs a file printer of the folder has printed, in order.
    static QStringList printerJobs(const QString& folder, const QString& printer) {
        QDir dir(folder + QLatin1Char('/') + printer);
        QStringList jobs;
        for (const QString& name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            jobs << dir.filePath(name);
        return jobs;
    }

    // The faults the report's operations wrote to the error document.
    static QStringList reportFaults() {
        QStringList faults;
        for (const QString& line : fileText(foundationState().path_err_log).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("mdl_arr_doch")) || line.contains(QLatin1String("nihul_dochot")) ||
                line.contains(QLatin1String("start_doc")) || line.contains(QLatin1String("tipul_")))
                faults << line;
        return faults;
    }

    // The preview's document written as a PDF file.
    QString previewPdf() const {
        const QString path = folders.temp() + QStringLiteral("report.pdf");
        frm_print* window = frm_print::loaded();
        EXPECT_NE(window, nullptr);
        if (!window)
            return path;
        const print::PageDocument& doc = window->vp->doc();
        EXPECT_TRUE(print::writePdf(doc, path, 1, doc.PageCount()));
        return path;
    }

    // The text runs of a page of the preview, as drawn.
    static std::vector<print::TextRun> pageTexts(int page) {
        std::vector<print::TextRun> runs;
        for (const print::PageItem& item : frm_print::loaded()->vp->doc().page(page).items)
            if (const auto* run = std::get_if<print::TextRun>(&item))
                runs.push_back(*run);
        return runs;
    }
    static std::vector<print::RectItem> pageFrames(int page) {
        std::vector<print::RectItem> frames;
        for (const print::PageItem& item : frm_print::loaded()->vp->doc().page(page).items)
            if (const auto* rect = std::get_if<print::RectItem>(&item))
                frames.push_back(*rect);
        return frames;
    }
};

} // namespace veltra::testing
