#pragma once
// The settings program's one window, the form "menu": ten tabs that show
// every key of one station settings file, the File and Tools menus and the
// tool bar. Its members are in files by concern: the tabs (menu_tabs.cpp),
// start-up and the command line (menu.cpp), loading (menu_load.cpp), saving
// (menu_save.cpp), the File and Tools commands (menu_commands.cpp) and the
// handlers of the option pages (menu_handlers.cpp).

#include "GuardCore.h"
#include "station_keys.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace veltra::station {

class OptionGroup;

// The start of the title; the path of the file on screen follows.
QString title_prefix();

class menu : public QMainWindow {
    Q_OBJECT
public:
    // Starts up as the program does and takes the command line's
    // arguments (the name, then the base folder; none, one or two).
    explicit menu(const QStringList& arguments, QWidget* parent = nullptr);
    ~menu() override;

    // The window's design size; its ten tabs share the width in one row.
    static constexpr int kDesignWidth = 760;
    static constexpr int kDesignHeight = 520;

    void parse_command_line(const QStringList& arguments);
    QString get_settings_folder() const;
    void open_settings_file();
    void load_settings_file(const QString& path);
    // False when nothing was written (refused name, a character the file
    // cannot hold, a password that cannot be sealed, a lock or write that
    // failed); the reason was shown.
    bool save_settings_file(const QString& name);
    void set_save_enabled();
    void set_full_options_visible();
    void fill_find_by_combo();
    void select_find_by(const QString& code);
    int ProfileLoadWinIniList(QComboBox* list, const QString& section);
    void set_prop_lbl_example(int colour);
    void set_prop_lbl_color_field(int colour);
    void fill_win_style_combos();
    void fill_font_combo();
    void set_font_controls_visible(bool visible);

    // File and Tools.
    void f_save_Click();
    void f_save_as_Click();
    void f_exit_Click();
    void f_enters_Click();
    void f_del_details_Click();

    // How long a save waits for another writer's lock on the file.
    int lock_wait_ms = 10000;
    // The path of the file last loaded or saved; empty before.
    QString current_path;

    // The controls, by their names in the system.
    QTabWidget* SSTab1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QAction *t_exit = nullptr, *t_open = nullptr, *t_save = nullptr, *t_save_as = nullptr;
    QAction *f_save = nullptr, *f_save_as = nullptr, *f_open = nullptr, *f_exit = nullptr;
    QAction *f_enters = nullptr, *f_del_details = nullptr;
    QMenu *f_file = nullptr, *t_instrument = nullptr;

    // Tab 0.
    QLineEdit *txt_user = nullptr, *txt_host = nullptr, *txt_port = nullptr;
    OptionGroup* opt_db = nullptr;
    // Tab 1.
    OptionGroup *opt_excel_show = nullptr, *opt_excel_des = nullptr, *opt_fax_des = nullptr,
                *opt_font_grid = nullptr, *opt_neg_disp = nullptr, *opt_active_cell = nullptr;
    QPushButton *cmd_color_nag = nullptr, *cmd_color_field = nullptr;
    QLabel *lbl_example = nullptr, *lbl_color = nullptr;
    QPushButton *cmd_MenuBkrnd = nullptr, *cmd_KltBkrnd = nullptr;
    QLabel *MenuBkrnd = nullptr, *KltBkrnd = nullptr, *Label5 = nullptr;
    QCheckBox *DfltBkrnd = nullptr, *DfltKltBkrnd = nullptr;
    // Tab 2.
    OptionGroup *opt_open_win = nullptr, *opt_open_process = nullptr, *opt_stop_process = nullptr,
                *opt_optimal_width_col = nullptr, *opt_sound_hodaa = nullptr, *opt_buffer = nullptr,
                *opt_display_menu_ToolTip = nullptr, *opt_SendKey = nullptr, *opt_SendLeftKey = nullptr,
                *opt_MoveDocToWord = nullptr;
    // Tab 3.
    QLineEdit *txt_path_SetUp = nullptr, *txt_path_Shayech = nullptr, *txt_path_help_files = nullptr,
              *txt_path_save_files = nullptr, *txt_path_zeta_fax = nullptr;
    QPushButton *cmd_brows_setup = nullptr, *cmd_brows_shayech = nullptr, *cmd_brows_zeta_fax = nullptr,
                *cmd_brows_help_files = nullptr, *cmd_brows_save_files = nullptr;
    OptionGroup* opt_Favorites = nullptr;
    // Tab 4.
    QLineEdit *txt_gateway = nullptr, *txt_ServerPort = nullptr, *txtGatwayUser = nullptr, *txtGatwayPwd = nullptr;
    QCheckBox *chkSsl = nullptr, *chkSendMailInBatch = nullptr;
    QLabel* lblGatwayComment = nullptr;
    OptionGroup *opt_copy_email = nullptr, *opt_by = nullptr, *opt_Distribution_Option = nullptr,
                *opt_attachment_type = nullptr;
    QLineEdit *txtStandbyTime = nullptr, *txtNumberOfPages = nullptr, *txt_my_email = nullptr,
              *txtMailSubject = nullptr;
    QLabel *lblStandbyTime = nullptr, *lblNumberOfPages = nullptr;
    // Tab 5.
    QComboBox *combo_printer = nullptr, *combo_modem_com = nullptr;
    QCheckBox *ToFileOnlyflg = nullptr, *DynamicFileNameflg = nullptr;
    QCheckBox *FileUserNameflg = nullptr, *FileConcflg = nullptr, *FileHevraflg = nullptr, *Fileknisaflg = nullptr,
              *FileDateflg = nullptr, *FileHourflg = nullptr;
    QWidget* dynamicfilenamefrm = nullptr;
    QLineEdit* txtFileName = nullptr;
    OptionGroup *opt_PrinterDialog = nullptr, *opt_stretch = nullptr;
    // Tab 6.
    QLineEdit *txtPdfPrinterName = nullptr, *txtPdfCreatorVersion = nullptr;
    QComboBox* cmbSignTypes = nullptr;
    // Tab 7.
    QComboBox *cmbLanguage = nullptr, *cmbFontName = nullptr, *cmbFontSize = nullptr;
    QLabel *lblFontName = nullptr, *lblFontSize = nullptr;
    // Tab 8.
    QCheckBox* FastFindFlg = nullptr;
    QLineEdit *FastFindWsUrl = nullptr, *FastFindSecondDb = nullptr, *txtNumRecordsFromIturit = nullptr,
              *txtShowFastFindAfter = nullptr;
    QPushButton* FastFindChkConnect = nullptr;
    QComboBox* FastFindBy = nullptr;
    OptionGroup *opt_ShowCloseObjects = nullptr, *opt_DoHarshaot = nullptr;
    // Tab 9.
    QComboBox* cmbSc = nullptr;
    std::array<QLineEdit*, 6> txtBatchExe{}, txtWait{}, txtScreenParm{}, txtComment{};
    std::array<QComboBox*, 6> cmbWinStyle{};

