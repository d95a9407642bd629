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
//   kelet_format.cpp      values in their display form, and into form fields
//   kelet_looks.cpp       document look, negative numbers, fonts, colours by definition
//   kelet_validation.cpp  the checks of a typed value, today's date
//   kelet_host_values.cpp values in the form the host takes them
//   kelet_dispatcher.cpp  the host's screen commands and their answers
//   kelet_senders.cpp     the messages to the host and their headers
//   kelet_continuation.cpp the lock while the host works, held actions, host keys
//   kelet_window.cpp      the window's parts, load, resize, leaving and close
//   kelet_scroll.cpp      the form area's scroll bars
//   kelet_navigation.cpp  the navigation strip and the more-rows label
//   kelet_form_layout.cpp the form view's captions and fields
//   kelet_view_switch.cpp grid and form, and the form's values
//   kelet_show.cpp        the host's data rows (SHOW) into the row tables and the grid
//   kelet_paging.cpp      row count, record numbers, the empty last row, more rows
//   kelet_display_commands.cpp  DISP_FLD/LOOP/COLOR, CLEAR_WIN, DRAW_FRM, LOCKED
//   kelet_attributes.cpp  the host's changes of single field definitions (IDKUN_FLD)
//   kelet_form_values.cpp the form's captions, caption columns, option buttons
//   kelet_activation.cpp  activation, the window's display style, the buttons' place
//   kelet_criteria.cpp    criteria entry, its checks, the query and the way back
//   kelet_where_builder.cpp the WHERE text of the criteria rows
//   kelet_update_mode.cpp update mode (long update)
//   kelet_row_entry.cpp   entering a row, the blank-row rule, the end of the row
//   kelet_unsaved_rows.cpp the saved row, the unsaved-row test, undo
//   kelet_record_commands.cpp deleting, inserting and starting records
//   kelet_record_navigation.cpp the navigation bar's moves, states and text
//   kelet_form_keys.cpp   the form fields' keys, the central key table, the key catcher
//   kelet_field_acceptance.cpp  Enter on a form field: its checks, then AFTER
//   kelet_form_field_events.cpp the form fields' focus, change, clicks and picture
//   kelet_date_picker.cpp the date picker over a field or cell, and the check boxes
//   kelet_export.cpp      the grid's rows to a comma-separated file
//   kelet_field_commands.cpp the main window's field commands: attach, dial, font focus
//   kelet_focus_engine.cpp the focus engine: the deferred grid focus, arrival,
//                         field entry (BEFORE) and every program move of the focus
//   kelet_field_actions.cpp the actions on one field: set_focus, visible, enabled, locked
//   kelet_grid_keys.cpp   the grid's six key events and its confirm
//   kelet_grid_key_actions.cpp what a released key does on the grid: the cell exit
//   kelet_grid_events.cpp the grid's cell, edit, focus, scroll and mouse events
//   kelet_option_fields.cpp option-button fields and the grid's record pointer
//   kelet_document_box.cpp the text-document window's field and the host's text in it
//   kelet_text_window.cpp the text window's field back to the host, its keys and focus
//   kelet_note_box.cpp    the note box and the whole-field box
//   kelet_memo.cpp        the memo command: the note box under the current field
//   kelet_fast_find.cpp   fast find: the delay, the two searches, the list and its choice
//   kelet_fast_find_values.cpp  the values a fast-find template reads: a field by name,
//                         the web service's where text
//   kelet_copy.cpp        copying a field or a line from the row above
//   kelet_window_details.cpp the window's details and the record for the fault report
//   kelet_column_locks.cpp freezing, hiding and locking grid columns
//   kelet_sort.cpp        sorting the grid's rows here
//   kelet_search.cpp      a text sought in the grid's cells
//   kelet_toolbar.cpp     when the main window's commands follow the screen
//   kelet_popup_menus.cpp the right-click menus, the captions' clicks
//   kelet_lookup.cpp      the field's lookup and set-up, the on-screen keyboard
//   kelet_link_panel.cpp  the link panel and the values a link passes
//   kelet_print_handoffs.cpp the host's print requests, the direct print's end,
//                         the keys that pick a window tab
//   kelet_pending.cpp     the least behaviour of the form's old record display
//
// A field of the field array "sadot" carries its index in the property
// "Index"; the grid "flex" gives its current row in the property "Row".

#include "column_choice_memory.h"
#include "field_table.h"
#include "host_number_picture.h"
#include "host_window.h"
#include "kelet_paging.h"
#include "kelet_rows.h"
#include "kelet_state.h"
#include "recordset/recordset.h"
#include "screen_timer.h"
#include "window_registry_state.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QFrame;
class QDateEdit;
class QTimer;
class QLabel;
class QPlainTextEdit;
class navigation;
class VlpTextBox;

namespace veltra {

namespace grid {
class FlexGrid;
}
class LinkBox;
class RowPickerWs;
class Z2U_word;
class LinkBox;
class cScrollBars;
struct ExportedField;
class SlicedWait;
// The spreadsheet exports' sheets and pivot tables (platform/office).
namespace office {
struct SheetCell;
struct SpreadsheetSheet;
struct PivotTableDefinition;
}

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
    // The more-rows switch: the host may hold further rows (set when the
    // screen sends its query, cleared by the end of the data).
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
    // The column chooser's memory of this window (kelet_column_choice.cpp).
    ColumnChoiceMemory choices;
    // The more-rows mark of the grid's first column.
    bool more_rows_mark = false;

    // --- Controls ---------------------------------------------------------------------

    // The records, in both views (layout: kelet_grid_layout.h).
    grid::FlexGrid* flex;
    // The form's field controls, edit fields: element n shows field n;
    // element 0 is the template the others are loaded from, and the form
    // layout loads and unloads the rest.
    QList<VlpTextBox*> sadot;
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
    // The link panel of the window's format.
    LinkBox* FrmtLinkBox;
    // The document control of a text-document window, added when its field
    // definition arrives.
    Z2U_word* txt_sade_txt = nullptr;

    // The control of the screen that has (or last had) the focus.
    QWidget* ActiveControl() const;
    // The focus goes back to the field that last had it.
    virtual void back_to_last_sade();
    // The on-screen keyboard's text: it goes into the current field or cell,
    // and Enter is replayed for that field (kelet_lookup.cpp).
    virtual void after_iturit_win(const QVariant& w_text);

    // --- The host dialogue: the dispatcher, the messages to the host and the ----------
    // --- hand-over at the host's CONTINUE ----------------------------------------------
    // (kelet_dispatcher.cpp, kelet_senders.cpp, kelet_continuation.cpp)

    // The screen's dispatcher of the host's records: true when it knew the
    // operation; false for any other, or when a handler failed (reported).
    // "DISP_LOOP" and "DISP_COLOR" cut the colour prefix off DATA in place.
    bool nihul_masach(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) override;
    // A field value of a password field (SHOW, DISP_FLD, DISP_LOOP,
    // DISP_COLOR) is logged as blanks, its colour prefix kept
    // (kelet_logged_records.cpp).
    QString loggedData(const QString& OP, const QString& OBJ, const QString& OBJ_NUM,
                       const QString& DATA) const override;
    // The host's "NEXT_ROW": the next row, its first field focused at the
    // host's CONTINUE.
    void next_row();
    // The WHERE text of the criteria row(s); " 1=1 " when there is none.
    void tipul_make_sql(const QString& op, QString& where);
    // How many rows the screen wants, left in t_num_rec_to_show.
    void tipul_make_show(const QString& op);

