// The column chooser driven as a user drives it: its transfer and order
// buttons, the numeric-fields table of the data analysis (what may be
// edited, and ticking a field to total taking it out of the lists), OK
// refusing an empty choice with message 30, and the captions and geometry of
// each mode. The chooser is filled by a real input screen.

#include "grid_dialogue_test_support.h"

#include "column_chooser_test_support.h"

#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "reports_state.h"
#include "twips_place.h"

#include "testing/test_support.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class ColumnChooser : public testing::GridDialogueTest {
protected:
    std::unique_ptr<frm_cols_to_select> chooser;

    // Fields: 1 text, 2 number (type 5), 3 text hidden by the user, 4
    // number (type 1), 5 text, 6 number (type 261).
    virtual QList<FieldDef> definitions() const {
        QList<FieldDef> defs(6);
        defs[1].type = QStringLiteral("5");
        defs[3].type = QStringLiteral("1");
        defs[5].type = QStringLiteral("261");
        return defs;
    }
    void SetUp() override {
        GridDialogueTest::SetUp();
        fields(definitions(), 2);
        for (int f = 1; f <= 6; ++f)
            flex().setTextMatrix(0, f, QStringLiteral("c%1").arg(f));
        flex().setColHidden(3, true);
        foundationState().g_total1_caption = QStringLiteral("סיכום");
        foundationState().g_total_captions = QStringLiteral("סיכום|ממוצע|");
    }
    void TearDown() override {
        chooser.reset();
        reportsState().g_cols_to_select_caller.clear();
        GridDialogueTest::TearDown();
    }

    // Prepared and filled as the main window's command does it.
    void open(const char* mode) {
        chooser = testing::openedChooser(main.get(), *screen, mode);
        chooser->show();
    }
    QStringList all() const { return testing::chooserEntries(chooser->list_all_cols); }
    QStringList chosen() const { return testing::chooserEntries(chooser->list_selected_cols); }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void pick(QListWidget* list, int row) {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    grid::FlexGrid& table() { return *chooser->flex_numeric_fields; }
    void clickTableCell(int row, int col) {
        grid::FlexGrid& grid = table();
        const QRect r = grid.CellRect(row, col);
        const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
        QWidget* w = grid.childAt(centre);
        if (!w)
            w = &grid;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(&grid, centre));
    }
};

TEST_F(ColumnChooser, TheScreenOffersItsShownColumnsAndItsNumericFields) {
    open("group_flex");
    EXPECT_EQ(all(), (QStringList{"c1=1", "c2=2", "c4=4", "c5=5", "c6=6"})) << "the hidden column is not offered";
    grid::FlexGrid& t = table();
    ASSERT_EQ(t.Rows(), 4);
    QStringList rows;
    for (int r = 1; r < t.Rows(); ++r)
        rows << t.TextMatrix(r, 0) + "|" + t.TextMatrix(r, 1) + "|" + t.TextMatrix(r, 2) + "|" + t.TextMatrix(r, 3);
    EXPECT_EQ(rows, (QStringList{"2|c2||סיכום", "4|c4||סיכום", "6|c6||סיכום"}));
    EXPECT_EQ(t.ColComboList(3), QStringLiteral("סיכום|ממוצע|"));
    EXPECT_TRUE(t.ColHidden(0));
}

// Field 5 a password: its values go into no analysis and no print.
class ColumnChooserWithPassword : public ColumnChooser {
protected:
    QList<FieldDef> definitions() const override {
        QList<FieldDef> defs = ColumnChooser::definitions();
        defs[4].type = QStringLiteral("503");
        return defs;
    }
};

TEST_F(ColumnChooserWithPassword, APasswordColumnIsOfferedInNeitherMode) {
    for (const char* mode : {"group_flex", "print_flex"}) {
        SCOPED_TRACE(mode);
        open(mode);
        EXPECT_EQ(all(), (QStringList{"c1=1", "c2=2", "c4=4", "c6=6"}));
        chooser.reset();
        reportsState().g_cols_to_select_caller.clear();
    }
}

