// The criteria editor: a frame over the designer in which one criteria
// line is edited as an operator and a value.

#include "shell/FormulaEditor_trap.h"

#include "statement/criterion_line.h"

#include "grid/flex_grid.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

namespace veltra::qry {

void FormulaEditor::build_criteria_editor() {
    combo_operator = new QComboBox(frm_criteria);
    elements_.add(QStringLiteral("combo_operator"), combo_operator, 5400, 600, 1500, 315);
    combo_operator->setEditable(true);
    combo_operator->addItems(criteriaOperators());
    txt_criteria_value = new QLineEdit(frm_criteria);
    elements_.add(QStringLiteral("txt_criteria_value"), txt_criteria_value, 240, 600, 5040, 285);
}

void FormulaEditor::peruk_criteria() {
    member("peruk_criteria", [&] {
        const QString text = flex_criteria->TextMatrix(flex_criteria->Row(), flex_criteria->Col()).trimmed();
        if (text.isEmpty())
            return;
        QString op;
        int pos = 0;
        split_criterion(text, op, pos);
        combo_operator->setCurrentText(op);
        txt_criteria_value->setText(text.mid(pos).trimmed());
    });
}

void FormulaEditor::open_win_criteria() {
    member("open_win_criteria", [&] {
        open_or_close_modal_win(true);
        txt_criteria_value->clear();
        peruk_criteria();
        tipul_frm_shadow(true, QStringLiteral("frm_criteria"));
        frm_criteria->show();
        frm_criteria->raise();
    });
}

void FormulaEditor::close_frm_criteria() {
    member("close_frm_criteria", [&] {
        open_or_close_modal_win(false);
        frm_criteria->hide();
        tipul_frm_shadow(false, QStringLiteral("frm_criteria"));
    });
}

void FormulaEditor::add_where_st_criteria(int from_row, int to_row, int col) {
    member("add_where_st_criteria", [&] {
        // The range between the two parameters, in the column's first free
        // criteria line.
        for (int r = 4; r <= 7; ++r)
            if (flex_criteria->TextMatrix(r, col).trimmed().isEmpty()) {
                flex_criteria->setTextMatrix(r, col,
                                             QStringLiteral("BETWEEN ?PARM.") + flex_parms->TextMatrix(from_row, 1) +
                                                 QStringLiteral("? AND ?PARM.") + flex_parms->TextMatrix(to_row, 1) +
                                                 QLatin1Char('?'));
                return;
            }
    });
}

} // namespace veltra::qry