    // The header of the screen's messages: window name (20), program name
    // (20), row key (8), mode (10).
    virtual void get_curr_prog_and_win_name(QString& win_name, QString& prog_name);
    virtual QString get_active_win_name();
    virtual QString get_active_win_prog_name();
    // The current row's key, filled in from the start value the caller
    // gives (8 characters), and the display mode (10).
    virtual void get_details_to_send(QString& key, QString& mode) const;

    // The senders. Each record goes through the session's send_data; a DATA
    // longer than a record holds is refused whole (the user told, the error
    // document written), never cut.
    Q_INVOKABLE virtual void send_op(const QString& op);
    virtual void send_op(const QString& op, const QString& obj);
    // The row-entry sequence: BEFORE_ROW, and for an existing row outside
    // update mode ACCEPT for each field the host checks, then END_ACCEPT.
    virtual void send_before_row(int16_t& field, bool blank);
    // "AFTER" for a field the user leaves; a field the host does not check
    // only moves the focus on.
    virtual void send_after_field(int16_t field, const QString& value);
    // kind "criteria" asks for the records, "IDKUN" for update mode,
    // "MAKE_SHOW" only marks the coming show.
    virtual void send_show_or_idkun(const QString& kind, const QString& where);
    // Ctrl+S (83) sends "ACTION", Ctrl+Q (81) "QUERY" for the current field.
    virtual void send_action(int16_t key);
    virtual void open_win_kod_peula();
    virtual void send_ishur_win();
    // The End key: the window confirmed where its confirm switch says so,
    // and the row ended.
    virtual void tipul_end();
    // "SHOW" "NEXT": the rows wanted (only the more-rows command names a
    // count; otherwise ten characters of code 0), the position in the page
    // and the current field.
    virtual void send_more_rows_request(bool more_rows_command, const QString& rows_wanted);

    // The continuation. locked_screen's mode is not used; enable unlocks.
    virtual void locked_screen(int16_t mode, bool enable);
    // The focus back after a held data or row action of that kind.
    virtual void bizua_delays_actions(const QString& kind);
    // A key the host names: DATA columns 1-10 the key, 11-20 the shift state;
    // "UPDATE" ends the row instead.
    virtual void press_key(const QString& obj, const QString& obj_num, const QString& data);
    // The key list's values into fields 1, 2, ..., then Enter on field 1.
    virtual void tipul_key_list_parms();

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
    void fit_grid_to_columns();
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
    // Cells of the field take that font: its format is "Z2U", or it is a
    // number and the station shows negative numbers in it.
    static bool special_font_field(const sade_details& record);

    // --- Cell update -------------------------------------------------------------------

    // Writes a value into the field's cell of a grid row, and keeps in step
    // what depends on it: the kept text of the current cell, the yes/no
    // letters, the option button, the key text of column 0.
    void flex_update_natun(const QVariant& field, const QString& value, int row);
    // The same for the field in column c (its number already read). A
    // host row's values arrive in one stream: with key_columns_only the key
    // text is made again only when a key column is written (the other
    // columns leave it as it is).
    void flex_update_natun_in_column(int c, const QString& value, int row, bool key_columns_only);

    // --- Colours -----------------------------------------------------------------------

    void flex_set_original_color_2_col_or_cell(int16_t field, int row);
    void flex_paint_col_to_regular_color();
    void flex_set_color_key_or_enabled(int16_t index);
    void set_special_col_color(int col);
    void set_special_cell_color(int row, int current_row, int col);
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
    // Before a key of the user's in form field n: the key of an existing
    // record and a column the user locked take no typing; the key also
    // hides the field's picture button.
    void lock_form_field_for_key(int16_t n);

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
    // The command state of the screen's window and display mode.
    virtual void design_curr_win();
    // Fills the column chooser for the mode g_cols_to_select_caller names:
    // the visible columns, or the lists remembered for the mode, and the
    // numeric fields (kelet_column_choice.cpp).
    Q_INVOKABLE virtual void fill_frm_cols_to_select();
    // Both chooser lists from the memory of the current mode.
    void fill_last_values_all_and_selected();
    // The numeric fields' ticks and captions from the last analysis.
    void FillColumn_3_last_values();
    // Remembers both chooser lists for the current mode.
    void save_last_selected_cols();
    // Builds the printed table of the chosen columns under its title block
    // in the printed-columns preview (kelet_grid_print.cpp).
    Q_INVOKABLE virtual void final_print_flex();
    // Fills the analysis window's grid: the chosen columns, the ticked
    // totals, the rows sorted, with group and grand subtotals
    // (kelet_analysis.cpp).
    Q_INVOKABLE virtual void flex_analyze();
    int16_t get_num_of_sum_cols();
    void design_frm_total_data_cols(grid::FlexGrid* w_flex, const QVariant& w_col,
                                    const QVariant& w_source_col);
    void set_original_data(const QVariant& w_n, const QVariant& w_s);
    void analyze_calc_cols(const QVariant& w_n);

    // --- Value formatting, field looks, validation, values for the host --------------------
    // (kelet_format.cpp, kelet_looks.cpp, kelet_validation.cpp, kelet_host_values.cpp)

    // Formats the value in place for the field type and its display format
    // (26 characters, blank-padded; blank means none): numbers (1, 5, 261)
    // under the host's number picture, a formula ("=…") evaluated first;
    // dates (7, 263) checked and written in their picture; times (266) as
    // HH:MM or HH:MM:SS. Other types are left as they are. The caller's
    // name tells who asks: the grid's and the form's key handling
    // ("flex_key_down_or_edit", "sadot_KeyDown") are told of a refused date.
    void tipul_format(const QString& w_type, const QString& w_format, QString& value, const QString& w_came_from);
    // Shows a formatted value in form field i (1-based) with its looks and
    // tool tip, and sets the option button of an option field.
    virtual void display_field(int16_t i, const QString& value, const QString& w_type);
    // The document look of form field i for its text: underlined dark blue
    // for a document or web address, else plain black.
    void edit_sadot(const QString& text, int16_t i);
    // The document look and the negative-number colour of a grid cell.
    void flex_edit_sadot(const QString& value, int row, int col);
    // The negative-number colour of form field i, and of a grid cell.
    void set_color_num_neg_rahav(int16_t i, const QString& value);
    void set_color_num_neg_zar(int row, int col, const QString& text);
    // The colour a value's sign gives its cell, once the host's own colour
    // and the link look are ruled out.
    void colour_by_sign(int row, int col, const QString& value);
    // The link panel takes the station's font.
    Q_INVOKABLE void UpdateLinkBoxFont();
    // Whether the cell of a record row draws only in the special font.
    Q_INVOKABLE bool IsOnlyFontZ2U(int row, int col);
    // The colour number a field has by its definition (index into
    // arr_sade), and the text colour a value has by itself.
    int32_t GetOriginalBackColor(int16_t idx);
    int32_t GetOriginalForeColor(const QVariant& value);
    // True in result when the value does not suit field index (0-based) of
    // arr_sade; the user has been told and curr_err_key names the fault.
    Q_INVOKABLE void check_type(int16_t index, const QVariant& value, bool& result);
    // True in result when the value has more places before its point than
    // the field's format; the user has been told.
    void check_number_before_dot(const QVariant& index, const QVariant& value, bool& result);
    // Today's date into the current date field or cell.
    void set_curr_date();
    // The value as the host takes it for the field: dates of a month-first
    // format month first, HH:MM times with seconds, "y"/"n" as yes/no letters
    // (virtual, so that tests of the senders can mark what passed through it).
    virtual void convert_to_4gl_data(QString& value, const sade_details& field);
    // The number pictures of the screen's fields, each read once.
    HostNumberPictures number_pictures;

