#pragma once
// The input screen: one window of the host, a child of the main window,
// registered in the window table under its window number. It is the one
// class the rest of the client addresses as an input screen (the session's
// dispatcher, the main window, the modules and the tools call its members
// by name); host records reach it through nihul_masach, as they reach the
// menu tree. Its data live in value types of their own: the field table
// arr_sade, the records beside the grid, the position in them and the
// shared state. Its members are kept in files by concern:
//   kelet.cpp             construction and the members the shell calls
//   kelet_definition.cpp  the window line, the field definitions, the field table
//   kelet_geometry.cpp    where the grid sits and how many rows it shows
//   kelet_columns.cpp     the grid columns of the fields
//   kelet_cells.cpp       the one way a value reaches a grid cell
//   kelet_colours.cpp     state colours and the host's cell colours
//   kelet_rights.cpp      which field may take entry now
//   kelet_focus.cpp       field numbers, movement and the next-field search
//   kelet_pending.cpp     the least behaviour of members whose Parts come later
//
// A field of the field array "sadot" carries its index in the property
// "Index"; the grid "flex" gives its current row in the property "Row".

#include "field_table.h"
#include "host_window.h"
#include "kelet_paging.h"
#include "kelet_rows.h"
#include "kelet_state.h"
#include "window_registry_state.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>

class QIODevice;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class navigation;

namespace veltra {

namespace grid {
class FlexGrid;
}
class RowPickerWs;
class Z2U_word;

class kelet : public QWidget, public HostWindow {
    Q_OBJECT
public:
    explicit kelet(QWidget* parent = nullptr);
    ~kelet() override;

    // The main window's active child, called as an input screen: run-time
    // error 91 without a main window or a child, 438 when the child is
    // another kind of window.
    static kelet& active();

    // --- Public variables (read and written by name on the active screen) --------

    // The host's name of the window (the object of its OPEN_WIN record).
    QString WindowCaptionFrom4gl;
    // The host's format name of the window; fast find and the lookup lists
    // are fetched by it.
    QString Win4glFormat;
    int16_t WinLogicSize = 0;
    // The WHERE text of the last criteria sent.
    QString t_LastCriteria = QStringLiteral(" 1=1");
    QString WinKodFormat;
    int16_t t_idx_sum_cols = 0;
    // How many rows the next retrieval asks for.
    QString t_num_rec_to_show;
    bool t_flag_next_show = false;
    bool flag_force_before_row = false;
    bool flag_back_to_empty_row = false;
    // How many grid columns are frozen: the key columns.
    int16_t t_num_frez_cols = 0;
    // The window number the window table gave the screen.
    int16_t win_num = 0;
    // The host's caption of the window, as the window shows it.
    QString WindowCaption() const { return windowTitle(); }

    // --- Data -----------------------------------------------------------------------

    KeletState state;
    FieldTable arr_sade;
    KeletRows rows;
    KeletPaging paging;
    // The more-rows mark of the grid's first column.
    bool more_rows_mark = false;

    // --- Controls ---------------------------------------------------------------------

    // The records, in both views (layout: kelet_grid_layout.h).
    grid::FlexGrid* flex;
    // The form's field controls: element n shows field n (element 0 unused);
    // the form layout loads them.
    QList<QLineEdit*> sadot;
    // The option buttons of option fields, and the check boxes.
    QList<QRadioButton*> opt_sadot;
    QList<QCheckBox*> chk_sadot;
    // The hidden key catcher that takes keys typed while the host works.
    QLineEdit* txtMax;
    ::navigation* navigation;
    QPushButton* cmd_ishur_win;
    QPushButton* cmd_del_win;
    // The web-service list of the lookup lists and of fast find; the window's
    // load leaves the format's lookup definitions in its result set.
    RowPickerWs* ListWs;
    // The document control of a text-document window, added when its field
    // definition arrives.
    Z2U_word* txt_sade_txt = nullptr;

    // The control of the screen that has (or last had) the focus.
    QWidget* ActiveControl() const;
    // The focus goes back to the field that last had it.
    virtual void back_to_last_sade();
    // The on-screen keyboard's text: it goes into the field that has the
    // focus, and Enter is pressed there.
    void after_iturit_win(const QString& w_text);

    // --- Host records ------------------------------------------------------------------

    // The screen's dispatcher of the host's records; true when it knew the
    // operation. "MAKE_FLD" goes to tipul_sade.
    bool nihul_masach(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) override;

    // --- Window definition (OPEN_WIN) --------------------------------------------------

