// The chart: the screen's field table, its grid and its shown fields handed
// to the chart dialog, which builds its table from the grid's rows and draws
// it. Nothing goes to the host.

#include "kelet.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "field_types.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_letters.h"
#include "mdl_system_components.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <memory>

namespace veltra {
namespace {

// Drives the chart object purely by name, through string properties and invokeMethod, so the
// compiler checks no member name or argument type here. open_frm_graph creates the object, feeds
// it the field types, the field count and the grid, has set_frm_graph_combo_values fill the axis
// lists, and shows it last. chartCall adds one field, as caption and number, to one of those
// lists.
void chartCall(QObject* graph, const char* member, const QString& text, int index) {
    QMetaObject::invokeMethod(graph, member, Q_ARG(QString, text), Q_ARG(int, index));
}

} // namespace

void kelet::open_frm_graph() {
    reported("open_frm_graph", [&] {
        FoundationState& f = foundationState();
        if (check_blank_line(1, QStringLiteral("open_frm_graph"))) {
            f.g_hodaa_text = GetMessage(QStringLiteral("5"), QStringLiteral("אין נתונים ליצירת גרף"));
            MsgBox(f.g_hodaa_text, f.sw_rtl ? 1572864 : 0);
            return;
        }
        if (!sw_create_object(QStringLiteral("CHARTPANE")))
            return;
        // The pointer owns the chart object, which is destroyed when this block ends, by return or
        // by throw. Nothing may keep it past show_frm_graph.
        const std::unique_ptr<QObject> graph(ObjectFactory::create(QStringLiteral("ChartPane.tipul_graph")));
        if (!graph)
            throw vb::VbError(vb::CannotCreateObject);
        graph->setProperty("IsVeltraPlusExe", true);
        graph->setProperty("set_platform", int(f.g_general->get_sys_shell_interface()));
        for (int i = 0; i <= arr_sade.upperBound(); ++i)
            QMetaObject::invokeMethod(graph.get(), "initilize_arr", Q_ARG(int, i), Q_ARG(QString, arr_sade[i].type),
                                      Q_ARG(QString, arr_sade[i].format));
        graph->setProperty("set_num_sadot", int(state.num_sadot));
        // invokeMethod matches arguments by type name, so the grid is cast to the plain QObject*
        // named in Q_ARG.
        QMetaObject::invokeMethod(graph.get(), "set_flex", Q_ARG(QObject*, static_cast<QObject*>(flex)));
        set_frm_graph_combo_values(graph.get());
        QMetaObject::invokeMethod(graph.get(), "show_frm_graph");
    });
}

void kelet::set_frm_graph_combo_values(QObject* graph) {
    traced("set_frm_graph_combo_values", [&] {
        graph->setProperty("enter_combo_events", true);
        QMetaObject::invokeMethod(graph, "Clear_combo_y");
        for (int i = 0; i < state.num_sadot; ++i) {
            const sade_details& field = arr_sade[i];
            // A password is charted on no axis: its values stay in the grid.
            if (field.sw_hidden != kelet_letters::kNo || isMaskedFieldType(field.type))
                continue;
            const QString caption = vb::StrReverse(field.teur);
            // The number is the field's place in the whole table, not in the list. With field 2
            // hidden, the lists get 1 and 3, so a choice still points at the right field.
            const int number = i + 1;
            // Only these three types go on the Y axis; every field that was not skipped goes on X
            // and Z.
            if (field.type == QLatin1String("1") || field.type == QLatin1String("261") ||
                field.type == QLatin1String("5"))
                chartCall(graph, "AddElement_Combo_Y", caption, number);
            chartCall(graph, "AddElement_Combo_X", caption, number);
            chartCall(graph, "AddElement_Combo_Z", caption, number);
        }
        QMetaObject::invokeMethod(graph, "SofPrepareGraph");
        graph->setProperty("enter_combo_events", false);
    });
}

} // namespace veltra