    // --- Rows from the host, paging, display commands, attribute updates, the form's
    //     captions and values, activation ------------------------------------------

    // Data rows (kelet_show.cpp). One "SHOW" record: a value (OBJ empty), "EOL",
    // "EOB" or "EOF"; any other object changes nothing.
    virtual QVariant show_big_arrival(const QString& OP, const QString& OBJ, const QString& OBJ_NUM, const QString& DATA);
    // Makes arrbind and arr_records with one row for the fields; false (and
    // nothing made) while the screen has no fields.
    bool array_create();
    // The highest field number a "SHOW" value may name: the last field, or
    // one past it for the row's key; 0 while the screen has no fields.
    int showFieldLimit() const;
    void arr_fill_records(int field, const QString& value, int32_t row);
    // A stream of rows holds the grid's drawing for a moment (its views are
    // told of the rows then, all at once, and the grid repainted); anything
    // else the screen does first lets it go on.
    void hold_drawing_for_rows();
    void resume_drawing_after_rows();
    // The position numbers of an "EOB" (form and update mode) and the re-armed
    // continuation.
    void after_show_block(const QString& data);
    // Copies the current grid row back into arrbind.
    void set_arrbind_flex_row();
    Q_INVOKABLE QString GetTextMatrixFromGrid(int32_t& row, int32_t& col) const;

    // Paging and row bookkeeping (kelet_paging.cpp).
    // The grid gets count + 1 rows; the new last row is numbered and painted.
    void flex_define_num_rows(int count);
    // "ADD" numbers the row, "SUB" takes one off the record counter.
    void set_num_row_to_curr_row(int row, const QString& kind);
    void push_num_rows_after_delete(const QString& number);
    void add_last_empty_row();
    void del_last_empty_row(bool blank);
    Q_INVOKABLE virtual void ask_more_rows();
    void get_more_rows_from_4gl(const QString& kind, const QString& count);
    // "כ" clears the more-rows mark, "ל" shows it while the main window's
    // more-rows button is enabled (neither in bulk update or criteria entry),
    // "criteria" marks the last row as the current record.
    Q_INVOKABLE virtual void dell_simun_more_rows(const QString& kind);
    Q_INVOKABLE virtual void refresh_more_rows_pic();

    // Display commands (kelet_display_commands.cpp).
    virtual void tipul_disp_fld(const QString& OBJ, const QString& DATA, const QString& OBJ_NUM);
    virtual void tipul_disp_color(const QString& OBJ, int16_t field, const QString& prefix, int row, bool clear_stored);
    bool check_cell_prefix(int16_t field_index, int row_index) const;
    virtual void tipul_clean_win();
    virtual void tipul_draw_frm();
    virtual void tipul_locked_row(const QString& OBJ);
    void simun_curr_rec(int32_t row);

    // Field attribute updates (kelet_attributes.cpp).
    virtual void tipul_idkun_fld(const QString& obj, const QString& obj_num, const QString& data);
    void idkun_record_fld(int index, const QString& data);
    // One attribute: a blank value changes nothing; a changed one is listed
    // and marks the screen or the captions for the refresh. A member of a
    // fixed width gets the value cut or padded to it.
    void idkun_fld(QString& member, const QString& new_value, const QString& attribute, int index, int width = 0);
    void idkun_fld(int16_t& member, const QString& new_value, const QString& attribute, int index);
    bool sw_refresh_screen = false;
    bool sw_refresh_captions = false;

    // Form captions and values (kelet_form_values.cpp).
    // The left edge of each caption column, from element 1.
    QList<int16_t> arr_left_kot;
    void set_caption_kot(int n, const QString& caption, const QString& lookup, const QString& hova);
    static void set_arr_left_kot(int16_t columns, QList<int16_t>& lefts, int16_t width, int32_t caption_width,
                                 int16_t spacing);
    void visible_elements_on_screen(bool show);
    void set_sade_properties_rahav(const sade_details& record, int index);
    void refresh_screen();
    void refresh_screen_zar();
    void refresh_screen_rahav();
    void refresh_kot();
    // Loads one more option button over the grid's current column in that row.
    void set_opt_on_sade(int row);
    void flex_set_obj_val(const QList<QWidget*>& controls, int row);
    void flex_set_object_on_sadot(QWidget* control, int row, int index);
    void set_obj_val(const QList<QWidget*>& controls, int field_index, int element);
    int16_t get_obj_index(int16_t field, const QString& array_name, int16_t last) const;

    // Activation and display style (kelet_activation.cpp).
    virtual void Form_Activate();
    void back_to_last_style();
    virtual void nihul_curr_screen_command();

    // --- Row entry and end of row (kelet_row_entry.cpp) ------------------------------

    // The focus enters a row: a blank new row takes its default values, and
    // the row is opened with the host (BEFORE_ROW and what follows it) when
    // it is another row than last_row, the row the focus engine remembers as
    // entered last, or when the entry is forced. last_row becomes the row.
    virtual void tipul_before_row(int16_t& last_row);
    // The fields' default values into the current row when it is blank.
    void tipul_default_values(bool& sw_blank_line);
    // True when the grid row holds nothing the user typed: each field's text
    // is empty or what the host put there (arr_natun). In update mode no row
    // is blank; a row below 0 is. Mode "copy_line" lets a key field that
    // differs from the host's value count as empty.
    virtual bool check_blank_line(int row, const QString& came_from);
    // The current record is blank.
    virtual bool get_sw_blank_line();
    // The record the view shows is blank (the grid's current row, the
    // form's record, row 0 in the other modes).
    virtual bool check_if_curr_rec_is_empty();
    // The 0-based index of the first field that may take entry now; -1 when
    // none may, the focus then parked where no field takes it.
    int16_t check_if_there_is_at_list_one_field_to_enter();
    // The focus to the end of the row, one way from the last field back.
    virtual void end_sadot();
    // The end of the row: the mandatory fields checked, then UPDATE to the
    // host where the window takes updates (a criteria window sends its
    // WHERE text with it). w_how tells who asks ("EOL", "button", empty).
    virtual void sof_shura(const QString& w_how);
    // True when the key being entered into the last key column is another
    // row's key already (the user told, the cell put back); found_row gets
    // that row, or -1.
    bool flex_check_duplicate_key(QString& value, int& found_row);
    // The grid row that takes a new record.
    int32_t find_no_new_line();
    // The host's "back to the empty row" has been done: neither it nor the
    // forced row entry waits any more.
    virtual void ipus_flag_back_to_empty_row();

    // --- Unsaved rows and undo (kelet_unsaved_rows.cpp) -------------------------------

