#pragma once
// The menu tree window, a child of the main window, from which the user
// runs the host's entries. The host sends its menu as MENU records, one node
// each (a folder, a runnable entry or a plain line); the window shows them
// in the outline grid flex_tree, one row a node, every folder closed at
// first, and keeps each live record in the user's menu cache, which the
// next login within seven days replays instead of asking the host. Running
// an entry hides the window, puts the entry at the top of the recent
// entries and connects to the host again with a login that names it.
//
// Above the menu frame stand the recent-entries box and the find box, whose
// list shows every row holding the typed text. The frame folds down to its
// picture strip and back with its toggle label. The window is created once
// a run and stays loaded; closing it asks to end the program.

#include "host_window.h"
#include "menu_row_index.h"

#include <QFile>
#include <QString>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace veltra {

namespace grid {
class FlexGrid;
}

class Tree : public QWidget, public HostWindow {
    Q_OBJECT
public:
    explicit Tree(QWidget* parent = nullptr);
    ~Tree() override;

    // The loaded menu tree window, or nullptr.
    static Tree* loaded();
    // The menu tree window, loaded as a child of the main window and not
    // shown when it is not loaded yet.
    static Tree& load();

    // The user's menu cache file in the private temporary folder.
    static QString menu_cache_path();

    // --- Controls -------------------------------------------------------------

    // The outline grid of the menu: column 0 the node's key, five blanks and
    // its description; column 1 (hidden) its type letter; an entry's run
    // parameter as the data of its column-0 cell.
    grid::FlexGrid* flex_tree;
    // The recent-entries box; locked while the host works.
    QComboBox* combo_knisot;
    // Kept hidden; they take no part.
    QLineEdit* txt_knisot;
    QComboBox* combo_knisot1;
    // The find box and the list of the rows found below it.
    QLineEdit* FindEntery;
    QListWidget* EntreyFound;
    // The menu frame that holds the grid, folded down to its picture strip
    // MenuPic; the frame's own background picture.
    QFrame* FrmMenu;
    QLabel* MenuPic;
    QLabel* MenuFrmBkrnd;
    // The fold toggle ("-" unfolded, "+" folded) and the collapse label.
    QLabel* HideShowMenu;
    QLabel* LblMinMenu;
    // Both run the exit command.
    QLabel* ExitPic;
    QPushButton* Command1;
    // The window's background picture; the favourites bar is dropped here.
    QLabel* BkrnImg;
    // The hint label: given its caption, colour and place, never shown.
    QLabel* lbl_msg;
    // Decorative lines, shown in the light look only (Line1 to Line3).
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QFrame* Line5;
    QFrame* line_sep;

    // The picture file the background shows; empty when none could be
    // loaded.
    QString bkrn_picture_file() const { return bkrn_picture_file_; }

    // The deepest outline level given to a row since the window loaded.
    int16_t t_max_level = 0;
    // The frame's height kept while it is folded.
    int16_t menu_frame_height = 0;
    // False until the first click on the fold toggle.
    bool menu_toggle_armed = false;

    // --- The window -------------------------------------------------------------

    // The window's loading: its place, the light look, the background
    // picture, the places of the boxes, the grid set up and the recent
    // entries read.
    void Form_Load();
    // The window became the active child: the main window's commands for a
    // menu tree; the link closed unless it is kept; after an entry's session
    // the exit (entries 917 and 919) or a fresh menu.
    void Form_Activate();
    // Closing the window: refused while a modal entry window is open;
    // otherwise, unless the program is ending, the exit command (or the
    // host fault shown) takes its place.
    void Form_Unload(int& cancel);
    // Folds the menu frame down to its picture strip, or unfolds it; the
    // first click after the window is created only arms it.
    void HideShowMenu_Click();
    // Every folder closes (the end of a list with the label's caller).
    void LblMinMenu_Click();
    // The labels show a thin border while the pointer is well inside them.
    void HideShowMenu_MouseMove(int button, int shift, int x, int y);
    void LblMinMenu_MouseMove(int button, int shift, int x, int y);
    void ExitPic_Click();
    void Command1_Click();

    // --- The menu and its cache ---------------------------------------------

    // Adds one menu record. OBJ: parent key (1-5), node key (6-10), type
    // letter (12); DATA: description (1-50) and, for an entry, its run
    // parameter (51-60); DATA is left as the description in 50 columns,
    // padded to 60. caller "nihul_windows" (a live host record) also writes
    // the record to the cache file, which the first root record of a list
    // opens anew.
    void build_tree(QString& OBJ, QString& DATA, const QString& caller);
    // Ends a list: every folder closed, the window shown with the focus on
    // the recent-entries box; "nihul_big_arrival" closes the cache file.
    // Then the host is answered "OK" (switch /D) or the link is closed.
    void end_build_tree(const QString& caller);
    // Replays the cache file, when there is one, and ends the list.
    void build_tree_from_file();
    // Empties the grid and sets it up (font from the station settings,
    // columns, node pictures); empties the recent-entries box's text.
    void init_flex_tree();
    // Selects the node of that key. From the recent-entries box
    // ("combo_knisot") the folders on the way open and a found entry runs.
    void find_and_focus(const QString& key, const QString& caller);

    // --- Running an entry -----------------------------------------------------

