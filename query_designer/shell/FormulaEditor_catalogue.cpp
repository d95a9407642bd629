// The hidden catalogue of the entry's stored queries and the owner-user,
// number and name lists built from it: filling, sorting by user, the user
// box's Enter, deleting a query and the statement's first-word check.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/code_words.h"
#include "shell/designer_messages.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>

namespace veltra::qry {
namespace {

// Keeps a hidden grid with one row per stored query and derives the user, number and name boxes
// from it. Rows are added at the end, then sorted by user so that the user box can list each user
// once. Choosing a user fills the number and name boxes in parallel, and each entry carries its
// grid row as item data. Sorting or deleting moves rows, so the lists must be emptied or
// renumbered whenever that happens.
enum QryCatalogueCol : int { kCatNumber, kCatName, kCatStatus, kCatUser, kCatDuv, kCatAuto, kCatType, kCatLongName };
// Must equal the number of columns in the enum above, because DelSheilta blanks this many cells
// when it empties the last row.
constexpr int kCatalogueCols = 8;

// refresh_ok_sql compares the status cell with this exact "True", so the spelling and case must
// stay the same in both places.
QString qryBoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A list entry: the text set in its field of fixed width, padded or cut.
QString qryListField(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

} // namespace

// A row is identified by number and user together. The user name is trimmed because
// add_num_sheilta stores it trimmed.
int FormulaEditor::idx_sheilta(qint32& w_num_sheilta, QString& w_user_name) {
    return member("idx_sheilta", -1, [&] {
        return catalogue_rows_.find(*flex_sheilta_details, {kCatNumber, kCatUser}, QString::number(w_num_sheilta),
                                    w_user_name.trimmed());
    });
}

// Writes the status as text, then sets the run state from that same row. A negative row changes
// neither.
void FormulaEditor::update_ok_sql(int w_idx, bool w_status) {
    member("update_ok_sql", [&] {
        if (w_idx < 0)
            return;
        flex_sheilta_details->setTextMatrix(w_idx, kCatStatus, qryBoolText(w_status));
        refresh_ok_sql(w_idx);
    });
}

// Changes the catalogue cell only; an entry already in the name box keeps its old text until the
// list is filled again.
void FormulaEditor::update_sheilta_name(int w_idx, const QString& w_name) {
    member("update_sheilta_name", [&] {
        if (w_idx >= 0)
            flex_sheilta_details->setTextMatrix(w_idx, kCatName, w_name);
    });
}

void FormulaEditor::update_sheilta_auto(int w_idx, const QString& w_auto) {
    member("update_sheilta_auto", [&] {
        if (w_idx >= 0)
            flex_sheilta_details->setTextMatrix(w_idx, kCatAuto, w_auto);
    });
}

// A negative row turns running off, and the row test comes first so that no cell is read for it. A
// blank status cell counts as not runnable too.
void FormulaEditor::refresh_ok_sql(int row) {
    member("refresh_ok_sql", [&] {
        enabled_run_sh(row >= 0 && flex_sheilta_details->TextMatrix(row, kCatStatus) == QLatin1String("True"));
    });
}

void FormulaEditor::add_num_sheilta(QVariant& w_sheilta_num, QVariant& w_sheilta_name, bool& w_status,
                                    QString& w_user_name, QString& w_num_duv, QString& w_auto, int& w_type_sh,
                                    QString& w_long_name) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- add_num_sheilta"), [&] {
        grid::FlexGrid& g = *flex_sheilta_details;
        // A catalogue whose last row a deletion took is the empty one again.
        if (g.Rows() == 0)
            g.setRows(1);
        // A blank number in row 0 marks the empty catalogue, so the first query reuses that row
        // and the second goes to row 1. The first query therefore needs a number, or the next one
        // would overwrite it.
        if (!g.TextMatrix(0, kCatNumber).isEmpty())
            g.setRows(g.Rows() + 1);
        const int row = g.Rows() - 1;
        g.setTextMatrix(row, kCatNumber, w_sheilta_num.toString().trimmed());
        g.setTextMatrix(row, kCatName, w_sheilta_name.toString().trimmed());
        g.setTextMatrix(row, kCatStatus, qryBoolText(w_status));
        g.setTextMatrix(row, kCatUser, w_user_name.trimmed());
        g.setTextMatrix(row, kCatDuv, w_num_duv);
        g.setTextMatrix(row, kCatAuto, w_auto);
        g.setTextMatrix(row, kCatType, QString::number(w_type_sh));
        g.setTextMatrix(row, kCatLongName, w_long_name);
    });
}

