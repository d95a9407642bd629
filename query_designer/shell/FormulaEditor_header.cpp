// The header properties, the state values behind them, the query-type list
// and the focus commands.

#include "shell/FormulaEditor_trap.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace veltra::qry {
namespace {

const char* const kQryTypeWords[] = {"רגילה", "ציר", "מחולל דוחות", "תקיה", "Web - RV"};
constexpr int kQryTypeWeb = 4;

void selectAllFocusQry(QComboBox* box) {
    if (QLineEdit* edit = box->lineEdit())
        edit->selectAll();
    box->setFocus();
}

void selectAllFocusQry(QLineEdit* box) {
    box->selectAll();
    box->setFocus();
}

} // namespace

bool FormulaEditor::ShowKnisaFlg() { return state_.ShowKnisaFlg; }
void FormulaEditor::setShowKnisaFlg(bool flag) { state_.ShowKnisaFlg = flag; }

QString FormulaEditor::type_sheilta() {
    return member("GET type_sheilta", QString(), [&] { return combo_type_sh->currentText(); });
}

void FormulaEditor::setType_sheilta(const QString& text) {
    member("LET type_sheilta", [&] {
        int item = -1;
        for (int i : {0, 1, 2, kQryTypeWeb})
            if (text == QString::fromUtf8(kQryTypeWords[i]))
                item = i;
        if (item < 0)
            return;
        state_.type_set_flag = true;
        struct Lower {
            bool& flag;
            ~Lower() { flag = false; }
        } lower{state_.type_set_flag};
        if (item >= combo_type_sh->count())
            throw vb::VbError(vb::InvalidPropertyValue);
        combo_type_sh->setCurrentIndex(item);
        combo_type_sh_Click();
        if (item == kQryTypeWeb)
            toolButton(QStringLiteral("t_save_and_check"))->setEnabled(false);
    });
}

int FormulaEditor::num_knisot() {
    return member("num_knisot", 0, [&] { return combo_NoSheilta->count(); });
}

qint32 FormulaEditor::help_idx() { return state_.help_idx; }

bool FormulaEditor::MenuEnterVisable() { return state_.ShowKnisaFlg; }

void FormulaEditor::setMenuEnterVisable(bool& visible) {
    member("LET MenuEnterVisable", [&] {
        state_.ShowKnisaFlg = visible;
        Label3->setVisible(visible);
        TxtMenuEnter->setVisible(visible);
    });
}

QString FormulaEditor::OPE_MenuEnter() {
    return member("GET OPE_MenuEnter", QString(), [&] { return TxtMenuEnter->text(); });
}

void FormulaEditor::setOPE_MenuEnter(QString& text) {
    member("LET OPE_MenuEnter", [&] { TxtMenuEnter->setText(text); });
}

QString FormulaEditor::num_duv() { return QString::number(state_.num_duv); }
QString FormulaEditor::sw_auto() { return state_.sw_auto; }

void FormulaEditor::setNum_sheilta(QString& text) {
    member("Num_sheilta", [&] { combo_NoSheilta->setEditText(text); });
}
QString FormulaEditor::Num_sheilta() {
    return member("Num_sheilta", QString(), [&] { return combo_NoSheilta->currentText(); });
}
void FormulaEditor::setName_sheilta(QString& text) {
    member("Name_sheilta", [&] { combo_NameSheilta->setEditText(text); });
}
void FormulaEditor::setLong_Name_sheilta(QString& text) {
    member("Long_Name_sheilta", [&] { txt_long_NameSheilta->setText(text); });
}
QString FormulaEditor::Name_sheilta() {
    return member("Name_sheilta", QString(), [&] { return combo_NameSheilta->currentText(); });
}
QString FormulaEditor::Long_Name_sheilta() {
    return member("Long_Name_sheilta", QString(), [&] { return txt_long_NameSheilta->text(); });
}
void FormulaEditor::setNo_knisa(QString& text) { state_.no_knisa = text; }
void FormulaEditor::setUser_name(QString& text) {
    member("User_name", [&] { combo_user->setEditText(text); });
}
QString FormulaEditor::User_name() {
    return member("User_name", QString(), [&] { return combo_user->currentText(); });
}

void FormulaEditor::setStatusForRead(QString& status) { state_.StatusForRead = status; }
QString FormulaEditor::StatusForRead() { return state_.StatusForRead; }

void FormulaEditor::Set_Focuse(const QVariant& w_object) {
    member("Set_Focuse", [&] {
        const QString name = w_object.toString();
        if (name == QLatin1String("user"))
            selectAllFocusQry(combo_user);
        else if (name == QLatin1String("no_sheilta"))
            selectAllFocusQry(combo_NoSheilta);
        else if (name == QLatin1String("name_sheilta"))
            selectAllFocusQry(combo_NameSheilta);
        else if (name == QLatin1String("long_name_sheilta"))
            selectAllFocusQry(txt_long_NameSheilta);
        else if (name == QLatin1String("txt_sql"))
            txt_formula->setFocus();
        else if (name == QLatin1String("combo_user_to_copy"))
            combo_user_to_copy->setFocus();
        else if (name == QLatin1String("combo_user_copy"))
            combo_user_copy->setFocus();
        else if (name == QLatin1String("combo_sheilta_to_copy"))
            combo_sheilta_to_copy->setFocus();
        else if (name == QLatin1String("knisa_to_copy"))
            selectAllFocusQry(txt_knisa);
        else if (name == QLatin1String("no_sheilta_copy"))
            selectAllFocusQry(txt_num_sheilta_to_copy);
        else if (name == QLatin1String("teur_sheilta_copy"))
            selectAllFocusQry(txt_teur_sheilta_to_copy);
    });
}

void FormulaEditor::set_focuse_tab(int tab) {
    trap_designer(this, QStringLiteral(" set_focuse_tab"), [&] {
        if (tab < 0 || tab >= SSTab1->count())
            throw vb::VbError(vb::InvalidPropertyValue);
        SSTab1->setCurrentIndex(tab);
    });
}

void FormulaEditor::set_default(const QString& number, const QString& name) {
    member("set_default", [&] {
        combo_NoSheilta->setEditText(number);
        combo_NameSheilta->setEditText(name);
        combo_user->setEditText(QString());
    });
}

} // namespace veltra::qry
