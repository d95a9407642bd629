// The chooser's memory per window and mode, and the data analysis it leads
// to: the chooser filled by a real input screen, remembered as the analysis
// or the print goes ahead, and the analysis window's grid filled by the
// screen as that window loads.

#include "grid_dialogue_test_support.h"

#include "column_chooser_test_support.h"

#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "frm_total.h"
#include "reports_state.h"
#include "station_settings.h"
#include "CaptionModule.h"
#include "printer_dialog_answer.h"

#include "../../platform/tests/print_test_support.h"
#include "common_dialog/common_dialog.h"

#include "testing/test_support.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QListWidget>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

const QString kSum = QStringLiteral("סיכום");
const QString kCount = QStringLiteral("ספירה");
const QString kGrandTotal = QStringLiteral("חישוב כללי");

class ColumnChoices : public testing::GridDialogueTest {
protected:
    std::unique_ptr<frm_cols_to_select> chooser;

    // Fields: 1 text, 2 number (5), 3 number (2: not for totals), 4 number
    // (1), 5 text, 6 number (261), 7 number (257: not for totals).
    void SetUp() override {
        GridDialogueTest::SetUp();
        QList<FieldDef> defs(7);
        const char* types[] = {"0", "5", "2", "1", "0", "261", "257"};
        for (int f = 0; f < 7; ++f) {
            defs[f].type = QString::fromLatin1(types[f]);
            // The field's caption as the host sends it: the grid heads its
            // column with the caption reversed, "c1" and so on.
            defs[f].teur = QStringLiteral("%1c").arg(f + 1);
        }
        fields(defs, 0);
        FoundationState& s = foundationState();
        s.g_total1_caption = kSum;
        s.g_total2_caption = QStringLiteral("אחוז");
        s.g_total3_caption = kCount;
        s.g_total4_caption = QStringLiteral("ממוצע");
        s.g_total5_caption = QStringLiteral("מקסימום");
        s.g_total6_caption = QStringLiteral("מינימום");
        s.g_total_captions = QStringLiteral("סיכום|אחוז|ספירה|ממוצע|מקסימום|מינימום");
    }
    void TearDown() override {
        if (frm_total* analysis = frm_total::loaded())
            delete analysis;
        chooser.reset();
        reportsState().g_cols_to_select_caller.clear();
        GridDialogueTest::TearDown();
    }

    void open(const char* mode) {
        chooser.reset();
        chooser = testing::openedChooser(main.get(), *screen, mode);
    }
    QStringList all() const { return testing::chooserEntries(chooser->list_all_cols); }
    QStringList chosen() const { return testing::chooserEntries(chooser->list_selected_cols); }
    void choose(int col) { testing::chooseColumn(*chooser, col); }
    // The numeric table: "number|caption|tick|kind" per row.
    QStringList numericRows() {
        grid::FlexGrid& t = *chooser->flex_numeric_fields;
        QStringList rows;
        for (int r = 1; r < t.Rows(); ++r)
            rows << t.TextMatrix(r, 0) + "|" + t.TextMatrix(r, 1) + "|" + t.TextMatrix(r, 2) + "|" +
                        t.TextMatrix(r, 3);
        return rows;
    }
    void tick(int col, const QString& kind) {
        grid::FlexGrid& t = *chooser->flex_numeric_fields;
        for (int r = 1; r < t.Rows(); ++r)
            if (t.TextMatrix(r, 0) == QString::number(col)) {
                t.setTextMatrix(r, 2, QStringLiteral("-1"));
                t.setTextMatrix(r, 3, kind);
                return;
            }
        ADD_FAILURE() << "no numeric row " << col;
    }
    // The analysis as the chooser's OK starts it: the window loads and the
    // screen fills its grid.
    grid::FlexGrid& analyse(const std::function<void(frm_total&)>& made = {}) {
        if (frm_total* old = frm_total::loaded())
            delete old;
        // Activating it has the screen fill its grid.
        frm_total& analysis = frm_total::get();
        if (made)
            made(analysis);
        // From the main window, as the user comes to it.
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        analysis.show();
        analysis.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&analysis));
        return *analysis.flex_group;
    }
    // One row grouped by its first column.
    grid::FlexGrid& analyseOneRowByItsFirstColumn() {
        rowsOf({{"b", "", "", "10", "y"}});
        open("group_flex");
        choose(1);
        return analyse();
    }
    void rowsOf(const QList<QStringList>& rows) {
        records(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                flex().setTextMatrix(r + 1, c + 1, rows[r][c]);
    }
};

