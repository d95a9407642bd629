// The totals window's look, heading blocks, printed pages and spreadsheet
// export, built over a query window as the program builds it and worked
// through its own menus, buttons and dialogs. Printed pages come back from
// a file printer through pdftotext, sheets through openpyxl.

#include "totals_test_support.h"

#include "command_toolbar.h"
#include "foundation_state.h"
#include "frmPrintDialog.h"
#include "queries_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "office/desktop_opener.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "print/printer_registry.h"

#include "../../platform/tests/print_test_support.h"
#include "fault_window_closer.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace veltra {
namespace {

using testing::PdfWord;
using testing::TotalsColumn;

// Drives a built totals window through its buttons and menus and checks what comes out: grid
// state, printed pages and exported sheets. The fixture's regions method fills a query window with
// predictable rows, lets the test set options on the window and then builds it; an option the
// build uses has to be set in that gap. Pages go to file printers and are read back as positioned
// words, while exports are caught by a replaced desktop opener. The default printer, the opener,
// the session and the merge switch live outside the window, so they are set and cleared around the
// tests.
const QString kWindowYes = QStringLiteral("כ");

// fresh() reaches these overrides of SetUp and TearDown through virtual calls, so a new case gets
// the printer, opener and session again. The data members are not rebuilt by it: printed jobs and
// opened paths carry over from case to case within one test.
class TotalsWindowTest : public testing::TotalsTest {
protected:
    // Two printers let a test tell the one picked in the dialog from the default one.
    testing::FilePrinters printers{QStringList{QStringLiteral("Office"), QStringLiteral("Label")}};
    // Local paths handed to the desktop opener, oldest first; a test that exports twice clears the
    // list in between.
    QStringList opened;

    // The job files of a file printer, by full path, in the order printed.
    QStringList jobFiles(const QString& printer) const {
        QStringList paths;
        for (const QString& job : printers.jobs(printer))
            paths << printers.folder() + QLatin1Char('/') + printer + QLatin1Char('/') + job;
        return paths;
    }

    void SetUp() override {
        TotalsTest::SetUp();
        print::setDefaultPrinter(QStringLiteral("Office"));
        // The opener keeps a pointer to this fixture and reports success without starting a
        // program. TearDown has to remove it before the fixture is gone.
        desktop::setOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
        session->conc = QStringLiteral("12");
        session->hevra = QStringLiteral("3");
        // The title and the entry name below are the words the heading tests look for on the page,
        // so they are Latin and contain no blanks, which keeps them whole in the word list.
        session->init_title = QStringLiteral("TITLE");
        sessionState().curr_knisa = QStringLiteral("ORDERS");
    }
    void TearDown() override {
        // A dialog answer that was never used is dropped first, so it cannot act on a dialog of a
        // later test.
        testing::stopWatchingModalDialogs();
        desktop::setOpener({});
        print::setDefaultPrinter(QString());
        TotalsTest::TearDown();
    }

    // Region leads and is sorted, a code, a date and an amount summed.
    // With branches, a branch column after the region leads one level
    // down (b1 and b2 by turns of two rows).
    void regions(int rows, const std::function<void(frm_total_sh&)>& options = {}, bool branches = false) {
        // Row r gets north or south by turns, the code r + 1 in three digits, a day from 01 to 09
        // in February 2024 and the amount 10 + r. Row 6, for instance, is north, 007, 07/02/2024,
        // 16. Row 1 has no date, which the sheet test uses to check empty dates.
        TotalsColumn region{QStringLiteral("0"), QStringLiteral("מיון"), kWindowYes};
        TotalsColumn branch{QStringLiteral("0"), QStringLiteral("מיון"), kWindowYes};
        TotalsColumn code{QStringLiteral("0")};
        TotalsColumn day{QStringLiteral("7")};
        day.format = QStringLiteral("DD/MM/YYYY");
        TotalsColumn amount{QStringLiteral("1"), QStringLiteral("מחושב"), QString(), QStringLiteral("סיכום")};
        QList<QStringList> data;
        const char* names[] = {"north", "south"};
        for (int r = 0; r < rows; ++r)
            data << QStringList{QString::fromLatin1(names[r % 2]), QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0')),
                                r == 1 ? QString() : QStringLiteral("0%1/02/2024").arg(r % 9 + 1), QString::number(10 + r)};
        QList<TotalsColumn> columns{region, code, day, amount};
        if (branches) {
            // Descriptor and data go in at the same index, or the later columns would be read
            // under the wrong types. Rows 0 to 3 are b1 and rows 4 to 7 are b2, so both regions
            // occur in both branches.
            columns.insert(1, branch);
            for (int r = 0; r < rows; ++r)
                data[r].insert(1, QStringLiteral("b%1").arg(r / 4 + 1));
        }
        // query creates the window that totals points to, so the option lines have to come after
        // it.
        query(columns, data);
        totals->sw_middle_sum = QStringLiteral("למטה");
        totals->sw_total_sum = kWindowYes;
        // Runs after the defaults above, so a test can override them, and before the build that
        // uses them.
        if (options)
            options(*totals);
        build();
    }

