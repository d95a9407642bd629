/*
 * Lets a caller set up, compute and show the calculated column through an object made by the
 * factory. The object keeps no data of its own: its calls go to the one state and the one form
 * that mdl_calc_col hands out, so two such objects see each other's values. Changes to the state
 * or the lists run inside the library's trapped call, apart from SetDefaultColumn. The lists have
 * to be filled before an entry can be selected in them.
 */
#include "tipul_calc_col.h"

#include "frm_calc_column.h"
#include "mdl_calc_col.h"

#include "grid/flex_grid.h"
#include "object_factory/object_factory.h"

#include <QComboBox>

namespace veltra {

void register_ExprField() {
    ObjectFactory::registerClass(QStringLiteral("ExprField.tipul_calc_col"),
                                 [] { return new expr_field::tipul_calc_col; });
}

namespace expr_field {
namespace {

const dialog_library::Library& lib() { return mdl_calc_col::library(); }
mdl_calc_col::State& st() { return mdl_calc_col::state(); }

QString exprFieldLabel(const char* member) { return QString::fromLatin1(member) + QStringLiteral(" --- ExprField_dll"); }

} // namespace

void tipul_calc_col::calc() {
    lib().trapped(exprFieldLabel("calc"), [] {
        mdl_calc_col::form().get();
        mdl_calc_col::calc_column_func();
    });
}

void tipul_calc_col::show_frm_calc_col() { mdl_calc_col::form().showModal(); }

void tipul_calc_col::set_flex(QObject* w_flex) {
    // The cast gives null for a null pointer or for an object that is not a FlexGrid, so such a
    // call replaces an earlier grid with null.
    lib().trapped(exprFieldLabel("set_flex"), [&] { st().flex = qobject_cast<grid::FlexGrid*>(w_flex); });
}

void tipul_calc_col::ipus_combo_sadot_num() {
    lib().trapped(exprFieldLabel("ipus_combo_sadot_num"), [] {
        QComboBox* list = mdl_calc_col::form().get().combo_sadot_num;
        if (list->count() > 0)
            list->setCurrentIndex(0);
    });
}

void tipul_calc_col::AddElement_combo_sadot_num(const QString& w_teur, int i) {
    // The number i travels as the entry's data and does not set its place; entries stand in the
    // order of the calls.
    lib().trapped(exprFieldLabel("AddElement_combo_sadot_num"),
                  [&] { mdl_calc_col::form().get().combo_sadot_num->addItem(w_teur, i); });
}

void tipul_calc_col::AddElement_combo_calc_column() {
    lib().trapped(exprFieldLabel("AddElement_combo_calc_column"), [] {
        QComboBox* list = mdl_calc_col::form().get().combo_calc_column;
        list->addItems(mdl_calc_col::operations());
        list->setCurrentIndex(0);
    });
}

void tipul_calc_col::SetDefaultColumn(int ColNum) {
    QComboBox* list = mdl_calc_col::form().get().combo_sadot_num;
    // Selects by position in the list. With three entries, 0 to 2 select one, while -1 or 3 leaves
    // the selection as it was.
    if (ColNum >= 0 && ColNum < list->count())
        list->setCurrentIndex(ColNum);
}

int tipul_calc_col::curr_row() const { return st().curr_row; }
void tipul_calc_col::setCurr_row(int value) {
    // The label carries the property's name, which the caller uses, and not the name of the
    // setter.
    lib().trapped(exprFieldLabel("set_curr_row"), [&] { st().curr_row = value; });
}
int tipul_calc_col::num_sadot() const { return st().num_sadot; }
void tipul_calc_col::setNum_sadot(int value) {
    lib().trapped(exprFieldLabel("set_num_sadot"), [&] { st().num_sadot = value; });
}
int tipul_calc_col::font_grid() const { return st().font_grid; }
void tipul_calc_col::setFont_grid(int value) {
    lib().trapped(exprFieldLabel("set_font_grid"), [&] { st().font_grid = value; });
}
int tipul_calc_col::platform() const { return st().platform; }
void tipul_calc_col::setPlatform(int value) {
    lib().trapped(exprFieldLabel("set_platform"), [&] { st().platform = value; });
}

} // namespace expr_field
} // namespace veltra