TEST_F(ColumnChoices, TheFirstOpeningOffersTheVisibleColumnsAndOnlyTheThreeNumericTypes) {
    flex().setColHidden(5, true);
    open("group_flex");
    EXPECT_EQ(all(), (QStringList{"c1=1", "c2=2", "c3=3", "c4=4", "c6=6", "c7=7"})) << "field order, no key column";
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_EQ(numericRows(), (QStringList{"2|c2||" + kSum, "4|c4||" + kSum, "6|c6||" + kSum}));
    open("print_flex");
    EXPECT_EQ(all().size(), 6);
    EXPECT_EQ(numericRows(), (QStringList{"2|c2||", "4|c4||", "6|c6||"})) << "no kinds outside the analysis";
}

TEST_F(ColumnChoices, AConfirmedChoiceComesBackInItsModeOnlyEvenWithAColumnHiddenSince) {
    open("print_flex");
    choose(5);
    choose(1);
    choose(3);
    screen->save_last_selected_cols();
    const QStringList allBefore = all(), chosenBefore = chosen();
    EXPECT_EQ(chosenBefore, (QStringList{"c5=5", "c1=1", "c3=3"}));
    flex().setColHidden(3, true);
    flex().setColHidden(2, true);
    open("print_flex");
    EXPECT_EQ(all(), allBefore) << "c2 too, hidden since";
    EXPECT_EQ(chosen(), chosenBefore);
    EXPECT_EQ(numericRows(), (QStringList{"4|c4||", "6|c6||"})) << "the numeric rows are the visible ones";
    open("group_flex");
    EXPECT_TRUE(chosen().isEmpty()) << "printing's choice does not reach the analysis";
    EXPECT_EQ(all(), (QStringList{"c1=1", "c4=4", "c5=5", "c6=6", "c7=7"}));
    choose(7);
    screen->save_last_selected_cols();
    open("print_flex");
    EXPECT_EQ(chosen(), chosenBefore) << "nor the other way";
    // A cancelled opening changes nothing.
    chooser->list_selected_cols->clear();
    open("print_flex");
    EXPECT_EQ(chosen(), chosenBefore);
}

TEST_F(ColumnChoices, TheLastTotalsComeBackTickedUntilOneIsNoLongerOffered) {
    rowsOf({{"a", "1", "", "2", "x", "3"}});
    open("group_flex");
    choose(1);
    tick(2, kCount);
    tick(4, kSum);
    tick(6, QStringLiteral("ממוצע"));
    analyse();
    EXPECT_EQ(screen->t_idx_sum_cols, 3);
    open("group_flex");
    EXPECT_EQ(numericRows(),
              (QStringList{"2|c2|-1|" + vb::Fixed(kCount, 20), "4|c4|-1|" + vb::Fixed(kSum, 20),
                           "6|c6|-1|" + vb::Fixed(QStringLiteral("ממוצע"), 20)}));
    EXPECT_EQ(chosen(), QStringList{"c1=1"});
    // Column 2 hidden: the first remembered total is not in the table, so
    // none after it is restored either.
    flex().setColHidden(2, true);
    open("group_flex");
    EXPECT_EQ(numericRows(), (QStringList{"4|c4||" + kSum, "6|c6||" + kSum}));
}