    // Clicks the real tool button, so the signal path from the toolbar to the command is tested as
    // well.
    void click(const char* key) { totals->tlb_total_sh->Buttons(QString::fromLatin1(key))->widget()->click(); }
    QString tip(const char* key) { return totals->tlb_total_sh->Buttons(QString::fromLatin1(key))->ToolTipText(); }
    bool pressed(const char* key) { return totals->tlb_total_sh->Buttons(QString::fromLatin1(key))->widget()->isChecked(); }

    // The document as the preview builds it, printed on the file printer.
    QString printedPreview() {
        // Switches the window to the preview, which lays out the document, and leaves it there; a
        // caller that needs the grid again has to click once more.
        click("t_preview");
        EXPECT_FALSE(totals->vs_sh->isHidden());
        // Jobs of earlier cases stay in the printer's folder, so one new job is checked against
        // this count and not against 1.
        const qsizetype before = printers.jobs(QStringLiteral("Office")).size();
        EXPECT_TRUE(totals->vs_sh->PrintDoc());
        const QStringList jobs = jobFiles(QStringLiteral("Office"));
        EXPECT_EQ(jobs.size(), before + 1);
        // value gives an empty path when nothing was printed, so the caller's checks fail instead
        // of the index going out of range.
        return jobs.value(jobs.size() - 1);
    }

