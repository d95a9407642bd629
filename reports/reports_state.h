#pragma once
// The report subsystem's shared values.

#include <QIODevice>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace veltra {

// The printer that prints a report from a page on.
struct doch_printer {
    int32_t from_page = 0;
    QString printer_name;
};

// A save-to-PDF request of the report: the file and its page range.
struct pdf_file_rec {
    QString file_name;
    int32_t from_page = 0;
    int32_t to_page = 0;
    bool sw_sign = false;
};

// A recipient of the report's PDF: how it goes, where, and its page range.
struct email_pdf_rec {
    uint8_t send_kind = 0;
    QString address;
    bool sw_save = false;
    QString file_name;
    int32_t from_page = 0;
    int32_t to_page = 0;
    bool sw_sign = false;
};

// The blanks a new field record's fixed members start as: one text of each
// width for every record (a report makes one record a field).
template <int Width>
const QString& sade_doch_blanks() {
    static const QString blanks(Width, QLatin1Char(' '));
    return blanks;
}

// One report field as the host's field line gives it (fixed members are
// padded with blanks or cut to their length).
struct sade_doch {
    QString text;
    QString type_code = sade_doch_blanks<5>();
    QString color;
    QString font_size;
    int16_t width = 0;
    int16_t row = 0;
    int16_t col = 0;
    QString font_name = sade_doch_blanks<20>();
    QString bold = sade_doch_blanks<1>();
    QString underline = sade_doch_blanks<1>();
    QString border = sade_doch_blanks<1>();
};

// A numbered report page: its page-number and page-count fields, where the
// page-number field stands and on which preview page (0: no field placed).
struct doch_page {
    sade_doch page_sade;
    sade_doch pages_sade;
    int32_t sw_pages = 0;
    int32_t num_page = 0;
    int32_t w_value = 0;
    int32_t vp_pages = 0;
};

// Where the report's line being built stands on its page.
struct doch_cursor_rec {
    int16_t curr_row = 0;
    int16_t sade_count = 0;
    int16_t row_height = 0;
    int32_t curr_y = 0;
    QString rtf_text;
};

// The type code of each cell of the preview's export table, by column (0 to
// 256) and row (0 to the upper row bound). Rows hold only the columns
// written, so the bound can grow by thousands of rows cheaply.
class DochCellTypes {
public:
    static constexpr int kLastColumn = 256;
    int upperRow() const { return int(rows_.size()) - 1; }
    // The bound grows or shrinks to the row; what stays keeps its contents.
    void setUpperRow(int row) { rows_.resize(size_t(row < 0 ? 0 : row + 1)); }
    // Back to one row, emptied.
    void reset() { rows_.assign(1, {}); }
    // Error 9 outside the bounds, as the array's.
    void set(int col, int row, const QString& type);
    QString at(int col, int row) const;

private:
    std::vector<std::vector<QString>> rows_ = std::vector<std::vector<QString>>(1);
};

// The font and place the word-processor document was last written with.
struct word_font_state {
    QString font_name;
    QString font_name_bi;
    int16_t font_size = -1;
    QString bold;
    QString color;
    QString underline;
    int32_t pic_col = 0;
    int32_t pic_left = 0;
    int16_t condensed = 0;
    float saved_line_spacing = 0;
    float writable_width = 20;
    int16_t sade_count = 0;
};

struct ReportsState {
    // The word-processor objects (empty when absent): the application, the
    // document being written and the selection text is typed through.
    // Shared, so that an operation that holds one keeps it while a fault
    // report inside it releases the report's own references.
    std::shared_ptr<QObject> g_word_app;
    std::shared_ptr<QObject> g_word_doc;
    std::shared_ptr<QObject> g_word_sel;
    // The document's current line (element 0 unused), the tab stop of each
    // field position, the text not typed yet, and the last font written.
    QList<sade_doch> arr_word_line{sade_doch{}};
    QList<float> arr_word_tabs;
    QString g_word_pending;
    bool sw_word_format_changed = false;
    word_font_state word_font;