TEST_F(ColumnChoices, TheAnalysisGroupsSortsAndTotalsWithOneGrandTotal) {
    // Six rows, grouped by c1 then c5, summing c4; a blank row among them.
    rowsOf({{"b", "", "", "10", "y"},
            {"a", "", "", "1", "x"},
            {"b", "", "", "20", "y"},
            {"", "", "", "", ""},
            {"a", "", "", "2", "z"},
            {"a", "", "", "4", "x"}});
    open("group_flex");
    choose(1);
    choose(5);
    tick(4, kSum);
    grid::FlexGrid& g = analyse();
    EXPECT_EQ(screen->t_idx_sum_cols, 1);
    EXPECT_EQ(frm_total::loaded()->sum_cols, 1);
    ASSERT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("c1"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("c5"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("c4 (") + kSum + QStringLiteral(")")) << "in reading order";
    EXPECT_TRUE(g.CellFont(0, 3).bold());
    EXPECT_EQ(g.ColAlignment(3), grid::AlignRightBottom) << "a number";
    // Data rows sorted on every column; below each c5 group its row, below
    // each c1 group its row, the grand total last, once.
    QStringList shown;
    for (int r = 1; r < g.Rows(); ++r)
        shown << (g.IsSubtotal(r) ? QStringLiteral("*") : QString()) + g.TextMatrix(r, 1) + "," +
                     g.TextMatrix(r, 2) + "," + g.TextMatrix(r, 3);
    // A subtotal row names its group in the group's column only, by its
    // calculation's caption.
    EXPECT_EQ(shown, (QStringList{",,",            // the blank row sorts first, a group of its own
                                  "*,סיכום ,0",    // its c5 group
                                  "*סיכום ,,0",    // its c1 group
                                  "a,x,1", "a,x,4", "*,סיכום x,5", "a,z,2", "*,סיכום z,2", "*סיכום a,,7",
                                  "b,y,10", "b,y,20", "*,סיכום y,30", "*סיכום b,,30", "*" + kGrandTotal + ",,37"}))
        << shown.join(" / ").toStdString();
    int grand = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        if (!g.IsSubtotal(r))
            continue;
        const bool isGrand = g.TextMatrix(r, 1) == kGrandTotal;
        grand += isGrand;
        EXPECT_EQ(g.CellForeColor(r, 3), isGrand ? QColor(255, 0, 0) : QColor(0, 0, 255)) << r;
        EXPECT_TRUE(g.CellFont(r, 3).bold()) << r;
    }
    EXPECT_EQ(grand, 1) << "2n grand-total calls make one row";
    EXPECT_EQ(g.MergeCells(), grid::MergeNever);
}

TEST_F(ColumnChoices, AStationThatNamesNoHebrewFontLeavesTheAnalysisInTheProgramsFont) {
    stationSettings().g_gtw420_klt_2 = QString();
    grid::FlexGrid& g = analyseOneRowByItsFirstColumn();
    // The face its texts are drawn in, not only the name asked for.
    EXPECT_EQ(QFontInfo(g.font()).family(), QFontInfo(QApplication::font()).family());
}

TEST_F(ColumnChoices, ALongCaptionTakesThePreviousKindAndNothingTickedKeepsTheLastTotals) {
    rowsOf({{"a", "5", "", "1", "", "7"}, {"a", "6", "", "", "", "8"}});
    open("group_flex");
    choose(1);
    tick(2, kCount);
    tick(4, kSum);
    tick(6, QStringLiteral("a calculation caption longer than twenty"));
    grid::FlexGrid& g = analyse();
    ASSERT_EQ(g.Cols(), 5);
    int grand = -1;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == kGrandTotal)
            grand = r;
    ASSERT_GT(grand, 0);
    EXPECT_EQ(g.TextMatrix(grand, 2), QStringLiteral("2")) << "count";
    EXPECT_EQ(g.TextMatrix(grand, 3), QStringLiteral("1")) << "sum";
    EXPECT_EQ(g.TextMatrix(grand, 4), QStringLiteral("15")) << "the kind before it: sum";

    // Nothing ticked: no totals, column 0 gone, the records kept.
    open("group_flex");
    EXPECT_EQ(chosen(), QStringList{"c1=1"}) << "remembered";
    for (int r = 1; r < chooser->flex_numeric_fields->Rows(); ++r)
        chooser->flex_numeric_fields->setTextMatrix(r, 2, QStringLiteral("0"));
    grid::FlexGrid& plain = analyse();
    EXPECT_EQ(screen->t_idx_sum_cols, 0);
    EXPECT_EQ(plain.Cols(), 2) << "n + 1";
    EXPECT_EQ(plain.ColWidth(0), 0);
    for (int r = 1; r < plain.Rows(); ++r)
        EXPECT_FALSE(plain.IsSubtotal(r)) << r;
    ASSERT_EQ(screen->choices.arr_sum_cols.size(), 3);
    EXPECT_EQ(screen->choices.arr_sum_cols[2].num_col, vb::Fixed(u"6", 10));
    EXPECT_EQ(screen->choices.arr_sum_cols[2].teur_total, QStringLiteral("a calculation captio"));
}