    static QList<PdfWord> wordsOn(const QList<PdfWord>& words, int page) {
        QList<PdfWord> on;
        for (const PdfWord& w : words)
            if (w.page == page)
                on << w;
        return on;
    }
    // The parameters' label, however the reader orders its letters.
    static const PdfWord* findLabel(const QList<PdfWord>& words) {
        // The word is tried in both letter orders, because text taken from a PDF may give Hebrew
        // in logical or in visual order. The result points into the caller's list: keep that list
        // alive, or do no more than compare with nullptr.
        for (const PdfWord& w : words)
            if (w.text.contains(QStringLiteral("תחומים")) || w.text.contains(QStringLiteral("םימוחת")))
                return &w;
        return nullptr;
    }
    // Matches whole words exactly and returns the first one in the list's order. As with
    // findLabel, the pointer is good for as long as the caller's list.
    static const PdfWord* find(const QList<PdfWord>& words, const QString& text) {
        for (const PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }

    // The program's printer dialog, when it next shows: the printer, the
    // copies and a page range typed, then Print, or Cancel.
    void answerPrinterDialog(const QString& printer, int copies, const QString& pages, bool print, int* offered) {
        // Has to be armed before the command that opens the dialog, since a modal dialog holds up
        // the click until it is answered. The arguments are captured by value because the handler
        // runs after this method has returned; offered is a bare pointer and must still be valid
        // then.
        testing::onNextModalDialog([=](QDialog* shown) {
            auto* dialog = qobject_cast<tovrel_printer_dialog::frmPrintDialog*>(shown);
            // Another dialog is closed at once, as leaving it open would block the test.
            if (!dialog) {
                shown->close();
                return;
            }
            // An ASSERT inside the handler returns from the handler alone. The guard then rejects
            // the dialog that is still showing, so the waiting command can go on.
            const auto closing = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            // Read before the field is overwritten below, so it is the number the program
            // proposed.
            if (offered)
                *offered = dialog->txtNumCopies->text().toInt();
            if (!print) {
                QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
                return;
            }
            // value(0) is null when the printer is not in the list, which the next line turns into
            // a failure.
            QListWidgetItem* item = dialog->lstPrinters->findItems(printer, Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            // Item views take their mouse events on the viewport, and visualItemRect is given in
            // the viewport's coordinates.
            QTest::mouseClick(dialog->lstPrinters->viewport(), Qt::LeftButton, Qt::NoModifier,
                              dialog->lstPrinters->visualItemRect(item).center());
            dialog->optPageRanges[1]->click();
            // insert replaces the selection; without selecting first, the text would be added to
            // what the field already holds.
            dialog->txtPages->selectAll();
            dialog->txtPages->insert(pages);
            dialog->txtNumCopies->selectAll();
            dialog->txtNumCopies->insert(QString::number(copies));
            QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        });
    }

    // A sheet read back by openpyxl: one line per asked cell or fact.
    static QString readSheet(const QString& path, const QString& program) {
        // The prologue opens the workbook and names its active sheet ws, which the callers'
        // programs rely on. After -c the path arrives as sys.argv[1].
        const QString script = QStringLiteral("import openpyxl,sys\nwb=openpyxl.load_workbook(sys.argv[1])\nws=wb.active\n") +
                               program;
        // The Debian interpreter, which has the Debian package.
        return testing::runProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    }
};

TEST_F(TotalsWindowTest, GridLinesFollowTheOptionAndTheCommandOffersTheOtherState) {
    struct Case {
        const char* option;
        int lines;
        const char* caption;
        // The mode the next command will apply: 0 takes the lines away, 1 draws them. In the third
        // case lines are already drawn and it is still 1.
        int16_t next;
    } cases[] = {
        {"כ", grid::GridFlat, "ללא קווי רשת", 0}, // inset ends as flat lines
        {"ל", grid::GridNone, "קווי רשת", 1},
        {"", grid::GridFlat, "קווי רשת", 1},      // the grid's own lines, the command untouched
    };
    for (const Case& c : cases) {
        // The lines, caption and next mode are set from the option during the build, so a case
        // needs its own window.
        fresh();
        regions(4, [&](frm_total_sh& t) { t.sw_show_grid_lines = QString::fromUtf8(c.option); });
        EXPECT_EQ(sums().GridLines(), c.lines) << c.option;
        EXPECT_EQ(totals->f_lines->text(), QString::fromUtf8(c.caption)) << c.option;
        EXPECT_EQ(totals->next_lines_mode, c.next) << c.option;
    }
    // The command switches the lines and its caption, tool tip and button.
    click("t_lines");
    // The loop ended with the empty option, whose next mode is 1. The first click therefore leaves
    // the lines flat and brings caption, tool tip and button into step; the second command removes
    // them.
    EXPECT_EQ(sums().GridLines(), grid::GridFlat);
    EXPECT_EQ(tip("t_lines"), QStringLiteral("ללא קווי רשת"));
    EXPECT_TRUE(pressed("t_lines"));
    totals->f_lines->trigger();
    EXPECT_EQ(sums().GridLines(), grid::GridNone);
    EXPECT_EQ(totals->f_lines->text(), QStringLiteral("קווי רשת"));
    EXPECT_FALSE(pressed("t_lines"));
}

TEST_F(TotalsWindowTest, TheFirstExpandExpandsAndTheNextCollapses) {
    regions(6);
    // The nodes are closed beforehand so that the expand command has something to open; on an open
    // grid the check for no hidden rows would prove nothing.
    for (int r = 1; r < sums().Rows(); ++r)
        if (sums().IsSubtotal(r))
            sums().setIsCollapsed(r, grid::OutlineCollapsed);
    click("t_expand");
    EXPECT_EQ(totals->f_expand->text(), QStringLiteral("כיווץ"));
    EXPECT_TRUE(pressed("t_expand"));
    int hidden = 0;
    for (int r = 1; r < sums().Rows(); ++r)
        hidden += sums().RowHidden(r);
    EXPECT_EQ(hidden, 0) << "every node open";
    totals->f_expand->trigger();
    EXPECT_EQ(tip("t_expand"), QStringLiteral("הרחבה"));
    // The command offers expanding again, so caption and mode are back where they were before the
    // first click.
    EXPECT_EQ(totals->next_expand_mode, 1);
    for (int r = 1; r < sums().Rows(); ++r)
        hidden += sums().RowHidden(r);
    EXPECT_GT(hidden, 0) << "closed down to level 0";
}

TEST_F(TotalsWindowTest, MergingTwiceReturnsAndTheSwitchOutlivesTheWindow) {
    // The switch is kept in the queries' shared state, so an earlier test could have left it on.
    queriesState().frm_total_sh_sw_merged = 0;
    regions(4);
    click("t_merge");
    EXPECT_EQ(sums().MergeCells(), grid::MergeFree);
    EXPECT_TRUE(sums().MergeCol(1) && sums().MergeCol(sums().Cols() - 1));
    EXPECT_EQ(totals->f_merge->text(), QStringLiteral("ללא מיזוג"));
    totals->f_merge->trigger();
    EXPECT_EQ(sums().MergeCells(), grid::MergeNever);
    EXPECT_EQ(tip("t_merge"), QStringLiteral("מיזוג תאים"));
    click("t_merge");
    ASSERT_EQ(totals->sw_merged, 1);

    // The next opening: the first command only switches merging off.
    delete frm_total_sh::loaded();
    // The window was deleted but not the shared switch, so this opening starts with sw_merged at 1
    // and the first click counts as the second half of the toggle.
    regions(4);
    EXPECT_EQ(totals->sw_merged, 1);
    click("t_merge");
    EXPECT_EQ(sums().MergeCells(), grid::MergeNever);
    EXPECT_EQ(totals->f_merge->text(), QStringLiteral("מיזוג תאים"));
    click("t_merge");
    EXPECT_EQ(sums().MergeCells(), grid::MergeFree);
    // Leaves the shared switch off for the tests that follow.
    queriesState().frm_total_sh_sw_merged = 0;
}

TEST_F(TotalsWindowTest, TheDescriptorsDesignReachesTheRowsBelowTheHeadings) {
    regions(4, [](frm_total_sh& t) {
        // Descriptor 0 belongs to grid column 1. The Hebrew yes and -1 are two spellings of a set
        // flag, and both have to take effect.
        t.arr_sade_operation[0].bold = QStringLiteral("כ");
        t.arr_sade_operation[0].italic = QStringLiteral("-1");
    });
    grid::FlexGrid& g = sums();
    for (int r = 1; r < g.Rows(); ++r) {
        EXPECT_TRUE(g.CellFont(r, 1).bold()) << r;
        EXPECT_TRUE(g.CellFont(r, 1).italic()) << r;
    }
    EXPECT_FALSE(g.CellFont(0, 1).italic()) << "the headings are not designed";
    EXPECT_FALSE(g.CellFont(1, 1).underline());
    // Total rows may be bold for their own reasons, so they are left out; one plain data row in
    // column 2 shows that the design did not spread.
    bool plainElsewhere = false;
    for (int r = 1; r < g.Rows(); ++r)
        plainElsewhere |= !g.IsSubtotal(r) && !g.CellFont(r, 2).bold();
    EXPECT_TRUE(plainElsewhere) << "another column keeps its data rows plain";
}

TEST_F(TotalsWindowTest, AutosizeGivesEveryRowTheSameHeight) {
    regions(4);
    // The check below starts at row 0, so the heading and the total rows must have the common
    // height too.
    totals->f_autosize->trigger();
    for (int r = 0; r < sums().Rows(); ++r)
        EXPECT_EQ(sums().RowHeight(r), 285) << r;
}

TEST_F(TotalsWindowTest, ThePortraitHeadingStandsAtItsPlacesAndEveryPageHasItsHeadingAndNumber) {
    // 150 data rows are enough for three pages or more, which gives a first, a middle and a last
    // page to compare.
    regions(150, [](frm_total_sh& t) {
        t.sw_main_head = QStringLiteral("כ");
        t.sw_num_pages = QStringLiteral("כ");
    });
    const QString pdf = printedPreview();
    EXPECT_EQ(totals->page_x_shift, 0);
    const int pages = totals->vs_sh->PageCount();
    ASSERT_GE(pages, 3);
    const QList<PdfWord> words = testing::pdfWords(pdf);
    // The comma is printed right after the date and belongs to the same word.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy,"));
    for (int p = 1; p <= pages; ++p) {
        const QList<PdfWord> on = wordsOn(words, p);
        // Heading boxes at x 6800, 4800 and 2800 twips, rows from y 700
        // down by 300 (twips / 20 = points).
        // A box starts at each place (the first word of its line there).
        struct Place {
            // The places in points: 6800, 4800 and 2800 twips give 340, 240 and 140, and the rows
            // at 700 and 1000 twips give 35 and 50.
            double x, y;
        } places[] = {{340, 35}, {240, 35}, {140, 35}, {340, 50}};
        for (const Place& at : places) {
            // Any word starting there will do, as the boxes' texts vary; the vertical tolerance is
            // wider because a word's box need not begin exactly at the line's top.
            const bool started = std::any_of(on.begin(), on.end(), [&](const PdfWord& w) {
                return std::abs(w.box.left() - at.x) <= 1.0 && std::abs(w.box.top() - at.y) <= 3.0;
            });
            EXPECT_TRUE(started) << at.x << "," << at.y << " on page " << p;
        }
        EXPECT_NE(find(on, QStringLiteral("TITLE")), nullptr) << p;
        EXPECT_NE(find(on, QStringLiteral("ORDERS")), nullptr) << p;
        // The page number, "n דף מספר i מתוך", near the page's foot.
        const PdfWord* count = nullptr;
        // The limit of 780 points, on a portrait page 842 high, keeps an equal number in the grid
        // from being taken for the page count. On the last page the two numbers are equal, and
        // both stand in the same box.
        for (const PdfWord& w : on)
            if (w.text == QString::number(pages) && w.box.top() > 780)
                count = &w;
        ASSERT_NE(count, nullptr) << "page " << p;
        // Inside its box, 4000 twips wide from x 100.
        EXPECT_GE(count->box.left(), 5 - 1.0);
        // x 100 is 5 points and a width of 4000 is 200, so the text must end by 205, give or take
        // one point.
        EXPECT_LE(count->box.right(), 5 + 200 + 1.0);
        EXPECT_NE(find(on, QStringLiteral("מתוך")), nullptr) << p;
        // The grid's heading row stands below the heading block.
        const PdfWord* h1 = find(on, QStringLiteral("h1"));
        ASSERT_NE(h1, nullptr) << "page " << p;
        // The third heading row starts at 700 + 2 * 300 = 1300 twips, which is 65 points; ten more
        // make sure the grid begins under it.
        EXPECT_GT(h1->box.top(), 65 + 10) << "page " << p;
        // The date box only on the first page.
        EXPECT_EQ(find(on, today) != nullptr, p == 1) << "page " << p;
    }
}

TEST_F(TotalsWindowTest, AWideGridTurnsLandscapeAndTheHeadingMovesByTheWidthGained) {
    regions(4, [](frm_total_sh& t) { t.sw_main_head = QStringLiteral("כ"); });
    // The width is changed after the build, so the preview has to choose the orientation from the
    // grid as it stands then.
    sums().setColWidth(2, 11000);
    const QString pdf = printedPreview();
    EXPECT_EQ(totals->page_x_shift, int16_t(print::kA4Height - print::kA4Width));
    EXPECT_TRUE(testing::pdfPageSizes(pdf).value(0).startsWith(QStringLiteral("842 x 595")))
        << testing::pdfPageSizes(pdf).value(0).toStdString();
    const QList<PdfWord> words = testing::pdfWords(pdf);
    // Twips to points again. The page becomes 842 wide instead of 595, so the shift is about 247
    // and the title moves from 140 to about 387.
    const double shift = (print::kA4Height - print::kA4Width) / 20;
    const PdfWord* title = find(words, QStringLiteral("TITLE"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->box.left(), 140 + shift, 1.0);
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
        return std::abs(w.box.left() - (340 + shift)) <= 1.0 && std::abs(w.box.top() - 35) <= 3.0;
    })) << "the concern's box";
}

TEST_F(TotalsWindowTest, WithoutPageNumbersOrHeadingThePagesHoldNeither) {
    regions(4);
    const QString pdf = printedPreview();
    const QList<PdfWord> words = testing::pdfWords(pdf);
    EXPECT_EQ(find(words, QStringLiteral("מתוך")), nullptr);
    EXPECT_EQ(find(words, QStringLiteral("TITLE")), nullptr);
    // Finding the column heading shows that the page was printed and read, so the two missing
    // words are not the result of an empty list.
    EXPECT_NE(find(words, QStringLiteral("h1")), nullptr);
}

// Two parameters on one row of the parameter screen, each a date-like value
// (Hebrew letters, digits, slashes and blanks only) or one with another
// character: the four ways they are joined, in the order drawn.
TEST_F(TotalsWindowTest, ParametersOfOneRowJoinInTheFourOrders) {
    struct Case {
        const char* first;
        const char* second;
        // The tokens left to right: N1/N2 the names, V1/V2 the values.
        const char* order;
    } cases[] = {
        {"AB-1", "CD-2", "V2 N2 V1 N1"},
        {"01/02/2024", "03/04/2024", "N1 V1 N2 V2"},
        {"01/02/2024", "CD-2", "V2 N1 V1 N2"},
        {"AB-1", "03/04/2024", "N2 V2 V1 N1"},
    };
    // The hyphen and the Latin letters make AB-1 and CD-2 the values with another character; the
    // dates hold digits and slashes alone. The four cases are the four pairings of the two kinds.
    for (const Case& c : cases) {
        fresh();
        regions(2, [&](frm_total_sh& t) {
            // This call makes element 0, so the named parameters after it get the numbers 1, 2 and
            // 3 that the value setter and the checks use.
            t.redim_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0);
            t.redim_arr_parm_sh_operation(QString(), QStringLiteral("א"), 1, 1);
            t.redim_arr_parm_sh_operation(QString(), QStringLiteral("ב"), 1, 2);
            t.redim_arr_parm_sh_operation(QString(), QStringLiteral("ג"), 0, 1); // not on the screen
            t.set_arr_parm_sh_operation_value(1, QString::fromLatin1(c.first));
            t.set_arr_parm_sh_operation_value(2, QString::fromLatin1(c.second));
            t.set_arr_parm_sh_operation_value(3, QStringLiteral("XYZ"));
        });
        const QString pdf = printedPreview();
        const QList<PdfWord> words = testing::pdfWords(pdf);
        const PdfWord* label = findLabel(words);
        ASSERT_NE(label, nullptr) << c.order;
        // 700 + 2 * 300 twips is 1300, or 65 points.
        EXPECT_NEAR(label->box.top(), 65, 3.0) << "two line heights below row 700 without the heading block";
        // Names and values are taken from the window's own records, so the comparison uses the
        // texts as the window stores them.
        QMap<QString, QString> token{{QStringLiteral("N1"), totals->arr_parm_sh_operation[1].name},
                                     {QStringLiteral("N2"), totals->arr_parm_sh_operation[2].name},
                                     {QStringLiteral("V1"), totals->arr_parm_sh_operation[1].value},
                                     {QStringLiteral("V2"), totals->arr_parm_sh_operation[2].value}};
        QStringList expected;
        for (const QString& t : QString::fromLatin1(c.order).split(QLatin1Char(' ')))
            expected << token[t];
        // Collects the words one line, 15 points or 300 twips, below the label on the first page.
        QList<PdfWord> line;
        for (const PdfWord& w : words)
            if (w.page == 1 && std::abs(w.box.top() - label->box.top() - 15) < 3)
                line << w;
        // The reader's order need not be the order on the paper, so the words are sorted by their
        // left edge before comparing.
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList got;
        for (const PdfWord& w : line)
            got << w.text;
        EXPECT_EQ(got, expected) << c.order;
        EXPECT_EQ(find(words, totals->arr_parm_sh_operation[3].value), nullptr) << "row 0 is not listed";
    }
}