    // Cuts the window-definition line into the window table's record, gives
    // the window its caption and its public values; a line that cannot be
    // read gives an empty record and an error report, a maximum of 0 rows
    // or less the fault "min_input_rows".
    window_details set_windows_details(const QString& definition);
    // Columns 500-649 of the line: Win4glFormat, WinKodFormat, WinLogicSize.
    void SetExtraDetails(const QString& extra);

    // --- Field definitions (MAKE_FLD) ---------------------------------------------------

    // "BOF" starts a definition, each other object is a field line, "EOF"
    // builds the field table, the grid columns and the view.
    void tipul_sade(const QString& op, const QString& obj, const QString& data);
    // Fills the record at index field_count from one field line.
    void set_arr_sade(const QString& name, const QString& definition);
    // Puts a value into display order for its field type (the type taken
    // from the field at that index when blank).
    void tipul_FixTeur(const QString& came_from, const QString& name, QString& value, const QString& type,
                       int index);
    // The 1-based number of the first field of that name; the field count +
    // 1 when none.
    int16_t get_idx_sade(const QString& name) const;
    QString get_type_by_name(const QString& name) const;
    void get_type_and_format_by_name(const QString& name, QString& type, QString& format) const;
    QString get_type_by_num(int index) const;
    // Empties the saved row and sizes the row values for the fields.
    void redim_arr_natun();
    // The field's fast-find statement from the lookup definitions, or "".
    QString get_fast_find_sql(const QString& name);

    // --- Geometry ----------------------------------------------------------------------

    // Places and sizes the grid for the window's registered height.
    void flex_size();
    // Shrinks the grid for the window's buttons, or grows a too small window.
    void calc_flex_height(int32_t h);
    // The window height of the current view.
    void calc_win_height();
    // How many data rows fit the grid.
    void calc_TEN();

    // --- Grid columns ------------------------------------------------------------------

    void flex_set_col_properties(int index, const QString& came_from);
    void flex_format_col(int index);
    void flex_alignment_col(int index);
    void flex_set_obj_501();
    void flex_start_and_initialize();
    Q_INVOKABLE void auto_size_cols();
    void tipul_alignment_sade(int index, const QString& type);
    // The font that the station gives cells of format "Z2U"; empty when the
    // machine has no such font (the cells keep the grid's font).
    static QString special_font_name();

    // --- Cell update -------------------------------------------------------------------

    // Writes a value into the field's cell of a grid row, and keeps in step
    // what depends on it: the kept text of the current cell, the yes/no
    // letters, the option button, the key text of column 0.
    void flex_update_natun(const QVariant& field, const QString& value, int row);

    // --- Colours -----------------------------------------------------------------------

    void flex_set_original_color_2_col_or_cell(int16_t field, int16_t row);
    void flex_paint_col_to_regular_color();
    void flex_set_color_key_or_enabled(int16_t index);
    void set_special_col_color(int col);
    void set_special_cell_color(int16_t row, int16_t current_row, int col);
    void set_sade_color(const sade_details& record, int index);
    void set_color_key_or_enabled(const sade_details& record, int16_t index);
    void set_obj_color(QList<QWidget*> controls, int index, int element);
    // Keeps a host colour command's colours in a cell (background, text
    // colour; -1 for none given) and counts it in the column's header.
    void keep_host_cell_colors(int row, int col, int32_t back, int32_t fore);

    // --- Entry rights and locks --------------------------------------------------------

    // Whether field index i fails the entry test in the current mode.
    bool field_closed(int index) const;
    bool sw_allow_edit(const QVariant& index) const;
    bool locked_sadot_key();
    void locked_sade(int n);

    // --- Field numbers and movement ------------------------------------------------------

    QVariant get_idx_arr_sade() const;
    int16_t GetTypeSade() const;
    virtual QString get_curr_sade_name();
    int16_t find_in_vb(const QString& stObj) const;
    void idx_2_amuda_shura(int16_t& idx);
    QString idx_2_sade(int16_t idx);
    int32_t amuda_shura_2_idx(int Col, int Row) const;
    QVariant find_next_arr_sade(int w_idx_arr_sade) const;
    // The grid column of field i (fields from 1).
    virtual int16_t calc_col(int16_t& i);
    // The grid column of a field number given as a value: 0 for an empty
    // text.
    int16_t calc_col(const QString& w_col) const;
    QString GetActiveControlName() const;
    void next_sade();
    void prev_sade();
    void left_sadot_rahav();
    void right_sadot_rahav();
    void home_sadot();
    void find_idx_field_to_focus(int i);
    void focus_field_in_screen(int16_t Col);
    void flex_focus_next_fld(const QString& w_sug_tipul);
    void flex_focus_prev_fld();
    // The next-field search of the form view.
    void find_next_fld(int& i, QString& w_obj, const QVariant& w_obj_num, const QString& w_data,
                       const QString& w_kivun) const;
    void find_next_fld_to_set_focus(QString& w_obj, int& i, QString w_kivun, bool w_next_row) const;
    int16_t find_first_sade_to_focus(int16_t& w_asked_col) const;