// The analysis window itself: rebuilt and closed level by level at every
// activation, merging the group columns, tool tips, and its grid's size.

// The levels the analysis grid's outline is asked for, as it raises them.
void recordOutline(frm_total& analysis, QList<int>& levels) {
    QObject::connect(analysis.flex_group, &grid::FlexGrid::BeforeCollapse, &analysis,
                     [&levels](int row, int state, bool&) {
                         if (row == -1)
                             levels << state;
                     });
}

TEST_F(ColumnChoices, EachActivationRebuildsTheAnalysisAndClosesItsOutlineAgain) {
    rowsOf({{"b", "", "", "10", "y"}, {"a", "", "", "1", "x"}, {"b", "", "", "20", "y"}});
    open("group_flex");
    choose(1);
    tick(4, kSum);
    QList<int> levels;
    grid::FlexGrid& g = analyse([&](frm_total& a) { recordOutline(a, levels); });
    frm_total& analysis = *frm_total::loaded();
    EXPECT_EQ(levels, (QList<int>{1, 0}));
    const int rows = g.Rows();
    g.Outline(-1);
    // The screen's rows change; the next activation shows them.
    flex().setTextMatrix(1, 4, QStringLiteral("100"));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    analysis.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&analysis));
    EXPECT_EQ(levels, (QList<int>{1, 0, -1, 1, 0}));
    EXPECT_EQ(g.Rows(), rows);
    bool found = false;
    for (int r = 1; r < g.Rows(); ++r)
        found |= g.TextMatrix(r, 2) == QLatin1String("100");
    EXPECT_TRUE(found) << "built again from the screen";
    int hidden = 0;
    for (int r = 1; r < g.Rows(); ++r)
        hidden += g.RowHidden(r);
    EXPECT_GT(hidden, 0) << "closed again";
}

TEST_F(ColumnChoices, WithoutSumsTheOutlineIsAskedOnceAtLevelZero) {
    rowsOf({{"b", "", "", "10", "y"}, {"a", "", "", "1", "x"}});
    open("group_flex");
    choose(1);
    QList<int> levels;
    analyse([&](frm_total& a) { recordOutline(a, levels); });
    EXPECT_EQ(levels, (QList<int>{0}));
}

TEST_F(ColumnChoices, MergingMarksTheChosenColumnsOnlyAndClearingKeepsTheMarks) {
    rowsOf({{"b", "", "", "10", "y"}, {"a", "", "", "1", "x"}, {"a", "", "", "2", "x"}});
    open("group_flex");
    choose(1);
    choose(5);
    choose(2);
    tick(4, kSum);
    grid::FlexGrid& g = analyse();
    QCheckBox* merge = frm_total::loaded()->chk_merge;
    EXPECT_EQ(merge->text(), QStringLiteral("מיזוג תאים זהים"));
    for (int round = 0; round < 2; ++round) {
        merge->click();
        EXPECT_EQ(g.MergeCells(), grid::MergeRestricted) << round;
        for (int c = 1; c < g.Cols(); ++c)
            EXPECT_EQ(g.MergeCol(c), c <= 3) << round << ": column " << c;
        merge->click();
        EXPECT_EQ(g.MergeCells(), grid::MergeNever) << round;
        EXPECT_TRUE(g.MergeCol(3)) << "the marks stay";
    }
}