// A grid wider than a landscape page: the columns that do not fit go on
// further pages, so every column, the first ones (the group labels and
// their totals' captions) among them, is on the paper, inside the page,
// each page with the heading row of its columns.
TEST_F(TotalsWindowTest, AGridWiderThanThePageGoesOnAcrossFurtherPages) {
    // Six rows give the codes 001 to 006 and the amounts 10 to 15, from which the texts looked for
    // below are taken.
    regions(6);
    for (int c = 1; c < sums().Cols(); ++c)
        sums().setColWidth(c, 6000);
    const QString pdf = printedPreview();
    const QList<PdfWord> words = testing::pdfWords(pdf);
    const QStringList sizes = testing::pdfPageSizes(pdf);
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_GE(testing::pdfPageCount(pdf), 2);
    // The page's width in points, from its size "w x h pts": landscape.
    ASSERT_TRUE(sizes[0].startsWith(QStringLiteral("842 x 595"))) << sizes[0].toStdString();
    // The size reads like 842 x 595 pts, so the part before the first blank is the width.
    const double pageWidth = sizes[0].section(QLatin1Char(' '), 0, 0).toDouble();
    ASSERT_GT(pageWidth, 0);
    // Lists the pages where the text lies completely between the page's side edges; a word cut off
    // at the right does not count.
    const auto onPaper = [&](const QString& text) {
        QList<int> pages;
        for (const PdfWord& w : words)
            if (w.text == text && w.box.left() >= 0 && w.box.right() <= pageWidth)
                pages << w.page;
        return pages;
    };
    for (const char* text : {"h1", "h2", "h3", "h4", "north", "south", "001", "15"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(onPaper(QString::fromLatin1(text)).isEmpty());
    }
    // The first columns on the first page, the amounts after them.
    EXPECT_EQ(onPaper(QStringLiteral("h1")).value(0), 1);
    // value(0) is 0 when the text was not found, so a missing h4 fails here too.
    EXPECT_GT(onPaper(QStringLiteral("h4")).value(0), 1);
}

TEST_F(TotalsWindowTest, WithoutParametersNoLabelAndARowBeyondThirtyEndsTheListAfterTheLabel) {
    // Element 0 alone does not count as a parameter, so not even the label is drawn.
    regions(2, [](frm_total_sh& t) { t.redim_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0); });
    EXPECT_EQ(findLabel(testing::pdfWords(printedPreview())), nullptr);
    click("t_preview");

    fresh();
    // Has to exist before the preview is built, since that is when the fault window comes up and
    // would otherwise wait for a user.
    testing::FaultWindowCloser faults;
    regions(2, [](frm_total_sh& t) {
        t.redim_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0);
        t.redim_arr_parm_sh_operation(QString(), QStringLiteral("א"), 1, 1);
        // Row 31 is one past the limit of 30. The fault comes after the label but before the first
        // line is drawn, so the valid parameter on row 1 is missing as well.
        t.redim_arr_parm_sh_operation(QString(), QStringLiteral("ב"), 31, 1);
        t.set_arr_parm_sh_operation_value(1, QStringLiteral("AB-1"));
    });
    const QList<PdfWord> words = testing::pdfWords(printedPreview());
    EXPECT_NE(findLabel(words), nullptr);
    EXPECT_EQ(find(words, totals->arr_parm_sh_operation[1].value), nullptr) << "no parameter line";
    EXPECT_FALSE(faults.seen.isEmpty()) << "the fault is reported";
}

