#include "mdl_arr_doch.h"

#include "reports_state.h"
#include "station_settings.h"

namespace veltra {

void reset_arr_doch_printers() {
    reportsState().arr_doch_printers = {doch_printer{1, stationSettings().g_printer_name}};
}

} // namespace veltra
