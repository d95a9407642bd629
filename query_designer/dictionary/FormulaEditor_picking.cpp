// Picking nodes of the catalogue trees into the definition: which tree is
// current, and where a double-clicked node goes (the criteria editor's
// value, the enlarged statement box, a criteria line, or one of the four
// definition grids for a dictionary field).

#include "shell/FormulaEditor_trap.h"
#include "statement/criterion_value.h"

#include "dictionary/catalogue_tree_folders.h"
#include "grids/flex_sadot.h"
#include "shell/designer_element.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QTabWidget>

namespace veltra::qry {
namespace {

// The same colour as kDuvListBack, so the current tree looks like the flex_duv_list pane.
const QColor kCurrentTree(100, 238, 249);
const QColor kOtherTree(221, 247, 255);

void paintTree(grid::FlexGrid* tree, QLabel* label, const QColor& colour) {
    tree->setBackColor(colour);
    tree->setBackColorBkg(colour);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    // A QLabel inside another widget does not paint its palette's Window colour unless it fills
    // its own background; without this line only the grid would change colour.
    label->setAutoFillBackground(true);
}

// A dictionary node's key split into table, field and alias: "T.F," in the
// general dictionary, "T.F, @ a  " in a generator's.
struct picked_key {
    // A single blank stands for "no alias" and is what a key in the "T.F," form leaves here.
    QString table, field, alias = QStringLiteral(" ");
};

// Cuts by position, so the key's punctuation has to be exact. In "T.F, @ a" the dot is at 1 and
// the marker at 3: the table is "T", the field is the 3 - 1 - 1 = 1 character after the dot, "F",
// and the alias is the one character at 3 + 4 = 7, "a". A key without a dot returns an empty table
// and field.
picked_key splitDictionaryKey(const QString& key) {
    picked_key out;
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return out;
    out.table = key.left(dot);
    const QLatin1String marker(", @ ");
    const qsizetype at = key.indexOf(marker, dot + 1);
    if (key.contains(QLatin1Char('@')) && at >= 0) {
        out.field = key.mid(dot + 1, at - dot - 1);
        out.alias = key.mid(at + marker.size(), 1);
        if (out.alias.isEmpty())
            out.alias = QStringLiteral(" ");
    } else {
        out.field = key.mid(dot + 1);
        // The last character goes whatever it is, so the key has to end in its comma: "F," becomes
        // "F".
        out.field.chop(1);
    }
    return out;
}

} // namespace

// Repaints the three trees and their labels from state_.curr_tree, which the focus handlers set
// just before calling. With "duv_list" current none of the three matches, so all of them take the
// other colour; a name that is not known leaves the colours as they are.
void FormulaEditor::simun_curr_flex() {
    member("simun_curr_flex", [&] {
        const QString& current = state_.curr_tree;
        const std::pair<grid::FlexGrid*, const char*> trees[] = {
            {flex_db, "db"}, {flex_screen, "screen"}, {flex_func, "functions"}};
        const bool named = current == QLatin1String("duv_list") ||
                           std::any_of(std::begin(trees), std::end(trees),
                                       [&](const auto& t) { return current == QLatin1String(t.second); });
        if (!named)
            return;
        // Runs parallel to trees above: the label at each index belongs to the tree at that index,
        // so a change of order must be made in both.
        QLabel* const labels[] = {lbl_duv, lbl_screen, lbl_operators};
        for (int i = 0; i < 3; ++i)
            paintTree(trees[i].first, labels[i],
                      current == QLatin1String(trees[i].second) ? kCurrentTree : kOtherTree);
    });
}

void FormulaEditor::flex_db_GotFocus() {
    member("flex_db_GotFocus", [&] {
        // While fram_modal_win and flex_duv_list are both shown, focus on this tree does not make
        // it current; curr_tree keeps its value and only the repaint runs.
        if (fram_modal_win->isHidden() || flex_duv_list->isHidden())
            state_.curr_tree = QStringLiteral("db");
        simun_curr_flex();
    });
}

void FormulaEditor::flex_screen_GotFocus() {
    member("flex_screen_GotFocus", [&] {
        state_.curr_tree = QStringLiteral("screen");
        simun_curr_flex();
    });
}

void FormulaEditor::flex_func_GotFocus() {
    member("flex_func_GotFocus", [&] {
        state_.curr_tree = QStringLiteral("functions");
        simun_curr_flex();
    });
}

void FormulaEditor::flex_db_DblClick() {
    member("flex_db_DblClick", [&] {
        // A double-clicked folder opens or closes; a folder picks nothing,
        // so the pick that follows leaves the definition as it was.
        toggle_folder_on_double_click(*flex_db);
        txt_formula->setSelColor(Qt::black);
        // The column passed matters only to the screen and functions trees; for "db" dblclick_flex
        // reads columns 2 and 3 itself. No leaf test is needed here, because a row without a type
        // picks nothing there.
        dblclick_flex(flex_db, 2);
    });
}

void FormulaEditor::flex_screen_DblClick() {
    member("flex_screen_DblClick", [&] {
        toggle_folder_on_double_click(*flex_screen);
        txt_formula->setSelColor(Qt::black);
        const int row = flex_screen->Row();
        // Only a leaf, kind "s" in column 1, is picked. The range test comes first so that
        // TextMatrix is not asked for a row outside the tree.
        if (row >= 0 && row < flex_screen->Rows() && flex_screen->TextMatrix(row, 1) == QLatin1String("s"))
            dblclick_flex(flex_screen, 2);
    });
}

void FormulaEditor::flex_func_DblClick() {
    member("flex_func_DblClick", [&] {
        toggle_folder_on_double_click(*flex_func);
        // What the functions tree puts into the statement shows in blue.
        txt_formula->setSelColor(QColor(0, 0, 255));
        const int row = flex_func->Row();
        if (row >= 0 && row < flex_func->Rows() && flex_func->TextMatrix(row, 1) == QLatin1String("s"))
            dblclick_flex(flex_func, 2);
        // Black comes back whether or not a leaf was picked, so the blue does not outlast this
        // double click.
        txt_formula->setSelColor(Qt::black);
    });
}

void FormulaEditor::dblclick_flex(grid::FlexGrid* grid, int column) {
    member("dblclick_flex", [&] {
        const int r = grid->Row();
        const QString& tree = state_.curr_tree;
        if (r >= 0 && r < grid->Rows() && (tree == QLatin1String("screen") || tree == QLatin1String("functions"))) {
            QString v = grid->TextMatrix(r, column).trimmed();
            if (!frm_criteria->isHidden()) {
                txt_value->setText(txt_value->text() + v + QLatin1Char(' '));
            } else if (state_.formula_zoomed) {
                txt_formula->setSelText(v);
                txt_formula->viewport()->update();
            } else if (SSTab1->currentIndex() == 1 && flex_criteria->Row() >= 4) {
                // Picks add up in the cell, each followed by a blank. An empty cell first gets an
                // equals sign, so an item "5" kept as it stands gives "= 5 " and a following "7"
                // gives "= 5 7 ".
                const int row = flex_criteria->Row(), col = flex_criteria->Col();
                QString cell = flex_criteria->TextMatrix(row, col);
                if (cell.trimmed().isEmpty())
                    cell = QStringLiteral("= ");
                // Row 3 of the column decides the form: under this exact text the item goes in
                // unchanged, under any other it is first turned into a literal.
                if (flex_criteria->TextMatrix(3, col).trimmed() != QString::fromUtf8("רפסמ"))
                    v = criterion_item_as_literal(v);
                flex_criteria->setTextMatrix(row, col, cell + v + QLatin1Char(' '));
                if (!flex_criteria->TextMatrix(1, col).trimmed().isEmpty() &&
                    !flex_criteria->TextMatrix(2, col).trimmed().isEmpty()) {
                    // Runs only once rows 1 and 2 of the column are filled. combo_operator is read
                    // after this call, not before, and a blank operator ends the work here.
                    peruk_criteria();
                    if (!combo_operator->currentText().trimmed().isEmpty())
                        tipul_op_and_value(QStringLiteral("dblclick_flex"), row, col);
                }
            }
        } else if (r >= 0 && r < grid->Rows() && tree == QLatin1String("db")) {
            // Trimming matters to the split: blanks after the closing comma would otherwise be cut
            // in its place.
            const picked_key k = splitDictionaryKey(grid->TextMatrix(r, 2).trimmed());
            const QString type = grid->TextMatrix(r, 3).trimmed();
            // Only a field leaf carries a type.
            if (!type.isEmpty()) {
                new_sade_rec picked;
                picked.teur = grid->TextMatrix(r, 0).trimmed();
                picked.type_code = type;
                picked.table_name = k.table;
                picked.alias_letter = k.alias;
                picked.sade_name = k.field;
                picked.sw_display = QString::fromUtf8("כ");
                // The open tab decides which grid receives the field; on an index outside 0 to 3
                // nothing is added.
                switch (SSTab1->currentIndex()) {
                case 0:
                    add_sade_to_flex_sadot(*flex_sadot, picked);
                    break;
                case 1:
                    add_sade_to_flex_criteria(k.table, k.field, type, k.alias, false);
                    break;
                case 2:
                    add_sade_to_flex_sort(k.table, k.field, k.alias);
                    break;
                case 3: {
                    // The order of the three calls counts: from and to pass through
                    // add_sade_to_flex_parms first, the column comes from
                    // add_sade_to_flex_criteria, and add_where_st_criteria needs all three.
                    int from = 0, to = 0;
                    add_sade_to_flex_parms(picked, from, to);
                    const int col = add_sade_to_flex_criteria(k.table, k.field, type, k.alias, true);
                    add_where_st_criteria(from, to, col);
                    flex_db->setFocus();
                    txt_formula->lower();
                    break;
                }
                default:
                    break;
                }
            }
        }
        // Runs after every call, also when the row was out of range or nothing was picked.
        sw_match_tabs_and_sql();
    });
}

} // namespace veltra::qry
