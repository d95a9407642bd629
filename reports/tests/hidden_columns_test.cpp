// The hidden-columns dialog opened from the main window's command over an
// input screen: it lists the grid's hidden columns in grid order, only its
// tick boxes can be changed, and OK shows again the ticked ones.

#include "grid_dialogue_test_support.h"

#include "frm_expose_hide_cols.h"
#include "twips_place.h"

#include "testing/test_support.h"

#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace veltra {
namespace {

// Hides columns of a grid, opens the dialog through the main window's command and checks the grid
// after the command has returned. The command blocks while the dialog is open, so a test passes
// its steps as a function that runs inside the modal dialog. The dialog's list has a heading row
// and three columns the tests rely on: the caption, the tick, and the number of the grid column in
// a hidden column.
class HiddenColumns : public testing::GridDialogueTest {
protected:
    // Five plain fields; the row key's column (6) is shown, so that only
    // the columns the test hides are hidden.
    void SetUp() override {
        GridDialogueTest::SetUp();
        plainFields(5, 2);
        for (int f = 1; f <= 5; ++f)
            flex().setTextMatrix(0, f, QStringLiteral("c%1").arg(f));
        flex().setColHidden(6, false);
    }
    void TearDown() override {
        // A test whose dialog never came leaves its handler waiting, and the handler refers to
        // locals that are gone, so it is dropped before the base teardown.
        testing::stopWatchingModalDialogs();
        GridDialogueTest::TearDown();
    }

    static void clickCell(grid::FlexGrid& grid, int row, int col) {
        // The cell's rectangle is in twips: the centre is found first and then turned into pixels.
        const QRect r = grid.CellRect(row, col);
        const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
        // The click goes to the child widget at that point, with the position mapped into it, or
        // to the grid itself when no child is there.
        QWidget* w = grid.childAt(centre);
        if (!w)
            w = &grid;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(&grid, centre));
    }
    static QStringList rowsOf(const grid::FlexGrid& list) {
        QStringList rows;
        for (int r = 1; r < list.Rows(); ++r)
            rows << list.TextMatrix(r, 0) + "=" + list.TextMatrix(r, 2);
        return rows;
    }

    // The main window's command opens the dialog modally; work runs in it.
    void throughTheCommand(const std::function<void(frm_expose_hide_cols&)>& work) {
        bool shown = false;
        // Registered before the trigger, since trigger() returns only once the dialog has closed.
        testing::onNextModalDialog([&](QDialog* dialog) {
            auto* window = qobject_cast<frm_expose_hide_cols*>(dialog);
            // Closes the dialog on every way out, also when it is of another class; otherwise
            // trigger() would never return and the test would hang.
            const auto closing = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->close();
            });
            if (!window)
                return;
            shown = true;
            work(*window);
        });
        main->commands().item(QStringLiteral("f_cancel_hide_selected_cols"))->trigger();
        EXPECT_TRUE(shown);
    }
};

TEST_F(HiddenColumns, HiddenColumnsAreListedInGridOrderAndTheTickedOnesComeBack) {
    // Hidden in the order 5, 2, 4 and expected as 2, 4, 5, so the list follows the grid and not
    // the order of hiding.
    for (int col : {5, 2, 4})
        flex().setColHidden(col, true);
    throughTheCommand([&](frm_expose_hide_cols& window) {
        grid::FlexGrid& list = *window.flex_expose_cols;
        EXPECT_EQ(rowsOf(list), (QStringList{"c2=2", "c4=4", "c5=5"}));
        EXPECT_TRUE(list.ColHidden(2));
        // The caption column takes the width the tick column leaves, less 100 twips.
        EXPECT_EQ(list.ColWidth(0), twipsOf(&list, "Width") - list.ColWidth(1) - 100);
        // c2 ticked; c4 ticked and cleared again.
        clickCell(list, 1, 1);
        clickCell(list, 2, 1);
        // The second click on the same cell turns the tick back from -1 to 0.
        clickCell(list, 2, 1);
        EXPECT_EQ(list.TextMatrix(1, 1), QStringLiteral("-1"));
        EXPECT_EQ(list.TextMatrix(2, 1), QStringLiteral("0"));
        QTest::mouseClick(window.cmd_ok, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_FALSE(flex().ColHidden(2));
    EXPECT_TRUE(flex().ColHidden(4)) << "ticked and cleared stays hidden";
    EXPECT_TRUE(flex().ColHidden(5));
}

TEST_F(HiddenColumns, OnlyTheTickBoxesEdit) {
    flex().setColHidden(3, true);
    throughTheCommand([&](frm_expose_hide_cols& window) {
        grid::FlexGrid& list = *window.flex_expose_cols;
        clickCell(list, 1, 0);
        // Editing is switched by the column clicked: off for a caption, on for a tick box. The two
        // keys after it would otherwise open an editor.
        EXPECT_EQ(list.Editable(), grid::EditNone);
        QTest::keyClick(&list, Qt::Key_X);
        QTest::keyClick(&list, Qt::Key_F2);
        EXPECT_FALSE(list.isEditing());
        EXPECT_EQ(list.TextMatrix(1, 0), QStringLiteral("c3"));
        clickCell(list, 1, 1);
        EXPECT_EQ(list.Editable(), grid::EditKeyboardMouse);
        EXPECT_EQ(list.TextMatrix(1, 1), QStringLiteral("-1"));
        // Cancel drops the tick.
        QTest::mouseClick(window.cmd_cancel, Qt::LeftButton);
    });
    EXPECT_TRUE(flex().ColHidden(3));
}

TEST_F(HiddenColumns, WithNoHiddenColumnTheTableHasItsHeadingsOnlyAndOkChangesNothing) {
    throughTheCommand([&](frm_expose_hide_cols& window) {
        grid::FlexGrid& list = *window.flex_expose_cols;
        EXPECT_EQ(list.Rows(), 1);
        EXPECT_EQ(list.TextMatrix(0, 0), QStringLiteral("עמודה"));
        EXPECT_EQ(list.TextMatrix(0, 1), QStringLiteral("בטל הסתרה"));
        EXPECT_EQ(list.CellAlignment(0, 0), grid::AlignCenterCenter);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("ביטול הסתרת עמודות"));
        QTest::mouseClick(window.cmd_ok, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    // Runs to 6 to take in the row key's column, which SetUp has shown.
    for (int col = 1; col <= 6; ++col)
        EXPECT_FALSE(flex().ColHidden(col)) << col;
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra
