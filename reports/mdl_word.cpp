#include "mdl_word.h"

#include "frm_print.h"
#include "reports_state.h"

#include "print/page_document.h"
#include "print/print_preview.h"

namespace veltra {

void attach_rtf_2_report(const QString& text, const QString& kind) {
    // Only rich text handed as a text is printed; a file is not read here.
    if (kind != QLatin1String("string"))
        return;
    if (frm_print* window = frm_print::loaded())
        window->vp->doc().InsertRtf(text);
}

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
