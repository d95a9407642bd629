#pragma once
// The report subsystem's shared values.

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace veltra {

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

    void reset();
};

ReportsState& reportsState();

} // namespace veltra
