// The enlarge buttons over the catalogue trees: five times the tree's own
// height and back, on any screen, the stacking of enlarged trees and of the
// criteria window.

#include "designer_test_support.h"

#include "shell/designer_element.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"

#include <QFrame>
#include <QPushButton>

#include <array>

namespace veltra::qry::testing {
namespace {

class TreeResizeTest : public DesignerTest {
protected:
    double height(const char* tree) { return editor->elements().find(QString::fromLatin1(tree))->height; }
    // The later in the parent's children, the nearer the front.
    int depth(QWidget* w) const { return int(editor->children().indexOf(w)); }
};

TEST_F(TreeResizeTest, EachTreeGoesToFiveTimesItsOwnHeightAndBackOnAnyScreen) {
    // The trees stand one above the other at 1200, 600 and 480 twips, as
    // the screen scales them.
    for (const int width : {800, 1024}) {
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        start(width, width * 3 / 4);
        editor->redraw_acording_to_resolution();
        const char* const trees[] = {"flex_db", "flex_screen", "flex_func"};
        for (int i = 0; i < 3; ++i) {
            const DesignerElement before = *editor->elements().find(QString::fromLatin1(trees[i]));
            if (width == 800)
                EXPECT_EQ(before.height, (std::array<double, 3>{1200, 600, 480})[size_t(i)]) << trees[i];
            QPushButton* button = editor->cmd_resize[i];
            EXPECT_EQ(button->text(), QStringLiteral("+"));
            EXPECT_EQ(button->toolTip(), u("הגדל חלון"));
            button->click();
            EXPECT_EQ(height(trees[i]), 5 * before.height) << width << " " << trees[i];
            EXPECT_EQ(button->text(), QStringLiteral("-"));
            EXPECT_EQ(button->toolTip(), u("הקטן חלון"));
            button->click();
            const DesignerElement* after = editor->elements().find(QString::fromLatin1(trees[i]));
            EXPECT_EQ(after->height, before.height) << width << " " << trees[i] << ": no taller than the layout";
            EXPECT_EQ(after->left, before.left);
            EXPECT_EQ(after->top, before.top);
            EXPECT_EQ(after->width, before.width);
            EXPECT_EQ(button->text(), QStringLiteral("+"));
            EXPECT_EQ(button->toolTip(), u("הגדל חלון"));
        }
        // Reduced, the screen tree ends above the label of the functions
        // tree below it.
        const DesignerElement* screen = editor->elements().find(QStringLiteral("flex_screen"));
        const DesignerElement* label = editor->elements().find(QStringLiteral("lbl_operators"));
        EXPECT_LE(screen->top + screen->height, label->top) << width;
    }
}

TEST_F(TreeResizeTest, TwoTreesEnlargeTheLaterInFrontAndTheCriteriaWindowStaysOnTop) {
    start();
    editor->cmd_resize[0]->click();
    editor->cmd_resize[1]->click();
    EXPECT_EQ(height("flex_db"), 6000);
    EXPECT_EQ(height("flex_screen"), 3000);
    EXPECT_GT(depth(editor->flex_screen), depth(editor->flex_db));
    EXPECT_GT(depth(editor->flex_db), depth(editor->SSTab1)) << "over the tabs below";

    // Reduced, the tree goes behind its neighbours.
    editor->cmd_resize[1]->click();
    EXPECT_LT(depth(editor->flex_screen), depth(editor->SSTab1));

    editor->frm_shadow->show();
    editor->frm_criteria->show();
    editor->cmd_resize[2]->click();
    EXPECT_GT(depth(editor->frm_shadow), depth(editor->flex_func));
    EXPECT_GT(depth(editor->frm_criteria), depth(editor->frm_shadow));
    EXPECT_EQ(height("flex_func"), 2400);
}

} // namespace
} // namespace veltra::qry::testing