    // --- Display mode and the shell's calls ------------------------------------------------

    virtual QString get_sw_show() const { return state.sw_show; }
    bool get_sw_locked_row() const { return state.sw_locked_row; }
    // The navigation control shown for the yes letter, hidden otherwise.
    virtual void visible_navigation(const QString& letter);
    // "ל" puts the more-rows mark while the show command is on and the
    // screen is not in bulk update; "כ" clears it outside criteria entry and
    // bulk update.
    virtual void dell_simun_more_rows(const QString& letter);
    // The navigation commands for the current record.
    virtual void enabled_prev_next_command();
    // The command state of the screen's window and display mode.
    virtual void design_curr_win();
    // The screen's activation: after a modal window closed the other windows
    // get their own enabled state back; the screen becomes the window table's
    // active window and the commands follow its window.
    virtual void Form_Activate();
    // True when a changed row was left unsaved and the user was taken back.
    virtual bool unsaved_lefted_row();
    // The window and program names, 20 characters each.
    virtual void get_curr_prog_and_win_name(QString& win_name, QString& prog_name);
    virtual QString get_active_win_name();
    // The current row's key (8; "1" when none is given) and the view mode
    // (10) for the host header.
    virtual void get_details_to_send(QString& key, QString& mode) const;
    // The value of the named field on the current record; the session's
    // names HEVRA, CONC, SHANA, USER and PROGNAME (in any letter case, blanks
    // around them ignored) give the session's values. A name the screen has
    // no field of gives an empty text.
    virtual QString GetFieldData(const QString& name);
    // Tells the host an operation of the screen with the screen's header
    // (window and program names, row key, view mode).
    Q_INVOKABLE virtual void send_op(const QString& op);
    // The records in the grid.
    virtual int16_t count_records();
    // Fills the column chooser for the grid g_cols_to_select_caller names.
    Q_INVOKABLE virtual void fill_frm_cols_to_select();
    // Formats the value in place for the field type and its display format
    // (26 characters, blank-padded; blank means none). Dates (7, 263) are
    // checked and written in their picture; other types are left as they
    // are. The caller's name tells who asks.
    void tipul_format(const QString& w_type, const QString& w_format, QString& value, const QString& w_came_from);

    // --- Members whose own Parts come later: their least behaviour --------------------------
    // (kelet_pending.cpp; virtual, so that tests can watch the calls)

    // The end of the row: does nothing yet.
    virtual void sof_shura(const QString& w_how);
    // The form field's and the grid cell's field actions: "set_focus" puts
    // the focus on the field's control, or selects the grid cell.
    virtual void curr_screen_event(const QString& op, QWidget* control, int16_t idx_name, bool status,
                                   const QString& came_from);
    virtual void flex_curr_screen_event(const QString& op, int w_row, int w_col, const QString& came_from);
    // The grid's pointer column: nothing to bring up to date yet.
    virtual void flex_up_shura_pointer();
    // The pending screen commands, the form layout and its record: nothing
    // yet.
    virtual void nihul_curr_screen_command();
    virtual void tipul_rahav();
    virtual void disp_tochen_line_rahav();
    virtual void txt_sade_txt_set(const QString& kind);
    // The grid's row count: header row and n rows.
    void flex_define_num_rows(int n);
    // An option button for an option field's row.
    void set_opt_on_sade(int row);
    // The editing look and the negative-number colour of a cell.
    void flex_edit_sadot(const QString& value, int row, int col);
    void set_color_num_neg_zar(int row, int col, const QString& text);
    // The find picture of a form field: shown when show is set and the field
    // has a lookup list or fast find.
    void setSadotPictureProperty(int16_t index, bool show);
    // The record navigation control below the grid.
    void nihul_navigation(int top, int height, int left);

    // --- What the session's host dialogue calls on the screen ---------------
    // The least the screen does for the session's held actions, focus moves
    // and fault report until its editing and dialogue are built; each is
    // virtual so the screen's own behaviour takes its place.

    // The window's extra details from its OPEN_WIN (data columns 500-549).
    QString WindowExtraDetails;

