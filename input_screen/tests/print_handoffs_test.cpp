// The screen's print hand-offs: the host's print requests become the main
// window's report commands; a direct-print run's end prints its report once
// on the printer and closes the run (over loopback, against the stand-in
// host); the keys that pick a window tab.

#include "host_screen_test_support.h"

#include "frm_print.h"
#include "mdl_Maintenance.h"
#include "frm_print_menu.h"
#include "mdl_arr_doch_pages.h"
#include "reports_state.h"
#include "station_settings.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include "common_dialog/common_dialog.h"
#include "print/page_document.h"
#include "print/print_preview.h"

#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

namespace veltra {
namespace {

using testing::FieldDef;

// The pages of a PDF file as pdfinfo reads them; -1 when it cannot.
int pdfPages(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(10000))
        return -1;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

class DirectPrintHost : public testing::HostScreenTest {
protected:
    testing::FilePrinters printers{QStringList{QStringLiteral("A"), QStringLiteral("B")}};

    // The station's report printer, as the settings reader settles a blank
    // name to the default printer.
    void SetUp() override {
        testing::HostScreenTest::SetUp();
        stationSettings().g_printer_name = QStringLiteral("A");
    }

    // The host opens W_ORDERS of the program orders with one record, answers
    // its row dialogue, then goes on with these lines.
    static QString screenThen(const QString& then) {
        return QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
               testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QStringLiteral("orders"), {FieldDef{}},
                                        {{QStringLiteral("dan")}}) +
               QStringLiteral("expect BEFORE_ROW|fld_1|1||W_ORDERS|orders|1|zar\n"
                              "expect ACCEPT|fld_1|1|dan|W_ORDERS|orders|1|zar\n"
                              "expect END_ACCEPT|fld_1|1||W_ORDERS|orders|1|zar\n"
                              "record CONTINUE\nsend\n") +
               then;
    }

    // A report of three pages, "page 1" to "page 3", in a preview of its own.
    static frm_print* previewOfThreePages() {
        auto* preview = new frm_print;
        print::PageDocument& doc = preview->vp->doc();
        doc.StartDoc();
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                doc.NewPage();
            doc.Text(QStringLiteral("page %1").arg(page));
        }
        doc.EndDoc();
        return preview;
    }
};

TEST_F(DirectPrintHost, TheEndOfADirectPrintRunPrintsItsPagesOnceAndClosesTheRun) {
    const QString script = screenThen(
        // Once the report's pages have come, the host ends its loop.
        QStringLiteral("hold\nrecord LOOP_EOF\nsend\nack\n"));
    ASSERT_TRUE(connect(script));
    kelet* screen = nullptr;
    ASSERT_TRUE(hostDone([&] {
        screen = screenNamed(QStringLiteral("W_ORDERS"));
        return screen && sim.received().size() >= 6;
    })) << sim.report().toStdString();

    // A direct-print report of three pages in the hidden preview, its frame
    // on the screen and its message on the line.
    previewOfThreePages();
    reportsState().g_doch_output = QStringLiteral("direct_print");
    sessionState().curr_mode = QStringLiteral("PRINT");
    screen->fram_print->show();
    tipul_hodaa(QStringLiteral("ל"), QStringLiteral("מדפיס"), QStringLiteral("כ"));
    sim.proceed();

    ASSERT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    const QStringList jobs = printers.jobs(QStringLiteral("A"));
    ASSERT_EQ(jobs.size(), 1) << "one job on the current printer";
    EXPECT_EQ(pdfPages(printers.folder() + QStringLiteral("/A/") + jobs[0]), 3);
    EXPECT_TRUE(printers.jobs(QStringLiteral("B")).isEmpty());
    EXPECT_EQ(loadedForm(QStringLiteral("frm_print")), nullptr) << "the preview unloaded";
    EXPECT_TRUE(main->Status_Msg_text->text().trimmed().isEmpty());
    EXPECT_FALSE(screen->fram_print->isVisible());
    EXPECT_FALSE(screen->state.sw_flex_busy);
}

