#pragma once
// The menu tree window, a child of the main window, from which the user
// runs the host's entries. The host sends its menu as MENU records, one node
// each (a folder, a runnable entry or a plain line); the window shows them
// in the outline grid flex_tree, one row a node, every folder closed at
// first, and keeps each live record in the user's menu cache, which the
// next login within seven days replays instead of asking the host. Running
// an entry hides the window, puts the entry at the top of the recent
// entries and connects to the host again with a login that names it.

#include "host_window.h"

#include <QFile>
#include <QString>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;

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

    // The outline grid of the menu: column 0 the node's key, five blanks and
    // its description; column 1 (hidden) its type letter; an entry's run
    // parameter as the data of its column-0 cell.
    grid::FlexGrid* flex_tree;
    // The recent-entries box; locked while the host works.
    QComboBox* combo_knisot;
    // The menu frame that holds the grid, and the window's background.
    QFrame* FrmMenu;
    QLabel* BkrnImg;

    // The deepest outline level given to a row since the window loaded.
    int16_t t_max_level = 0;

    // The window's loading: the grid set up and the recent entries read.
    void Form_Load();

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

    // --- The user ---------------------------------------------------------------

    // A key released in the recent-entries box: Enter runs the entry whose
    // code begins the box's text.
    void combo_knisot_KeyUp(int& KeyCode, int Shift);
    // A click on the grid: a folder opens or closes, an entry runs.
    void flex_tree_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    // The row a record goes to, or -1 when it is not added.
    int placeRow(const QString& parent);
    void addRow(int at, const QString& shown, const QString& type, const QString& run_parameter, bool root);

    // Kept from one record to the next.
    QString last_parent_key_;
    int16_t sons_count_ = 0;
    int16_t sons_level_ = 0;
    // The menu cache while a host menu arrives.
    QFile t_menu_file_;
};

} // namespace veltra