TEST_F(ColumnChoices, TheToolTipReadsTheCellUnderTheMouseButNotTheHeadings) {
    // The fifth field holds its Hebrew text as the screen keeps it, in the
    // order it is drawn from the left.
    rowsOf({{"b", "", "", "10", "y"}, {"a", "", "", "1", QStringLiteral("12 םולש")}});
    open("group_flex");
    choose(1);
    choose(5);
    grid::FlexGrid& g = analyse();
    auto moveTo = [&g](int row, int col) {
        const QRect r = g.CellRect(row, col);
        const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
        QWidget* target = g.childAt(centre);
        ASSERT_NE(target, nullptr);
        const QPointF at = target->mapFrom(&g, centre);
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    g.setToolTipText(QStringLiteral("before"));
    moveTo(0, 1);
    EXPECT_EQ(g.ToolTipText(), QStringLiteral("before")) << "the heading row leaves it";
    ASSERT_EQ(g.TextMatrix(1, 2), QStringLiteral("12 םולש"));
    moveTo(1, 2);
    EXPECT_EQ(g.ToolTipText(), QStringLiteral("שלום 12")) << "the text in the order it is read";
    // With a true/false column selected the tip says yes or no.
    g.setColDataType(2, grid::DataTypeBoolean);
    g.Select(1, 2);
    g.setTextMatrix(1, 2, QStringLiteral("-1"));
    g.setTextMatrix(2, 2, QStringLiteral("0"));
    moveTo(1, 2);
    EXPECT_EQ(g.ToolTipText(), QStringLiteral("כ"));
    moveTo(2, 2);
    EXPECT_EQ(g.ToolTipText(), QStringLiteral("ל"));
}

TEST_F(ColumnChoices, EscapeInTheGridClosesTheWindow) {
    grid::FlexGrid& g = analyseOneRowByItsFirstColumn();
    frm_total& analysis = *frm_total::loaded();
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(analysis.isVisible());
}

TEST_F(ColumnChoices, TheGridFillsTheWindowAndATooNarrowWindowKeepsTheLastWidth) {
    grid::FlexGrid& g = analyseOneRowByItsFirstColumn();
    frm_total& analysis = *frm_total::loaded();
    const QPoint at = g.pos();
    analysis.resize(600, 400);
    EXPECT_EQ(g.width(), 600 - 2 * at.x());
    EXPECT_EQ(g.height(), 400 - at.x() - at.y());
    analysis.setMinimumSize(1, 1);
    analysis.resize(at.x(), at.y() + 2 * at.x() + 40);
    EXPECT_EQ(g.width(), 600 - 2 * at.x()) << "a width of 0 or less is not taken";
    EXPECT_EQ(g.height(), 40 + at.x());
}

// The totals as the user reads them, in the interface's language: each
// group's row by its calculation's caption and the group, the grand total
// by the catalogue, the heading in reading order, and a field without a
// picture totalled with the places its rows show.
TEST_F(ColumnChoices, TheTotalsReadInTheInterfacesLanguageWithThePlacesOfTheirRows) {
    const struct {
        const char* language;
        bool shippedCatalogue;
        QString sum, grand, close;
    } cases[] = {
        {"hebrew", false, kSum, kGrandTotal, QStringLiteral("סגירה")},
        {"english", true, QStringLiteral("Total"), QStringLiteral("Grand Total"), QStringLiteral("Close")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        FoundationState& f = foundationState();
        if (c.shippedCatalogue) {
            QFile shipped(testing::sourceDir() + QStringLiteral("/app/catalogue/Caption.ini"));
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            writeText(f.g_caption_ini_path, QString::fromUtf8(shipped.readAll()));
        }
        f.g_language = QString::fromLatin1(c.language);
        SetDefaultCaptions();
        ASSERT_EQ(f.g_total1_caption, c.sum);
        rowsOf({{"b", "", "", "10.00"}, {"a", "", "", "1.50"}, {"a", "", "", "2.25"}});
        open("group_flex");
        if (chosen().isEmpty()) // the column stays chosen for the next round
            choose(1);
        tick(4, f.g_total1_caption);
        grid::FlexGrid& g = analyse();
        EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("c4 (") + c.sum + QLatin1Char(')'));
        QStringList totals;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.IsSubtotal(r))
                totals << g.TextMatrix(r, 1) + "=" + g.TextMatrix(r, 2);
        EXPECT_EQ(totals, (QStringList{c.sum + " a=3.75", c.sum + " b=10.00", c.grand + "=13.75"}));
        EXPECT_EQ(frm_total::loaded()->cmd_close->text(), c.close);
    }
}