TEST_F(ColumnChooser, TransferButtonsMoveColumnsBetweenTheLists) {
    open("print_flex");
    // "<" with nothing selected takes the first column; the first of the
    // rest is then selected.
    click(chooser->insert);
    EXPECT_EQ(chosen(), QStringList{"c1=1"});
    EXPECT_EQ(chooser->list_all_cols->currentRow(), 0);
    // A selected column goes to the end of the chosen list.
    pick(chooser->list_all_cols, 2);
    click(chooser->insert);
    EXPECT_EQ(chosen(), (QStringList{"c1=1", "c5=5"}));
    // ">" takes the first chosen column when none is selected, to the end
    // of the list to choose from, not to its old place.
    chooser->list_selected_cols->clearSelection();
    click(chooser->takeout);
    EXPECT_EQ(all(), (QStringList{"c2=2", "c4=4", "c6=6", "c1=1"}));
    EXPECT_EQ(chosen(), QStringList{"c5=5"});
    // "<<" keeps the order and selects nothing; ">>" keeps it too and
    // selects the first entry.
    click(chooser->insertAll);
    EXPECT_EQ(chosen(), (QStringList{"c5=5", "c2=2", "c4=4", "c6=6", "c1=1"}));
    EXPECT_TRUE(all().isEmpty());
    EXPECT_TRUE(chooser->list_selected_cols->selectedItems().isEmpty());
    // "<" on an empty list does nothing and raises nothing.
    click(chooser->insert);
    EXPECT_EQ(chosen().size(), 5);
    click(chooser->takeoutAll);
    EXPECT_EQ(all(), (QStringList{"c5=5", "c2=2", "c4=4", "c6=6", "c1=1"}));
    EXPECT_EQ(chooser->list_all_cols->currentRow(), 0);
    EXPECT_TRUE(chooser->list_all_cols->item(0)->isSelected());
    // ">>" and ">" with the chosen list empty change nothing.
    click(chooser->takeoutAll);
    click(chooser->takeout);
    EXPECT_EQ(all().size(), 5);
    EXPECT_TRUE(boxes.isEmpty()) << "no error was reported";
}

TEST_F(ColumnChooser, UpAndDownMoveTheSelectedChosenColumnWithinTheList) {
    open("print_flex");
    click(chooser->insertAll);
    const QStringList order{"c1=1", "c2=2", "c4=4", "c5=5", "c6=6"};
    // No selection: neither moves anything.
    click(chooser->cmd_up);
    click(chooser->cmd_down);
    EXPECT_EQ(chosen(), order);
    const struct {
        int row;
        bool up;
        QStringList after;
        int selected;
    } cases[] = {
        {0, true, order, 0},                                           // the first up
        {4, false, order, 4},                                          // the last down
        {2, true, {"c1=1", "c4=4", "c2=2", "c5=5", "c6=6"}, 1},       // up, the selection with it
        {0, false, {"c2=2", "c1=1", "c4=4", "c5=5", "c6=6"}, 1},      // down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        chooser->list_selected_cols->clear();
        chooser->list_all_cols->clear();
        for (const QString& e : order)
            chooser->add_column(e.section('=', 0, 0), e.section('=', 1).toInt());
        click(chooser->insertAll);
        pick(chooser->list_selected_cols, c.row);
        click(c.up ? chooser->cmd_up : chooser->cmd_down);
        EXPECT_EQ(chosen(), c.after);
        EXPECT_EQ(chooser->list_selected_cols->currentRow(), c.selected);
    }
}

