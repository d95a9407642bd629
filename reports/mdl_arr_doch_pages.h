#pragma once
// The page numbers of a host report: the pages that carry a page-number or
// page-count field, numbered by section, and written onto the preview's
// pages once the report is laid out; a plain footer for a preview without
// such fields; the page count the user is shown while a report is built.

#include "reports_state.h"

#include <QString>
#include <cstdint>

namespace veltra {

namespace print {
class PrintPreview;
}

// Opens the page numbering of a report (mode empty for a new report).
void Ipus_pages(const QString& mode);
// Opens a numbering section: the one before it gets its page count.
void tipul_ipus_pages(const sade_doch& field, const QString& mode);
// The page-number field: its text becomes the page's number in its section.
void tipul_page(sade_doch& field, int32_t y);
// The page-count field of the page.
void tipul_pages(const sade_doch& field);
// Closes the section up to the record: "ל" when a new section was just
// appended at it, "כ" at the end of the report.
void idkun_from_pages(int last, const QString& flag);
// Writes page N of M onto the pages of the report's preview; another
// preview gets a centred footer on each page when it has more than one.
void set_page_n_of_m(print::PrintPreview& preview, int width);
// The page count the user is shown becomes the preview's.
void update_max_pages();

} // namespace veltra