// The analysis opens closed to its grand total; the user opens it to the
// groups with a click on its box, and a group to its rows with a double
// click on it.
TEST_F(ColumnChoices, TheUserOpensTheClosedAnalysisToItsGroupsAndTheirRows) {
    rowsOf({{"b", "", "", "10"}, {"a", "", "", "1"}, {"a", "", "", "2"}});
    open("group_flex");
    choose(1);
    tick(4, kSum);
    grid::FlexGrid& g = analyse();
    auto inView = [&g] {
        QStringList shown;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.RowHidden(r))
                shown << g.TextMatrix(r, 1);
        return shown;
    };
    auto rowOf = [&g](const QString& text) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == text)
                return r;
        return -1;
    };
    auto at = [&g](const QRect& rect, QPoint& local) {
        QWidget* under = g.childAt(rect.center());
        local = under ? under->mapFrom(&g, rect.center()) : QPoint();
        return under;
    };
    ASSERT_EQ(inView(), QStringList{kGrandTotal});
    QPoint local;
    QWidget* box = at(g.outlineBoxRect(rowOf(kGrandTotal)), local);
    ASSERT_NE(box, nullptr) << "the grand total shows its box";
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, local);
    EXPECT_EQ(inView(), (QStringList{kSum + " a", kSum + " b", kGrandTotal}));
    const QRect cell = g.CellRect(rowOf(kSum + " a"), 2);
    QWidget* amount = at(twips::toPixels(cell.x(), cell.y(), cell.width(), cell.height()), local);
    ASSERT_NE(amount, nullptr);
    QTest::mouseDClick(amount, Qt::LeftButton, Qt::NoModifier, local);
    EXPECT_EQ(inView(), (QStringList{"a", "a", kSum + " a", kSum + " b", kGrandTotal}));
}

TEST_F(ColumnChoices, TheCloseButtonClosesTheWindowButEnterDoesNotPressIt) {
    grid::FlexGrid& g = analyseOneRowByItsFirstColumn();
    frm_total& analysis = *frm_total::loaded();
    ASSERT_TRUE(analysis.cmd_close->isVisible());
    for (QWidget* focus : {static_cast<QWidget*>(&g), static_cast<QWidget*>(analysis.chk_merge)}) {
        focus->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(analysis.isVisible()) << focus->objectName().toStdString();
    }
    QTest::mouseClick(analysis.cmd_close, Qt::LeftButton);
    EXPECT_FALSE(analysis.isVisible());
}

// The print button prints on the station's printers: the program's printer
// dialog, as the station asks for it, offers them; the grid is printed on
// the one chosen, which stays the station's printer. The toolkit's own
// dialog, which knows none of them, is never asked.
TEST_F(ColumnChoices, ThePrintButtonPrintsOnTheStationsPrinterChosenInTheProgramsDialog) {
    testing::FilePrinters printers{QStringList{QStringLiteral("Office"), QStringLiteral("Label")}};
    stationSettings().g_printer_dialog = 0;
    stationSettings().g_printer_name = QStringLiteral("Label");
    QList<commondialog::Kind> toolkitDialogs;
    commondialog::setAnswerer([&toolkitDialogs](const commondialog::Request& r) {
        toolkitDialogs << r.kind;
        return commondialog::Answer{};
    });
    const auto answering = qScopeGuard([] { commondialog::setAnswerer({}); });
    rowsOf({{"b", "", "", "10"}, {"a", "", "", "7"}});
    open("group_flex");
    choose(1);
    tick(4, kSum);
    analyse();
    frm_total& analysis = *frm_total::loaded();
    bool seen = false;
    testing::answerPrinterDialog(QStringLiteral("Office"), 1, seen, [](tovrel_printer_dialog::frmPrintDialog& d) {
        EXPECT_NE(d.lstPrinters->findItems(QStringLiteral("Label"), Qt::MatchExactly).value(0), nullptr);
    });
    QTest::mouseClick(analysis.img_print, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(seen) << "the program's printer dialog";
    EXPECT_TRUE(toolkitDialogs.isEmpty());
    const QStringList jobs = printers.jobs(QStringLiteral("Office"));
    ASSERT_EQ(jobs.size(), 1);
    const QStringList words =
        testing::pdfWordTexts(printers.folder() + QStringLiteral("/Office/") + jobs.first(), 1);
    // As it shows: closed to its grand total.
    EXPECT_TRUE(words.contains(QStringLiteral("17"))) << words.join(' ').toStdString();
    EXPECT_TRUE(printers.jobs(QStringLiteral("Label")).isEmpty());
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("Office"));
}

} // namespace
} // namespace veltra
