// The four option tabs and the query type: what a change of tab does, the
// two forms of tab 2, the type list and everything a change of type
// switches (rows of the output columns, tab 2, the placement columns, the
// detail elements), with the questions before pivot or analysis data go.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_messages.h"

#include "shell/designer_captions.h"

#include "grids/grid_service.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QTabWidget>

namespace veltra::qry {
namespace {

const char* const kQryTypeItems[] = {"רגילה", "ציר", "מחולל דוחות", "תקיה", "Web - RV"};
enum QryType : int { kTypeRegular, kTypePivot, kTypeReport, kTypeFolder, kTypeWeb };

constexpr int kQryParmsTab = 3;
constexpr int kQrySortTab = 2;

QString sortTabCaption() { return designerCaption("SSTab1_2", "מיון"); }

// The type questions: Yes the default, no title of the control's own.
bool confirmQryTypeChange(QWidget* owner, const char* const (&question)[2]) {
    return msgbox::show(owner, designerCaption(question[0], question[1]), msgbox::YesNo | msgbox::Question | designerReading(owner),
                        QStringLiteral("QryComposer")) != msgbox::No;
}

// Each question's caption key and built-in text.
const char* const kQryPivotQuestion[2] = {"msg_pivot_rows_go", "נתוני שורת טבלת ציר ימחקו, האם להמשיך ?"};
const char* const kQryAnalysisQuestion[2] = {"msg_analysis_rows_go", "נתוני שורות ניתוח המידע ימחקו, האם להמשיך ?"};

} // namespace

void FormulaEditor::SSTab1_Click(int previous) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor ---SSTab1_Click"), [&] {
        flex_sort->hide();
        if (previous == kQryParmsTab)
            refresh_parms();
        switch (SSTab1->currentIndex()) {
        case 0:
        case kQryParmsTab:
            press_alt_shift(QStringLiteral("heb"));
            break;
        case 1:
            press_alt_shift(QStringLiteral("eng"));
            break;
        case kQrySortTab: {
            if (SSTab1->tabText(kQrySortTab) == sortTabCaption())
                flex_sort->show();
            press_alt_shift(QStringLiteral("eng"));
            // The table list is rebuilt in the general-settings form too.
            const QString tables = get_table_combo_list();
            flex_sort->Select(1, 1);
            flex_sort->setColComboList(1, tables);
            break;
        }
        default:
            break;
        }
    });
}

void FormulaEditor::tipul_tab_t_s_d(const QString& mode) {
    member("tipul_tab_t_s_d", [&] {
        if (mode == QLatin1String("sort")) {
            SSTab1->setTabText(kQrySortTab, sortTabCaption());
            const DesignerElement* tabs = elements_.find(QStringLiteral("SSTab1"));
            elements_.setGeometry(QStringLiteral("flex_sort"), tabs->left, 480, tabs->width - 1000, 3855);
            if (SSTab1->currentIndex() == kQrySortTab)
                flex_sort->show();
            sw_visible_details_tab(false);
        } else if (mode == QLatin1String("operation")) {
            SSTab1->setTabText(kQrySortTab, designerCaption("SSTab1_2_general", "הגדרות כלליות"));
            tipul_default_operation_details();
            flex_sort->hide();
            flex_clear(*flex_sort, 1, 0);
            sw_visible_details_tab(true);
        }
    });
}

void FormulaEditor::combo_type_sh_init() {
    member("combo_type_sh_init", [&] {
        // Lowered however the filling ends.
        const RaisedFlag raised(state_.sw_fill_type_list);
        combo_type_sh->clear();
        // Shown in the interface's language; the type's word goes by its
        // place in the list.
        const auto item = [](int i) { return designerCaption(QStringLiteral("combo_type_sh_%1").arg(i), kQryTypeItems[i]); };
        for (int i = kTypeRegular; i <= kTypeFolder; ++i)
            combo_type_sh->addItem(item(i));
        if (state_.ShowKnisaFlg)
            combo_type_sh->addItem(item(kTypeWeb));
        // The filled list has no choice until the regular type is selected.
        combo_type_sh->setCurrentIndex(-1);
        select_type(kTypeRegular);
    });
}

void FormulaEditor::select_type(int index) {
    // The list's click comes with a change of the selected item only.
    if (combo_type_sh->currentIndex() == index)
        return;
    combo_type_sh->setCurrentIndex(index);
    combo_type_sh_Click();
}

void FormulaEditor::combo_type_sh_Click() {
    member("combo_type_sh_Click", [&] {
        QAction* saveAndCheck = toolButton(QStringLiteral("t_save_and_check"));
        saveAndCheck->setEnabled(true);
        if (state_.sw_quiet_type_change || state_.type_set_flag)
            return;
        const int type = combo_type_sh->currentIndex();
        const bool ask = !state_.sw_fill_type_list;
        // A No puts the type back whose data the change would have lost;
        // its own handling then runs through the reselection.
        const auto keepPivot = [&] {
            if (ask && check_at_list_one_sade_zir() && !confirmQryTypeChange(this, kQryPivotQuestion)) {
                select_type(kTypePivot);
                return true;
            }
            return false;
        };
        const auto keepAnalysis = [&] {
            if (ask && check_at_list_one_sade_operation() && !confirmQryTypeChange(this, kQryAnalysisQuestion)) {
                select_type(kTypeReport);
                return true;
            }
            return false;
        };
        // The pivot question, or the analysis question when the first is
        // not asked.
        const auto keepEither = [&] {
            if (ask && check_at_list_one_sade_zir()) {
                if (!confirmQryTypeChange(this, kQryPivotQuestion)) {
                    select_type(kTypePivot);
                    return true;
                }
                return false;
            }
            return keepAnalysis();
        };
        switch (type) {
        case kTypeRegular:
            if (keepEither())
                return;
            tipul_tab_t_s_d(QStringLiteral("sort"));
            disable_zir_row();
            disable_data_operation_row();
            sw_hidden_parms_cols(true);
            sw_enabled_sh_details(false);
            break;
        case kTypePivot:
            if (keepAnalysis())
                return;
            enable_zir_row();
            tipul_tab_t_s_d(QStringLiteral("sort"));
            disable_data_operation_row();
            sw_hidden_parms_cols(true);
            sw_enabled_sh_details(false);
            break;
        case kTypeWeb:
            saveAndCheck->setEnabled(false);
            [[fallthrough]];
        case kTypeReport:
            if (keepPivot())
                return;
            tipul_tab_t_s_d(QStringLiteral("operation"));
            disable_zir_row();
            enabled_data_operation_row();
            // The web viewer places its parameters as the report generator does.
            sw_hidden_parms_cols(false);
            sw_enabled_sh_details(false);
            break;
        case kTypeFolder:
            if (keepEither())
                return;
            sw_enabled_sh_details(true);
            clear_scr_sheilta(kTypeFolder);
            flex_db->setEnabled(false);
            break;
        default:
            break;
        }
    });
}

} // namespace veltra::qry