    // The held values besides the option groups'.
    QString menu_bkrnd_path, klt_bkrnd_path;
    int display_negative_numbers = 0;
    int active_field_background_color = 16777215;
    QString held_language, held_font_name, held_font_size;
    const QStringList find_by_codes{QStringLiteral("key"), QStringLiteral("teur"), QStringLiteral("eteur")};
    bool sw_loading_options = false;
    QString g_browse_title;

    // The option group that carries a key, by value_id.
    OptionGroup* group_of(const QString& section, const QString& key) const;

    // A control changed since the file on screen was loaded or saved.
    bool changed_since_saved = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Leaving with a change not saved asks to save it first (No is the
    // default; Cancel stays).
    void closeEvent(QCloseEvent* event) override;

private:
    void build_window();
    void build_menus();
    QWidget* build_user_tab();
    QWidget* build_design_tab();
    QWidget* build_general_tab();
    QWidget* build_paths_tab();
    QWidget* build_email_tab();
    QWidget* build_printers_tab();
    QWidget* build_pdf_tab();
    QWidget* build_international_tab();
    QWidget* build_fast_find_tab();
    QWidget* build_shortcuts_tab();
    OptionGroup* add_group(const char* name, const QString& section, const QString& key, const QString& caption,
                           const QStringList& options);
    void start_up();
    void connect_handlers();
    // Every control's change marks the window changed.
    void watch_changes();
    void set_title(const QString& path);
    // Whether a name can name a settings file; a message says why not.
    bool accept_name(const QString& name);
    // Shows a message of the program (right-to-left, its title).
    int say(const QString& text, int style);

    // Loading: applies one key's value; a value the control cannot take
    // shows the error naming the key, and the key's reading default is
    // applied instead.
    void apply_key(const QString& section, const QString& key, StationValues& values,
                   const std::function<void(const QString&)>& apply);
    // The held picture path after loading its preview; empty when the
    // picture cannot be loaded.
    QString load_picture(QLabel* preview, const QString& path);

    // The option pages' handlers.
    void opt_db_Click(int position);
    void set_stretch_enabled(int position);
    void opt_Distribution_Option_Click(int position);
    void opt_MoveDocToWord_Click(int position);
    void token_Click(QCheckBox* box, const QString& token);
    void DynamicFileNameflg_Click();
    void cmbLanguage_Click();
    void cmd_color_Click(bool negative);
    void cmd_picture_Click(bool menu_picture);
    void restore_default_Click(bool menu_picture);
    void FastFindFlg_Click();
    void FastFindChkConnect_Click();
    void browse_Click(QLineEdit* box, const QString& label);
    void txtBatchExe_choose(int row);
    // False keeps the focus in the box.
    bool txtBatchExe_Validate(int row);

    GuardCore g_security;
    QHash<QString, OptionGroup*> groups_;
    QHash<QObject*, QString> browse_labels_;
    // The stored password of the file on screen when it did not decipher
    // and the box has not been typed into since: a save writes it back.
    std::optional<QString> undeciphered_pwd_;
};

} // namespace veltra::station
