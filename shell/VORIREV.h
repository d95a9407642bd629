#pragma once
// The client's multiple-document main window: the menu tree, the input
// screens and the reports are its child windows. It carries the menu bar,
// the main toolbar, the applications toolbar, the window toolbar with the
// tab strip of open windows, the favourites bar, the status bar and the
// message line that takes the status bar's place while a message shows.
// Every menu item and toolbar button is found by name in its command
// registry.

#include "command_registry.h"
#include "main_menu.h"
#include "tab_strip.h"

#include <QFrame>
#include <QList>
#include <QMainWindow>
#include <memory>

class QAction;
class QFont;
class QGridLayout;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QTimer;
class QToolBar;

namespace veltra {

class ButtonMenu;
class CommandToolbar;
class ImageList;
class kelet;
class StatusPanel;
class ToolbarButton;
class TwipsButton;
struct tab_details;

class VORIREV : public QMainWindow {
    Q_OBJECT
public:
    explicit VORIREV(QWidget* parent = nullptr);
    ~VORIREV() override;

    // The loaded main window, or nullptr.
    static VORIREV* loaded();
    // The main window, loaded (not shown) when it is not loaded yet.
    static VORIREV& get();

    // The area the child windows (input screens, the menu tree, reports)
    // live in.
    QMdiArea* mdi;
    // The active child window; a run-time error 91 when there is none.
    QWidget* ActiveForm() const;

    // Opens the fault window; hidden until the first fault.
    QAction* f_buffer;
    // Menu items the session start and the station settings set.
    QAction* f_scan;
    QAction* f_showFavToolbar;
    QAction* f_write_file;
    QAction* f_no_write_file;
    // The normal status bar and the message line.
    QStatusBar* StatusBar1;
    QStatusBar* Status_Msg;
    // The message line's panels: 1 the icon, 2 the text.
    QLabel* Status_Msg_icon;
    QLabel* Status_Msg_text;
    // Panel 2 as the message line sets it: its text and tool tip, its width
    // in twips and its bevel (1 inset). What the panel draws is the text in
    // reading order.
    struct MessagePanel {
        QString Text;
        QString ToolTipText;
        int Width = 0;
        int Bevel = 0;
    } Status_Msg_panel2;
    // Animates the message line's icon.
    QTimer* Timer_Status_Msg;
    // One step of the icon's animation.
    void Timer_Status_Msg_Timer();
    // The picture key the icon shows; empty before the first picture.
    QString status_msg_picture() const { return status_msg_picture_; }

    // --- The frame -----------------------------------------------------------

    CommandRegistry& commands() { return commands_; }
    // Shows a form as a child window of the main window.
    QMdiSubWindow* showChildForm(QWidget* form);

    CommandToolbar* Toolbar_main;
    std::unique_ptr<ImageList> img_tollbar;
    CommandToolbar* Toolbar_applications;
    std::unique_ptr<ImageList> img_applications;
    QToolBar* Toolbar_win;
    QFrame* frm_win;
    TabStrip* tab_win;
    QFrame* PicBarFav;
    // Element 0 is the template; elements 1..n are the favourites.
    QList<TwipsButton*> MnuButton;
    QFrame* RizeFToolbar;
    // StatusBar1's panels from 1.
    StatusPanel* StatusBar1_Panels(int index) const;

    // --- Members other parts of the client call -------------------------------

    // Arranges the child windows: 0 cascaded, 1 horizontally (one above the
    // other), 2 vertically (side by side); minimised ones stay as they are.
    void Arrange(int arrangement);
    // Shows or hides the main toolbar.
    void SetToolBarMain(bool show, bool resize_background);
    // Lays the favourites bar out along the top or bottom edge (across) or
    // along a side.
    void SetMnuButtonPoz(bool across);
    // Captions of the menu items from menuV2.ini in the interface language.
    void SetMenuCaption();
    // Tool tips and drop-down texts of a toolbar from its caption file
    // (named after the toolbar when no name is given).
    void SetToolbarCaption(const QString& toolbar_name, const QString& file_base_name);
    // The favourites menu, emptied and built again from the favourites file.
    void DelFavoritesMenu();
    void BuildFavoritesMenu();
    // Socket-log writing on.
    void f_write_file_Click();
    // Selects the tab of the active input screen.
    void focus_tab();
    // Exit: every request to close the main window comes here.
    void f_exit_Click();
    // The favourites pop-up offers adding or removing an entry.
    void SetFavoritesMenu(QString& code, QString& description);
    // The side of the child area the favourites bar stands on.
    enum BarAlign { AlignTop = 1, AlignBottom = 2, AlignLeft = 3, AlignRight = 4 };
    int PicBarFav_Align() const { return picBarFavAlign_; }
    void setPicBarFavAlign(int align);
    // The menu tree emptied and a fresh menu asked of the host: the link is
    // opened again and the login follows. The flag marks the menu as asked
    // for (sw_tipul_open).
    void RefreshTree(bool flag);
    // The spreadsheet command; on the menu tree it writes the tree's entries
    // to veltra_tree_enter.csv in the export folder (the temporary folder
    // when none is set).
    void f_excel_Click();
    // The report commands as a command in progress runs them (no printer
    // dialog): the report of the active window printed or mailed.
    void f_print_doch_Click();
    void f_email_doch_Click();
    // The report of the active window to its output: "printer",
    // "email_or_fax" or "text".
    void before_print_doch(const QString& target);
    // Asks the host for the report of the active input screen's window.
    void prepare_for_preview(const QString& output_mode, const QString& data);
    // The reading direction of the window and everything on it.
    void setRightToLeft(bool right_to_left);