    // Runs the entry (its code is trimmed in place): asks when it runs
    // already, hides the window, keeps it among the recent entries and
    // connects to the host with a login naming it; with /D it asks the open
    // link for it with OPEN. The description and the run parameter come
    // from the grid's current row.
    void open_program(QString& code);
    // DISP_FLD puts its data into the recent-entries box; every other
    // record is not the menu's.
    bool nihul_masach(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) override;
    // A host PRESS_KEY held until CONTINUE: the key (DATA 1-10) and shift
    // state (11-20), as named constants, released in the recent-entries box.
    void press_key(QString& OBJ, QString& OBJ_NUM, QString& DATA);
    // Back to the menu after CONTINUE: the window maximised, the focus on
    // the recent-entries box.
    void tipul_focus(const QString& a1, const QString& a2, const QString& a3, const QString& a4,
                     const QString& a5, const QString& a6);
    // A favourite of the main window, run as if its code were typed into
    // the recent-entries box and Enter pressed.
    Q_INVOKABLE void EnterFromFavorites(const QString& code);
    // The tree to a spreadsheet file (replaced when it exists): a line a
    // grid row, placeholders and rows of closed folders included, the
    // description and the key with its blanks, each in double quotes.
    void write_excel_tree_enter(const QString& file_name);

    // --- The recent-entries box -------------------------------------------------

    // Keys that move through the box's list keep its choice from running.
    void combo_knisot_KeyDown(int& KeyCode, int Shift);
    // Esc runs the exit command.
    void combo_knisot_KeyPress(int& KeyAscii);
    // Enter runs the entry whose code begins the box's text, F8 goes to the
    // find box with its hint, F2 selects the box's text.
    void combo_knisot_KeyUp(int& KeyCode, int Shift);
    // A choice in the box runs it, unless the keys moved there.
    void combo_knisot_Click();
    void combo_knisot_DblClick();
    void combo_knisot_init_gotfocus();

    // --- The find box and its list --------------------------------------------------

    void FindEntery_GotFocus();
    // Lists every grid row holding the box's text, closed folders included.
    void FindEntery_Change();
    void FindEntery_KeyDown(int& KeyCode, int Shift);
    void EntreyFound_GotFocus();
    void EntreyFound_KeyDown(int& KeyCode, int Shift);
    // Enter takes the chosen row's key into the recent-entries box and runs
    // it (a folder is only selected, with the folders above it opened).
    void EntreyFound_KeyUp(int& KeyCode, int Shift);
    void EntreyFound_DblClick();
    void EntreyFound_LostFocus();

    // --- The grid -------------------------------------------------------------------

    // The link is closed when the grid takes the focus, unless it is kept.
    void flex_tree_GotFocus();
    // A click is Enter: a folder opens, an entry runs.
    void flex_tree_Click();
    void flex_tree_DblClick();
    // Right arrow closes the current node, Left opens it, Enter opens a
    // folder or runs an entry, F8 goes to the find box, F9 to the box.
    void flex_tree_KeyDown(int& KeyCode, int Shift);
    // The current cell (and its colour) follows the pointer, with the run
    // parameter as the tool tip where the station asks for it.
    void flex_tree_MouseMove(int Button, int Shift, int X, int Y);
    // A right click on an entry keeps it for the help and favourites
    // commands and opens the main window's menu of the menu tree.
    void flex_tree_MouseDown(int Button, int Shift, int X, int Y);
    void flex_tree_BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol, bool& Cancel);
    void flex_tree_BeforeCollapse(int Row, int State, bool& Cancel);
    // The favourites bar dropped on the window docks on the side near the
    // drop (x, y in twips); any other control dropped is ignored.
    void BkrnImg_DragDrop(QWidget* source, int x, int y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectControls();
    void Form_Resize();
    // The frame, its strip, the grid and the boxes laid out for the screen.
    void lay_out_menu_frame();
    // The boxes, the hint and the exit pictures along the top, as designed
    // for a left-to-right window and mirrored in a right-to-left one.
    void place_top_row();
    void load_background();
    bool load_picture(const QString& file);
    // The border of a label by the pointer's place on it.
    static void hover_border(QLabel* label, int x, int y);
    bool comboEvent(QEvent* event);
    bool findBoxEvent(QEvent* event);
    bool foundListEvent(QEvent* event);
    // The row a record goes to, or -1 when it is not added; placeholder
    // tells that the row is a folder's empty placeholder, to be written over.
    int placeRow(const QString& parent, bool& placeholder);
    // A record's parent becomes the row its children go under, when there
    // is a row of that key.
    void takeParent(const QString& parent);
    // The first row of the key, or -1, from the index of the rows (rebuilt
    // from the grid when it is out of step).
    int menuRow(const QString& key);
    void addRow(int at, bool placeholder, const QString& shown, const QString& type, const QString& run_parameter,
                bool root);

    QString bkrn_picture_file_;
    // Kept from one record to the next.
    QString last_parent_key_;
    int16_t sons_count_ = 0;
    int16_t sons_level_ = 0;
    // While a list is built: the rows by their keys, and the row of the
    // parent found last (-1: none found yet, the grid's current row holds).
    // The grid's current row is not moved while drawing is off.
    MenuRowIndex menu_rows_;
    int parent_row_ = -1;
    // The menu cache while a host menu arrives.
    QFile t_menu_file_;
};

} // namespace veltra
