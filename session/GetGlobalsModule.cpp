/*
 * Loads a user's settings file into the state the whole client shares: station settings, session,
 * foundation, shell and the connection form. ReadStationSettings drives it and hands sections to
 * the small readers, which take text through StationFile and convert it with a default for many
 * keys. The order matters, since later steps use values set earlier: the host and platform for
 * fast find, the belonging folder for other paths, the language for the main window. A value that
 * cannot be converted may end the reading with an exception, and what was read until then stays in
 * place.
 */
#include "GetGlobalsModule.h"

#include "CaptionModule.h"
#include "FontSelect.h"
#include "MsgBoxModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "mdl_Maintenance.h"
#include "mdl_shortcuts.h"
#include "shell_state.h"
#include "mdl_system.h"
#include "PdfModule.h"
#include "ElectronicSignatureModule.h"
#include "session_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "message_box/message_box.h"
#include "print/printer_registry.h"
#include "security/security.h"
#include "vb/vb_values.h"

#include <QFileInfo>
#include <QFrame>

namespace veltra {
namespace {

using vb::Trim;

// Strict test: after trimming only the text "1" counts, so "01" or "true" are off. notZero goes by
// the numeric value instead, so there "2" is on as well.
bool isOne(const QString& value) { return Trim(value) == QLatin1String("1"); }
bool notZero(const QString& value) { return vb::Val(value) != 0; }
bool asBoolean(const QString& value) { return vb::CBool(QStringView(value)); }

// Accepts 0 to 255. The range is checked before the cast because narrowing would wrap: 256 would
// silently become 0. Outside the range it raises an overflow error, which ends
// ReadStationSettings.
uint8_t asByte(const QString& value) {
    const int16_t n = vb::CInt(QStringView(value));
    if (n < 0 || n > 255)
        throw vb::VbError(vb::Overflow);
    return uint8_t(n);
}

// The reader of one station file: each key through the helper object's
// settings-file member, as the settings program wrote it.
class StationFile {
public:
    explicit StationFile(QString path) : path_(std::move(path)) {}
    // Without a fallback from the caller an invalid QVariant is passed on, which is how a key with
    // no stated default is read.
    QString read(const QString& section, const QString& key, const QVariant& fallback = QVariant()) const {
        return general().ReadFromIniFile(section, key, path_, fallback);
    }
    void write(const QString& section, const QString& key, const QString& value) const {
        general().WriteToIniFile(section, key, value, path_);
    }

private:
    QString path_;
};

// A stored password in the clear; a value that does not decipher counts as
// no password, and only the fact (never the value) goes to the error
// document.
QString deciphered(const QString& stored, const QString& key) {
    // A blank value means that no password was set, so it returns before deciphering and writes no
    // line to the error document.
    if (Trim(stored).isEmpty())
        return QString();
    // The test is for a result being there, not for its contents: a password that deciphers to an
    // empty text is returned as it is and not logged.
    if (const auto clear = security::decrypt(stored, station_settings_folder()))
        return *clear;
    write_err_doc_line(0, key + QStringLiteral(" could not be deciphered at function ReadStationSettings"));
    return QString();
}

void readDesign(const StationFile& f, StationSettings& s) {
    const QString design = QStringLiteral("Design");
    s.g_background = f.read(design, "Background", "0");
    s.g_transfer_to_excel = f.read(design, "TransferToExcel", "0");
    s.g_display_negative_numbers = f.read(design, "DisplayNegativeNumbers", 0);
    s.g_active_field_background_color = f.read(design, "ActiveFieldBackgroundColor", 16777215);
    // Read here but used only further down, where it decides the design mode.
    const QString faxStyle = f.read(design, "FaxStyle", "0");
    s.g_menu_bkrnd = f.read(design, "MenuBkrnd", "");
    s.g_active_cell_type = isOne(f.read(design, "ActiveCellType", "0"));
    const QString negativeFormat = Trim(f.read(design, "DisplayNegativeFormat", "2"));
    // A missing key and an unknown value differ: the missing key is read as "2" and gives 2, while
    // something like "7" gives 0.
    s.g_display_negative_format = negativeFormat == QLatin1String("1")   ? 1
                                  : negativeFormat == QLatin1String("2") ? 2
                                                                          : 0;
    const QString colorTable = Trim(f.read(design, "ToPrintColorTable", "false"));
    const QString lower = colorTable.toLower();
    // Only the words true and false, in any case, reach the conversion. Other text, including "1",
    // counts as false.
    s.sw_to_print_color_table =
        (lower == QLatin1String("false") || lower == QLatin1String("true")) && asBoolean(colorTable);
    s.g_design_mode = vb::Val(Trim(faxStyle)) == 1 ? QStringLiteral("DESIGN") : QStringLiteral("REGULAR");
    s.g_special_font_name = Trim(f.read(design, "SpecialFont", "DejaVu Sans"));
}

void readFastFind(const StationFile& f, StationSettings& s, const QString& host) {
    // Depends on the platform being read already. With a platform of 0 only the search switch is
    // turned off, and the other fast find settings keep the values they had.
    if (vb::Val(s.g_platform) == 0) {
        s.sw_find_with_ws = false;
        return;
    }
    const QString fastFind = QStringLiteral("FastFind");
    s.sw_find_with_ws = asBoolean(f.read(fastFind, "FindWithWS", "0"));
    s.g_find_by = f.read(fastFind, "FindBy", "key");
    // The default address is built from the host, so the host has to be read before this function
    // is called.
    s.g_ws_url = f.read(fastFind, "WsUrl", QStringLiteral("http://") + Trim(host) + QStringLiteral(":91/Service.asmx"));
    s.g_num_records_to_get_from_iturit = f.read(fastFind, "NumRecordsToGetFromIturit", "30");
    // The number stays a string, so it is checked here; text that is not numeric is replaced by
    // the same value that stands in for a missing key.
    if (!vb::IsNumeric(s.g_num_records_to_get_from_iturit))
        s.g_num_records_to_get_from_iturit = QStringLiteral("30");
    s.g_mili_seconds_to_wait_before_display_fast_find = f.read(fastFind, "MiliSecondsToWaitBeforeDisplayFastFind", "0");
    if (!vb::IsNumeric(s.g_mili_seconds_to_wait_before_display_fast_find))
        s.g_mili_seconds_to_wait_before_display_fast_find = QStringLiteral("0");
    s.sw_check_sagur = isOne(f.read(fastFind, "CheckSagur", "1"));
    s.sw_check_harshaot = isOne(f.read(fastFind, "CheckHarshaot", "0"));
}

void readShortcuts(const StationFile& f) {
    for (int slot = 1; slot <= kShortcutSlots; ++slot) {
        const QString section = QStringLiteral("Shortcut") + QString::number(slot);
        // Slots count from 1 in the file's section names and from 0 in the array: section
        // Shortcut1 fills element 0.
        shortcut_slot& record = shellState().arr_shortcuts[slot - 1];
        record.ExeBatchFile = f.read(section, "ExeBatchFile", "");
        const QString wait = Trim(f.read(section, "WaitInSeconds", "0"));
        // The tests run from left to right, so the conversion sees numeric text only. A blank or
        // non-numeric wait becomes 0 seconds.
        record.WaitInSeconds = wait.isEmpty() || !vb::IsNumeric(wait) ? 0 : vb::CLng(QStringView(wait));
        record.Comments = f.read(section, "Comments", "");
        // Only the last slot has a key of its own in the file, and it is kept beside the array
        // instead of in the slot's record.
        if (slot == kShortcutSlots)
            shellState().g_shortcut6_key = f.read(section, "Key", "");
        record.WinStyle = GetShellWinStyle(f.read(section, "WinStyle", "5"));
        record.ScreenParm = f.read(section, "ScreenParm", "");
    }
}

// An empty printer name stands for the computer's default printer. Without
// one the user is told once a run, and the reading goes on with no printer.
void settleDefaultPrinter(StationSettings& s) {
    if (!Trim(s.g_printer_name).isEmpty())
        return;
    s.g_printer_name = print::defaultPrinter();
    // Stops when a default printer was found, or when the user has already been told.
    if (!s.g_printer_name.isEmpty() || s.sw_no_printer_told)
        return;
    // Set before the box opens, so a second reading that started while the box is up would not
    // show it again.
    s.sw_no_printer_told = true;
    // The reading direction is the one in force before this reading, because ReadStationSettings
    // sets sw_rtl from the language only after the printers.
    const int style = msgbox::OkOnly | (foundationState().sw_rtl ? msgbox::MsgBoxRtlReading : 0);
    MsgBox(GetMessage(QStringLiteral("16"), QStringLiteral("שים לב, לא מוגדרת מדפסת במחשב !!!")), style);
}

void readPrinters(const StationFile& f, StationSettings& s) {
    const QString printers = QStringLiteral("Printers");
    s.g_printer_name = f.read(printers, "Name");
    // Only "0" or a missing key gives 0; any other text, a blank one included, gives 1.
    s.g_printer_dialog = Trim(f.read(printers, "PrinterDialog", "0")) == QLatin1String("0") ? 0 : 1;
    s.g_fax_server_name = f.read(printers, "FaxServerName", "");
    s.g_to_file_only = f.read(printers, "ToFileOnly", "0");
    s.g_txt_file_name = f.read(printers, "txtFileName", "");
    s.g_dynamic_file_name = f.read(printers, "DynamicFileName", "0");
    s.g_fax_server_name = f.read(printers, "FaxServerName", "");
    // Has to follow the reading of the name, since an empty name is what makes it look for the
    // default printer.
    settleDefaultPrinter(s);
}

void readPdf(const StationFile& f, StationSettings& s) {
    const QString pdf = QStringLiteral("Pdf");
    s.g_pdf_printer_name = f.read(pdf, "PrinterName", "PDFCreator");
    s.g_pdf_creator_version = f.read(pdf, "PdfCreatorVersion", "");
    const QString signType = Trim(f.read(pdf, "SignPdfType", "0"));
    // Blank and "0" give 0 and "1" gives 1. Any other text changes nothing, so the type from
    // before this reading stays.
    if (signType.isEmpty() || signType == QLatin1String("0"))
        s.g_sign_pdf_type = 0;
    else if (signType == QLatin1String("1"))
        s.g_sign_pdf_type = 1;
    s.g_sign_pdf_password = deciphered(f.read(pdf, "SignPdfPassword", ""), QStringLiteral("SignPdfPassword"));
    s.sw_sign_pdf_on = Trim(f.read(pdf, "SignPdfOn", "false")).toLower() == QLatin1String("true");
    // Runs after the switch was read because it overrides it: without type 1 signing is off even
    // if the file says "true". Only type 1 asks whether the signature is visible.
    if (s.g_sign_pdf_type != 1) {
        s.sw_electronic_signature_visible = false;
        s.sw_sign_pdf_on = false;
    } else {
        s.sw_electronic_signature_visible = isElectronicSignatureVisible();
    }
}

void applyLanguageToMainWindow() {
    VORIREV& main = VORIREV::get();
    // Takes the direction from the shared state, so the language must be settled before this
    // function is called.
    main.setRightToLeft(foundationState().sw_rtl);
    main.SetMenuCaption();
    main.SetToolbarCaption(QStringLiteral("toolbar_main"), QStringLiteral("toolbar_main_v2"));
    main.SetToolbarCaption(QStringLiteral("toolbar_applications"), QString());
    set_mdi_caption(0, QString(), QString());
    main.f_scan->setEnabled(true);
}

void readFonts(const StationFile& f, StationSettings& s) {
    const QString intl = QStringLiteral("International");
    s.g_font_name = f.read(intl, "FontName", "MS Sans Serif");
    // The name from the file is only a request: the result of SelectFont replaces it, and that is
    // the name kept in the settings. g_gtw420_klt_2 is treated the same way.
    s.g_font_name = SelectFont(s.g_font_name, false);
    s.g_font_size = f.read(intl, "FontSize", "10");
    s.sw_font_bold = asBoolean(f.read(intl, "FontBold", "0"));
    s.sw_font_underline = asBoolean(f.read(intl, "FontUnderLine", "0"));
    s.sw_font_italic = asBoolean(f.read(intl, "FontItalic", "0"));
    s.g_grid_font_size = f.read(intl, "GridFontSize", "10");
    s.sw_grid_font_bold = asBoolean(f.read(intl, "GridFontBold", "0"));
    s.sw_grid_font_italic = asBoolean(f.read(intl, "GridFontItalic", "0"));
    s.sw_grid_font_underline = asBoolean(f.read(intl, "GridFontUnderLine", "0"));
    s.g_gtw420_klt_2 = f.read(intl, "g_gtw420_klt_2", "MS Sans Serif");
    s.g_gtw420_klt_2 = SelectFont(s.g_gtw420_klt_2, false);
}

} // namespace

QString station_settings_folder() { return folders::programFolder() + QStringLiteral("veltra_ws/"); }

QString station_settings_path(const QString& user) {
    // A name that does not pass the check never becomes part of a path. The empty result makes
    // ReadStationSettings return false.
    if (!is_station_user_name(user))
        return QString();
    // Only trailing blanks are cut, as from a name held in a fixed-width field: "dan  " gives
    // dan_details.ini.
    return station_settings_folder() + vb::RTrim(user) + QStringLiteral("_details.ini");
}

// Returns false before anything is changed if the user has no settings file. Otherwise it
// overwrites the shared state section by section and returns true at the end.
bool ReadStationSettings(const QString& user) {
    const QString path = station_settings_path(user);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const StationFile f(path);
    StationSettings& s = stationSettings();
    FoundationState& foundation = foundationState();
    frm_tikshoret* form = frm_tikshoret::loaded();
    // Checked before the first value is stored, so a form that is not loaded leaves the settings
    // untouched.
    if (!form)
        throw vb::VbError(vb::ObjectNotSet);

    // Host and platform come first because readFastFind needs both.
    form->host = f.read("UserDefine", "Host");
    form->port = int(vb::Val(f.read("UserDefine", "Port")));
    s.g_platform = f.read("UserDefine", "Platform");

    readDesign(f, s);

    const QString general_ = QStringLiteral("General");
    s.sw_display_menu_tooltip = notZero(f.read(general_, "DisplayMenuToolTip", "0"));
    s.g_opening_windows_mode = f.read(general_, "OpeningWindowsMode", "0");
    sessionState().sw_relaunch = f.read(general_, "RunningAutomatically", "0");
    s.g_optimal_column_width_when_back_from_display = f.read(general_, "OptimalColumnWidthWhenBackFromDisplay", "0");
    s.g_message_with_sound = f.read(general_, "MessageWithSound", "1");
    s.sw_show_knisa_in_qry = asBoolean(f.read(general_, "ShowKnisaInQry", "0"));
    s.sw_move_doc_to_word = isOne(f.read(general_, "MoveDocToWord", "0"));
    s.sw_possibility_to_stop_application = isOne(f.read(general_, "PossibilityToStopApplication", "0"));

    readFastFind(f, s, form->host);

    // Turning the buffer off clears only the two foundation switches; sw_buffer_stopped and
    // sw_record_buffer keep their earlier values.
    if (vb::Val(f.read(general_, "IsBuffer", "0")) == 0) {
        foundation.sw_is_buffer_setting = false;
        foundation.sw_is_buffer = false;
    } else {
        foundation.sw_is_buffer_setting = true;
        foundation.sw_is_buffer = true;
        // No recording runs yet; the first request to the host starts one.
        foundation.sw_buffer_stopped = true;
        s.sw_record_buffer = true;
    }
    s.sw_send_key_option = notZero(f.read(general_, "SendKeyOption", "0"));
    s.sw_send_left_key_option = notZero(f.read(general_, "SendLeftKeyOption", "0"));

    const QString paths = QStringLiteral("CollectionPath");
    const QString trimmedUser = vb::RTrim(user);
    // With "0" all users share Favorites.ini. With any other value the user's name goes in front,
    // as in danFavorites.ini.
    s.g_favorites_ini_path = Trim(f.read(paths, "FavoritesMenu", "0")) == QLatin1String("0")
                                 ? folders::programFolder() + QStringLiteral("Favorites.ini")
                                 : folders::programFolder() + trimmedUser + QStringLiteral("Favorites.ini");
    // The old entries are removed before the menu is built again, so that a second reading does
    // not list them twice. Both calls follow the setting of the favourites path.
    VORIREV::get().DelFavoritesMenu();
    VORIREV::get().BuildFavoritesMenu();
    s.setup_path = CheckDirectory(f.read(paths, "SetupPath"), QString());
    s.g_belonging_path = CheckDirectory(f.read(paths, "BelongingPath"), folders::privateTempFolder());
    // Comes after the belonging folder is settled, which is the folder GetEmailPdfFileName builds
    // its names in.
    KillAllEmailPdfFiles();
    s.g_help_path = CheckDirectory(f.read(paths, "HelpPath"), QString());
    // Falls back to the belonging folder, so that one must have its final value by now.
    s.g_my_files_path = CheckDirectory(f.read(paths, "MyFilesPath"), s.g_belonging_path);
    s.g_fax_file_path = vb::Trim(f.read(paths, "FaxFilePath"));

    const QString email = QStringLiteral("Email");
    s.g_gateway = f.read(email, "Gateway");
    s.g_my_mail = f.read(email, "MyMail");
    s.g_gateway_user = f.read(email, "GatewayUser");
    s.g_gateway_pwd = deciphered(f.read(email, "GatewayPwd"), QStringLiteral("GatewayPwd"));
    s.sw_gateway_ssl = isOne(f.read(email, "GatewaySsl"));
    s.sw_send_mail_in_batch = isOne(f.read(email, "SendMailInBatch", "0"));
    const QString gatewayPort = Trim(f.read(email, "GatewayPort", "25"));
    // Blank or non-numeric text gives port 25, the same as a missing key.
    s.g_gateway_port = gatewayPort.isEmpty() || !vb::IsNumeric(gatewayPort) ? 25 : vb::CInt(QStringView(gatewayPort));

    s.g_doch_file_type = QStringLiteral("DOC");
    s.g_sending_email_options = asByte(f.read(email, "SendingEmailOptions", "0"));
    s.g_email_subject = f.read(email, "Subject", "mail from veltra application");
    s.g_distribution_option = vb::CInt(QStringView(f.read(email, "DistributionOption", "0")));
    // The two distribution values are read for option 1 only; otherwise they keep what they had. A
    // standby time that is not numeric raises a type mismatch here and is not replaced by the
    // default of 30.
    if (s.g_distribution_option == 1) {
        const QString standby = f.read(email, "DistributeStandbyTime", 30);
        if (!vb::IsNumeric(standby))
            throw vb::VbError(vb::TypeMismatch);
        s.g_distribute_standby_time = vb::Val(standby);
        s.g_number_of_pages_to_distribute = vb::CInt(QStringView(f.read(email, "NumberOfPagesToDistribute", 10)));
    }

    s.g_page_offset = vb::CInt(QStringView(f.read("PrintPage", "PageOffset", "0")));
    // An offset of 0 cannot be kept: whether the key is missing or really says 0, it becomes 275,
    // and that value is written back to the file.
    if (s.g_page_offset == 0) {
        s.g_page_offset = 275;
        f.write("PrintPage", "PageOffset", QStringLiteral("275"));
    }

    readShortcuts(f);

    s.g_sending_email_by = asByte(f.read(email, "SendingEmailBy", "0"));
    s.g_com_num = f.read("ComExit", "ComNum");

    readPrinters(f, s);

    s.g_stretching_first_column = f.read("Version2000", "StretchingFirstColumn", "0");
    readPdf(f, s);

    foundation.g_language = f.read("International", "Language", "hebrew");
    // The comparison is exact, so "Hebrew" with a capital would give left to right.
    foundation.sw_rtl = foundation.g_language == QLatin1String("hebrew");
    applyLanguageToMainWindow();

    readFonts(f, s);

    VORIREV& main = VORIREV::get();
    main.f_showFavToolbar->setChecked(asBoolean(f.read("ShowFavToolbar", "checked", 0)));
    main.PicBarFav->setVisible(main.f_showFavToolbar->isChecked());
    // The two bars exclude each other: RizeFToolbar shows just when the favourites bar is hidden.
    main.RizeFToolbar->setVisible(!main.f_showFavToolbar->isChecked());

    SetDefaultCaptions();
    return true;
}

// Returns the folder with a closing separator, so that callers can append a file name directly. A
// path that is empty or does not exist is replaced by the fallback, which is not itself checked
// for existence.
QString CheckDirectory(const QString& path, const QString& fallback) {
    auto withSeparator = [](const QString& p) {
        // An empty path stays empty. With a separator added it would turn into "/", the root
        // folder.
        if (p.isEmpty() || p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
            return p;
        // The separator follows the style of the path: a path with a backslash in it gets a
        // backslash, any other a slash.
        return p + (p.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
    };
    // The native form serves only the test for existence; the path is returned in the form the
    // settings file has.
    if (!path.isEmpty() && QFileInfo::exists(folders::toNativePath(path)))
        return withSeparator(path);
    return withSeparator(fallback);
}

void GetWindowDimensions(window_dimensions& record, const QString& open_win_def) {
    // Numbers stand in fixed fields of five characters, with columns counted from 1: height in 1
    // to 5, two more numbers in 6 to 10 and 11 to 15, width in 16 to 20.
    auto number = [&](int column) { return vb::Val(vb::Mid(open_win_def, column, 5)); };
    // The width alone goes through CLng: five digits can exceed the 32767 that the 16-bit CInt can
    // hold.
    record.width = vb::CLng(number(16));
    const bool programNamed = !Trim(vb::Mid(open_win_def, 34, 20)).isEmpty();
    // The value in columns 11 to 15 counts when columns 34 to 53 name no program, or when the
    // client runs right to left. A named program in a left-to-right client gets the fixed 3780
    // instead.
    record.def_cols11_15 =
        !programNamed || foundationState().sw_rtl ? vb::CInt(number(11)) : int16_t(3780);
    record.height = vb::CInt(number(1));
    record.def_cols6_10 = vb::CInt(number(6));
}

} // namespace veltra
