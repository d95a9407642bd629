// The outline grid answering the user: clicks and keys on folders and
// entries, the current cell and its colour following the pointer, the tool
// tip of the run parameter, the right-click menu of an entry, favourites,
// the tree written to a spreadsheet file, and the favourites bar docked by
// a drop on the window.

#include "tree_test_support.h"

#include "frm_buffer.h"

#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "object_factory/object_factory.h"
#include "office/desktop_opener.h"
#include "twips_button.h"
#include "vb/vb_values.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace veltra::testing {
namespace {

// Drives the menu tree's grid as a user would and checks what is left behind in the grid, the
// session state and the files. The tests first build a small menu with loadTree, then call the
// window's handlers directly or send real mouse events. An entry that runs shows itself in two
// places: curr_knisa takes its code and the tree window becomes disabled. Tests that run entries
// drop the host link first. Settings read at load must be set before loadTree, and a row must be
// in view before the pointer can reach it.
const QColor kSelected(240, 0, 6);

class TreeGrid : public TreeTest {
protected:
    // The pointer moved onto a row of the grid (it must be in view).
    void pointAt(int row) {
        QPoint local;
        QTest::mouseMove(atCell(row, local), local);
        // Lets the events that the move queued be handled before the test reads the grid.
        QApplication::processEvents();
    }
    // Calls the key handler itself, so the result does not depend on the window system delivering
    // a key. The numbers are Windows virtual key codes: 13 Enter, 37 Left, 39 Right, 119 F8, 120
    // F9.
    void press(int key) { grid().setFocus(); tree->flex_tree_KeyDown(key, 0); }
};

// One row goes through the whole sequence, so each check starts from the state the step before
// left. A toggle in the click handler would show at the second click.
TEST_F(TreeGrid, AClickOpensAFolderAndNeverClosesItRightArrowDoes) {
    loadTree();
    grid().Select(0, 0);
    tree->flex_tree_Click();
    EXPECT_EQ(grid().IsCollapsed(0), grid::OutlineExpanded);
    tree->flex_tree_Click();
    EXPECT_EQ(grid().IsCollapsed(0), grid::OutlineExpanded) << "a second click leaves it open";
    tree->flex_tree_DblClick();
    EXPECT_EQ(grid().IsCollapsed(0), grid::OutlineExpanded);
    // Right closes the folder and Left opens it, as suits a tree read from right to left.
    press(39);
    EXPECT_EQ(grid().IsCollapsed(0), grid::OutlineCollapsed);
    press(37);
    EXPECT_EQ(grid().IsCollapsed(0), grid::OutlineExpanded);
    EXPECT_TRUE(tree->isEnabled()) << "a folder runs nothing";
}

// The rows that run nothing come first, while curr_knisa is still empty; after an entry has run,
// an empty code would no longer prove anything.
TEST_F(TreeGrid, AClickOnAnEntryRunsItAtOnceAPlainLineOrPlaceholderRunsNothing) {
    loadTree();
    withoutHostLink();
    for (int row : {9, 6}) {
        SCOPED_TRACE(row);
        grid().Select(row, 0);
        tree->flex_tree_Click();
        EXPECT_TRUE(tree->isEnabled());
        EXPECT_EQ(sessionState().curr_knisa, QString());
    }
    grid().Select(4, 0);
    tree->flex_tree_Click();
    // Row 4 was sent as "1    13    d": parent 1, own code 13, kind d. The code is what the run
    // keeps.
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("13"));
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_EQ(sessionState().g_help_teur, vb::Trim(rowText(4).mid(5)));
    // menuEntry pads the description to 50 characters and puts the run parameter behind it, so
    // this shows that the two were parted at that column.
    EXPECT_EQ(sessionState().run_program_parm, QStringLiteral("00s"));
}

// The running entry's title shows the description as its row reads, once:
// Hebrew, Latin (sent in visual order) and a mixed one.
TEST_F(TreeGrid, TheRunningEntrysTitleShowsTheDescriptionAsTheRowReadsIt) {
    const struct {
        const char* sent;
        const char* reads;
    } cases[] = {
        {"הזמנות לקוח", "הזמנות לקוח"},
        {"sredro remotsuC", "Customer orders"},
        {"דוח 4202 sredrO", "דוח Orders 2024"},
    };
    QList<QPair<QString, QString>> menu = {{"NULL 1     m", "ראשי"}};
    int key = 11;
    // The keys count up from 11, so the three entries hang under folder 1 as rows 1 to 3 in the
    // order of the cases. In the mixed case the Latin run "4202 sredrO" turns round as a whole
    // into "Orders 2024", while the Hebrew word stays as sent.
    for (const auto& c : cases)
        menu.append({QStringLiteral("1    %1    d").arg(key++), menuEntry(QString::fromUtf8(c.sent), "00s")});
    loadTree(menu);
    withoutHostLink();
    grid().setIsCollapsed(0, grid::OutlineExpanded);
    int row = 1;
    for (const auto& c : cases) {
        const QString reads = QString::fromUtf8(c.reads);
        SCOPED_TRACE(c.reads);
        EXPECT_EQ(vb::Trim(rowText(row).mid(5)), reads) << "the row reads as the user reads it";
        // The run before this one left the window disabled; without this the check below would
        // pass on that old state.
        tree->setEnabled(true);
        grid().Select(row, 0);
        tree->flex_tree_Click();
        EXPECT_FALSE(tree->isEnabled()) << "the entry runs";
        // The blanks before and the dash after are part of the match, so a description still in
        // its sent order, or one with other text run into it, fails.
        EXPECT_TRUE(main->windowTitle().contains(QStringLiteral("    ") + reads + QStringLiteral("  -  ")))
            << main->windowTitle().toStdString();
        ++row;
    }
}

// Taking the rows away leaves the grid with a negative current row, which a handler must not use
// as an index.
TEST_F(TreeGrid, WithoutACurrentRowOnlyF8AndF9Act) {
    loadTree();
    grid().setRows(0);
    ASSERT_LT(grid().Row(), 0);
    // Nothing is checked inside the loop: Enter, Left and Right pass by coming back without
    // touching a row.
    for (int key : {13, 37, 39})
        press(key);
    int f9 = 120;
    tree->flex_tree_KeyDown(f9, 0);
    int f8 = 119;
    tree->flex_tree_KeyDown(f8, 0);
    EXPECT_EQ(tree->FindEntery->placeholderText(), QStringLiteral("הקש חלק מתאור הכניסה.."));
}

// The current row is moved by the pointer alone, with no click, and the keys then act on that row.
// Both the row entered and the row left are checked for their colour.
TEST_F(TreeGrid, TheHighlightAndTheKeysFollowThePointer) {
    stationSettings().sw_display_menu_tooltip = true;
    loadTree();
    // Row 2 lies in folder 12, which lies in folder 1, so both must be open before the row has a
    // place under the pointer.
    grid().setIsCollapsed(0, grid::OutlineExpanded);
    grid().setIsCollapsed(1, grid::OutlineExpanded);
    QApplication::processEvents();
    grid().Select(0, 0);
    pointAt(2);
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().CellForeColor(2, 0), kSelected);
    EXPECT_EQ(grid().CellForeColor(0, 0), QColor(0, 0, 0)) << "the row left goes back to black";
    EXPECT_EQ(grid().ToolTipText(), QStringLiteral("00h")) << "an entry shows its run parameter";
    pointAt(1);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().CellForeColor(1, 0), kSelected);
    EXPECT_EQ(grid().CellForeColor(2, 0), QColor(0, 0, 0));
    // The tip of row 2 was "00h" a moment ago, so an empty one shows that moving to a folder
    // clears it.
    EXPECT_EQ(grid().ToolTipText(), QString()) << "a folder shows an empty tip";
    // Enter now acts on the row under the pointer.
    press(39);
    EXPECT_EQ(grid().IsCollapsed(1), grid::OutlineCollapsed);
}

TEST_F(TreeGrid, WithTheStationsTipsOffNoTipShows) {
    stationSettings().sw_display_menu_tooltip = false;
    loadTree();
    grid().setIsCollapsed(0, grid::OutlineExpanded);
    grid().setIsCollapsed(1, grid::OutlineExpanded);
    QApplication::processEvents();
    // A tip is planted first: without it an empty tip would be found even if the move did nothing
    // to it.
    grid().setToolTipText(QStringLiteral("left over"));
    pointAt(2);
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().ToolTipText(), QString());
}

