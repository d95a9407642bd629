// The enlarge buttons over the catalogue trees: five times the normal
// height and back, the normal height by the screen width, the stacking of
// enlarged trees and of the criteria window.

#include "designer_test_support.h"

#include "shell/designer_element.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"

#include <QFrame>
#include <QPushButton>

namespace veltra::qry::testing {
namespace {

class TreeResizeTest : public DesignerTest {
protected:
    double height(const char* tree) { return editor->elements().find(QString::fromLatin1(tree))->height; }
    // The later in the parent's children, the nearer the front.
    int depth(QWidget* w) const { return int(editor->children().indexOf(w)); }
};

TEST_F(TreeResizeTest, ATreeGoesToFiveTimesTheNormalHeightOfItsScreenAndBack) {
    struct Case {
        int width;
        double normal;
    } const cases[] = {{800, 1185}, {1024, 1517}};
    for (const Case& c : cases) {
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        start(c.width, c.width * 3 / 4);
        QPushButton* button = editor->cmd_resize[0];
        EXPECT_EQ(button->text(), QStringLiteral("+"));
        EXPECT_EQ(button->toolTip(), u("הגדל חלון"));
        button->click();
        EXPECT_EQ(height("flex_db"), 5 * c.normal) << c.width;
        EXPECT_EQ(editor->flex_db->height(), twips::toPixels(int(5 * c.normal)));
        EXPECT_EQ(button->text(), QStringLiteral("-"));
        EXPECT_EQ(button->toolTip(), u("הקטן חלון"));
        button->click();
        EXPECT_EQ(height("flex_db"), c.normal) << c.width;
        EXPECT_EQ(button->text(), QStringLiteral("+"));
        EXPECT_EQ(button->toolTip(), u("הגדל חלון"));
    }
}

TEST_F(TreeResizeTest, ReducingGivesTheNormalHeightWhateverTheTreeHadAndKeepsItsPlace) {
    start(1024, 768);
    const DesignerElement before = *editor->elements().find(QStringLiteral("flex_func"));
    ASSERT_NE(before.height, 1517) << "the rescaled height differs from the normal one";
    editor->cmd_resize[2]->click();
    editor->cmd_resize[2]->click();
    const DesignerElement* after = editor->elements().find(QStringLiteral("flex_func"));
    EXPECT_EQ(after->height, 1517);
    EXPECT_EQ(after->left, before.left);
    EXPECT_EQ(after->top, before.top);
    EXPECT_EQ(after->width, before.width);
}

TEST_F(TreeResizeTest, TwoTreesEnlargeTheLaterInFrontAndTheCriteriaWindowStaysOnTop) {
    start();
    editor->cmd_resize[0]->click();
    editor->cmd_resize[1]->click();
    EXPECT_EQ(height("flex_db"), 5925);
    EXPECT_EQ(height("flex_screen"), 5925);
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
    EXPECT_EQ(height("flex_func"), 5925);
}

} // namespace
} // namespace veltra::qry::testing
