// Start-up (Load_Editor) and the statement text.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "shell/designer_paths.h"

#include "grid/flex_grid.h"
#include "grids/code_words.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cfenv>
#include <cmath>

namespace veltra::qry {
namespace {

// Floating point, rounded to the nearest integer, halves to the even one.
int qryScaledFactor(int current, int design, int base) {
    // Stops before the floating-point division, which would give an infinity or NaN that cannot be
    // converted to int.
    if (design == 0)
        throw vb::VbError(vb::DivisionByZero);
    // Converted to double first, since 800 / 1600 in integers would be 0. With base 615 that half
    // gives 307.5, which rounds to 308; 1.5 gives 922.5, which rounds to 922.
    const double value = double(current) / double(design) * base;
    // nearbyint follows the thread's current rounding mode, so the mode is put to nearest first;
    // it stays that way afterwards.
    if (std::fegetround() != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    return int(std::nearbyint(value));
}

// Keeps a flag raised for one block and lowers it on every way out, an exception included. It
// lowers to false, not to the earlier value, so two on one flag must not be nested.
struct QryFlagRaised {
    bool& flag;
    explicit QryFlagRaised(bool& f) : flag(f) { flag = true; }
    ~QryFlagRaised() { flag = false; }
};

} // namespace

void FormulaEditor::Load_Editor(const QString& w_db_file, const QString& w_func_file, const QString& w_screen_file,
                                QString& w_Rtxt, QString& w_curr_path, const QString& w_sheilta_num,
                                const QString& w_sheilta_name, const QString& w_user, int w_currHRes,
                                int w_currVRes, int w_optimal_width, int w_optimal_height, QString* w_menuEnter) {
    member("Load_Editor", [&] {
        state_.optimal_width = w_optimal_width;
        state_.optimal_height = w_optimal_height;
        state_.curr_h_res = w_currHRes;
        state_.curr_v_res = w_currVRes;

        // Both factors go by the width alone: 1280 on a design width of 1024 gives 1275 and 769.
        // An optimal width of 0 throws here, and the steps below do not run. load_query_from_file
        // later uses the 1020 factor as a column width.
        state_.res_factor_1020 = qryScaledFactor(state_.curr_h_res, state_.optimal_width, 1020);
        state_.res_factor_615 = qryScaledFactor(state_.curr_h_res, state_.optimal_width, 615);

        state_.curr_path = w_curr_path;
        state_.default_parm_iturit_path = underCurrPath(state_.curr_path, {QStringLiteral("duv_files"),
                                                                           QStringLiteral("duv_default_parm_iturit.z2u")});

        // The menu entry is optional: a null pointer gives an empty text.
        TxtMenuEnter->setText(w_menuEnter ? *w_menuEnter : QString());

        state_.curr_tree = QStringLiteral("db");
        simun_curr_flex();

        state_.StatusForRead = QStringLiteral("REGULAR");
        // Nothing chosen yet: what is saved is a new query.
        state_.sw_UpAdd = QStringLiteral("ADD");
        state_.login_user = w_user;
        state_.num_duv = -1;
        state_.sw_auto = noLetter();
        toolButton(QStringLiteral("t_make_sql"))->setProperty("image", QStringLiteral("t_make_sql_2"));

        set_default(w_sheilta_num, w_sheilta_name);

        flex_sadot_init();
        flex_parms_init();
        set_flex_parm_place_default();
        set_flex_parm_preview_default();
        flex_criteria_init();
        flex_sort_init();
        flex_for_sql_init();
        tipul_default_operation_details();

        load_db(w_db_file, -1, QVariant(), designerCaption("lbl_duv", "כללי"));
        load_functions(w_func_file);
        load_screen(w_screen_file);
        load_duv_list();

        // A text of blanks alone counts as none. set_txt_sql writes only the statement box, so the
        // copy to txt_back_formula is made here; read_default_sql makes its own.
        if (!w_Rtxt.trimmed().isEmpty()) {
            set_txt_sql(w_Rtxt);
            txt_back_formula->setPlainText(txt_formula->toPlainText());
        } else {
            read_default_sql(state_.curr_path);
        }
        enabled_run_sh(false);

        // Comes after the grids are set up: filling the list selects the regular type, and that
        // runs combo_type_sh_Click, which works on the rows and columns of those grids.
        combo_type_sh_init();
        combo_excel_formula_init();
    });
}

// Replaces the statement with sql_set_flag raised, which marks the write as the control's own and
// not a hand edit. Unlike setSqlStr it leaves the run state alone.
void FormulaEditor::setText(QString& text) {
    member("Text", [&] {
        {
            QryFlagRaised raised(state_.sql_set_flag);
            txt_formula->setText(text);
        }
        txt_back_formula->setPlainText(txt_formula->toPlainText());
    });
}

void FormulaEditor::appendText(const QString& text) {
    member("Text", [&] {
        QString added;
        {
            QryFlagRaised raised(state_.sql_set_flag);
            added = txt_formula->appendText(text);
        }
        // A cursor of its own on the document: only the text that appendText reports as added goes
        // in at the end, and the rest of the second box is not rewritten.
        QTextCursor end(txt_back_formula->document());
        end.movePosition(QTextCursor::End);
        end.insertText(added);
    });
}

QString FormulaEditor::Text() {
    return member("Text", QString(), [&] { return txt_formula->text(); });
}

void FormulaEditor::setSqlStr(QString& text) {
    member("SqlStr", [&] {
        {
            QryFlagRaised raised(state_.sql_set_flag);
            txt_formula->setText(text);
        }
        // Read back from the statement box instead of taken from the argument, so the second box
        // matches what the first one holds.
        txt_back_formula->setPlainText(txt_formula->toPlainText());
        enabled_run_sh(true);
    });
}

QString FormulaEditor::SqlStr() {
    return member("SqlStr", QString(), [&] { return txt_formula->text(); });
}

void FormulaEditor::set_txt_sql(const QString& text) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- set_txt_sql"), [&] {
        QryFlagRaised raised(state_.sql_set_flag);
        txt_formula->setText(text);
    });
}

// Reads no file: the path is not used, and the statement already in the box is what goes back in.
void FormulaEditor::read_default_sql(const QString&) {
    member("read_default_sql", [&] {
        // The text goes back in the default font: emptied, the font set at
        // the insertion point, the text put in again.
        const QString previous = txt_formula->text();
        {
            QryFlagRaised raised(state_.sql_set_flag);
            txt_formula->clear();
            QTextCharFormat format;
            format.setFontFamilies({QStringLiteral("MS Sans Serif")});
            format.setFontPointSize(8);
            // Set after clear(), which can reset the current format, and before the insertion,
            // which takes the format at the cursor.
            txt_formula->setCurrentCharFormat(format);
            txt_formula->textCursor().insertText(richtext::toDocumentText(previous));
        }
        txt_back_formula->setPlainText(txt_formula->toPlainText());
        enabled_run_sh(false);
    });
}

void FormulaEditor::update_sw_auto_icon() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- update_sw_auto_icon"), [&] {
        // Blanks around the letter do not count, as it may come from a query file; anything but
        // the yes letter, an empty text included, shows the second image.
        toolButton(QStringLiteral("t_make_sql"))
            ->setProperty("image", state_.sw_auto.trimmed() == yesLetter() ? QStringLiteral("t_make_sql")
                                                                            : QStringLiteral("t_make_sql_2"));
    });
}

} // namespace veltra::qry