    // The next focus move sends no BEFORE for the field.
    virtual void set_t_focus_no_before(bool value);
    // The focus engine: field (or "NEXT_FLD"), object number, data, kind of
    // move ("ONEWAY"…), direction and the row (a header or row text).
    virtual void tipul_focus(const QString& w_obj, const QString& w_obj_num, const QString& w_data,
                             const QString& w_sug_tipul, const QString& w_kivun, const QString& w_row);
    // A key the host asked for, replayed at its CONTINUE.
    virtual void press_key(const QString& obj, const QString& obj_num, const QString& data);
    // Puts the focus back after a row command that waited for the host.
    virtual void bizua_delays_actions(const QString& op);
    virtual void send_ishur_win();
    virtual void call_print(const QString& obj);
    virtual void open_pivote_table(const QString& obj);
    virtual void open_data_operation(const QString& obj);
    virtual void ipus_flag_back_to_empty_row();
    virtual void tipul_key_list_parms();
    // True when the row being left is changed, unsaved and kept.
    virtual bool check_unsaved_lefted_row(bool ask);
    // The current row is the screen's blank new row.
    virtual bool get_sw_blank_line();
    // The query-parameters window's values for the pre-operation command.
    virtual void set_parm_sh_operation_value();
    // A focus move without events.
    virtual void focuse_fictive(int32_t row, int32_t col);
    // The text of the window and its current record, for the fault report.
    virtual QString get_curr_record_data_to_err_window();

    // --- What the main window's commands call ---------------------------------
    // The screen's editing, criteria, tools and exports arrive with their
    // own work; until then each does the least: the host operations among
    // them go to the host with the screen's header, the rest change nothing.

    // Row commands.
    virtual void undo_row();
    virtual void new_record();
    virtual void pre_copy_line(const QString& which);
    virtual void copy_field(bool press_enter);
    virtual void copy_field_at_curr_record(bool press_enter);
    virtual void set_sade_mizkar_or_not();
    // True when the row is to be deleted at the host; false when a blank row
    // was only taken away here.
    virtual bool before_send_del();
    // True when the current record holds no data.
    virtual bool check_if_curr_rec_is_empty();
    // Criteria and long update.
    virtual void criterion(bool from_toolbar = false);
    virtual void showLastCriteria();
    // False when every criteria value is acceptable.
    virtual bool check_all_val_before_make_where_st();
    virtual void make_where_st();
    virtual void ask_more_rows();
    virtual void back_to_original_screen(const QString& kind, const QString& text);
    virtual void show_idkun_orech();
    virtual void after_idkun_orech();
    // Views and tools.
    virtual void zar_rahav();
    virtual void nihul_curr_text();
    virtual void present_window_details();
    virtual void open_frm_sort();
    virtual void sort_asc_desc(const QString& direction);
    virtual void cancel_hide_cols();
    virtual void hide_col();
    virtual void locked_col();
    virtual void cancel_locked_col();
    virtual void flex_frez_cols();
    virtual void flex_frez_rows();
    virtual void flex_cancel_frez_cols();
    virtual void flex_cancel_frez_rows();
    virtual void open_frm_graph();
    virtual void calc_column();
    virtual void iturit_auto();
    virtual void set_cal(int16_t& field_index);
    // Host requests built by the screen; send_op with the object the
    // operation is about.
    virtual void send_op(const QString& op, const QString& obj);
    virtual void Iturit(const QString& kind);
    virtual void open_win_kod_peula();
    // Appends the screen's description to the open screen description file.
    virtual void add_to_screen_z2u_file(QIODevice& file);

protected:
    // The window's colour of a colour word.
    static int32_t colour(const char* word);
    // The current grid row is (row, col).
    bool isCurrentCell(int row, int col) const;

private:
    // The steps of "EOF".
    void build_field_table();

public:
    // --- Field display properties and the column pop-up ---------------------
    // The looks of a form-view field: reading direction by type, the
    // station's font, a plain black bordered box, and the tool tip ("TABLE.
    // FIELD" with the tool-tip setting on, else the field's own text).
    static void set_sadot_property(QLineEdit& field, int number, const QString& type, const QString& format,
                                   const QString& table, const sade_details& record);
    // The more-rows label laid over the grid's top-left cell.
    static void set_lbl_more_rows(grid::FlexGrid& grid, QWidget& label);
    // A press on a column header or caption: true when the column pop-up
    // may open (right button, rows or form view), its items prepared.
    static bool tipul_PopupMenu_kot(const sade_details& record, int button, const QString& mode);
    // The lock and unlock items of the column pop-up for a field.
    static void nihul_file_locked_col(const sade_details& record);
};

} // namespace veltra
