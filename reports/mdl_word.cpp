#include "mdl_word.h"

#include "reports_state.h"

namespace veltra {

void word_quit(bool save_changes) {
    Q_UNUSED(save_changes);
    word_ipus_obj();
}

void word_ipus_obj() {
    ReportsState& s = reportsState();
    s.g_word_sel.reset();
    s.g_word_doc.reset();
    s.g_word_app.reset();
}

} // namespace veltra
