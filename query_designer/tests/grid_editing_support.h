#pragma once
// The definition grids worked as the user works them: the designer shown,
// cells entered and edited through the grid's own editor, mouse presses on
// cells, and the pop-up menus that a press shows recorded and closed.

#include "designer_test_support.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "keyboard/keyboard_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace veltra::qry::testing {

// Closes every pop-up menu as it shows and keeps its name.
class MenuWatch {
public:
    MenuWatch() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown << menu->menuAction()->objectName();
                menu->close();
            }
        });
        timer_.start();
    }
    QStringList shown;

private:
    QTimer timer_;
};

inline constexpr quint32 kHebrewLayout = 0x040D040D;
inline constexpr quint32 kEnglishLayout = 0x04090409;

class GridEditingTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        if (HasFatalFailure())
            return;
        beforeStart();
        start();
        editor->resize(1200, 900);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        boxes.clear();
    }

    // Lays down what the start-up reads beside the fixture's files.
    virtual void beforeStart() {}

    // The tab of the grid, as the user would bring it up.
    void showTab(int tab) {
        editor->SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
    }

    // Enters the cell and types the text into its editor, then commits it
    // (or leaves the editor open).
    static void type(grid::FlexGrid& grid, int row, int col, const QString& text, bool commit = true) {
        grid.Select(row, col);
        grid.EditCell();
        QWidget* widget = grid.editorWidget();
        auto* line = qobject_cast<QLineEdit*>(widget);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            line = combo->lineEdit();
        ASSERT_TRUE(line) << "an editor that takes typing at " << row << "," << col;
        // As typed over the whole cell.
        line->selectAll();
        line->del();
        line->insert(text);
        if (commit)
            grid.FinishEditing();
    }
    // Picks item index of the cell's choice list and commits it.
    static void pick(grid::FlexGrid& grid, int row, int col, int index) {
        grid.Select(row, col);
        grid.EditCell();
        grid.setComboIndex(index);
        grid.FinishEditing();
    }

    // A press of the mouse button on the middle of a cell of a shown grid.
    static void press(grid::FlexGrid& grid, int row, int col, Qt::MouseButton button, bool release = true) {
        const QRect r = grid.CellRect(row, col);
        const QPoint at(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
        QWidget* target = grid.childAt(at);
        ASSERT_TRUE(target) << row << "," << col;
        QTest::mousePress(target, button, {}, target->mapFrom(&grid, at));
        if (release)
            QTest::mouseRelease(target, button, {}, target->mapFrom(&grid, at));
    }
};

} // namespace veltra::qry::testing