TEST_F(TreeGrid, ARightClickOnAnEntryKeepsItForTheHelpAndOpensTheMenuAFolderGetsNone) {
    loadTree();
    grid().setIsCollapsed(0, grid::OutlineExpanded);
    QApplication::processEvents();
    // The popup is the submenu of a main window item, so the test can watch it without searching
    // for an open menu.
    QMenu* popup = item("f_help_tree")->menu();
    ASSERT_NE(popup, nullptr);
    auto rightClick = [&](int row) {
        QPoint local;
        QTest::mouseClick(atCell(row, local), Qt::RightButton, {}, local);
        QApplication::processEvents();
    };
    // The code kept so far is saved, since a right click on a folder must leave it as it was, not
    // empty it.
    const QString before = sessionState().g_help_kod_knisa;
    rightClick(0);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(sessionState().g_help_kod_knisa, before);

    // Entry 13 stands directly in folder 1, so opening row 0 was enough to bring it into view.
    rightClick(4);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(sessionState().g_help_kod_knisa, QStringLiteral("13"));
    EXPECT_EQ(sessionState().g_help_teur, vb::Trim(rowText(4).mid(10)));
    EXPECT_TRUE(item("f_Add2Favorites")->isEnabled()) << "not a favourite yet";
    EXPECT_FALSE(item("f_DelFromFavorites")->isEnabled());
    popup->hide();
}

// The unknown code goes first, so that the empty curr_knisa and the enabled window are still
// meaningful. Entry 122 lies inside closed folders, which does not keep it from running.
TEST_F(TreeGrid, AFavouriteRunsAsIfTypedIntoTheBoxAndAnUnknownCodeRunsNothing) {
    loadTree();
    withoutHostLink();
    tree->EnterFromFavorites(QStringLiteral("777"));
    EXPECT_TRUE(tree->isEnabled());
    EXPECT_EQ(sessionState().curr_knisa, QString());
    // The main window reaches it by name.
    QMetaObject::invokeMethod(tree, "EnterFromFavorites", Q_ARG(QString, QStringLiteral("122")));
    // A call by name between objects of one thread runs at once, so the result can be read without
    // handling events.
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("122"));
    EXPECT_FALSE(tree->isEnabled());
}

TEST_F(TreeGrid, GivingTheGridTheFocusClosesTheLinkUnlessItIsKept) {
    loadTree();
    for (bool keep : {true, false}) {
        // The flag and the writer are renewed in each round, so a close seen in one round cannot
        // count for the other.
        linkClosed = false;
        session->setRecordWriter(std::make_unique<RecordingWriter>(&sent, &linkClosed));
        sessionState().sw_keep_connection = keep;
        tree->flex_tree_GotFocus();
        EXPECT_EQ(linkClosed, !keep);
    }
}

// The five rows cover a folder, an entry with quotes, an empty folder, its placeholder and a plain
// line. The last one is sent as "cba" and must be written as it reads, "abc".
TEST_F(TreeGrid, TheSpreadsheetFileHasALineARowPlaceholdersAndQuotesIncluded) {
    loadTree({{"NULL 1     m", "ראשי"},
              {"1    11    d", menuEntry("דוח \"שנתי\"", "00h")},
              {"1    12    m", "ריק"},
              {"NULL 2     x", "cba"}});
    const QString path = folders.temp() + QStringLiteral("veltra_tree_enter.csv");
    // The file already holds something, so the exact comparison below also shows that old contents
    // are replaced and not added to.
    writeFileBytes(path, "older and longer contents of the file\r\n");
    tree->write_excel_tree_enter(path);
    // Rows that hold no quote are written as they are; the quotes of a
    // description are doubled.
    const QByteArray expected = codepage::encode(QStringLiteral("\"ראשי\",\"1         \"\r\n"
                                                                "\"דוח \"\"שנתי\"\"\",\"11        \"\r\n"
                                                                "\"ריק\",\"12        \"\r\n"
                                                                "\"\",\"\"\r\n"
                                                                "\"abc\",\"2         \"\r\n"));
    // The bytes are compared in the host's code page with CR LF line ends. Codes are padded to ten
    // characters, so 11 is followed by eight blanks, and the placeholder gives two empty fields.
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_TRUE(rowText(1).contains(QStringLiteral("\"שנתי\""))) << "the grid shows the quotes as they came";
    EXPECT_TRUE(readFileBytes(path).contains(codepage::encode(QStringLiteral("\"\"שנתי\"\""))));

    // A file that cannot be made is reported (in the fault window, which
    // is closed here) and nothing is written.
    QTimer::singleShot(0, [] {
        // Queued before the failing call because it can run only from an event loop. The check for
        // null covers the case where no fault window came up.
        if (frm_buffer* fault = frm_buffer::loaded())
            fault->done(0);
    });
    tree->write_excel_tree_enter(folders.temp() + QStringLiteral("no/such/folder/x.csv"));
    EXPECT_TRUE(reported(QStringLiteral("Tree_write_excel_tree_enter")));
    EXPECT_FALSE(QFile::exists(folders.temp() + QStringLiteral("no/such/folder/x.csv")));
}

