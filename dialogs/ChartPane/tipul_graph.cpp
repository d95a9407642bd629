/*
 * Forwards a caller's chart settings to the state and the window that mdl_graph shares, so the
 * class keeps no data of its own and two objects would write to the same place. The column table
 * must be filled before SofPrepareGraph, which looks up each Y item's field in it. The combo lists
 * must be filled by then too, since it picks their first selections. Most calls run inside the
 * library's trapped(), under a label naming the member.
 */
#include "tipul_graph.h"

#include "frm_graph_easy.h"
#include "mdl_graph.h"

#include "grid/flex_grid.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QComboBox>

namespace veltra {

void register_ChartPane() {
    ObjectFactory::registerClass(QStringLiteral("ChartPane.tipul_graph"), [] { return new chart_pane::tipul_graph; });
}

namespace chart_pane {
namespace {

const dialog_library::Library& graphLib() { return mdl_graph::library(); }
mdl_graph::State& graphState() { return mdl_graph::state(); }
frm_graph_easy& graphForm() { return mdl_graph::form().get(); }

QString graphLabel(const char* member) { return QString::fromLatin1(member) + QStringLiteral(" --- ChartPane_dll"); }

// The list comes as a member pointer, so the window is first asked for inside the trapped call.
// The number i is kept as the item's data, which SofPrepareGraph reads back as a field number.
void graphAdd(const char* member, QComboBox* frm_graph_easy::*list, const QString& text, int i) {
    graphLib().trapped(graphLabel(member), [&] { (graphForm().*list)->addItem(text, i); });
}

} // namespace

// Only this flag is reset; the column table, grid, field count and platform stay as an earlier
// object left them.
tipul_graph::tipul_graph() { graphState().IsVeltraPlusExe = false; }

void tipul_graph::show_frm_graph() { mdl_graph::form().showModal(); }

void tipul_graph::initilize_arr(int i, const QString& w_type, const QString& w_format) {
    graphLib().trapped(graphLabel("initilize_arr"), [&] {
        if (i < 0)
            throw vb::VbError(9, QStringLiteral("Subscript out of range"));
        std::vector<mdl_graph::ColumnEntry>& table = graphState().arr_cols;
        // The table ends at i after each call, so entries must arrive in ascending order: i = 3
        // followed by i = 1 leaves two entries.
        table.resize(size_t(i) + 1);
        table[size_t(i)] = {w_type, vb::Fixed(w_format, 26)};
    });
}

void tipul_graph::set_flex(QObject* w_flex) {
    // An object that is not a FlexGrid is stored as null.
    graphLib().trapped(graphLabel("set_flex"), [&] { graphState().flex = qobject_cast<grid::FlexGrid*>(w_flex); });
}

void tipul_graph::Clear_combo_y() {
    graphLib().trapped(graphLabel("Clear_combo_y"), [] { graphForm().combo_y->clear(); });
}

void tipul_graph::AddElement_Combo_Y(const QString& w_teur, int i) {
    graphAdd("AddElement_Combo_Y", &frm_graph_easy::combo_y, w_teur, i);
}
void tipul_graph::AddElement_Combo_Z(const QString& w_teur, int i) {
    graphAdd("AddElement_Combo_Z", &frm_graph_easy::combo_z, w_teur, i);
}
void tipul_graph::AddElement_Combo_X(const QString& w_teur, int i) {
    graphAdd("AddElement_Combo_X", &frm_graph_easy::combo_x, w_teur, i);
}

void tipul_graph::SofPrepareGraph() {
    graphLib().trapped(graphLabel("SofPrepareGraph"), [] {
        frm_graph_easy& frm = graphForm();
        const std::vector<mdl_graph::ColumnEntry>& table = graphState().arr_cols;
        // The first Y field with decimals, by its own format.
        int chosen = 0;
        for (int i = 0; i < frm.combo_y->count(); ++i) {
            const int field = frm.combo_y->itemData(i).toInt();
            // Fields count from 1 and the table from 0, so field 3 reads table[2]. A bad number
            // throws before any selection has changed.
            if (field < 1 || field > int(table.size()))
                throw vb::VbError(9, QStringLiteral("Subscript out of range"));
            if (table[size_t(field - 1)].format.contains(QLatin1Char('.'))) {
                chosen = i;
                break;
            }
        }
        // Clearing the selection first makes the choice below a real index change, even where that
        // item was already current.
        frm.combo_x->setCurrentIndex(-1);
        frm.combo_z->setCurrentIndex(-1);
        if (frm.combo_x->count() > 0)
            frm.combo_x->setCurrentIndex(0);
        if (frm.combo_y->count() > 0)
            frm.combo_y->setCurrentIndex(chosen);
        // Z prefers the second item and takes the first only when it is alone.
        if (frm.combo_z->count() > 0)
            frm.combo_z->setCurrentIndex(frm.combo_z->count() == 1 ? 0 : 1);
    });
}

bool tipul_graph::isVeltraPlusExe() const { return graphState().IsVeltraPlusExe; }
void tipul_graph::setIsVeltraPlusExe(bool value) { graphState().IsVeltraPlusExe = value; }
int tipul_graph::num_sadot() const { return graphState().num_sadot; }
void tipul_graph::setNum_sadot(int value) {
    graphLib().trapped(graphLabel("set_num_sadot"), [&] { graphState().num_sadot = value; });
}
int tipul_graph::platform() const { return graphState().platform; }
void tipul_graph::setPlatform(int value) {
    graphLib().trapped(graphLabel("set_platform"), [&] { graphState().platform = value; });
}
bool tipul_graph::enter_combo_events() const {
    // Reading looks only at a window already loaded; without one the answer is false.
    const frm_graph_easy* frm = mdl_graph::form().loaded();
    return frm && frm->t_no_enter_combo;
}
void tipul_graph::setEnter_combo_events(bool value) {
    graphLib().trapped(graphLabel("enter_combo_events"), [&] { graphForm().t_no_enter_combo = value; });
}

} // namespace chart_pane
} // namespace veltra
