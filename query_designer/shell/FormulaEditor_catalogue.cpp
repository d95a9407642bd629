// The hidden catalogue of stored queries, the owner-user, number and name
// lists built from it, the copy list, and clearing the designer.

#include "shell/FormulaEditor_trap.h"

#include "grids/flex_sadot.h"
#include "grids/grid_service.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace veltra::qry {
namespace {

enum QryCatalogueCol : int { kCatNumber, kCatName, kCatStatus, kCatUser, kCatDuv, kCatAuto, kCatType, kCatLongName };

QString qryBoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A new row of a list grid; the first fills row 0 while its first cell is empty.
int qryAppendRow(grid::FlexGrid& grid) {
    if (grid.Rows() == 1 && grid.TextMatrix(0, 0).trimmed().isEmpty())
        return 0;
    grid.setRows(grid.Rows() + 1);
    return grid.Rows() - 1;
}

} // namespace

int FormulaEditor::idx_sheilta(qint32& w_num_sheilta, QString& w_user_name) {
    return member("idx_sheilta", -1, [&] {
        const QString number = QString::number(w_num_sheilta).trimmed();
        const QString user = w_user_name.trimmed();
        for (int r = 0; r < flex_sheilta_details->Rows(); ++r)
            if (flex_sheilta_details->TextMatrix(r, kCatNumber).trimmed() == number &&
                flex_sheilta_details->TextMatrix(r, kCatUser).trimmed() == user)
                return r;
        return -1;
    });
}

void FormulaEditor::update_ok_sql(int w_idx, bool w_status) {
    member("update_ok_sql", [&] {
        flex_sheilta_details->setTextMatrix(w_idx, kCatStatus, qryBoolText(w_status));
        enabled_run_sh(w_status);
    });
}

void FormulaEditor::update_sheilta_name(int w_idx, const QString& w_name) {
    member("update_sheilta_name", [&] { flex_sheilta_details->setTextMatrix(w_idx, kCatName, w_name); });
}

void FormulaEditor::update_sheilta_auto(int w_idx, const QString& w_auto) {
    member("update_sheilta_auto", [&] { flex_sheilta_details->setTextMatrix(w_idx, kCatAuto, w_auto); });
}

