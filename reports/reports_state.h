#pragma once
// The report subsystem's shared values.

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace veltra {

// A numbered report page: where its page-number field stands and on which
// preview page (0: no field placed).
struct doch_page {
    int16_t sw_pages = 0;
    int16_t num_page = 0;
    int32_t w_value = 0;
    int16_t vp_pages = 0;
};

// The printer that prints a report from a page on.
struct doch_printer {
    int16_t from_page = 0;
    QString printer_name;
};

struct ReportsState {
    // The word-processor objects (empty when absent): the application, the
    // document being written and the selection text is typed through.
    std::unique_ptr<QObject> g_word_app;
    std::unique_ptr<QObject> g_word_doc;
    std::unique_ptr<QObject> g_word_sel;

    // Output of the current report: "bizua" for a report shown in the preview.
    QString g_doch_output;
    // The output the report asked of the host goes to ("direct_print",
    // "direct_email", "direct_text").
    QString g_next_doch_output;
    // The report is to be mailed, and how many reports were mailed since.
    bool sw_email_doch = false;
    int16_t g_email_doch_count = 0;
    // Pages of the report being built.
    int16_t g_doch_max_pages = 0;
    // Files beside the program: the printer of each report, the preview's
    // tool tips, and the document archive's relay program.
    QString g_printer_to_doch_ini_path;
    QString g_toolbar_print_ini_path;
    QString g_arg_relay_path;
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
    int16_t g_doch_page_idx = 0;
    // Which printer prints from which page on.
    QList<doch_printer> arr_doch_printers{doch_printer{}};

    // A report stream from the host is open; the e-mail mode of the report
    // being built; the PDF page ranges and e-mail PDFs asked for; the text
    // report's current line.
    bool sw_doch_in_stream = false;
    QString g_doch_email_mode;
    int16_t num_save_pdf = 0;
    int16_t g_num_email_pdf = 0;
    QString g_text_line;

    void reset();
};

ReportsState& reportsState();

} // namespace veltra
