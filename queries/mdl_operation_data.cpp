#include "mdl_operation_data.h"

#include "queries_state.h"

namespace veltra {

void close_excel_calc() {
    QueriesState& s = queriesState();
    s.xl_calc_sheet.reset();
    s.xl_calc_app.reset();
}

} // namespace veltra