// While a report prints or mails out of sight, the screen shows the page
// count in its print frame, centred; the preview's own label shows it for
// any output.
TEST_F(DirectPrintHost, TheScreensPrintFrameShowsThePageCountCentredWhileAReportPrintsOutOfSight) {
    // The host ends its loop once the test has looked at the frame.
    ASSERT_TRUE(connect(screenThen(QStringLiteral("hold\nrecord LOOP_EOF\nsend\nack\n"))));
    kelet* screen = nullptr;
    ASSERT_TRUE(hostDone([&] {
        screen = screenNamed(QStringLiteral("W_ORDERS"));
        return screen && sim.received().size() >= 6;
    })) << sim.report().toStdString();
    screen->fram_print->resize(120, 40);
    screen->fram_print->move(0, 0);
    ASSERT_GT(screen->width(), screen->fram_print->width());
    ASSERT_GT(screen->height(), screen->fram_print->height());

    frm_print* preview = previewOfThreePages();

    const struct Case {
        const char* output;
        bool frameShown;
    } cases[] = {{"bizua", false}, {"direct_print", true}, {"direct_email", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        screen->fram_print->hide();
        screen->fram_print->move(0, 0);
        screen->lbl_num_pages->clear();
        preview->lbl_num_pages->clear();
        reportsState().g_doch_output = QString::fromLatin1(c.output);
        update_max_pages();
        EXPECT_EQ(reportsState().g_doch_max_pages, 3);
        EXPECT_EQ(preview->lbl_num_pages->text(), QStringLiteral("3")) << "the preview's label, for any output";
        EXPECT_EQ(screen->fram_print->isVisible(), c.frameShown);
        if (!c.frameShown) {
            EXPECT_EQ(screen->fram_print->pos(), QPoint(0, 0));
            EXPECT_TRUE(screen->lbl_num_pages->text().isEmpty());
            continue;
        }
        EXPECT_EQ(screen->fram_print->pos(), QPoint(screen->width() / 2 - 60, screen->height() / 2 - 20));
        EXPECT_EQ(screen->lbl_num_pages->text(), QStringLiteral("3"));
    }

    // A screen no larger than its frame keeps the frame where it is.
    screen->fram_print->hide();
    screen->fram_print->move(0, 0);
    screen->fram_print->resize(screen->width(), 40);
    reportsState().g_doch_output = QStringLiteral("direct_print");
    update_max_pages();
    EXPECT_FALSE(screen->fram_print->isVisible());
    EXPECT_EQ(screen->fram_print->pos(), QPoint(0, 0));
    reportsState().g_doch_output.clear();
    delete preview;
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
}

TEST_F(DirectPrintHost, TheHostsPrintRequestAsksForTheReportAtItsContinue) {
    const QString script = screenThen(QStringLiteral("record CALL_PRINT|PRINT\nrecord CONTINUE\nsend\nack\n"
                                                     "expect RETRIEVE||||W_ORDERS|orders\nrecord CONTINUE\nsend\n"));
    ASSERT_TRUE(connect(script));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(reportsState().g_next_doch_output, QStringLiteral("direct_print"));
}

// A screen of a report program, whose print commands ask the host for the
// report.
class ReportScreenTest : public testing::KeletTest {
protected:
    testing::FilePrinters printers{QStringList{QStringLiteral("A")}};
};

TEST_F(ReportScreenTest, TheHostsPrintKindPicksTheMainWindowsReportCommand) {
    const struct Case {
        const char* kind;
        const char* output;   // the report's coming output
        const char* command;  // g_curr_menu_cmd after
        bool asksHost;
        bool dialog;
    } cases[] = {
        {"BIZUA", "bizua", "", true, false},
        {"PROGRAM", "", "", false, false},
        {"EMAIL", "direct_email", "", true, false},
        {"PRINT", "direct_print", "t_print_doch", true, false},
        {"print", "", "", false, true},
    };
    screen->state.prog_name = QStringLiteral("stk_report").leftJustified(20);
    stationSettings().g_printer_name = QStringLiteral("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sent.clear();
        sessionState().g_curr_menu_cmd.clear();
        reportsState().g_next_doch_output.clear();
        reportsState().g_print_target = QStringLiteral("earlier");
        bool dialogShown = false;
        commondialog::setAnswerer([&](const commondialog::Request& r) {
            dialogShown = r.kind == commondialog::Kind::Printer;
            return commondialog::Answer{};
        });
        screen->call_print(QString::fromLatin1(c.kind));
        EXPECT_EQ(reportsState().g_next_doch_output, QString::fromLatin1(c.output));
        EXPECT_EQ(sessionState().g_curr_menu_cmd, QString::fromLatin1(c.command));
        EXPECT_EQ(!sent.isEmpty() && sent.last().op == QLatin1String("RETRIEVE"), c.asksHost);
        EXPECT_EQ(dialogShown, c.dialog) << "a print of any other kind asks the user for the printer";
        if (QString::fromLatin1(c.kind) == QLatin1String("PROGRAM")) {
            EXPECT_TRUE(reportsState().g_print_target.isEmpty());
        }
    }
}

using PrintTabKeys = testing::KeletTest;

TEST_F(PrintTabKeys, AltKeysPickAReportTabWhileTheWindowTabsAreHidden) {
    WindowRegistryState& registry = windowRegistryState();
    registry.g_num_tabs = 12;
    registry.arr_tabs.resize(13);
    auto tabOf = [&](int n) {
        for (int i = 1; i <= 12; ++i)
            registry.arr_tabs[i].win_name = QStringLiteral("other%1").arg(i).leftJustified(20);
        registry.arr_tabs[n].win_name = screen->state.win_name;
    };
    main->tab_win->hide();
    frm_print_menu::get();
    const struct Case {
        int key, shift, windowTab;
        bool consumed;
        int picked;
    } cases[] = {
        {'1', 4, 1, true, 1},   {'A', 4, 1, true, 10},   {'Z', 4, 1, false, -1}, {'1', 0, 1, false, -1},
        {33, 4, 1, false, -1},  {33, 4, 5, true, 4},     {34, 4, 12, false, -1}, {34, 4, 5, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tabOf(c.windowTab);
        reportsState().g_print_tab_idx = -1;
        int16_t key = int16_t(c.key), shift = int16_t(c.shift);
        EXPECT_EQ(screen->tipul_tabs(key, shift), c.consumed);
        EXPECT_EQ(reportsState().g_print_tab_idx, c.picked);
    }

    // Without the report tab strip no key is taken.
    unloadForm(frm_print_menu::loaded());
    QCoreApplication::processEvents();
    int16_t one = '1', alt = 4;
    EXPECT_FALSE(screen->tipul_tabs(one, alt));
}

TEST_F(PrintTabKeys, AltTFocusesTheWindowTabsWhenTheyShow) {
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    frm_print_menu::get();
    main->tab_win->show();
    int16_t pageUp = 33, t = 84, alt = 4;
    EXPECT_FALSE(screen->tipul_tabs(pageUp, alt)) << "PageUp is the report strip's only while the tabs are hidden";
    EXPECT_TRUE(screen->tipul_tabs(t, alt));
    EXPECT_EQ(QApplication::focusWidget(), main->tab_win);
}

} // namespace
} // namespace veltra