TEST_F(TreeGrid, TheSpreadsheetCommandOnTheTreeWritesIntoTheExportFolder) {
    QList<QUrl> opened;
    // Stands in for the desktop, so nothing is really opened. It holds a reference to the local
    // list and is therefore taken away again before the test ends.
    desktop::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    stationSettings().g_my_files_path = folders.program();
    stationSettings().g_transfer_to_excel = QStringLiteral("1");
    loadTree();
    // The command names no window, so the tree is made the active one before it is given.
    main->mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(tree->parentWidget()));
    item("f_excel")->setEnabled(true);
    main->f_excel_Click();
    desktop::setOpener({});
    const QByteArray bytes = readFileBytes(folders.program() + QStringLiteral("veltra_tree_enter.csv"));
    // Ten rows give ten line ends: the nine lines the host sent and the placeholder of folder 14.
    EXPECT_EQ(bytes.count("\r\n"), 10);
    EXPECT_TRUE(bytes.startsWith(codepage::encode(QStringLiteral("\"") + rowText(0).mid(10) + "\",\"1         \"")));
    EXPECT_TRUE(opened.isEmpty()) << "the tree's file is not opened";
}

TEST_F(TreeGrid, TheFavouritesBarDocksOnTheSideNearTheDropAndStrictlySo) {
    loadTree();
    main->resize(1200, 900);
    // Drops are given in twips, so the window's pixel size is converted before the sixths are
    // worked out.
    const int w = twips::fromPixels(main->width());
    const int h = twips::fromPixels(main->height());
    // An align of 0 means the bar stays where it was. With a height of 13500 twips the upper limit
    // is 2250: a drop at 2249 docks at the top, one at exactly 2250 does not.
    const struct {
        int x, y, align;
    } cases[] = {
        {w / 2, h / 6 - 1, VORIREV::AlignTop},    {w / 2, h / 6, 0},
        {w / 2, 5 * h / 6 + 1, VORIREV::AlignBottom},
        {w / 6 - 1, h / 2, VORIREV::AlignLeft},   {5 * w / 6 + 1, h / 2, VORIREV::AlignRight},
        {w / 2, h / 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        main->setPicBarFavAlign(VORIREV::AlignTop);
        // The bar starts on a side other than the expected one, so a drop that did nothing cannot
        // pass for a docking.
        main->setPicBarFavAlign(c.align == VORIREV::AlignLeft ? VORIREV::AlignRight : VORIREV::AlignLeft);
        const int before = main->PicBarFav_Align();
        tree->BkrnImg_DragDrop(main->PicBarFav, c.x, c.y);
        EXPECT_EQ(main->PicBarFav_Align(), c.align ? c.align : before);
    }
    // Along a side the buttons stand one under the other.
    tree->BkrnImg_DragDrop(main->PicBarFav, 10, h / 2);
    ASSERT_EQ(main->PicBarFav_Align(), VORIREV::AlignLeft);
    EXPECT_EQ(main->MnuButton.first()->Height(), 255);
    EXPECT_EQ(twips::fromPixels(main->PicBarFav->maximumWidth()), 600);
    // Another control dropped is ignored.
    tree->BkrnImg_DragDrop(main->tab_win, w / 2, 10);
    EXPECT_EQ(main->PicBarFav_Align(), VORIREV::AlignLeft);
}

} // namespace
} // namespace veltra::testing
