// The enlarge buttons over the three catalogue trees: a press stretches its
// tree to five times its height over the designer, the next press gives it
// the height it had back. The button's tool tip is the tree's state.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_element.h"

#include "grid/flex_grid.h"

#include <QFrame>
#include <QPushButton>

namespace veltra::qry {

namespace {

QString enlargeTip() { return QString::fromUtf8("הגדל חלון"); }
QString reduceTip() { return QString::fromUtf8("הקטן חלון"); }

} // namespace

void FormulaEditor::build_resize_buttons() {
    for (int i = 0; i < 3; ++i) {
        cmd_resize[i]->setToolTip(enlargeTip());
        connect(cmd_resize[i], &QPushButton::clicked, this, [this, i] { cmd_resize_Click(i); });
    }
}

void FormulaEditor::cmd_resize_Click(int index) {
    member("cmd_resize_Click", [&] {
        grid::FlexGrid* const trees[] = {flex_db, flex_screen, flex_func};
        if (index >= 0 && index < 3)
            resize_flex(trees[index], cmd_resize[index]);
    });
}

void FormulaEditor::resize_flex(grid::FlexGrid* tree, QPushButton* button) {
    member("resize_flex", [&] {
        // The trees stand one above the other, each at its own height: the
        // enlargement is five times the height the tree has, and the
        // reduction gives that height back.
        DesignerElement* element = elements_.find(tree->objectName());
        if (button->toolTip() == enlargeTip()) {
            state_.tree_normal_heights.insert(element->name, element->height);
            button->setToolTip(reduceTip());
            button->setText(QStringLiteral("-"));
            tree->raise();
            // The criteria window stays above the enlarged tree.
            if (!frm_criteria->isHidden()) {
                frm_shadow->raise();
                frm_criteria->raise();
            }
            element->height = 5 * element->height;
        } else {
            button->setToolTip(enlargeTip());
            button->setText(QStringLiteral("+"));
            element->height = state_.tree_normal_heights.value(element->name, element->height / 5);
            tree->lower();
        }
        ElementCollection::place(*element);
    });
}

} // namespace veltra::qry
