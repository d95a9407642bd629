/*
 * Checks the free helper functions that dress, fill, scroll and key a FlexGrid, together with the
 * message sent when a row is deleted or inserted. The fixture places a KeyedScreen in the main
 * window's MDI area as the active sub window, and the tests steer the helpers through its public
 * fields and the shared station, foundation and window registry state. Results are read back from
 * the grid, from output arguments or from the recorded lists of sent messages and message boxes.
 * An empty box list at the end of a test means that no helper reported an error.
 */
#include "grid/flex_grid.h"
#include "mdl_Maintenance.h"
#include "mdl_flex.h"
#include "print/page_document.h"
#include "message_paths_test_support.h"
#include "station_settings.h"
#include "window_registry_state.h"

#include <QApplication>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

using testing::MessagePathsTest;

// An input screen whose fields sit in known grid columns and that tells the
// details of its current row.
class KeyedScreen : public kelet {
public:
    // Grid column of each key field, in field order. The list counts from zero, while the field
    // numbers given to calc_col count from one.
    QList<int16_t> fieldColumns;
    int32_t records = 0;
    // With fieldColumns {3, 2}, field 1 gives column 3 and field 2 gives column 2. QList::value
    // returns 0 for a field beyond the list instead of failing.
    int16_t calc_col(int16_t& i) override { return fieldColumns.value(i - 1); }
    int32_t count_records() override { return records; }
    // The key comes back as the last part of the header checked in the delete and insert test,
    // padded there to eight characters.
    void get_details_to_send(QString& key, QString& mode) const override {
        key = QStringLiteral("K17");
        mode = QStringLiteral("zar");
    }
    // The window name is the first output and the program name the second, the same order in which
    // the sent header holds them.
    void get_curr_prog_and_win_name(QString& win_name, QString& prog_name) override {
        win_name = QStringLiteral("W_ORDERS");
        prog_name = QStringLiteral("P_SALES");
    }
};

// Puts a screen with known answers in front before each test, so that helpers which ask a screen
// for its columns, record count or names get predictable values.
class GridHelpersTest : public MessagePathsTest {
protected:
    KeyedScreen* screen = nullptr;

    void SetUp() override {
        MessagePathsTest::SetUp();
        screen = new KeyedScreen;
        // The MDI area takes over the sub window and the screen inside it, so the raw screen
        // pointer is never deleted here.
        QMdiSubWindow* child = main->mdi->addSubWindow(screen);
        child->show();
        main->mdi->setActiveSubWindow(child);
    }

    grid::FlexGrid& grid() { return *screen->flex; }
    // Fills column 1 below a single fixed row: entry 0 goes to row 1, so three entries make four
    // rows. An empty list leaves the fixed row alone. Columns 2 and 3 are there for tests that
    // need more key fields.
    void rows(const QStringList& column1) {
        grid().setCols(4);
        grid().setRows(int(column1.size()) + 1);
        grid().setFixedRows(1);
        grid().setFixedCols(1);
        for (int i = 0; i < column1.size(); ++i)
            grid().setTextMatrix(i + 1, 1, column1[i]);
        grid().setCol(1);
    }
};