void FormulaEditor::add_num_sheilta(QVariant& w_sheilta_num, QVariant& w_sheilta_name, bool& w_status,
                                    QString& w_user_name, QString& w_num_duv, QString& w_auto, int& w_type_sh,
                                    QString& w_long_name) {
    member("add_num_sheilta", [&] {
        grid::FlexGrid& g = *flex_sheilta_details;
        if (g.Rows() == 0)
            g.setRows(1);
        const int row = qryAppendRow(g);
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

void FormulaEditor::add_num_sheilta_to_copy(QVariant& w_sheilta_num, QVariant& w_sheilta_name, bool& w_status,
                                            QString& w_user_name, int& w_num_duv, QString& sw_auto,
                                            int& w_type_sh, QString& w_long_name_sh) {
    member("add_num_sheilta_to_copy", [&] {
        grid::FlexGrid& g = *flex_sheilta_2_copy;
        if (g.Cols() < 8)
            g.setCols(8);
        g.setRows(g.Rows() + 1);
        const int row = g.Rows() - 1;
        g.setTextMatrix(row, 0, w_user_name);
        g.setTextMatrix(row, 1, w_sheilta_num.toString().leftJustified(5, QLatin1Char(' '), true));
        g.setTextMatrix(row, 2, w_sheilta_name.toString().leftJustified(20, QLatin1Char(' '), true));
        g.setTextMatrix(row, 3, qryBoolText(w_status));
        g.setTextMatrix(row, 4, QString::number(w_num_duv));
        g.setTextMatrix(row, 5, sw_auto);
        g.setTextMatrix(row, 6, QString::number(w_type_sh));
        g.setTextMatrix(row, 7, w_long_name_sh.leftJustified(50, QLatin1Char(' '), true));
    });
}

void FormulaEditor::refresh_list_user() {
    member("refresh_list_user", [&] {
        combo_user->clear();
        combo_NoSheilta->clear();
        combo_NameSheilta->clear();
        // Code's choice of the type: the list's click handling does not run.
        combo_type_sh->setCurrentIndex(0);
        grid::FlexGrid& g = *flex_sheilta_details;
        if (g.Rows() == 0)
            return;
        g.Select(0, kCatUser, g.Rows() - 1, kCatUser);
        g.setSort(grid::SortStringNoCaseAscending);
        QString last;
        for (int r = 0; r < g.Rows(); ++r) {
            const QString user = g.TextMatrix(r, kCatUser);
            if (user.isEmpty() || (r > 0 && user == last))
                continue;
            combo_user->addItem(user);
            last = user;
        }
    });
}

void FormulaEditor::add_list_sh_according_2_user() {
    member("add_list_sh_according_2_user", [&] {
        combo_NoSheilta->clear();
        combo_NameSheilta->clear();
        // Code's choice of the type: the list's click handling does not run.
        combo_type_sh->setCurrentIndex(0);
        const QString user = combo_user->currentText();
        const grid::FlexGrid& g = *flex_sheilta_details;
        for (int r = 0; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, kCatUser) != user)
                continue;
            combo_NoSheilta->addItem(g.TextMatrix(r, kCatNumber).leftJustified(5, QLatin1Char(' '), true), r);
            combo_NameSheilta->addItem(g.TextMatrix(r, kCatName).leftJustified(20, QLatin1Char(' '), true), r);
        }
    });
}

void FormulaEditor::refresh_list_sh_according_to_user() {
    // As the Enter key in the owner-user box: the lists of that user.
    member("refresh_list_sh_according_to_user", [&] { add_list_sh_according_2_user(); });
}

void FormulaEditor::refresh_list_user_and_sheilta_2_copy() {
    member("refresh_list_user_and_sheilta_2_copy", [&] {
        grid::FlexGrid& g = *flex_sheilta_2_copy;
        if (g.Rows() == 0)
            return;
        g.Select(0, 0, g.Rows() - 1, 0);
        g.setSort(grid::SortStringNoCaseAscending);
        combo_user_to_copy->clear();
        combo_user_copy->clear();
        for (int r = 0; r < g.Rows(); ++r) {
            const QString user = g.TextMatrix(r, 0);
            if (combo_user_to_copy->findText(user) < 0) {
                combo_user_to_copy->addItem(user);
                combo_user_copy->addItem(user);
            }
        }
        combo_sheilta_to_copy->clear();
        const QString source = combo_user_to_copy->currentText();
        for (int r = 0; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == source)
                combo_sheilta_to_copy->addItem(g.TextMatrix(r, 1) + QStringLiteral("     ") + g.TextMatrix(r, 2), r);
        combo_user_copy->setEditText(state_.login_user);
    });
}

void FormulaEditor::DelSheilta(QVariant& w_num_sheilta) {
    member("DelSheilta", [&] {
        new_sheilta();
        combo_NoSheilta->setEditText(QString());
        combo_NameSheilta->setEditText(QString());
        const QString number = w_num_sheilta.toString().trimmed();
        for (int i = 0; i < combo_NoSheilta->count(); ++i) {
            if (combo_NoSheilta->itemText(i).trimmed() != number)
                continue;
            const int row = combo_NoSheilta->itemData(i).toInt();
            combo_NoSheilta->removeItem(i);
            combo_NameSheilta->removeItem(i);
            flex_sheilta_details->RemoveItem(row);
            // The later items point one row higher now.
            for (QComboBox* list : {combo_NoSheilta, combo_NameSheilta})
                for (int j = 0; j < list->count(); ++j)
                    if (list->itemData(j).toInt() > row)
                        list->setItemData(j, list->itemData(j).toInt() - 1);
            break;
        }
    });
}

void FormulaEditor::new_sheilta() {
    member("new_sheilta", [&] { clear_scr_sheilta(0); });
}

void FormulaEditor::clear_scr_sheilta(int) {
    member("clear_scr_sheilta", [&] {
        flex_clear(*flex_sadot, 1, 1);
        chk_zir->setChecked(false);
        disable_zir_cells(*flex_sadot);
        disable_data_operation_row(*flex_sadot);
        flex_resize(*flex_sadot, state_.res_factor_1020);
        flex_clear(*flex_criteria, 1, 0);
        flex_clear(*flex_sort, 1, 0);
        flex_clear(*flex_parms, 1, 1);
        QString empty;
        setText(empty);
        txt_long_NameSheilta->clear();
        state_.sw_UpAdd = QStringLiteral("ADD");
        state_.sw_auto = QString::fromUtf8("ל");
        toolButton(QStringLiteral("t_make_sql"))->setProperty("image", QStringLiteral("t_make_sql_2"));
        enabled_run_sh(false);
    });
}

bool FormulaEditor::is_empty(grid::FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 1; c < grid.Cols(); ++c)
            if (!grid.TextMatrix(r, c).trimmed().isEmpty())
                return false;
    return true;
}

bool FormulaEditor::sw_empty_details() {
    return member("sw_empty_details", false, [&] {
        for (const QString& text : {combo_NoSheilta->currentText(), combo_NameSheilta->currentText(),
                                    combo_user->currentText(), Text()})
            if (!text.trimmed().isEmpty())
                return false;
        for (grid::FlexGrid* grid : {flex_sadot, flex_criteria, flex_sort, flex_parms})
            if (!is_empty(*grid))
                return false;
        return true;
    });
}

void FormulaEditor::close_hataka_win() {
    member("close_hataka_win", [&] {
        combo_NoSheilta->setEditText(txt_num_sheilta_to_copy->text());
        combo_NameSheilta->setEditText(txt_teur_sheilta_to_copy->text());
        combo_user->setEditText(combo_user_copy->currentText());
        state_.sw_UpAdd = QStringLiteral("ADD");
        tipul_fram_hataka(false);
    });
}

} // namespace veltra::qry
