// The screen described in plain text: the window-details box's eight lines
// in each view, and the record snapshot the fault report takes.

#include "grid_dialogue_test_support.h"

#include "answered_boxes.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class WindowDetailsTest : public testing::AnsweringBoxes<testing::GridDialogueTest> {
protected:
    // The window's frame at a known place and size (pixels).
    void frameAt(int x, int y, int w, int h) {
        QWidget* frame = screen->parentWidget() ? screen->parentWidget() : screen;
        frame->setGeometry(x, y, w, h);
    }
};

TEST_F(WindowDetailsTest, TheEightLinesOfEachView) {
    QList<FieldDef> defs(2);
    defs[0].teur = QStringLiteral("מספר");
    defs[1].teur = QStringLiteral("שם");
    fields(defs, 2);
    frameAt(10, 20, 300, 200);
    screen->state.win_name = QStringLiteral("W_ORDERS").leftJustified(20);
    screen->state.prog_name = QStringLiteral("P_ORD").leftJustified(20);
    const QString head = QStringLiteral("Height:  3000\r\nTop:  300\r\nLeft:  150\r\nWidth:  4500\r\n"
                                        "Win Name: W_ORDERS            \r\nProg Name: P_ORD               \r\n");

    // Grid view in column 0: no caption, place 0; the text has no line
    // break at its end.
    placeOn(1, 0);
    screen->present_window_details();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "0|" + head + "Active_field_name: \r\nPlace_in_field: 0");

    // Grid view in field 2: its caption as stored (in visual order).
    placeOn(1, 2);
    EXPECT_EQ(screen->window_details_text(), head + QStringLiteral("Active_field_name: םש\r\nPlace_in_field: 0"));

    // Form view: the focused field's caption, the caret of the plain text
    // field.
    screen->state.sw_show = QStringLiteral("rahav");
    screen->paging.curr_col_sade = 1;
    screen->txt_sade_txt_old->setPlainText(QStringLiteral("abcdef"));
    QTextCursor caret = screen->txt_sade_txt_old->textCursor();
    caret.setPosition(4);
    screen->txt_sade_txt_old->setTextCursor(caret);
    EXPECT_EQ(screen->window_details_text(), head + QStringLiteral("Active_field_name: רפסמ\r\nPlace_in_field: 4"));
    // A text-document window gives no place.
    screen->state.sw_constr = QStringLiteral("ט").leftJustified(8);
    EXPECT_EQ(screen->window_details_text(), head + QStringLiteral("Active_field_name: רפסמ\r\nPlace_in_field: 0"));
    // Any other mode: neither.
    screen->state.sw_show = QStringLiteral("other");
    EXPECT_EQ(screen->window_details_text(), head + QStringLiteral("Active_field_name: \r\nPlace_in_field: 0"));
}

TEST_F(WindowDetailsTest, TheSnapshotHoldsTheNamesTheHeaderAndTheRecordInDisplayOrder) {
    QList<FieldDef> defs(2);
    defs[1].type = QStringLiteral("14");
    fields(defs, 2);
    screen->state.win_name = QStringLiteral("W_ORDERS").leftJustified(20);
    screen->state.prog_name = QStringLiteral("P_ORD").leftJustified(20);
    flex().setTextMatrix(2, 1, QStringLiteral("abc"));
    flex().setTextMatrix(2, 2, QStringLiteral("אב 12"));
    flex().setTextMatrix(2, 3, QStringLiteral("7"));
    screen->paging.first_row = 1;
    screen->paging.curr_rec = 1;
    placeOn(2, 1);
    // A type-14 value in display order (its Hebrew kept, its digits turned),
    // the others as the grid holds them.
    EXPECT_EQ(screen->get_curr_record_data_to_err_window(),
              QStringLiteral("win_name:  W_ORDERS            \r\nprog_name: P_ORD               \r\n"
                             "num_shura: 7       \r\nshow:     zar       \r\n\r\ncurrent record data:\r\n"
                             "fld_1 = abc\r\nfld_2 = אב 21\r\n"));
}

TEST_F(WindowDetailsTest, TheSnapshotOfAScreenWithoutFieldsEndsWithItsHeading) {
    screen->state.win_name = QStringLiteral("W_EMPTY").leftJustified(20);
    const QString text = screen->get_curr_record_data_to_err_window();
    EXPECT_TRUE(text.startsWith(QStringLiteral("win_name:  W_EMPTY             \r\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\ncurrent record data:\r\n"))) << text.toStdString();
}

} // namespace
} // namespace veltra
