// The enlarge buttons over the three catalogue trees: a press stretches its
// tree to five times its height over the designer, the next press gives it
// the height it had back. The button's tool tip is the tree's state.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"
#include "shell/designer_element.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace veltra::qry {

namespace {

QString enlargeTip() { return designerCaption("cmd_resize_ToolTip", "הגדל חלון"); }
QString reduceTip() { return designerCaption("cmd_resize_reduce_ToolTip", "הקטן חלון"); }

// The pixels a push button needs for the wider of its two signs in its
// font, with the margin and frame its style draws round a caption.
int signButtonWidth(const QPushButton& button) {
    const QFontMetrics metrics = button.fontMetrics();
    const QStyle* style = button.style();
    return std::max(metrics.horizontalAdvance(QStringLiteral("+")), metrics.horizontalAdvance(QStringLiteral("-"))) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

} // namespace

void FormulaEditor::build_resize_buttons() {
    for (int i = 0; i < 3; ++i) {
        // A button narrower than its sign grows away from its tree, the edge
        // by the tree kept.
        DesignerElement* e = elements_.find(cmd_resize[i]->objectName());
        const double needed = twips::fromPixels(signButtonWidth(*cmd_resize[i]));
        if (e && needed > e->width) {
            e->left -= needed - e->width;
            e->width = needed;
            ElementCollection::place(*e);
        }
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