    // Saves the current row's texts and display codes and its position: the
    // reference of the unsaved-row test and of undo.
    virtual void init_arr_last_row();
    // The current row's texts as the host put them (arr_natun).
    void init_arr_empty();
    // The current row's texts when it is not blank (arr_last_row_data).
    virtual void set_arr_last_row_data();
    // Back to the saved row.
    virtual void back_to_last_row();
    // True when the row being left differs from its saved state in a field
    // the user sees; the first such field is kept for the main window's
    // unsaved-row command. Unless sw_just_return_val is set, an untouched new
    // row of a window that may add, insert and delete is taken away here.
    virtual bool check_unsaved_lefted_row(bool sw_just_return_val);
    // True when a changed row was left unsaved and the user was taken back
    // to it; the caller must not go on.
    virtual bool unsaved_lefted_row();
    // The current row back to its saved state, and UNDO_ROW to the host.
    virtual void undo_row();

    // --- Inserting, adding and deleting records (kelet_record_commands.cpp) -----------

    // True when the host must be asked to delete the current row; false when
    // it is blank (a blank row above the last is taken away here).
    virtual bool before_send_del();
    // Deletes grid row w_natun_idx + w_curr_row; the rows below move up with
    // their texts, display codes and colours.
    virtual void delete_record(int32_t w_natun_idx, int32_t w_curr_row);
    // An empty row at the current record, while the window has room.
    virtual void insert_record();
    // Starts a new record at the grid row find_no_new_line gives.
    virtual void new_record();

    // --- Record navigation (kelet_record_navigation.cpp) ------------------------------

    void first_record();
    void last_record();
    void prev_record();
    // A negative count stands for all the records.
    void next_record(int count);
    void prepare_to_first_row();
    // The records in the grid (its rows below the caption row).
    virtual int32_t count_records();
    // The form shows the current record, the focus in the current field.
    void focus_first_last_rec();
    // All five navigation buttons, the main window's new-record command and
    // the position text for the current record.
    virtual void enabled_prev_next_command();
    // The first/previous and next/last buttons and the position text.
    void enabled_navigation();
    void prev_navigation(int count);
    void next_navigation(int count);
    // "n of m" on the bar, and "n/m" as its tool tip.
    void init_txt_navigation_text();
    // The bar shows for the yes letter when the window is wide enough.
    virtual void visible_navigation(const QString& letter);
    // The bar's events and the window's confirm and cancel buttons.
    void navigation_FirstRec();
    void navigation_PrevRec();
    void navigation_NextRec();
    void navigation_LastRec();
    void navigation_NewRec();
    void cmd_del_win_Click();
    void cmd_ishur_win_Click();
    // The button looks pressed while the mouse button is down on it.
    static void window_button_MouseDown(QPushButton* button);
    static void window_button_MouseUp(QPushButton* button);

private:
    // The grid's last row counts as a record that next and last may move on.
    bool last_row_is_record();
    void connect_record_navigation();
    // One cell of the grid takes another's text, display code and colours.
    void move_cell(int from_row, int to_row, int col);

public:

    // --- Field actions, the grid's record pointer and key down --------------------------
    // (each in the file named; virtual, so that tests can watch the calls)

    // The form field's and the grid cell's field actions: "set_focus",
    // "visible", "enabled", "locked" (kelet_field_actions.cpp).
    virtual void curr_screen_event(const QString& op, QWidget* control, int16_t idx_name, bool status,
                                   const QString& came_from);
    virtual void flex_curr_screen_event(const QString& op, int w_row, int w_col, const QString& came_from);
    // first_row and curr_rec from the grid's top and current rows
    // (kelet_option_fields.cpp).
    virtual void flex_up_shura_pointer();
    // The grid's key down (kelet_grid_keys.cpp).
    virtual void flex_KeyDown(int& KeyCode, int Shift);
    // Every column the user locked is unlocked: only the lock letters
    // (kelet_column_locks.cpp).
    void cancel_locked_cols();

    // --- The host's row commands, the forced row entry and the key up --------------------
    // (each in the file named; virtual, so that tests can watch the calls)
    // The row commands of the host: the focus to a record (its grid row
    // returned; kelet_focus_engine.cpp), deleting and inserting a record.
    virtual int16_t focus_line(const QString& obj);
    // The focus engine's forced row entry (kelet_focus_engine.cpp), the keys
    // of form fields, and the grid's key up and confirm (kelet_grid_keys.cpp).
    virtual void flex_force_before_row(int w_row);
    virtual void flex_KeyUp(int16_t& key, int16_t& shift);
    // --- The text-document window's document box ---------------------------------------
    // (kelet_document_box.cpp)
    // Sets the field up: "regular" the plain box, any other kind the
    // rich-text control, whose content kind it becomes.
    virtual void txt_sade_txt_set(const QString& kind);
    // One "DISP_TXT" record: "BOF" starts a text, "EOF" writes it into the
    // field, any other object is one line of it.
    virtual void txt_sade_txt_disp_txt(const QString& obj, const QString& data);
    // Inserts a rich text at the caret of the rich-text control.
    void add_text_from_iturit(const QString& text);
    // The text of a "DISP_TXT" run while it arrives.
    QString document_text;

    // --- The text window's field with the host, the note box, the whole-field -----
    // --- box and the memo (kelet_text_window.cpp, kelet_note_box.cpp, kelet_memo.cpp)

    // A text to the host as an "AFTER_TXT" run: "BOF", its lines, "EOF";
    // kind "rtf" for the rich-text control's document. A line longer than
    // a record holds stops the run before "BOF": the user is told which.
    void send_after_txt_sade(const QString& text, const QString& kind);
    // The rich-text control's document to the host: its line count in ten
    // characters, its RTF with every backslash as its two-character
    // substitute, in lines a record holds, and the end mark.
    void txt_sade_txt_SaveRtf();
    // The events of the rich-text control: its focus, and its own events
    // by name ("Iturit", "KeyPress", "KeyDown", "SaveRtf"); what a handler
    // leaves in a by-reference parameter goes back to the control.
    void txt_sade_txt_GotFocus();
    void txt_sade_txt_ObjectEvent(const QString& name, QVariantList& params);
    void txt_sade_txt_Iturit();
    void txt_sade_txt_KeyPress(int16_t& KeyAscii);
    void txt_sade_txt_KeyDown(int16_t& KeyCode, int16_t Shift);
    // The events of the plain box: End sends its text, Esc closes, F8 asks
    // for the lookup.
    void txt_sade_txt_old_GotFocus();
    void txt_sade_txt_old_KeyDown(int16_t& KeyCode, int16_t Shift);
    // The note box: a long value edited under its field; Enter writes it
    // back and presses Enter in the field, Esc drops it.
    QPlainTextEdit* txtNote = nullptr;
    void txtNote_Change();
    void txtNote_KeyDown(int16_t& KeyCode, int16_t Shift);
    void txtNote_LostFocus();
    // The note box over field w_sade (from 1) of grid row w_row, filled
    // with its text.
    virtual void tipul_sade_mizkar(const QVariant& w_row, const QVariant& w_sade);
    // The most the user may type into the note box (0: no limit).
    int32_t note_max_length = 0;

private:
    // The note box and the events of the text window's two boxes.
    void make_text_boxes();
    // The run of send_after_txt_sade, the record's remembered value given.
    void send_text_run(const QString& text, bool rich, const QString& remembered);
    void watch_text_window_focus();
    QObject* text_window_watch_ = nullptr;
    QObject* note_box_watch_ = nullptr;
    bool note_filling_ = false;

public:


