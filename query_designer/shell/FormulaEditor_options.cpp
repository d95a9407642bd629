// The OPE_ properties: one control of the output-options tab each, every
// value crossing as text.

#include "shell/FormulaEditor_trap.h"

#include "vb/vb_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace veltra::qry {
namespace {

// Exposes the output options as text properties, each pair reading from and writing to its own
// control, which itself holds the value. Check boxes cross as "1" or "0", edit boxes and most
// lists as their text, two lists by item data, and the total-line colours through a tag on the
// box. Writing acts on the live control, so signals connected to it fire just as they do for the
// user's input.
QString qryCheckText(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }
// Text without a leading number counts as 0 and clears the box, so "True" unchecks it, while "1"
// and "-1" both check it.
void qrySetCheck(QCheckBox* box, const QString& text) { box->setChecked(vb::CInt(vb::Val(text)) != 0); }

} // namespace

QString FormulaEditor::OPE_sw_Hide_sh() {
    return member("GET OPE_sw_Hide_sh", QString(), [&] { return qryCheckText(ChkHide); });
}
void FormulaEditor::setOPE_sw_Hide_sh(QString& value) {
    member("LET OPE_sw_Hide_sh", [&] { qrySetCheck(ChkHide, value); });
}
QString FormulaEditor::OPE_sw_ChkParms() {
    return member("GET OPE_sw_ChkParms", QString(), [&] { return qryCheckText(ChkParms); });
}
void FormulaEditor::setOPE_sw_ChkParms(QString& value) {
    member("LET OPE_sw_ChkParms", [&] { qrySetCheck(ChkParms, value); });
}
QString FormulaEditor::OPE_Cmb_DataSource() {
    return member("GET OPE_Cmb_DataSource", QString(), [&] { return Cmb_DataSource->currentText(); });
}
void FormulaEditor::setOPE_Cmb_DataSource(QString& value) {
    member("LET OPE_Cmb_DataSource", [&] {
        // Must come first: setEditText does nothing on a list that is not editable. The box stays
        // editable afterwards and accepts a source that is not among its items.
        Cmb_DataSource->setEditable(true);
        Cmb_DataSource->setEditText(value);
    });
}

// Generates a getter and setter pair from one line. SET_STMT is pasted into the setter's body and
// must refer to the new text as value, the parameter's name there. Both halves pass the same name
// to member, unlike the pairs above with their GET and LET prefixes.
#define QRY_TEXT_OPTION(NAME, GET_EXPR, SET_STMT)                                                                  \
    QString FormulaEditor::NAME() {                                                                                \
        return member(#NAME, QString(), [&] { return GET_EXPR; });                                                 \
    }                                                                                                              \
    void FormulaEditor::set##NAME(QString& value) {                                                                \
        member(#NAME, [&] { SET_STMT; });                                                                          \
    }

// The lists written with setEditText must already be editable, or the new text is dropped. The
// font name is trimmed only when read. A copy count above 32767 triggers the change handler's
// message and is cut back. For the middle-sum and view-or-print lists one particular word selects
// index 1, and any other text, even an empty one, selects index 0.
QRY_TEXT_OPTION(OPE_sw_main_head, combo_main_head->currentText(), combo_main_head->setEditText(value))
QRY_TEXT_OPTION(OPE_sw_total_sum, combo_total_sum->currentText(), combo_total_sum->setEditText(value))
QRY_TEXT_OPTION(OPE_sw_num_pages, combo_num_pages->currentText(), combo_num_pages->setEditText(value))
QRY_TEXT_OPTION(OPE_sw_show_grid_lines, combo_show_grid_lines->currentText(),
                combo_show_grid_lines->setEditText(value))
QRY_TEXT_OPTION(OPE_w_font_name, combo_font_name->currentText().trimmed(), combo_font_name->setEditText(value))
QRY_TEXT_OPTION(OPE_w_font_size, txt_font_size->text(), txt_font_size->setText(value))
QRY_TEXT_OPTION(OPE_sw_list_parm, txt_list_parm->text(), txt_list_parm->setText(value))
QRY_TEXT_OPTION(OPE_line_space, txt_line_space->text(), txt_line_space->setText(value))
QRY_TEXT_OPTION(OPE_num_copys, txt_num_copys->text(), txt_num_copys->setText(value))
// The two lists' values are their items' words, whatever language they show.
QRY_TEXT_OPTION(OPE_sw_middle_sum, combo_middle_sum->currentData().toString(),
                combo_middle_sum->setCurrentIndex(value.trimmed() == QString::fromUtf8("למטה") ? 1 : 0))
QRY_TEXT_OPTION(OPE_view_or_print, combo_view_or_print->currentData().toString(),
                combo_view_or_print->setCurrentIndex(value.trimmed() == QString::fromUtf8("מסך") ? 1 : 0))

#undef QRY_TEXT_OPTION

// The total-line colours: the box keeps the colour number as its tag.
QString FormulaEditor::OPE_w_total_sum_fore_color() {
    // A box whose tag was never set yields an empty string, since an invalid QVariant converts to
    // that.
    return member("OPE_w_total_sum_fore_color", QString(),
                  [&] { return txt_total_sum_fore_color->property("tag").toString(); });
}
void FormulaEditor::setOPE_w_total_sum_fore_color(QString& value) {
    // Goes through the shared setter instead of writing the tag here, so the property and other
    // callers take one path.
    member("OPE_w_total_sum_fore_color", [&] { set_total_sum_fore_color(QVariant(value)); });
}
QString FormulaEditor::OPE_w_total_sum_back_color() {
    return member("OPE_w_total_sum_back_color", QString(),
                  [&] { return txt_total_sum_back_color->property("tag").toString(); });
}
void FormulaEditor::setOPE_w_total_sum_back_color(QString& value) {
    // The text is wrapped in a QVariant unconverted, so interpreting it as a colour is left to the
    // setter.
    member("OPE_w_total_sum_back_color", [&] { set_total_sum_back_color(QVariant(value)); });
}

} // namespace veltra::qry
