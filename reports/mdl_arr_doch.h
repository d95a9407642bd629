#pragma once
// The report module: the report's printers array; the report line entry
// that every field line of the host's report passes through (its line
// cursor, the parser of the field line into a report field record, the
// export table beside the preview); and the placing of a field on the page
// the preview is generating.

#include "reports_state.h"

#include <QString>
#include <QStringList>
#include <cstdint>

#include <QVariant>

namespace veltra {

// The printers array becomes one entry: the station's report printer from
// page 1.
void reset_arr_doch_printers();

// --- The report line entry ------------------------------------------------

// A field line of the report ("ADD_IDX"), or a reset of the line cursor:
// "IPUS_FIX_TOP" starts a page, "IPUS" (mode "biz_and_word") restarts the
// line numbering. The mode is empty (preview only) or "biz_and_word".
void nihul_doch(const QString& command, const QString& line, const QString& mode);
// Parses a field line into the record; a field that starts a new line
// advances the cursor's row and vertical position. The field goes into the
// export table (or, for a text report, into the text line).
void set_w_sade_doch_values(sade_doch& record, const QString& line, int16_t& curr_row, int32_t& curr_y,
                            int16_t& row_height, const QString& mode);
// The font part of the line: colour, size, font name, bold, underline,
// border.
void set_w_sade_font_properties(sade_doch& record, const QString& line);
// The trimmed name, "Veltra_Z2U" when blank.
QString get_sade_font_name(const QString& name);
// The line with the text put in from the start column (1-based), in display
// order when the flag is "כ"; the line keeps its length.
QString sade_doch_to_str(const QString& line, const QString& text, int width, int& start_col, const QString& flag);

// --- Placing a field on the preview ---------------------------------------

// The standard report title that the first field of a page is replaced by
// the station's logo for: none known, so titles are drawn as text.
const QStringList& standardReportTitles();

// Draws the field on the preview's page: its font, colour, frame, place,
// width and alignment from the record and the report's width band; the
// standard title as the first field of a page (number 1) becomes the logo.
void sade_doch_to_preview(sade_doch& field, int number, int32_t& y, const QString& mode,
                          const QStringList& title_forms = standardReportTitles());
void set_vp_sade_properties(sade_doch& field, bool& frame, double& width, double& x);
void tipul_width_sade(int16_t width, double page_width, double& box_width, int16_t& margin);
double tipul_x_sade(double page_width, int16_t margin, int16_t col);
void tipul_sade_border(sade_doch& field, bool& frame, int32_t& line_color, int16_t& line_width);
// True when the trimmed text is one of the title's forms and a logo picture
// exists beside the program ("logo_0.bmp", else "logo.bmp"); the path is
// given back.
bool tipul_first_sade(const QString& text, QString& logo_path, const QStringList& title_forms = standardReportTitles());
// The preview's drawing settings back to the report's defaults.
void vp_SetNormal();

// --- Printing the preview document ------------------------------------------

// More than one range, or a single range on a printer other than the
// station's report printer.
bool several_doch_printers();
// The report preview window's document, when it has a page: -1 (True) the
// whole document, range by range on the report's printers, else that page
// on the printer of its range.
void print_doch_mult_printers(const QVariant& w_num_page_2_print);
// A range whose delivery failed ("pdfErr", "emailErr", "faxErr"), on the
// printer of the range holding its first page; a PDF or e-mail range of the
// PDF printer is not printed.
void printReportMultiPrinters(int32_t from_page, int32_t to_page, const QString& status);

// Prints the pages of a recipient whose delivery failed ("pdfErr",
// "emailErr", "faxErr") on the preview's printer.
void printReportMultiPrinters(int32_t from_page, int32_t to_page, const QString& status);

} // namespace veltra
