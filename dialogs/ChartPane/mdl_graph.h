#pragma once
// The chart library's module: its name and error box, its one form, the
// values the class's members leave for the drawing (the caller's column
// table, field count, platform and grid), the column mapping and the
// library's own conversion of Hebrew text from visual to logical order.

#include "dialog_library/dialog_library.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::chart_pane {

class frm_graph_easy;

namespace mdl_graph {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_graph_easy>& form();

// One field of the caller's screen: its type code and its 26-character
// format.
struct ColumnEntry {
    QString type;
    QString format;
};

// Shared by every object of the library while it is loaded. Counts are 32
// bits: a grid may hold more than 32,767 rows.
struct State {
    std::vector<ColumnEntry> arr_cols;
    int32_t num_sadot = 0;
    int32_t platform = 0;
    bool IsVeltraPlusExe = false;
    QPointer<grid::FlexGrid> flex;
};
State& state();

// The grid column and field index of a list item's field: mirrored on the
// Windows NT family.
int32_t calc_col(int32_t x);

// Visual to logical order of a Hebrew text (trimmed first, also in the
// caller's variable); the copy step reverses the result once more.
QString FixTeur(QString& text);
QString Opposite(const QString& text);
// A character that may stand inside a Latin run.
bool check_eng(int code);

} // namespace mdl_graph
} // namespace veltra::chart_pane
