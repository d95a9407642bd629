#pragma once
// The station's settings as the station settings reader last read them from
// the user's station settings file, for the parts of the client that consult
// them. The language and direction, the type-ahead switches and the relaunch
// switch are kept with their own subsystems' values; the host address with
// the communication form.

#include <QString>
#include <cstdint>

namespace veltra {

struct StationSettings {
    // UserDefine
    QString g_platform;

    // Design
    QString g_background = QStringLiteral("0");
    QString g_transfer_to_excel;
    QString g_display_negative_numbers;
    QString g_active_field_background_color;
    QString g_design_mode;
    QString g_menu_bkrnd;
    bool g_active_cell_type = false;
    int16_t g_display_negative_format = 0;
    bool sw_to_print_color_table = false;
    // The font of the input screens' cells of format "Z2U" (and of negative
    // numbers shown in that look); a font the machine lacks leaves the
    // grid's own font.
    QString g_special_font_name = QStringLiteral("DejaVu Sans");

    // General
    bool sw_display_menu_tooltip = false;
    QString g_opening_windows_mode = QStringLiteral("0");
    QString g_optimal_column_width_when_back_from_display;
    QString g_message_with_sound;
    bool sw_show_knisa_in_qry = false;
    bool sw_move_doc_to_word = false;
    bool sw_possibility_to_stop_application = false;
    bool sw_record_buffer = false;
    bool sw_send_key_option = false;
    bool sw_send_left_key_option = false;

    // FastFind
    bool sw_find_with_ws = false;
    QString g_find_by;
    QString g_ws_url;
    QString g_num_records_to_get_from_iturit;
    QString g_mili_seconds_to_wait_before_display_fast_find;
    bool sw_check_sagur = false;
    bool sw_check_harshaot = false;

    // CollectionPath
    QString g_favorites_ini_path;
    QString setup_path;
    QString g_belonging_path;
    QString g_help_path;
    QString g_my_files_path;
    // The station's fax spool: a folder that takes each fax's PDF and job
    // file, or a program that is given them.
    QString g_fax_file_path;

    // Email
    QString g_gateway;
    QString g_my_mail;
    QString g_gateway_user;
    QString g_gateway_pwd; // the deciphered password; never logged or shown
    bool sw_gateway_ssl = false;
    bool sw_send_mail_in_batch = false;
    int16_t g_gateway_port = 25;
    uint8_t g_sending_email_options = 0;
    QString g_email_subject;
    int16_t g_distribution_option = 0;
    double g_distribute_standby_time = 0;
    int16_t g_number_of_pages_to_distribute = 0;
    uint8_t g_sending_email_by = 0;
    QString g_doch_file_type;

    // PrintPage
    int16_t g_page_offset = 0;

    // ComExit
    QString g_com_num;

    // Printers
    QString g_printer_name;
    int32_t g_printer_dialog = 0;
    QString g_fax_server_name;
    QString g_to_file_only;
    QString g_txt_file_name;
    QString g_dynamic_file_name;

    // Version2000
    QString g_stretching_first_column;

    // Pdf
    QString g_pdf_printer_name;
    QString g_pdf_creator_version;
    int16_t g_sign_pdf_type = 0;
    QString g_sign_pdf_password; // the deciphered password; never logged or shown
    bool sw_sign_pdf_on = false;
    bool sw_electronic_signature_visible = false;

    // International (the language itself is a foundation value)
    QString g_font_name;
    QString g_font_size;
    bool sw_font_bold = false;
    bool sw_font_underline = false;
    bool sw_font_italic = false;
    QString g_grid_font_size;
    bool sw_grid_font_bold = false;
    bool sw_grid_font_italic = false;
    bool sw_grid_font_underline = false;
    QString g_gtw420_klt_2;

    // The "no printer" message has been shown in this run.
    bool sw_no_printer_told = false;

    void reset();
};

StationSettings& stationSettings();

} // namespace veltra