    // --- Criteria and update modes ---------------------------------------------------------
    // (kelet_criteria.cpp, kelet_where_builder.cpp, kelet_update_mode.cpp)

    // The WHERE text of the criteria rows: conditions of a row joined by AND,
    // rows by OR, each condition in parentheses; wrapped in " (" and ")  "
    // unless op is "MAKE_SQL"; "idkun_orech" also leaves the readable text in
    // g_last_sql_st. Empty when no row holds a condition. A criterion the
    // host's dialect cannot quote is refused: the user is told, its cell
    // marked, the result is empty and where_refused is set.
    virtual QString make_sql_st(const QString& op);
    bool where_refused = false;
    // The raw cell texts of the last WHERE build, by grid row and column;
    // empty until the first build.
    QList<QStringList> arr_last_criteria;
    // The entry check of a criterion in grid cell (row, col): true when it is
    // illegal (the user told, curr_err_key "illegal_value"). A leading "="
    // with more text is taken off the cell; a date is written in its
    // field's format. The caller "check_all_val_before_make_where_st" marks
    // an illegal cell and focuses it; the others move on to the next field.
    virtual bool flex_enter_in_criteria(int col, int row, const QString& value, const QString& came_from);
    // The same check for form field n of a construct screen: true when the
    // value is legal.
    virtual bool sadot_enter_in_construct_rahav(const QString& value, int16_t n);
    // The window back from criteria or update mode: not modal, one empty
    // row, its registered style.
    virtual void original_screen();
    // The kept criteria into the grid's cells that the grid has.
    void displayLastCriteria();
    // The criterion of grid cell (row, col): the cell's text, or the text
    // being typed into it while its editor is open.
    QString criteria_cell_text(int row, int col) const;
    // The grid down to one empty row, the date picker hidden, the first
    // field of the first record current.
    void one_criteria_row(const QString& came_from);
    // A refused criterion's cell: focused without events, bordered red and
    // scrolled into view.
    void mark_refused_cell(int row, int col);
    // Update mode: the form, its first field that may take a new value
    // focused; none: the user told and the ordinary screen back.
    virtual void idkun_orech();

    // Members of other concerns that criteria entry calls: the link's
    // values (kelet_link_panel.cpp) and the captions of the grid view
    // (kelet_view_switch.cpp).
    // The values a link from another client waits with, into the criteria row.
    virtual void SetFiledDataFromLink();

    // --- Window life cycle, scrolling form area, navigation strip ----------------------
    // (kelet_window.cpp, kelet_scroll.cpp, kelet_navigation.cpp)

    // The form area that holds the captions and fields; it is larger than
    // the window when they need it and scrolls as a whole.
    QWidget* picClient;
    // The captions of the form's fields, element n for field n; element 0
    // is the template.
    QList<QLabel*> kot;
    // The click target over the grid's top-left cell, and the strip at the
    // window's bottom: the current field's name, the whole text of the
    // current field, the separator above the strip.
    QLabel* lbl_more_rows;
    QLabel* lbl_curr_sade;
    QLineEdit* txt_curr_text;
    QPlainTextEdit* txt_sade_txt_old;
    QFrame* rec_1;
    // The window's two scroll bars (0 horizontal, 1 vertical).
    std::unique_ptr<cScrollBars> m_cScroll;
    // The web service's lookup-list definitions of the screen's fields.
    std::shared_ptr<Recordset> rs_iturit_fields;
    // When the window was loaded; the fast-find timer compares against it.
    QDateTime last_tick_time;
    // The window's border style from its definition (column 31).
    int16_t BorderStyle = 2;

    // The window's load, when the session gives it its definition: its
    // registry record, display mode and screen kind, tool tips, the
    // scrolling area, the fast-find list and the link panel.
    virtual void Form_Load();
    // Lays the window out again after the user changed its size.
    virtual void Form_Resize();
    // Leaving the window: holds the user in an unsaved row, else records
    // the window left for the next window's activation.
    virtual void Form_Deactivate();
    // Closing: the user's close asks the host (CLOSE_WIN) and keeps the
    // window (Cancel non-zero); the host's close unloads it.
    virtual void Form_Unload(int16_t& Cancel);
    // The top of the bottom strip (navigation bar and command images).
    int32_t calc_navigation_top();
    // Empties the grid down to one blank data row.
    void set_arr_natun_to_null();
    // Sizes the two scroll bars for the form area, and moves the area with
    // them.
    void SetScroll_new();
    void m_cScroll_Change(int32_t eBar);
    void m_cScroll_Scroll(int32_t eBar);
    // The starting values of a new window.
    void initialization();
    // Places the navigation strip (the arguments are not used).
    void nihul_navigation(int top = 0, int height = 0, int left = 0);
    void lbl_more_rows_Click();
    void lbl_more_rows_MouseDown();
    void lbl_more_rows_MouseUp();

    // --- Form layout and grid/form switching ---------------------------------------------
    // (kelet_form_layout.cpp, kelet_view_switch.cpp)

    // Lays every field out in the form: captions and fields in columns from
    // the window's reading edge, rows, skipped places and continuations.
    void draw_rahav();
    // The common caption width of the form.
    int32_t get_max_rohav_kot();
    // Advances the column counter by skips places, wrapping to a new row.
    void calc_skips(int16_t& skips, int16_t& col, int32_t& top, int16_t num_cols, int32_t& x_used);
    // Unloads the captions and fields from that element on, and the surplus
    // option buttons.
    void unload_elements(const QString& came_from, int16_t first);
    void unload_unnecessary_sadot(int16_t old_count);
    void set_to_null_arr_sade();
    void set_sade_maxlength(int16_t i);
    // The view toggle, and the two ways between grid and form.
    virtual void zar_rahav();
    void zar_to_rahav();
    void rahav_to_zar();
    void tipul_zar(const QString& w_came_from);
    virtual void tipul_rahav();
    // The form's fields from the current record.
    virtual void disp_tochen_line_rahav();
    void disp_tochen_sade_rahav(int16_t i);
    void refresh_kot_rahav();
    virtual void refresh_kot_zar();