TEST_F(ColumnChooser, OkWithNothingChosenShowsMessage30WithTheModesTitleAndTheWindowStays) {
    for (const char* mode : {"print_flex", "group_flex"}) {
        SCOPED_TRACE(mode);
        boxes.clear();
        open(mode);
        click(chooser->cmndOk);
        ASSERT_EQ(boxes.size(), 1);
        const QString title = QByteArray(mode) == "print_flex" ? QStringLiteral("הדפסת עמודות") : QStringLiteral("ניתוח המידע");
        EXPECT_EQ(boxes[0].text, QStringLiteral("לא נבחרו עמודות ל") + title);
        EXPECT_EQ(boxes[0].style & ~msgbox::RightToLeft, msgbox::OkOnly | msgbox::SetForeground);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_EQ(all().size(), 5);
    }
}

TEST_F(ColumnChooser, GroupModeWidensTheWindowForTheTableAndPrintModeKeepsItsDesign) {
    open("print_flex");
    EXPECT_EQ(twipsOf(chooser.get(), "Width"), frm_cols_to_select::kDesignedWidth);
    EXPECT_TRUE(table().isHidden()) << "filled but not shown";
    EXPECT_EQ(table().Rows(), 4);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("הדפסת טבלה"));
    EXPECT_EQ(chooser->Label2->text(), QStringLiteral("עמודות להדפסה"));
    const int left = twipsOf(chooser.get(), "Left");
    const int titleLeft = twipsOf(chooser->lbl_titel, "Left");

    open("group_flex");
    EXPECT_EQ(twipsOf(chooser.get(), "Width"), frm_cols_to_select::kDesignedWidth + 3375 + 200);
    EXPECT_EQ(twipsOf(chooser.get(), "Left"), left - 1000);
    EXPECT_EQ(twipsOf(chooser->lbl_titel, "Left"), titleLeft + 3375 / 2);
    EXPECT_EQ(twipsOf(chooser->lbl_shadow, "Left") - twipsOf(chooser->lbl_titel, "Left"),
              30) << "the shadow moves with the title";
    EXPECT_TRUE(table().isVisible());
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("ניתוח המידע"));
    EXPECT_EQ(chooser->lbl_shadow->text(), chooser->lbl_titel->text());
    EXPECT_EQ(chooser->Label3->text(), QStringLiteral("שדות לסיכום"));
    EXPECT_EQ(table().TextMatrix(0, 3), QStringLiteral("סוג חישוב"));
}