TEST_F(TotalsWindowTest, TheDialogOffersTheCopiesAndPrintsTheRangeAsOftenAsChosen) {
    regions(150, [](frm_total_sh& t) { t.num_copys = QStringLiteral("2"); });
    int offered = 0;
    // Picks the printer that is not the default and a copy count other than the query's 2, so both
    // must come from the dialog.
    answerPrinterDialog(QStringLiteral("Label"), 3, QStringLiteral("2-3"), true, &offered);
    click("t_print");
    EXPECT_EQ(offered, 2) << "the query's copies are the dialog's default";
    EXPECT_TRUE(totals->vs_sh->isHidden()) << "printing from the grid keeps the grid";
    const QStringList jobs = jobFiles(QStringLiteral("Label"));
    // From the dialog, three copies are three separate jobs, and a single job holds the range
    // once.
    ASSERT_EQ(jobs.size(), 3);
    for (const QString& job : jobs)
        EXPECT_EQ(testing::pdfPageCount(job), 2) << "pages 2 to 3, once a job";
    // The date box is printed on page 1 alone, so its absence shows that the range left that page
    // out.
    const QList<PdfWord> second = testing::pdfWords(jobs[0]);
    EXPECT_EQ(find(second, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy,"))), nullptr)
        << "the first page is not among them";

    answerPrinterDialog(QString(), 1, QString(), false, nullptr);
    totals->f_print_printer->trigger();
    EXPECT_EQ(printers.jobs(QStringLiteral("Label")).size(), 3) << "Cancel prints nothing";
    // Nothing went to the default printer, neither on the first run nor after Cancel.
    EXPECT_EQ(printers.jobs(QStringLiteral("Office")).size(), 0);
}

TEST_F(TotalsWindowTest, NumberOfCopiesTakesOnlyAPositiveNumber) {
    struct Case {
        const char* text;
        int copies;
    } cases[] = {{"", 1}, {"0", 1}, {"x", 1}, {"2", 2}};
    for (const Case& c : cases) {
        fresh();
        regions(2, [&](frm_total_sh& t) { t.num_copys = QString::fromLatin1(c.text); });
        // The copies are checked on the preview control, where the later print takes them from, so
        // no job has to be printed here.
        click("t_preview");
        EXPECT_EQ(totals->vs_sh->Copies, c.copies) << c.text;
    }
}

TEST_F(TotalsWindowTest, TheDesignedSheetKeepsFormatsColoursAndTheGroupLabels) {
    testing::ScratchFolders folders;
    regions(8, [](frm_total_sh& t) { t.sw_show_grid_lines = QStringLiteral("ל"); }, true);
    // Grid columns: region, branch (leading, hidden), code, date, amount,
    // and one more of a type in no group.
    grid::FlexGrid& g = sums();
    // The descriptor and the grid column are added as a pair: descriptor 5 describes grid column
    // 6. A column without its descriptor would have no type to choose a format by.
    frm_total_sh::sade_operation extra;
    extra.type_code = QStringLiteral("4242");
    totals->arr_sade_operation.push_back(extra);
    g.setCols(g.Cols() + 1);
    g.setTextMatrix(0, g.Cols() - 1, QStringLiteral("extra"));
    g.setTextMatrix(1, g.Cols() - 1, QStringLiteral("5"));
    // The file name is appended directly to this path, hence the slash at the end.
    stationSettings().g_my_files_path = QDir(folders.temp()).absolutePath() + QLatin1Char('/');
    ButtonMenu* designed = totals->tlb_total_sh->Buttons(QStringLiteral("t_export_2_excel"))->ButtonMenus(QStringLiteral("t_excel_d"));
    designed->action()->trigger();
    const QString first = stationSettings().g_my_files_path + QStringLiteral("operation_sh_data.xlsx");
    ASSERT_EQ(opened, QStringList{first});
    EXPECT_EQ(totals->excel_mode, 0);

    // Sheet columns: region, code ("@", "007" kept), date (serials),
    // amount, extra: the hidden branch leaves no gap.
    int sub = -1, grand = -1, emptyDate = -1;
    // Grid columns 3 and 4 are the code and the date. sub becomes the first total row below level
    // 0, and emptyDate the data row that has a code but no date, code 002.
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.IsSubtotal(r) && g.RowOutlineLevel(r) > 0 && sub < 0)
            sub = r;
        if (g.TextMatrix(r, 4).isEmpty() && !g.IsSubtotal(r) && !g.TextMatrix(r, 3).isEmpty())
            emptyDate = r;
    }
    for (int r = 1; r < g.Rows(); ++r)
        if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == 0)
            grand = r;
    ASSERT_TRUE(sub > 0 && emptyDate > 0) << dump().toStdString();
    // Sorting and total rows have moved the data, so the row is searched by its code. 007 also
    // tests the leading zeros, which would be lost if the sheet stored a number.
    const int codeRow = [&] {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 3) == QLatin1String("007"))
                return r;
        return -1;
    }();
    ASSERT_GT(codeRow, 0);
    const QDate day = vb::dateFromDayFirst(g.TextMatrix(codeRow, 4));
    ASSERT_TRUE(day.isValid());
    // Sheet rows count from 1 and the heading is grid row 0, so a grid row r is sheet row r + 1.
    // Sheet columns skip the hidden branch: the code is 2, the date 3 and the extra column 5.
    QString program = QStringLiteral(
        "c=ws.cell(row=%1,column=2);print(repr(c.value),c.number_format)\n"
        "from openpyxl.utils.datetime import to_excel\n"
        "c=ws.cell(row=%1,column=3);print(c.data_type,int(to_excel(c.value)),c.number_format)\n"
        "print(repr(ws.cell(row=%2,column=3).value))\n"
        "print(repr(ws.cell(row=%3,column=1).value))\n"
        "h=ws.cell(row=1,column=1);print(h.font.sz,h.font.color.rgb,h.font.b,h.value)\n"
        "print(ws.sheet_view.showGridLines)\n"
        "c=ws.cell(row=2,column=5);print(repr(c.value),c.number_format,ws.cell(row=1,column=5).value)\n")
                          .arg(codeRow + 1)
                          .arg(emptyDate + 1)
                          .arg(sub + 1);
    ASSERT_GT(grand, 0);
    program += QStringLiteral("print(repr(ws.cell(row=%1,column=1).value))\n").arg(grand + 1);
    const QStringList lines = readSheet(first, program).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("'007' @"));
    // Sheet dates are day counts from 30 December 1899; 07/02/2024 is day 45329.
    EXPECT_EQ(lines.value(1), QStringLiteral("d %1 DD/MM/YYYY").arg(QDate(1899, 12, 30).daysTo(day)));
    EXPECT_EQ(lines.value(2), QStringLiteral("None")) << "an empty date stays empty";
    // The quote comes from Python's repr; after it the group label must still have its four
    // leading blanks.
    EXPECT_TRUE(lines.value(3).startsWith(QStringLiteral("'    "))) << lines.value(3).toStdString();
    EXPECT_EQ(lines.value(4), QStringLiteral("14.0 FF800000 True h1"));
    EXPECT_EQ(lines.value(5), QStringLiteral("False"));
    EXPECT_EQ(lines.value(6), QStringLiteral("5 General extra")) << "an unknown type gets General";
    EXPECT_TRUE(lines.value(7).contains(QStringLiteral("חישוב כללי"))) << lines.value(7).toStdString();

    // Hidden, the code column leaves no gap: the date comes second.
    g.setColHidden(3, true);
    // Drops the first sheet's path, so that the size check below counts the second export alone.
    opened.clear();
    click("t_export_2_excel");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_NE(opened[0], first) << "an earlier sheet keeps its name";
    EXPECT_EQ(readSheet(opened[0], QStringLiteral("print(ws.cell(row=1,column=2).value, ws.cell(row=%1,column=2).number_format)\n").arg(codeRow + 1)).trimmed(),
              QStringLiteral("h4 DD/MM/YYYY"));
}

TEST_F(TotalsWindowTest, TheRegularExportGoesToThePrivateTemporaryFolderAndOpens) {
    testing::ScratchFolders folders;
    regions(3);
    // With no folder of the user's own set, the export has to fall back on the temporary folder.
    stationSettings().g_my_files_path.clear();
    ButtonMenu* regular = totals->tlb_total_sh->Buttons(QStringLiteral("t_export_2_excel"))->ButtonMenus(QStringLiteral("t_excel_r"));
    regular->action()->trigger();
    EXPECT_EQ(totals->excel_mode, 1);
    const QString expected = foundationState().g_general->get_windows_temporary_path(QStringLiteral("operation_sh_data.csv"));
    ASSERT_EQ(opened.size(), 1);
    // Both sides go through QFileInfo so that a different way of writing the same path does not
    // fail the test.
    EXPECT_EQ(QFileInfo(opened[0]).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
    QFile csv(opened[0]);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains("h1"));
}

} // namespace
} // namespace veltra