    // Members of the form layout's neighbours: the form's old record display
    // (its least behaviour in kelet_pending.cpp), the focus engine's arrival
    // (kelet_focus_engine.cpp), the option buttons' places
    // (kelet_grid_events.cpp) and the link panel's place (kelet_link_panel.cpp).
    void show_records(const QString& mode, const QString& first, const QString& a, const QString& b);
    virtual void tipul_setfocus(int16_t field, int old_row, int new_row, int16_t col, const QString& came_from);
    void opt_sadot_resize();
    void SetLinkBox();
    // Column 0 as wide as the widest record number of the rows shown.
    void fit_record_number_column();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab in the grid is one of the grid's keys, not a move of the focus.
    bool focusNextPrevChild(bool next) override;

private:
    // Makes the window's parts that exist before any field arrives.
    void make_window_parts();
    // The load's fast-find list and link panel.
    void connect_web_service();
    // The text a window event reports a fault under.
    QString windowEventText(const char* event) const;
    // Releases the loaded option buttons above those in use.
    void release_option_buttons();
    // The tool tip of form field i for the text it shows.
    void set_field_tool_tip(int16_t i, const QString& text);
    // Loads caption and field element i when it is not loaded.
    void load_element(int16_t i);
    bool was_active_ = false;
    // The window's load has run: its resize events are laid out from then
    // on, as a window's first resize follows its load.
    bool loaded_ = false;
    // Shown once, and resized since while out of sight.
    bool shown_ = false;
    bool resized_out_of_sight_ = false;

public:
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
    virtual void open_pivote_table(const QString& obj);
    virtual void open_data_operation(const QString& obj);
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
    virtual void pre_copy_line(const QString& which);
    virtual void copy_field(bool press_enter);
    virtual void copy_field_at_curr_record(bool press_enter);
    virtual void set_sade_mizkar_or_not();
    // Criteria and long update (kelet_criteria.cpp, kelet_update_mode.cpp;
    // the rest of them in the block "Criteria and update modes" below).
    // criterion: the grid becomes one criteria row, the window modal; with
    // show_last the kept criteria are written back into it.
    virtual void criterion(bool show_last = false);
    virtual void showLastCriteria();
    // False when every criteria value is acceptable; true when one was
    // refused (its cell marked and focused).
    virtual bool check_all_val_before_make_where_st();
    virtual void make_where_st();
    // kind "criteria", "IDKUN" or "cancel": the ordinary screen back, and
    // the WHERE text (or "ESC") to the host.
    virtual void back_to_original_screen(const QString& kind, const QString& text);
    virtual void show_idkun_orech();
    virtual void after_idkun_orech();
    // Views and tools.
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
    // Fills the three field lists of a created chart dialog object.
    void set_frm_graph_combo_values(QObject* graph);
    virtual void iturit_auto();
    // "FIND" (the lookup) or "HAKAMA" (the set-up) of field sade (from 1),
    // or of the current field when sade is negative.
    virtual void Iturit(const QString& op, int16_t sade = -1);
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

    // The message headers: window, program, row key and mode; the keyed form
    // leaves the mode blank.
    QString full_header(const QString& key, const QString& mode);
    QString keyed_header(const QString& key);
    // Hands one record to the session; false (and nothing sent) for a DATA
    // longer than a record holds.
    bool send_record(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                     const QString& header);
    // True when DATA fits a record; otherwise the user is told and the error
    // document names the operation.
    bool data_fits(const QString& op, const QString& obj, QStringView data);
    // The header of the action-code window's records: the name of the screen
    // activated last, the rest blank.
    static QString action_window_header();
    // The fast-find text of a field changed by the host ("UPDATE"
    // "IDKUN_FLD").
    void update_fast_find(const QString& obj_num, const QString& data);
    // A column painted by its field's state from that row down, the host's
    // colours of those rows re-applied, the header and the criteria row.
    void paint_column_by_state(int16_t index, int first_row);
    // The rows first_row..last_row that the grid has just grown by, which
    // hold nothing yet: each field column takes its back colour by state,
    // all of them in one change.
    void paint_new_rows_by_state(int first_row, int last_row);
    // The grid columns of the fields drawn in the station's special font
    // (kept, as the colours, while a stream of rows holds the drawing).
    QList<int> special_font_columns();
    // flex_update_natun's write, unguarded (field: the caller's field, for
    // the fault text).
    void update_cell(int c, const QString& value, int row, bool key_columns_only, const QVariant* field);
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

public:
    // --- Form-field keys and field acceptance -------------------------------------------
    // (kelet_form_keys.cpp, kelet_field_acceptance.cpp)

    // The events of form field Index: Ctrl combinations on key down, the
    // character filter, every other key on key up.
    void sadot_KeyDown(int16_t Index, int& KeyCode, int& Shift);
    void sadot_KeyPress(int16_t Index, int& KeyAscii);
    void sadot_KeyUp(int16_t Index, int KeyCode, int Shift);
    // Before the focus leaves field Index: a field whose last check failed
    // keeps it (Cancel).
    void sadot_Validate(int16_t Index, bool& Cancel);
    void sadot_MouseDown(int16_t Index, int Button, int Shift, float X, float Y);
    // The central key handler of the form (also the host's keys, the
    // type-ahead replay, the confirm button, the picker and the check and
    // option fields).
    virtual void TipulKeyDown(int16_t field, int16_t& key, int16_t& shift);
    // Shortcuts with Shift, Ctrl or Alt, of the form and of the grid.
    virtual void tipul_shift(int16_t& Shift, int16_t& KeyCode, int16_t Index);
    // The previous record in the form.
    void sadot_page_up();
    // One remembered key into the grid ("Flex") or a form field ("Sadot").
    virtual void BeforeTipulKeyUp(const QString& ControlName, int16_t KeyCode, int16_t Shift, int16_t Index);
    // The key catcher: Enter after a host message box gives the focus back.
    void txtMax_KeyPress(int& KeyAscii);
    void txtMax_KeyUp(int KeyCode, int Shift);
    // Enter on form field Index: the local checks, the value into the
    // record, then AFTER (or the focus moves on).
    void accept_field(int16_t Index);
    // True when form field Index hides its text (a password field): its
    // text goes into no tool tip, no whole-text box and no log.
    bool field_masked(int16_t Index) const;
    // The same for grid column Col: the column of a password field.
    bool column_masked(int Col) const;
    // The text of grid cell (Row, Col) as the whole-text box and the tool
    // tip may show it: nothing for a password column.
    QString shown_cell_text(int Row, int Col) const;

    // --- Form-field events and pictures (kelet_form_field_events.cpp) ------------------

    void sadot_GotFocus(int16_t Index);
    void sadot_LostFocus(int16_t Index);
    void sadot_Change(int16_t Index);
    void sadot_Click(int16_t Index);
    void sadot_DblClick(int16_t Index);
    void sadot_PictureClick(int16_t Index);
    // A double click on the current field (or cell): its lookup list, or
    // its value opened as a document or web address.
    virtual void dbl_click_event(const QString& value);
    // The picture button of field Index and its pointer.
    void setSadotPictureProperty(int16_t index, bool show);
    // The caret at the start; the whole text selected when select_all is
    // set or the station does not mark the active cell.
    virtual void sadot_init_gotfocus(int16_t index, bool status);
    virtual void setFocusToSadotAfterUpdateFont(int16_t Index);
    // A value picked elsewhere into the current field or grid cell.
    void update_current_text_cell(const QString& value);
    // The focus engine's row when none was given.
    virtual void update_w_row(QString& row);
    // The image control that holds the find pointer of lookup pictures.
    QLabel* FindPic = nullptr;

    // --- Date picker and check boxes (kelet_date_picker.cpp) ----------------------------

