#pragma once
// The client foundation's shared values: language and direction, the
// catalogue and log paths, the call-trace switches, the captions loaded once
// the station settings are known, the input-lock and type-ahead switches, the
// message line switches and the desktop helper object kept for the whole run.

#include "client_launch.h"
#include "z2u_func/c_general.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace veltra {

struct FoundationState {
    // Language and direction of the interface (station settings).
    QString g_language;
    bool sw_rtl = false;
    // The message text in preparation (most callers pass it as the default).
    QString g_hodaa_text;
    // The bracketed key of the last host question answered with Cancel.
    QString g_msg_details_key;

    // Catalogue paths (program folder).
    QString g_messages_ini_path;
    QString g_caption_ini_path;

    // Log paths (private temporary folder).
    QString path_err_log;
    QString g_fast_find_log_path;
    QString path_comm_log;
    QString path_msg_log;

    // True exactly while the program's message box waits for the user.
    bool sw_msgbox_open = false;
    // The program's help file while a box with its own help file is shown.
    QString app_help_file;

    // Call-trace log.
    bool sw_stack_log = false;
    int32_t g_stack_log_mode = 0;
    int16_t g_stack_level = 0;
    QString g_stack_file_path;
    QString g_stack_indent_char;

    // Captions loaded once the language is known.
    QString g_frm_general_window_caption1;
    QString g_frm_general_window_caption2;
    QString g_frm_general_window_caption3;
    QString g_general_window_cmd_op0_caption;
    QString g_general_window_cmd_op1_caption;
    QString g_takalat_menu_caption;
    QString g_total1_caption;
    QString g_total2_caption;
    QString g_total3_caption;
    QString g_total4_caption;
    QString g_total5_caption;
    QString g_total6_caption;
    QString g_total_captions;

    // Facts of the machine, told once at start.
    bool sw_win8_or_later = false;
    bool sw_wow64 = false;
    // The screen's size in pixels at 15 twips a pixel.
    int16_t g_screen_width = 0;
    int16_t g_screen_height = 0;
    // The general window's check box was confirmed.
    bool sw_general_window_ok = false;

    // Input lock while the host works.
    bool sw_locked = false;
    int16_t g_lock_input_mode = 0;

    // Type-ahead recording.
    QString g_buffer;
    bool sw_is_buffer = false;
    bool sw_is_buffer_setting = false;
    bool sw_buffer_stopped = false;
    bool sw_hebrew_typing = false;
    QString g_buffer_focus_ctl;
    int32_t g_buffer_focus_row = 0;
    // The keys typed next belong to the input screen's key catcher.
    bool sw_txt_max = false;

    // The concern, company and year the status bar shows, trimmed.
    QString g_status_bar_conc;
    QString g_status_bar_hevra;
    QString g_status_bar_shana;

    // The report preview has just closed: set when it unloads, cleared
    // when an input screen is activated again.
    bool sw_back_from_preview = false;

    // Main window message line.
    bool sw_status_bar_visible = true;
    bool sw_keep_hodaa = false;

    // What starts another client process in place of the real start.
    ClientStarter client_starter;
    // The end of the program has tried to start a fresh client once.
    bool client_restart_tried = false;

    // Someone asked the program to end.
    bool program_end_requested = false;
    // The program is ending: the main window lets itself be closed.
    bool sw_end_process = false;

    // The desktop helper object, created once through the object factory.
    std::unique_ptr<z2u::c_general> g_general;
    // The formula parser of formula fields, and whether it could be made.
    std::unique_ptr<QObject> g_math_parser;
    bool sw_math_parser_ok = false;

    // Back to the values of a fresh start (tests).
    void reset();
};

FoundationState& foundationState();

// The helper object; a run-time error 91 when it has not been created.
z2u::c_general& general();

} // namespace veltra
