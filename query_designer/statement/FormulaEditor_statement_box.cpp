// The statement box's handlers: a hand edit turns the automatic-statement
// switch off (and back on when the text is the generated one again), a
// double-click enlarges the box over the tabs, the right button opens the
// edit menu.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/code_words.h"
#include "shell/designer_element.h"

#include "richtext/rich_text_box.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace veltra::qry {

namespace {
constexpr double kZoomedHeight = 5200;
}

void FormulaEditor::txt_formula_Change() {
    member("txt_formula_Change", [&] {
        pic_sw_auto->setProperty("image", QStringLiteral("t_no_auto"));
        if (state_.sql_set_flag)
            return;
        const bool generated = txt_formula->text() == state_.last_auto_sql;
        state_.sw_auto = generated ? yesLetter() : noLetter();
        toolButton(QStringLiteral("t_make_sql"))
            ->setProperty("image", generated ? QStringLiteral("t_make_sql") : QStringLiteral("t_make_sql_2"));
        enabled_run_sh(false);
    });
}

void FormulaEditor::txt_formula_zoom() {
    member("txt_formula_zoom", [&] {
        // The state is the zoom's own flag: a screen other than the design
        // size gives the box another height than res_factor_615, which is
        // no enlargement. The reduction gives back the height the box had.
        DesignerElement* box = elements_.find(QStringLiteral("txt_formula"));
        if (!state_.formula_zoomed) {
            state_.formula_normal_height = box->height;
            state_.formula_zoomed = true;
            txt_formula->raise();
            box->height = kZoomedHeight;
            f_zoom->setText(designerCaption("f_zoom_reduce", "הקטן תצוגה"));
        } else {
            state_.formula_zoomed = false;
            SSTab1->raise();
            box->height = state_.formula_normal_height;
            f_zoom->setText(designerCaption("f_zoom", "הגדל תצוגה"));
        }
        ElementCollection::place(*box);
    });
}

void FormulaEditor::txt_formula_Click() {
    member("txt_formula_Click", [&] { refresh_alignment(); });
}

void FormulaEditor::txt_formula_DblClick() {
    member("txt_formula_DblClick", [&] { txt_formula_zoom(); });
}

void FormulaEditor::txt_formula_MouseDown(int button) {
    member("txt_formula_MouseDown", [&] {
        if (button == Qt::RightButton)
            f_edit->popup(QCursor::pos());
    });
}

void FormulaEditor::txt_formula_MouseUp() {
    member("txt_formula_MouseUp", [&] {
        const int trimmed = int(txt_formula->text().trimmed().size());
        // The whole text selected: the selection keeps to the text less its
        // last character.
        if (trimmed > 0 && txt_formula->selText().trimmed().size() >= trimmed)
            txt_formula->setSelLength(trimmed - 1);
    });
}

} // namespace veltra::qry