    // The screen's one date picker, laid over a form field or grid cell.
    QDateEdit* cal_sadot = nullptr;
    // The picker over form field field_index (form view) or the current
    // cell (grid view), showing the field's date or today.
    virtual void set_cal(int16_t& field_index);
    void cal_sadot_Change();
    void cal_sadot_KeyPress(int& KeyAscii);
    void cal_sadot_KeyUp(int KeyCode, int Shift);
    void cal_sadot_LostFocus();
    void cal_sadot_Validate(bool& Cancel);
    // A check box of a yes/no field: the letter into the field, then Enter.
    void chk_sadot_Click(int16_t index);

public:
    // --- Focus engine (kelet_focus_engine.cpp) ------------------------------------
    // The deferred grid focus: 200 ms, one shot; the grid's Up and Down keys
    // start it and each row or column change while it runs starts it anew.
    std::unique_ptr<ScreenTimer> FocusTime;
    // The fast-find delay; the Enter key stops it.
    std::unique_ptr<ScreenTimer> tmFastFind;
    // Puts a timer in FocusTime's place (its tick runs FocusTime_Timer).
    void setFocusTimer(std::unique_ptr<ScreenTimer> timer);
    // The grid's row or column change reaches the focus engine here.
    virtual void FocusTime_Timer();
    // The field entry: "BEFORE" to the host when the field asks for it.
    virtual void before_field(int16_t Index);
    // The position for a record offset (no part of the client calls it).
    void prepare_to_focuse_exist_record(int16_t n);

    // --- Grid keys (kelet_grid_keys.cpp, kelet_grid_key_actions.cpp) -----------------
    void flex_KeyDownEdit(int Row, int Col, int& KeyCode, int Shift);
    void flex_KeyPress(int& KeyAscii);
    void flex_KeyPressEdit(int Row, int Col, int& KeyAscii);
    void flex_KeyUpEdit(int Row, int Col, int16_t& KeyCode, int16_t Shift);
    // What a released key does on the grid; kind "KeyUp" or "KeyUpEdit".
    virtual void flex_key_down_or_edit(const QString& kind, int16_t& KeyCode, int16_t& Shift, QString& value,
                                       bool& from_confirm);
    // The current cell may be edited: the field's entry right, the row's
    // lock and the key of an existing record.
    bool flex_cell_may_edit();
    // A value refused at its cell's exit stays to be corrected: the focus
    // in the cell's open editor, its text selected.
    void flex_hold_refused_value();

    // --- Grid events (kelet_grid_events.cpp) -------------------------------------------
    void flex_BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol, bool& Cancel);
    void flex_LeaveCell();
    void flex_RowColChange();
    void flex_EnterCell();
    void flex_BeforeEdit(int Row, int Col, bool& Cancel);
    void flex_StartEdit(int Row, int Col, bool& Cancel);
    void flex_ChangeEdit();
    void flex_Validate(bool& Cancel);
    virtual void flex_GotFocus();
    void flex_LostFocus();
    void flex_AfterScroll(int OldTopRow, int OldLeftCol, int NewTopRow, int NewLeftCol);
    void flex_BeforeScroll(int OldTopRow, int OldLeftCol, int NewTopRow, int NewLeftCol, bool& Cancel);
    void flex_BeforeScrollTip(int Row);
    void flex_AfterUserResize(int Row, int Col);
    void flex_DblClick();
    void flex_MouseDown(int Button, int Shift, int X, int Y);
    void flex_MouseMove(int Button, int Shift, int X, int Y);
    // The border of the grid's current cell; colour 0 and widths 0 remove it.
    virtual void DoCellBorder(int32_t color, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t vertical,
                              int16_t horizontal);
    // The red border of the current cell, and its removal.
    void draw_curr_cell_border();
    void clear_curr_cell_border();
    // Sorts the records of the grid by one column, "ascend" or "descend".
    void flex_sort(const QVariant& col, const QString& order);

    // --- Option-button fields (kelet_option_fields.cpp) --------------------------------
    void opt_sadot_Click(int Index);
    void nihul_opt(int Index);
    void nihul_opt_sadot(int Index);
    void flex_nihul_opt_sadot();
    // The grid's Enter on an option cell: this record yes, every other no.
    void opt_sadot_enter(QString& value);

    // A key the host names, on the grid: typed into it where the grid acts
    // on the key itself, else its key up (kelet_continuation.cpp).
    void press_grid_key(int16_t key, int16_t shift);

    // --- Members of the screen's tools that the grid, the focus engine and the --------
    // --- form fields call: the keys that pick a window tab (kelet_print_handoffs.cpp), --
    // --- the lookup's check (kelet_lookup.cpp), the popup menus (kelet_popup_menus.cpp) -
    virtual bool tipul_tabs(int16_t& KeyCode, int16_t& Shift);
    virtual bool has_iturit(bool show_message);
    virtual void tipul_PopupMenu(const QString& text, int button);

private:
    // The controls of the field events (from the constructor), and the
    // events of one form field reaching their handlers.
    void make_field_event_parts();
    void connect_form_field(VlpTextBox* field);
    // A field refused at Enter: the recording its Enter started stops and
    // the field takes the focus back.
    void refuse_field(int16_t Index);
    // One item of type-ahead replayed into field Index.
    void replay_type_ahead(int16_t Index);
    friend class FormFieldWatch;
    QObject* field_watch_ = nullptr;
    // The control whose Validate runs: it still counts as the active one.
    QWidget* validating_ = nullptr;
    // A Validate is putting the focus back: the field never lost it.
    bool refocusing_ = false;

public:
    // --- The main window's field, export and font commands -------------------
    // (kelet_export.cpp, kelet_field_commands.cpp; virtual, so that tests can
    // watch the calls)

    // The grid's rows to a comma-separated file in the Hebrew code page;
    // the name is first made free ("_1", "_2" before the extension) and
    // handed back. True when the file was written.
    virtual bool write_excel_file_table_reg(QString& file_name, bool IsPivotTable = false);
    // The written file made into a formatted workbook by the spreadsheet
    // program.
    virtual void write_excel_file_table_des(QString& FileName, bool SaveAndQuit, bool XlsVisible = true);
    // A path the main window put into the current field: the field gets the
    // link look and Enter is pressed in it.
    virtual void shaich_file(QString& w_path);
    // The text of the current cell or form field: the number to dial.
    virtual QString get_phon_number();
    // The grid's events reach their handlers (from the constructor).
    void connect_grid_events();
    // One item of the type-ahead buffer replayed into the grid.
    void flex_replay_type_ahead(bool from_got_focus);
    // The fonts of a cell for numeric display and the special font.
    void flex_special_cell_font(int row, int col);

public:
    // --- Command state, pop-up menus, link panel and print hand-offs ------------
    // (kelet_toolbar.cpp, kelet_popup_menus.cpp, kelet_link_panel.cpp,
    // kelet_print_handoffs.cpp; the lookup in kelet_lookup.cpp)

    // At each activation: the main window's commands rebuilt for this screen
    // when another was designed last, else only its more-rows command; none
    // while the host is still opening the window.
    virtual void Update_ToolBar();
    // One of the main window's menus shown at the mouse; returns once the
    // user has chosen or dismissed.
    virtual void PopupMenu(const QString& menu_name);
    void Form_MouseDown(int Button, int Shift, float X, float Y);
    void kot_MouseDown(int16_t Index, int Button, int Shift, float X, float Y);
    void kot_Click(int16_t Index);
    // The link panel: kept at the window's left edge, folded and unfolded by
    // its header; a link starts its program with the record's values.
    void FrmtLinkBox_LinkLblClick();
    void FrmtLinkBox_LnkClick(int16_t index);
    // One link value into the criteria row's cell of every field of that name.
    void SetFlexByLinkFileds(const QString& name, const QString& value);
    bool sw_link_box_open = false;
    // A host print request after its CONTINUE: "BIZUA", "PROGRAM", "EMAIL",
    // "PRINT" or any other kind (printed).
    virtual void call_print(const QString& obj);
    // The finished report of a direct-print run printed, then the run closed.
    virtual void print_doc();
    virtual void end_direct_print_or_email();
    // Alt with a digit, a letter, PageUp or PageDown picks a report tab
    // while the main window's tab strip is hidden.
    QVariant tipul_print_tabs(int16_t KeyCode, int16_t Shift);
    // The print frame shown during a direct print or e-mail run, and its
    // page count.
    QFrame* fram_print = nullptr;
    QLabel* lbl_num_pages = nullptr;

