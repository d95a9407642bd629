// make_sql: the definition grids read into values, checked, built into the
// statement through the work list, and the grids' own changes (criteria
// types, hidden output columns for sort fields) written back.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_messages.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"
#include "statement/sql_builder.h"
#include "statement/statement_guard.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QLabel>
#include <QTextEdit>

namespace veltra::qry {
namespace {

// Column 0 of each grid is skipped, so grid column c becomes list entry c - 1; make_sql counts on
// that offset when it writes a criteria type back to column i + 1.
DefinitionGrids qryReadGrids(const grid::FlexGrid& sadot, const grid::FlexGrid& criteria,
                             const grid::FlexGrid& sort) {
    DefinitionGrids grids;
    for (int c = 1; c < sadot.Cols(); ++c) {
        OutputColumn o;
        o.caption = sadot.TextMatrix(kRowCaption, c);
        o.type_word = sadot.TextMatrix(kRowType, c);
        o.table = sadot.TextMatrix(kRowTable, c);
        o.field = sadot.TextMatrix(kRowField, c);
        o.alias = sadot.TextMatrix(kRowAlias, c);
        o.formula = sadot.TextMatrix(kRowFormula, c);
        grids.sadot.push_back(o);
    }
    for (int c = 1; c < criteria.Cols(); ++c) {
        CriteriaColumn k;
        k.table = criteria.TextMatrix(1, c);
        k.field = criteria.TextMatrix(2, c);
        k.type_word = criteria.TextMatrix(3, c);
        for (int line = 0; line < 4; ++line)
            k.lines[size_t(line)] = criteria.TextMatrix(4 + line, c);
        k.alias = criteria.TextMatrix(8, c);
        grids.criteria.push_back(k);
    }
    for (int c = 1; c < sort.Cols(); ++c)
        grids.sort.push_back(
            {sort.TextMatrix(1, c), sort.TextMatrix(2, c), sort.TextMatrix(3, c), sort.TextMatrix(4, c)});
    return grids;
}

// The hidden grid holds what the work list holds, below its title row.
void qryMirrorWorkList(const SqlWorkList& work, grid::FlexGrid& grid) {
    // At least 50 rows, and more when the longest of the four lists needs them: 60 entries give 61
    // rows, the extra one for the titles in row 0.
    int rows = 50;
    for (int column = 0; column < 4; ++column)
        rows = std::max(rows, work.count(column) + 1);
    // Cutting the grid to one row before growing it drops the previous build's entries; without it
    // a shorter list would leave old text below its end.
    grid.setRows(1);
    grid.setRows(rows);
    for (int column = 0; column < 4; ++column) {
        grid.setTextMatrix(0, column, SqlWorkList::title(column));
        for (int i = 0; i < work.count(column); ++i)
            grid.setTextMatrix(i + 1, column, work.columns[size_t(column)][i]);
    }
}

} // namespace

// Mode -1 shows faults and puts the statement into the box; any other mode only returns it, and an
// empty text stands for a fault. The criteria types, hidden columns and work list mirror are
// written back in every mode once the check passes.
QString FormulaEditor::make_sql(int16_t mode) {
    return member("make_sql", QString(), [&] {
        DefinitionGrids grids = qryReadGrids(*flex_sadot, *flex_criteria, *flex_sort);
        SqlStatementBuilder builder(this, state_.arr_duv_tables, state_.duv_tables_count);
        // Checked before anything changes: a stopped build leaves the box,
        // the grids and the switch as they were.
        const std::optional<StatementFault> fault = check_statement_parts(grids, state_.dictionary_names, builder);
        if (fault) {
            if (mode == -1)
                msgbox::show(this, fault->message(), msgbox::Critical | designerReading(this),
                             QString::fromUtf8("אשף השאילתות"));
            return QString();
        }
        if (mode == -1)
            set_txt_sql(QString());

        std::vector<new_sade_rec> hidden;
        // build takes grids by name and may change type words in it, so the copy has to be made
        // first. The loop below pairs both lists by index, so build must not add criteria or
        // change their order.
        const std::vector<CriteriaColumn> before = grids.criteria;
        const QString statement = builder.build(grids, work_list_, hidden);

        for (size_t i = 0; i < grids.criteria.size(); ++i)
            if (grids.criteria[i].type_word != before[i].type_word)
                flex_criteria->setTextMatrix(3, int(i) + 1, grids.criteria[i].type_word);
        // These columns join the grid only after the build, so the next qryReadGrids reads them as
        // ordinary output columns.
        for (const new_sade_rec& field : hidden)
            add_sade_to_flex_sadot(*flex_sadot, field);
        qryMirrorWorkList(work_list_, *flex_for_sql);

        if (mode == -1) {
            set_txt_sql(statement);
            txt_auto_formula->setPlainText(statement);
            // Read back from the box and not from statement, because txt_formula_Change compares
            // the box's own text with this value to tell a generated statement from a hand edit.
            // It therefore has to follow set_txt_sql.
            state_.last_auto_sql = txt_formula->text();
            state_.sw_auto = yesLetter();
            toolButton(QStringLiteral("t_make_sql"))->setProperty("image", QStringLiteral("t_make_sql"));
            // txt_formula_Change sets this picture to t_no_auto, so t_auto is set after the text
            // is in place.
            pic_sw_auto->setProperty("image", QStringLiteral("t_auto"));
            txt_formula->update();
        }
        return statement;
    });
}

} // namespace veltra::qry