TEST_F(GridHelpersTest, ANewGridGetsTheProgramsLook) {
    StationSettings& station = stationSettings();
    // The two names differ so that the family found on the grid tells which setting was read:
    // g_font_name for left to right, g_gtw420_klt_2 for right to left.
    station.g_font_name = QStringLiteral("DejaVu Sans");
    station.g_gtw420_klt_2 = QStringLiteral("DejaVu Serif");
    station.g_grid_font_size = QStringLiteral("11");
    station.sw_grid_font_bold = true;
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        foundationState().sw_rtl = rtl;
        // Each direction starts with a new grid that is given five rows, six columns and a tooltip
        // first. The 1 by 1 size and the empty tooltip expected below can then only come from
        // flex_set_defaults.
        grid::FlexGrid flex;
        flex.setRows(5);
        flex.setCols(6);
        flex.setToolTipText(QStringLiteral("old"));
        flex_set_defaults(&flex);
        EXPECT_EQ(flex.font().family(), rtl ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(flex.font().pointSizeF(), 11);
        EXPECT_TRUE(flex.font().bold());
        EXPECT_TRUE(flex.isHidden());
        EXPECT_EQ(flex.RightToLeft(), rtl);
        EXPECT_EQ(flex.Rows(), 1);
        EXPECT_EQ(flex.Cols(), 1);
        EXPECT_EQ(flex.FixedRows(), 1);
        EXPECT_EQ(flex.FixedCols(), 1);
        EXPECT_EQ(flex.ColWidth(0), 350);
        EXPECT_EQ(flex.CellPicture(0, 0), QStringLiteral("no_curr_rec"));
        EXPECT_TRUE(flex.ToolTipText().isEmpty());
        EXPECT_EQ(flex.Redraw(), grid::RedrawDirect) << "drawing again once the options are set";
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(GridHelpersTest, AStationWithoutAFontNameLeavesTheGridInTheProgramsFont) {
    StationSettings& station = stationSettings();
    station.g_grid_font_size = QStringLiteral("11");
    station.sw_grid_font_bold = false;
    // QFontInfo tells the face that is really used, where QFont would only repeat the name that
    // was requested.
    const QString programs = QFontInfo(QApplication::font()).family();
    // A null name and one made of blanks must both count as no name. Both settings get the same
    // value, so neither direction can fall back on a usable name from the other.
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        station.g_font_name = station.g_gtw420_klt_2 = name;
        for (bool rtl : {false, true}) {
            SCOPED_TRACE(QStringLiteral("rtl %1, name \"%2\"").arg(rtl).arg(name).toStdString());
            foundationState().sw_rtl = rtl;
            grid::FlexGrid flex;
            flex_set_defaults(&flex);
            // The face the grid's texts are drawn in, not only the name asked.
            EXPECT_EQ(QFontInfo(flex.font()).family(), programs);
            EXPECT_EQ(flex.font().pointSizeF(), 11);
        }
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(GridHelpersTest, ThePreviewTurnsToLandscapeOnlyForATableWiderThanThePortraitPage) {
    // The margins take 360 + 460 = 820, so a portrait page 11906 wide has room for 11086. That
    // width still stays upright, and 11087 turns the page. The delta is then the width gained,
    // 16838 - 11906 = 4932, and it does not grow with the table: a width of 20000 gives the same.
    const struct {
        int32_t width;
        int orientation;
        int16_t delta;
    } cases[] = {
        {11906 - 820 - 1, 0, 0}, // fits with both margins
        {11906 - 820, 0, 0},     // exactly
        {11906 - 820 + 1, 1, 16838 - 11906},
        {20000, 1, 16838 - 11906},
    };
    for (const auto& c : cases) {
        print::PageDocument preview;
        // Starting in landscape, with a delta that no case expects, shows that a table that fits
        // has both values actively set back and not merely left alone.
        preview.setOrientation(print::kLandscape);
        int16_t delta = -5;
        set_flex_property(preview, delta, c.width);
        EXPECT_EQ(preview.Orientation(), c.orientation) << c.width;
        EXPECT_EQ(delta, c.delta) << c.width;
        EXPECT_EQ(preview.MarginLeft, 360);
        EXPECT_EQ(preview.MarginRight, 460);
    }
}

// The answer is a row number of the grid, fixed row included. For "a", "", "c", "" the first empty
// cell is in row 2, and the later one in row 4 is not reached. When no row lacks a key, the answer
// is one past the last row: three filled rows give 4.
TEST_F(GridHelpersTest, TheFirstRowWithoutAKeyIsFound) {
    const struct {
        QStringList column;
        int16_t found;
    } cases[] = {
        {{}, 1},                                                          // only the fixed row
        {{"a", "b", "c"}, 4},                                             // every row has one
        {{"a", "", "c", ""}, 2},
    };
    for (const auto& c : cases) {
        rows(c.column);
        EXPECT_EQ(find_no_new_line_by_key(&grid()).toInt(), c.found) << c.column.join(',').toStdString();
    }
}

TEST_F(GridHelpersTest, ARowKeyJoinsTheKeyColumnsInFieldOrder) {
    rows({"x"});
    grid().setTextMatrix(1, 2, QStringLiteral("0042"));
    grid().setTextMatrix(1, 3, QStringLiteral("B"));
    // An old text in column 0 shows that the key replaces what was there, and that with no key
    // fields the cell is emptied.
    grid().setTextMatrix(1, 0, QStringLiteral("old"));
    // The texts are joined without a separator, in the order of the fields and not of the columns.
    // With columns {3, 2} field 1 supplies "B" and field 2 "0042", giving "B0042" with its leading
    // zeros kept.
    const struct {
        int16_t keys;
        QList<int16_t> columns;
        const char* key;
    } cases[] = {
        {0, {}, ""},
        {1, {3}, "B"},
        {2, {3, 2}, "B0042"},
    };
    for (const auto& c : cases) {
        screen->t_num_frez_cols = c.keys;
        screen->fieldColumns = c.columns;
        flex_save_key_at_zero_col(&grid(), 1);
        EXPECT_EQ(grid().TextMatrix(1, 0), QString::fromLatin1(c.key)) << c.keys;
    }
}

// A screen holds up to 64,000 rows: the rows past 32,767 get their key too,
// with no fault reported.
TEST_F(GridHelpersTest, ARowPastTheIntegerRangeGetsItsKey) {
    grid().setCols(4);
    grid().setRows(40001);
    grid().setFixedRows(1);
    screen->t_num_frez_cols = 1;
    screen->fieldColumns = {2};
    // These are the last row a signed 16-bit number can hold, the first one it cannot, and the
    // last row of this grid, since 40001 rows end at index 40000.
    for (const int row : {32767, 32768, 40000}) {
        grid().setTextMatrix(row, 2, QStringLiteral("K") + QString::number(row));
        flex_save_key_at_zero_col(&grid(), row);
        EXPECT_EQ(grid().TextMatrix(row, 0), QStringLiteral("K") + QString::number(row)) << row;
    }
    EXPECT_TRUE(boxes.isEmpty()) << "no fault was reported";
}

TEST_F(GridHelpersTest, RowsAndColumnsAreBroughtIntoView) {
    grid().setCols(30);
    grid().setRows(200);
    grid().setFixedRows(1);
    grid().setFixedCols(1);
    // The first and last visible rows depend on the real size of the grid, so the window is shown,
    // both widgets are resized and the pending events are handled before anything is measured.
    main->show();
    screen->parentWidget()->resize(400, 300);
    grid().resize(380, 260);
    QCoreApplication::processEvents();
    // At least four rows must be in view. Otherwise top + 1 might not be fully visible, and the
    // check that a visible row causes no scrolling would prove nothing.
    ASSERT_GT(grid().BottomRow(), grid().TopRow() + 2);

    const int top = grid().TopRow();
    const int inView = top + 1;
    flex_focuse_line(&grid(), inView);
    EXPECT_EQ(grid().TopRow(), top) << "already in view";
    // A row out of view becomes the top row itself, whether it lay below or above the visible
    // part. Columns behave alike with LeftCol.
    flex_focuse_line(&grid(), 150);
    EXPECT_EQ(grid().TopRow(), 150);
    flex_focuse_line(&grid(), 10);
    EXPECT_EQ(grid().TopRow(), 10) << "above the first row shown";

    const int left = grid().LeftCol();
    flex_focuse_col(&grid(), left);
    EXPECT_EQ(grid().LeftCol(), left);
    flex_focuse_col(&grid(), 25);
    EXPECT_EQ(grid().LeftCol(), 25);
}

TEST_F(GridHelpersTest, ASortCountsTheRecordsWithoutTheEmptyNewRow) {
    // The entry carries number 4, the number passed to before_sort below, and the program name
    // that the screen reports.
    window_details& rec = windowRegistryState().arr_window[0];
    rec.num = 4;
    rec.prog_name = QStringLiteral("P_SALES");
    screen->records = 12;
    // Only the letter "כ" takes one off the screen's 12 records, giving 11. With "ל" or a blank
    // the count stays 12, and the letter itself is handed back unchanged.
    const struct {
        const char* letter;
        int16_t count;
    } cases[] = {{"כ", 11}, {"ל", 12}, {" ", 12}};
    for (const auto& c : cases) {
        rec.sw_new_rec = QString::fromUtf8(c.letter);
        QString letter;
        int32_t count = 0;
        before_sort(letter, count, 4);
        EXPECT_EQ(letter, QString::fromUtf8(c.letter));
        EXPECT_EQ(count, c.count) << c.letter;
    }
}

TEST_F(GridHelpersTest, FormViewWidthsAndLayoutValues) {
    // The wide flag matters only from right to left, where 12 characters take 1200 or 1400. From
    // left to right the width is 2000 either way.
    const struct {
        bool rtl, wide;
        int32_t width;
    } widths[] = {{true, false, 1200}, {true, true, 1400}, {false, false, 2000}, {false, true, 2000}};
    for (const auto& w : widths) {
        foundationState().sw_rtl = w.rtl;
        bool wide = w.wide;
        EXPECT_EQ(rohav_kot_according_to_num_char(12, wide), w.width) << w.rtl << w.wide;
    }

    // Column counts 1 to 4 set all three outputs, and a count given as text works like a number.
    // For 0 and 5 the starting values 7, 8 and 9 must survive.
    const struct {
        QVariant cols;
        int16_t a, b;
        int32_t c;
    } layouts[] = {{1, 400, 0, -200}, {QStringLiteral("2"), 400, 0, 120}, {3, 200, 0, 120},
                   {4, 100, 0, 120},  {5, 7, 8, 9},                      {0, 7, 8, 9}};
    for (const auto& l : layouts) {
        int16_t a = 7, b = 8;
        int32_t c = 9;
        set_val_according_to_num_cols(l.cols, a, b, c);
        EXPECT_EQ(QList<int>({a, b, int(c)}), QList<int>({l.a, l.b, int(l.c)})) << l.cols.toString().toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// The header has fixed widths: 20 characters of window name, 20 of program name and 8 of key, so
// "K17" is followed by five blanks. The other message fields stay empty.
TEST_F(GridHelpersTest, ARowDeleteOrInsertIsSentWithTheScreensHeader) {
    for (const char* op : {"DELETE", "INSERT"}) {
        sent.clear();
        send_del_or_insert(QString::fromLatin1(op));
        ASSERT_EQ(sent.size(), 1) << op;
        EXPECT_EQ(sent[0].op, QString::fromLatin1(op));
        EXPECT_TRUE(sent[0].obj.isEmpty() && sent[0].obj_num.isEmpty() && sent[0].data.isEmpty());
        EXPECT_EQ(sent[0].header, QStringLiteral("W_ORDERS").leftJustified(20) +
                                      QStringLiteral("P_SALES").leftJustified(20) + QStringLiteral("K17     "));
    }
}

TEST_F(GridHelpersTest, WithoutAnInputScreenTheRowRoutinesReportAProgramError) {
    // Once this menu window is opened, the routine must send nothing and show one box that names
    // the routine.
    openWindow(QStringLiteral("Tree"), QStringLiteral("menu"));
    send_del_or_insert(QStringLiteral("DELETE"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("send_del_or_insert"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
} // namespace veltra