private:
    void make_print_frame();
    void refrsh_toolbar();
    void connect_popup_menus();
    void watch_caption(QLabel* caption);
    void connect_link_panel();
    QObject* popup_watch_ = nullptr;
    friend class PopupMouseWatch;

public:
    // --- Fast find (kelet_fast_find.cpp, kelet_fast_find_values.cpp) --------------
    // The list under a field while the user types in it: code-table rows of
    // the field's template fetched through ListWs, narrowed by the typed
    // text; a choice is entered into the field with Enter, as typed.

    // The search waiting for the delay: field number (from 1), text, and
    // the place of the field control or grid cell in the window (twips).
    struct FastFindRequest {
        int16_t sade = 0;
        QString text;
        int32_t left = 0;
        int32_t top = 0;
        int32_t height = 0;
        int32_t width = 0;
    };
    FastFindRequest fast_find_request;
    // The field whose list is shown; a choice goes into it.
    int16_t fast_find_sade = 0;

    // At once when the station's delay is 0, else after the delay (each call
    // restarts it with the newest request).
    virtual void RiseFastFindOnSade(int col, const QString& text, int left, int top, int height, int width);
    void StartFastFindTimer(int col, const QString& text, int left, int top, int height, int width);
    // The delay has passed: the pending request is searched.
    void tmFastFind_Timer();
    // Builds the two searches, fills the list and places it under the field.
    // A failing web service switches fast find off (logged, told once);
    // a database error is only logged.
    virtual void DisplayFastFind(int col, const QString& text, int left, int top, int height, int width);
    // The list's events: the highlighted key into the field, then Enter.
    void ListWs_DblClick();
    void ListWs_KeyUp(int16_t KeyCode, int16_t Shift);
    void ListWs_Scroll();

    // The value of the named field on the current record (letter case
    // counts), or the session's value for HEVRA, CONC, SHANA, USER and
    // PROGNAME (in any letter case); "" for a name the screen has no field
    // of.
    virtual QString GetFieldData(const QString& name);
    // The web service's WHERE text for a function body; " AND 1=0" when
    // it cannot be had.
    virtual QString GetSqlWhereStringFromWs(const QString& body);

private:
    // The list's events and the delay's tick reach their handlers (from the
    // constructor).
    void connect_fast_find();
public:
    // --- Spreadsheet and pivot exports, totals hand-off, screen description ---
    // (kelet_csv_export.cpp, kelet_workbook_export.cpp, kelet_pivote_table.cpp,
    // kelet_totals_handoff.cpp, kelet_screen_description.cpp; the workbook
    // itself is written by the office layer)

    // The grid's first n_record rows to a plainer comma-separated file:
    // captions reversed, dates dd/mm/yyyy, the last value ends the line.
    virtual void write_csv_file(QString& w_file_name, int16_t n_record);
    // The export file as the spreadsheet reads it, with the screen's look:
    // right to left, the caption row's font, each visible field's alignment
    // and number format, the columns as wide as their longest text. Read a
    // slice of rows at a time through the wait; false when it stopped before
    // its end (the screen may be gone then).
    bool fill_export_sheet(const QString& csv_name, office::SpreadsheetSheet& sheet, SlicedWait& wait);
    // The visible fields in the export's order, each with what its values
    // go through.
    std::vector<ExportedField> exported_fields(bool IsPivotTable);
    // The texts of the export sheet's row r that the file's code page could
    // not hold, whole again from the grid (fields: exported_fields(true)).
    void restore_uncoded_characters(std::vector<office::SheetCell>& row, size_t r,
                                    const std::vector<ExportedField>& fields, QString& scratch);
    // The workbook's name beside the export file: its ".csv" ending (only the
    // ending) becomes ".xlsx".
    static QString export_workbook_name(const QString& csv_name);

    // The pivot table of a query window, from the file "pivote.csv" in the
    // export folder (the next free name).
    virtual void send_details_2_pivote_table();
    virtual void tipul_pivote_table(QString& file_name);
    // Places the fields of the table by their pivot codes, the last field
    // first; the freeze cell of the table's sheet (1-based row, column) is
    // handed back.
    virtual void pivote_tbl_tipul_sade(office::PivotTableDefinition& table, int& freeze_row, int& freeze_col,
                                       const QString& w_tbl_name, int16_t w_start_data_row);

    // The totals window's parameters and output columns of a stored query.
    virtual void set_arr_parm_sh_operation(const QString& marker, const QString& name, int16_t row, int16_t col);
    virtual void update_func_sade(int16_t n, const QString& text);
    // The screen's grid itself (not a copy) for the totals window.
    void get_flex_property(grid::FlexGrid*& grid);
    // Columns 0 to m of a into b: widths, texts and hidden columns (a
    // column of width 0 in a is hidden in b; none is shown again).
    void copy_data_from_flex1_to_flex2(grid::FlexGrid& a, grid::FlexGrid& b, int16_t m);

public:
    // --- Grid tools: copying, the window's details, column freeze, hide and lock, --
    // --- sort and search (kelet_copy.cpp, kelet_window_details.cpp, -------------
    // --- kelet_column_locks.cpp, kelet_sort.cpp, kelet_search.cpp) --------------

    // kind "PREV" or "LAST": the row above the current one into the target
    // row, its key fields left; third (the source's key or row) is not used.
    virtual void copy_line(const QString& kind, int target, int third);
    // The lines the window-details command shows.
    QString window_details_text();
    // The hidden-columns window's list filled with the hidden columns, and
    // the ticked ones shown again.
    virtual void Initialize_flex_expose_cols();
    virtual void update_hide_cols();
    // The common end of both sorts: the row's dialogue forced, the focus on
    // the first field that takes it.
    virtual void after_sort(const QString& new_rec_flag);
    // w_direct "DOWN" or "UP"; w_char "0" ignores letter case.
    virtual void flex_search_str(const QVariant& w_direct, const QVariant& target_name, const QVariant& w_char);

private:
    // A copied value accepted (AFTER, or the criteria check) or left to edit.
    void accept_copied_value(int16_t field, const QString& value, bool with_enter);
    void clear_curr_rec_mark();
    // The window's new-record switch (before_sort) and the rows to sort.
    int rows_to_sort(QString& new_rec);
    // The selected rows sorted by the setting, arr_records kept beside them.
    void sort_selected_rows(int setting);
};


} // namespace veltra