// Compares each row only with the user before it, so the grid must already be sorted by this
// column. Rows A, A, B give A, B, while A, B, A would list A twice.
void FormulaEditor::add_unique_user_name_2_combo(grid::FlexGrid& grid, QComboBox* combo, int column) {
    member("add_unique_user_name_2_combo", [&] {
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (grid.Rows() == 0)
            return;
        QString current = grid.TextMatrix(0, column).trimmed();
        // Starting with row 0 means the list is never empty here, which the call to front() below
        // relies on. An empty one-row catalogue gives a single blank entry.
        QStringList users{current};
        for (int r = 0; r < grid.Rows(); ++r) {
            const QString user = grid.TextMatrix(r, column).trimmed();
            if (user != current) {
                users.append(user);
                current = user;
            }
        }
        combo->addItems(users);
        // A pick-only list shows no choice; an editable box the first user.
        if (combo->isEditable())
            combo->setEditText(users.front());
        else
            combo->setCurrentIndex(-1);
    });
}

void FormulaEditor::refresh_list_user() {
    member("refresh_list_user", [&] {
        combo_user->clear();
        set_combo_type_val(0);
        // Entries in these two boxes hold grid row numbers, which the sort below would make point
        // at other queries.
        combo_NoSheilta->clear();
        combo_NameSheilta->clear();
        grid::FlexGrid& g = *flex_sheilta_details;
        if (g.Rows() > 1) {
            // By user, plain text order; rows of one user keep their order.
            g.Select(0, kCatUser, g.Rows() - 1, kCatUser);
            g.setSort(grid::SortStringAscending);
        }
        add_unique_user_name_2_combo(g, combo_user, kCatUser);
    });
}

void FormulaEditor::add_list_sh_according_2_user() {
    member("add_list_sh_according_2_user", [&] {
        const QSignalBlocker quietNumbers(combo_NoSheilta), quietNames(combo_NameSheilta);
        combo_NoSheilta->clear();
        set_combo_type_val(0);
        combo_NameSheilta->clear();
        combo_NoSheilta->setEditText(QString());
        const QString user = combo_user->currentText();
        const grid::FlexGrid& g = *flex_sheilta_details;
        QStringList numbers, names;
        QList<int> rows;
        for (int r = 0; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, kCatUser) != user)
                continue;
            // Padding makes "12" into "12" plus three spaces, which is why DelSheilta trims an
            // entry before comparing it.
            numbers.append(qryListField(g.TextMatrix(r, kCatNumber), 5));
            names.append(qryListField(g.TextMatrix(r, kCatName), 20));
            rows.append(r);
        }
        combo_NoSheilta->addItems(numbers);
        combo_NameSheilta->addItems(names);
        for (int i = 0; i < rows.size(); ++i) {
            // Both boxes get the same row at the same index. If the user's queries sit in rows 3
            // and 4, entries 0 and 1 carry 3 and 4.
            combo_NoSheilta->setItemData(i, rows[i]);
            combo_NameSheilta->setItemData(i, rows[i]);
        }
        // Filled by code: nothing is chosen and the boxes show no text.
        combo_NoSheilta->setCurrentIndex(-1);
        combo_NameSheilta->setCurrentIndex(-1);
    });
}