    // Output of the current report: "bizua" for a report shown in the preview.
    QString g_doch_output;
    // The output the report asked of the host goes to ("direct_print",
    // "direct_email", "direct_text").
    QString g_next_doch_output;
    // The report is to be mailed, and how many reports were mailed since.
    bool sw_email_doch = false;
    int16_t g_email_doch_count = 0;
    // Pages of the report being built.
    int32_t g_doch_max_pages = 0;
    // Files beside the program: the printer of each report, the preview's
    // tool tips, and the document archive's relay program.
    QString g_printer_to_doch_ini_path;
    QString g_toolbar_print_ini_path;
    QString g_arg_relay_path;
    // The document archive's context: the table, entry description and
    // key fields of the entry's main input screen (empty table: none), and
    // whether the context was cleared since that screen set it.
    QString g_da_table;
    QString g_da_entry_teur;
    QString g_da_key_field;
    QString g_da_key_field_2;
    bool sw_da_context_cleared = false;
    // Copies chosen for the next report (-1: none chosen) and the preview's
    // zoom mode.
    int16_t g_doch_copies = -1;
    int16_t g_preview_mode = 5;

    // The report part files the preview has saved in the temporary folder
    // (Veltra_report1.vp and on).
    int16_t g_doch_file_no = 0;

    // The grid command the column chooser was opened for ("print_flex",
    // "group_flex").
    QString g_cols_to_select_caller;

    // Per entry: the e-mail lines of a report and the line being parsed
    // (300 columns), where a report prints, the word-processor document
    // written beside the preview, and the report flags.
    QString g_email_lines;
    QString g_email_line = QString(300, QLatin1Char(' '));
    // Where a host-driven print of a window without a report program goes:
    // "printer", "email", "text", "screen" or empty.
    QString g_print_target;
    QString g_doch_word_mode;
    bool sw_email_in_doch = false;
    bool sw_bizua = false;
    bool sw_doc_started = false;
    int16_t g_frm_print_closed = 0;
    int16_t g_print_tab_idx = 0;
    // The numbered pages (element 0 a placeholder) and the first page record
    // of the current numbering section.
    QList<doch_page> arr_doch_pages{doch_page{}};
    int32_t g_doch_page_idx = 0;
    // The preview's page when the current numbering section began.
    int32_t g_doch_start_page = 0;
    // Which printer prints from which page on.
    QList<doch_printer> arr_doch_printers{doch_printer{}};
    // The preview window is loaded (cleared when its report went to the
    // word processor, whose document then outlives the window); the printer
    // dialog object of the open preview; the client's default printer saved
    // before the PDF printer took its place.
    bool sw_frm_print_loaded = false;
    std::unique_ptr<QObject> g_printer_dialog_obj;
    QString g_saved_default_printer;

    // A report stream from the host is open; the e-mail mode of the report
    // being built; the PDF page ranges and e-mail PDFs asked for; the text
    // report's current line.
    bool sw_doch_in_stream = false;
    QString g_doch_email_mode;
    int16_t num_save_pdf = 0;
    int16_t g_num_email_pdf = 0;
    QString g_text_line;
    // The text report's lines collected so far, each whole, in the file's
    // code page: written to a work file as each line is complete, so that a
    // long report is not held in memory (none until the first line).
    std::shared_ptr<QIODevice> g_text_body;

    // The report being received: its width in columns as the host gave it
    // and as the document was started with, the band's base font size and
    // line-pitch divisor (the band of width 0 until a report starts).
    int16_t g_doch_rohav = 0;
    int16_t g_doch_line_width = 0;
    int16_t g_doch_font_size = 16;
    int16_t g_doch_line_divisor = 12;
    // The orientation the user chose in the print dialog for the next
    // report, -1 when none was chosen.
    int16_t g_dialog_orientation = -1;
    // The pending in-band command of the report's fields.
    QString g_kov;
    // The line cursor of the report, the lowest box bottom of the line while
    // keep-row-height is on, and the next field's column in its export row.
    doch_cursor_rec doch_cursor;
    int16_t g_doch_row_bottom = 0;
    bool sw_keep_row_height = false;
    int16_t g_doch_grid_col = 0;
    DochCellTypes arr_doch_cell_types;
    // The save-to-PDF requests and the PDF recipients of the report (entries
    // 1 to num_save_pdf and 1 to g_num_email_pdf; element 0 a placeholder).
    QList<pdf_file_rec> arr_save_pdf{pdf_file_rec{}};
    QList<email_pdf_rec> arr_email_pdf{email_pdf_rec{}};
    // For one report document: the printer its last printer command named,
    // whether the PDF files asked for from now on are signed, and the text
    // file the rest of the report goes to.
    QString g_doch_printer;
    bool sw_sign_this_pdf = false;
    QString g_doch_text_file;

    // The mails of the command-line sender so far (its logs are numbered
    // by it), and the collected notice of the mails of one distribution.
    int32_t g_send_email_count = 0;
    QString g_collected_mail_text;

    void reset();
};

ReportsState& reportsState();

} // namespace veltra
