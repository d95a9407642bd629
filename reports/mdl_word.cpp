#include "mdl_word.h"

#include "frm_print.h"
#include "foundation_state.h"
#include "reports_state.h"
#include "station_settings.h"

#include "z2u_func/c_general.h"
#include "vb/vb_values.h"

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

QString word_get_file_name(const QString& name) {
    const QString station = stationSettings().g_belonging_path;
    return vb::Trim(station).isEmpty() ? general().get_windows_temporary_path(name) : station + name;
}

QString GetEmailPdfFileName(int n) {
    return word_get_file_name(QStringLiteral("Veltra_email_") + QString::number(n) + QStringLiteral(".pdf"));
}

QString convert_doc_to_rtf(const QString& path) { return path; }

void word_declaration_new() {}
void word_save_file(const QString&, bool&) {}
void word_quit_doc(bool) {}
void word_Add_midBottom_Picture(const QString&, int) {}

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