void FormulaEditor::combo_user_KeyDown(int key) {
    member("combo_user_KeyDown", [&] {
        if (key != 13)
            return;
        // The second button, No, is the default, so a stray Enter does not discard work.
        const int style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | designerReading(this);
        // Text that differs from its back copy is asked about first, and the copy question comes
        // only when the texts are equal. One call thus asks at most one question.
        if (txt_formula->toPlainText() != txt_back_formula->toPlainText()) {
            if (msgbox::show(this, designerCaption("msg_load_unsaved", "התבצעו שינויים שטרם נשמרו, האם לטעון שאילתה בכל זאת "), style,
                             designerMessageTitle()) == msgbox::No)
                return;
            state_.sw_copy_not_saved = false;
        } else if (state_.sw_copy_not_saved) {
            if (msgbox::show(this, designerCaption("msg_copy_unsaved_continue", "השאילתה שהועתקה לא נשמרה, האם להמשיך ?"), style,
                             designerMessageTitle()) == msgbox::No) {
                // On refusal the lists stay as they were, so the user box is put back to the text
                // held in combo_user_copy.
                combo_user->setEditText(combo_user_copy->currentText());
                return;
            }
            state_.sw_copy_not_saved = false;
        }
        clear_scr_sheilta(0);
        set_combo_type_val(0);
        combo_NoSheilta->clear();
        combo_NameSheilta->clear();
        combo_NameSheilta->setEditText(QString());
        add_list_sh_according_2_user();
        // Sent last, so that receivers find the new user's lists already filled. A refused
        // question or another key sends nothing.
        emit AfterUser();
    });
}

// Passes 13, the Enter key, so a click goes through the same questions about unsaved work.
void FormulaEditor::combo_user_Click() {
    member("combo_user_Click", [&] { combo_user_KeyDown(13); });
}

void FormulaEditor::refresh_list_sh_according_to_user() {
    member("refresh_list_sh_according_to_user", [&] { combo_user_KeyDown(13); });
}

// Looks the number up in the number box, not in the whole catalogue, so only a query of the user
// now listed can be deleted. The screen is cleared even when the number is not found.
void FormulaEditor::DelSheilta(QVariant& w_num_sheilta) {
    member("DelSheilta", [&] {
        new_sheilta();
        combo_NameSheilta->setEditText(QString());
        combo_NoSheilta->setEditText(QString());
        const QString number = w_num_sheilta.toString().trimmed();
        int item = -1;
        for (int i = 0; i < combo_NoSheilta->count() && item < 0; ++i)
            if (combo_NoSheilta->itemText(i).trimmed() == number)
                item = i;
        if (item < 0)
            return;
        // Read before the entry is removed, since its item data goes with it.
        const int row = combo_NoSheilta->itemData(item).toInt();
        {
            const QSignalBlocker quietNumbers(combo_NoSheilta), quietNames(combo_NameSheilta);
            combo_NoSheilta->removeItem(item);
            combo_NameSheilta->removeItem(item);
            combo_NoSheilta->setCurrentIndex(-1);
            combo_NameSheilta->setCurrentIndex(-1);
        }
        grid::FlexGrid& g = *flex_sheilta_details;
        if (g.Rows() > 1) {
            g.RemoveItem(row);
        } else {
            // The last query goes: the one-row empty catalogue stays.
            for (int c = 0; c < kCatalogueCols; ++c)
                g.setTextMatrix(0, c, QString());
        }
        // Removing a grid row moves the later ones up by one, so their stored row numbers must
        // follow. After row 4 goes, an entry holding 5 becomes 4 and one holding 3 stays.
        for (QComboBox* list : {combo_NoSheilta, combo_NameSheilta})
            for (int j = 0; j < list->count(); ++j)
                if (list->itemData(j).toInt() > row)
                    list->setItemData(j, list->itemData(j).toInt() - 1);
    });
}

void FormulaEditor::new_sheilta() {
    member("new_sheilta", [&] { clear_scr_sheilta(0); });
}

// Returns true when the statement is refused, and false when it begins with select.
bool FormulaEditor::check_must_select_first() {
    return member("check_must_select_first", false, [&] {
        QString text = txt_formula->toPlainText();
        qsizetype start = 0;
        // Only spaces are skipped, so a leading tab or line break leads to refusal.
        while (start < text.size() && text[start] == QLatin1Char(' '))
            ++start;
        // Letter case is ignored, so "  SELECT a" passes. For a shorter or empty text mid returns
        // what is left, which does not match.
        if (text.mid(start, 6).toLower() == QLatin1String("select"))
            return false;
        display_msg(8, msgbox::Exclamation, 0);
        txt_formula->setFocus();
        // textCursor returns a copy, so the move to the start takes effect only once it is handed
        // back with setTextCursor.
        QTextCursor caret = txt_formula->textCursor();
        caret.setPosition(0);
        txt_formula->setTextCursor(caret);
        return true;
    });
}

} // namespace veltra::qry