TEST_F(ColumnChooser, TheTableHeadingsAreReadUnderTheChoosersOwnCaptionKeys) {
    // The catalogue the program ships, in English.
    QFile shipped(testing::sourceDir() + QStringLiteral("/app/catalogue/Caption.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString catalogue = QString::fromUtf8(shipped.readAll());
    writeText(foundationState().g_caption_ini_path, catalogue);
    foundationState().g_language = QStringLiteral("english");
    open("group_flex");
    EXPECT_EQ(table().TextMatrix(0, 1), QStringLiteral("Field to total"));
    EXPECT_EQ(table().TextMatrix(0, 2), QStringLiteral("Yes/No"));
    EXPECT_EQ(table().TextMatrix(0, 3), QStringLiteral("Calculation"));

    // The table's old keys name nothing any more: the headings keep their
    // defaults.
    writeText(foundationState().g_caption_ini_path,
              QStringLiteral("[flex_numeric_fields_1]\r\nenglish=old 1\r\n[flex_numeric_fields_2]\r\nenglish=old 2\r\n"
                             "[flex_numeric_fields_3]\r\nenglish=old 3\r\n[frmColsToSelectLabel3Caption]\r\n"
                             "english=Fields to total\r\n"));
    open("group_flex");
    EXPECT_EQ(chooser->Label3->text(), QStringLiteral("Fields to total"));
    EXPECT_EQ(table().TextMatrix(0, 1), QStringLiteral("שדה לסיכום"));
    EXPECT_EQ(table().TextMatrix(0, 2), QStringLiteral("כן/לא"));
    EXPECT_EQ(table().TextMatrix(0, 3), QStringLiteral("סוג חישוב"));
}

TEST_F(ColumnChooser, TickingAFieldToTotalTakesItOutOfTheListsAndClearingPutsItAtTheEnd) {
    open("group_flex");
    // c2 is chosen, c4 waits to be chosen.
    pick(chooser->list_all_cols, 1);
    click(chooser->insert);
    ASSERT_EQ(chosen(), QStringList{"c2=2"});
    const struct {
        int row;
        QStringList all, chosen;
        const char* tick;
    } steps[] = {
        {1, {"c1=1", "c4=4", "c5=5", "c6=6"}, {}, "-1"},         // c2 ticked: out of the chosen list
        {2, {"c1=1", "c5=5", "c6=6"}, {}, "-1"},                 // c4 ticked: out of the list to choose from
        {1, {"c1=1", "c5=5", "c6=6", "c2=2"}, {}, "0"},          // c2 cleared: at the end of the list
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        clickTableCell(s.row, 2);
        EXPECT_EQ(table().TextMatrix(s.row, 2), QString::fromLatin1(s.tick));
        EXPECT_EQ(all(), s.all);
        EXPECT_EQ(chosen(), s.chosen);
    }
}

TEST_F(ColumnChooser, OnlyTheTickAndTheKindEdit) {
    open("group_flex");
    const struct {
        int col;
        int editable;
    } cases[] = {{1, grid::EditNone}, {2, grid::EditKeyboardMouse}, {3, grid::EditKeyboardMouse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        clickTableCell(2, c.col);
        EXPECT_EQ(table().Col(), c.col);
        EXPECT_EQ(table().Editable(), c.editable);
    }
    // A click on the caption changes nothing; a click on the kind opens its
    // list with the captions.
    clickTableCell(1, 1);
    QTest::keyClick(&table(), Qt::Key_A);
    EXPECT_FALSE(table().isEditing());
    EXPECT_EQ(table().TextMatrix(1, 1), QStringLiteral("c2"));
    clickTableCell(1, 3);
    QTest::keyClick(&table(), Qt::Key_F2);
    EXPECT_TRUE(table().isEditing());
    table().FinishEditing(true);
}

// The side a button's arrow points to as it is drawn: its tip is the end of
// the glyph whose ink spans the fewest rows ("<" is one dot at the left and
// two arms at the right). -1 left, 1 right.
int arrowSideOf(QWidget& button) {
    const QImage picture = button.grab().toImage();
    // The glyph's ink: the text's dark pixels, inside the button's frame.
    const int margin = 4;
    int first = -1, last = -1;
    auto spanAt = [&](int x) {
        int top = -1, bottom = -1;
        for (int y = margin; y < picture.height() - margin; ++y)
            if (qGray(picture.pixel(x, y)) < 80) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        return top < 0 ? -1 : bottom - top;
    };
    for (int x = margin; x < picture.width() - margin; ++x)
        if (spanAt(x) >= 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    if (first < 0 || first == last)
        return 0;
    return spanAt(first) < spanAt(last) ? -1 : 1;
}

// Each transfer button's arrow points to the list it moves the columns
// into, in either direction of the interface.
TEST_F(ColumnChooser, TheTransferArrowsPointToTheListTheyMoveInto) {
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        foundationState().sw_rtl = rtl;
        open("group_flex");
        auto centreX = [this](QWidget* w) { return w->mapTo(chooser.get(), w->rect().center()).x(); };
        const int towardsChosen = centreX(chooser->list_selected_cols) < centreX(chooser->list_all_cols) ? -1 : 1;
        const struct {
            QPushButton* button;
            int side;
        } buttons[] = {{chooser->insert, towardsChosen},
                       {chooser->insertAll, towardsChosen},
                       {chooser->takeout, -towardsChosen},
                       {chooser->takeoutAll, -towardsChosen}};
        for (const auto& b : buttons)
            EXPECT_EQ(arrowSideOf(*b.button), b.side) << b.button->objectName().toStdString();
    }
}

} // namespace
} // namespace veltra