    // --- Commands of the menus and the main toolbar ---------------------------
    // Each is the click handler of its menu item; the toolbar's buttons run
    // the same handlers. Those the rest of the client calls are here; the
    // others are reached through the menu item by name.

    // A click on a main toolbar button, and on an item of its drop-downs.
    void Toolbar_main_ButtonClick(ToolbarButton* button);
    void Toolbar_main_ButtonMenuClick(ButtonMenu* item);
    // Runs the click handler of a menu item by its name; false when the
    // item has none.
    bool runCommand(const QString& name);

    // The input screen's commands.
    void f_undo_row_Click();
    void f_new_Click();
    void f_update_Click();
    void f_copy_field_Click();
    void f_criteria_Click();
    void f_sql_st_Click();
    void f_more_rows_Click();
    void f_original_screen_Click();
    void f_after_idkun_orech_Click();
    void f_zar_rahav_Click();
    // The host's commands.
    void f_del_win_Click();
    void f_ishur_win_Click();
    void f_explain_Click();
    // The run as a whole.
    void f_no_write_file_Click();
    void f_work_station_Click();
    // Reports.
    void f_bizua_Click();
    // Favourites: the chosen entry added, the remembered one removed, the
    // bar shown or hidden (the choice kept in the station file).
    void f_Add2Favorites_Click();
    void f_DelFromFavorites_Click();
    void f_showFavToolbar_Click();
    // The applications toolbar: its buttons, its pop-up on the right
    // button, its docking (1 top, 2 bottom, 3 left, 4 right) and the menu
    // item that shows or hides it.
    void Toolbar_applications_ButtonClick(ToolbarButton* button);
    void Toolbar_applications_MouseDown(int button, int x, int y);
    void setApplicationsAlign(int align);
    void f_application_Click();
    // The dialler with a number to dial (none: a null text); message 10
    // and no dialler when no modem port is set.
    void dial(const QString& number_text);
    // The calculator button is enabled only when the desktop has one.
    void offerCalculator();
    // The font of the menu tree's grid or of every open input screen, from
    // the font dialog (sizes 8 to 14); kept in the station file.
    void f_font_Click();
    // The keyboard to Hebrew or English, the menu's marks after it; the
    // toggle switches to the language its caption names.
    void f_lan_heb_Click();
    void f_lan_eng_Click();
    void f_lan_eng_heb_Click();
    // The product's general help page.
    void f_help_veltra_Click();
    // Signing of the PDF files: on (asking for the password when none is
    // kept; without one it stays off) and off.
    void f_signThePdf_Click();
    void f_dontSignPdf_Click();
    // Queries: the lists asked for once a session, a run from a list, the
    // designer.
    void f_sheilta_Click();
    void f_sheilta_1_i_Click(int16_t index);
    void f_sheilta_2_i_Click(int16_t index);
    void f_sheilta_builder_Click();

    // --- Events -------------------------------------------------------------

    void MDIForm_Load();
    void MDIForm_Activate();
    void MDIForm_Unload(int& cancel);
    // A change of the desktop's work area (twips) keeps the active child
    // window inside it.
    void SysInfo1_DisplayChanged(int work_left, int work_top, int work_width, int work_height);
    void f_status_bar_Click();
    void MnuButton_Click(int index);
    void MnuButton_MouseDown(int index, int button, int shift, int x, int y);
    void tmpf_Click(int index);

    void tab_win_MouseDown(int index, int button, int shift, int x, int y);
    void tab_win_MouseUp(int index, int button, int shift, int x, int y);
    void tab_win_KeyDown(int& key_code, int shift);
    void tab_win_KeyPress(int& key_ascii);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    // Every menu item with a click handler gets it, the opening of the menus
    // that ask on opening theirs, the toolbar its two click events.
    void connectCommands();
    void f_sheilta_i_Click(const QString& array, int16_t index, const QString& list_flag);
    // The font chosen applied and kept; the cells of a screen's grid in it,
    // those of special-font fields in the special font.
    void UpdateFont(const QFont& chosen);
    void SetFlexCellfont(const QFont& font, kelet& screen);
    void f_sheilta_last_three_Click(int16_t index);
    void create_screen_z2u_file();
    QWidget* buildFavouritesBar();
    void listChildWindows();
    void sw_call_tab_win_MouseUp(int tab_number);
    void tipul_tab_win(tab_details& tab, const QString& win_name, const QString& prog_name);
    void open_favorite_entry(const QString& code);
    // Favourite i (from 1): its menu item and its bar button.
    void Add2Favorites(int index, const QString& code, const QString& description);
    bool favouritesBarEvent(QEvent* event);

    QWidget* favouritesHolder_ = nullptr;
    QGridLayout* centralGrid_ = nullptr;
    int picBarFavAlign_ = AlignTop;
    QPoint favouritesDragStart_;

    CommandRegistry commands_;
    MainMenu menu_;
    QList<StatusPanel*> statusPanels_;
    QString favouriteCode_;
    QString favouriteDescription_;
    // The entries of the Window menu that stand for open child windows.
    QList<QAction*> windowEntries_;
    int status_msg_step_ = 0;
    QString status_msg_picture_;
};

} // namespace veltra
