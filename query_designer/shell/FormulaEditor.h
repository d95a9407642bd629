#pragma once
// FormulaEditor ("QryComposer.FormulaEditor"): the query designer control.
// It keeps no query definition of its own: the definition lives in its
// elements (header boxes, option controls, the four definition grids, the
// statement box) and in the state values of FormulaEditorState. The client
// pushes a stored query in and reads it back through the public members
// below, in the interface's order; the control's 21 events are signals in
// their raise order, raised synchronously (a handler may call members back).
// Every member traps its own run-time errors in the error box and then
// returns its empty value.
//
// Geometry is kept in twips; the designer is laid out for 800 by 600 and
// rescaled by redraw_acording_to_resolution.

#include "shell/FormulaEditor_state.h"
#include "shell/catalogue_row_index.h"
#include "shell/designer_element.h"
#include "shell/toolbar_images.h"
#include "dictionary/catalogue_tree.h"
#include "statement/sql_work_list.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace veltra::grid {
class FlexGrid;
}
namespace veltra::richtext {
class RichTextBox;
}

namespace veltra::qry {

struct new_sade_rec;

class FormulaEditor : public QWidget {
    Q_OBJECT
public:
    explicit FormulaEditor(QWidget* parent = nullptr);
    ~FormulaEditor() override;

    // ---- Public interface, in its order ----
    bool ShowKnisaFlg();                                                         // 0
    void setShowKnisaFlg(bool flag);                                             // 1
    int check_exist_sade(QVariant& w_sade, QVariant& w_table, QVariant& w_alias); // 2
    void close_hataka_win();                                                     // 3
    void refresh_cell_font_details(int w_Col);                                   // 4
    void isNumber(int& KeyAscii);                                                // 5
    QString type_sheilta();                                                      // 6
    void setType_sheilta(const QString& text);                                   // 7
    int num_knisot();                                                            // 8
    int idx_sheilta(qint32& w_num_sheilta, QString& w_user_name);                // 9
    int flex_sadot_rows();                                                       // 10
    int flex_sadot_cols();                                                       // 11
    int flex_criteria_cols();                                                    // 12
    int flex_sort_cols();                                                        // 13
    qint32 help_idx();                                                           // 14
    int flex_parms_rows();                                                       // 15
    void setText(QString& text);                                                 // 16
    QString Text();                                                              // 17
    // A line added at the statement's end, as setText with the statement
    // and the line would leave it.
    void appendText(const QString& text);
    bool MenuEnterVisable();                                                     // 18
    void setMenuEnterVisable(bool& visible);                                     // 19
    QString OPE_MenuEnter();                                                     // 20
    void setOPE_MenuEnter(QString& text);                                        // 21
    QString OPE_sw_Hide_sh();                                                    // 22
    void setOPE_sw_Hide_sh(QString& value);                                      // 23
    QString OPE_sw_ChkParms();                                                   // 24
    void setOPE_sw_ChkParms(QString& value);                                     // 25
    QString OPE_Cmb_DataSource();                                                // 26
    void setOPE_Cmb_DataSource(QString& value);                                  // 27
    QString OPE_sw_main_head();                                                  // 28
    void setOPE_sw_main_head(QString& value);                                    // 29
    QString OPE_w_total_sum_fore_color();                                        // 30
    void setOPE_w_total_sum_fore_color(QString& value);                          // 31
    QString OPE_w_total_sum_back_color();                                        // 32
    void setOPE_w_total_sum_back_color(QString& value);                          // 33
    QString OPE_w_font_name();                                                   // 34
    void setOPE_w_font_name(QString& value);                                     // 35
    QString OPE_w_font_size();                                                   // 36
    void setOPE_w_font_size(QString& value);                                     // 37
    QString OPE_sw_list_parm();                                                  // 38
    void setOPE_sw_list_parm(QString& value);                                    // 39
    QString OPE_sw_total_sum();                                                  // 40
    void setOPE_sw_total_sum(QString& value);                                    // 41
    QString OPE_sw_num_pages();                                                  // 42
    void setOPE_sw_num_pages(QString& value);                                    // 43
    QString OPE_sw_show_grid_lines();                                            // 44
    void setOPE_sw_show_grid_lines(QString& value);                              // 45
    QString OPE_sw_middle_sum();                                                 // 46
    void setOPE_sw_middle_sum(QString& value);                                   // 47
    QString OPE_line_space();                                                    // 48
    void setOPE_line_space(QString& value);                                      // 49
    QString OPE_view_or_print();                                                 // 50
    void setOPE_view_or_print(QString& value);                                   // 51
    QString OPE_num_copys();                                                     // 52
    void setOPE_num_copys(QString& value);                                       // 53
    QString num_duv();                                                           // 54
    QString sw_auto();                                                           // 55
    void setNum_sheilta(QString& text);                                          // 56
    QString Num_sheilta();                                                       // 57
    void setName_sheilta(QString& text);                                         // 58
    void setLong_Name_sheilta(QString& text);                                    // 59
    QString Name_sheilta();                                                      // 60
    QString Long_Name_sheilta();                                                 // 61
    void setNo_knisa(QString& text);                                             // 62
    void setUser_name(QString& text);                                            // 63
    QString User_name();                                                         // 64
    void Set_flex_sadot_text(const QString& w_data, int w_row, int w_Col);       // 65
    void Set_flex_criteria_text(const QString& w_data, int w_row, int w_Col);    // 66
    QString Get_flex_criteria_text(int w_row, int w_Col);                        // 67
    void Set_flex_sort_text(const QString& w_data, int w_row, int w_Col);        // 68
    QString Get_flex_sort_text(int w_row, int w_Col);                            // 69
    void Set_flex_parms_text(const QString& w_data, int w_row, int w_Col);       // 70
    QString Get_flex_parms_text(int w_row, int w_Col);                           // 71
    QString Get_flex_sadot_text(int w_row, int w_Col);                           // 72
    void Set_flex_sadot_col_width(int w_Col, int w_width);                       // 73
    int Get_flex_sadot_col_width(int w_Col);                                     // 74
    void Set_Focuse(const QVariant& w_object);                                   // 75
    void Load_Editor(const QString& w_db_file, const QString& w_func_file, const QString& w_screen_file,
                     QString& w_Rtxt, QString& w_curr_path, const QString& w_sheilta_num,
                     const QString& w_sheilta_name, const QString& w_user, int w_currHRes, int w_currVRes,
                     int w_optimal_width, int w_optimal_height, QString* w_menuEnter = nullptr); // 76
    void setStatusForRead(QString& status);                                      // 77
    QString StatusForRead();                                                     // 78
    void setSqlStr(QString& text);                                               // 79
    QString SqlStr();                                                            // 80
    void find_str(QString& w_str, const QString& w_kivun);                       // 81
    void update_ok_sql(int w_idx, bool w_status);                                // 82
    void update_sheilta_name(int w_idx, const QString& w_name);                  // 83
    void update_sheilta_auto(int w_idx, const QString& w_auto);                  // 84
    void refresh_list_sh_according_to_user();                                    // 85
    void txt_formula_zoom();                                                     // 86
    void refresh_list_user_and_sheilta_2_copy();                                 // 87
    void refresh_list_user();                                                    // 88
    void add_list_sh_according_2_user();                                         // 89
    void add_num_sheilta(QVariant& w_sheilta_num, QVariant& w_sheilta_name, bool& w_status, QString& w_user_name,
                         QString& w_num_duv, QString& w_auto, int& w_type_sh, QString& w_long_name); // 90
    void add_num_sheilta_to_copy(QVariant& w_sheilta_num, QVariant& w_sheilta_name, bool& w_status,
                                 QString& w_user_name, int& w_num_duv, QString& sw_auto, int& w_type_sh,
                                 QString& w_long_name_sh);                       // 91
    void DelSheilta(QVariant& w_num_sheilta);                                    // 92
    void new_sheilta();                                                          // 93
    void refresh_parms();                                                        // 94
    void update_sw_auto_icon();                                                  // 95
    void refresh_after_copy();                                                   // 96
    void redraw_acording_to_resolution();                                        // 97

    // ---- The control's own procedures (other parts of it and its tests) ----
    const FormulaEditorState& state() const { return state_; }
    ElementCollection& elements() { return elements_; }
    QWidget* element(const QString& name);
    QAction* toolButton(const QString& key) const;
    // The picture key a tool-bar button shows.
    QString toolImage(const QString& key) const;

    void set_focuse_tab(int tab);
    int count_filled_cols(grid::FlexGrid* grid);
    void set_default(const QString& number, const QString& name);
    void enabled_run_sh(bool enabled);
    void combo_type_sh_init();
    void combo_type_sh_Click();
    void combo_excel_formula_init();
    void simun_curr_flex();
    void set_txt_sql(const QString& text);
    void read_default_sql(const QString& basePath);
    void txt_formula_Change();
    void clear_scr_sheilta(int type);
    // True when the header, the statement and the four definition grids
    // hold nothing (is_empty: no text outside row 0 and column 0).
    bool sw_empty_details();
    static bool is_empty(grid::FlexGrid& grid);

    // Pseudo-modal frames and messages.
    void display_msg(int code, qint32 icon, qint32 buttons);
    void open_or_close_modal_win(bool sw_open);
    void sw_enabled_sh_details(bool sw_open);
    void move_element_on_frm_modal(const QString& kind);
    void redraw_modal_win_acording_to_resolution();
    void tipul_fram_hataka(bool show);
    void tipul_fram_duv_list(bool show);
    void tipul_frm_shadow(bool show, const QString& kind);
    void visible_element_on_fram_modal_win(bool visible);
    void img_close_Click();
    void img_close_MouseDown();
    void img_close_MouseUp();
    void img_close_about_Click();

    // Dictionary trees.
    void load_db(const QString& file, int generator, const QVariant& joinFile, const QString& title);
    void load_functions(const QString& file);
    void load_screen(const QString& file);
    void load_duv_list();
    void flex_duv_list_DblClick();
    void flex_for_sql_init();

    // The statement builder (statement/): with mode -1 the statement goes
    // into the box and sw_auto becomes the yes letter; any other mode only
    // returns it. A part the builder may not write stops it: mode -1 says
    // so in a message and leaves the box as it was; both give "".
    QString make_sql(int16_t mode);
    // The work list of the last build (flex_for_sql mirrors it).
    const SqlWorkList& work_list() const { return work_list_; }

    // Definition grids' initialisers.
    void flex_sadot_init();
    void flex_parms_init();
    void set_flex_parm_place_default();
    void set_flex_parm_preview_default();
    void flex_criteria_init();
    void flex_sort_init();
    void tipul_default_operation_details();
    void flex_sadot_AfterMoveColumn();

    // Catalogue trees: building, collapsing and searching them.
    // alignment "Right" or "Left".
    void init_flex(grid::FlexGrid* grid, const QString& alignment);
    void build_flex(grid::FlexGrid* grid, const QString& key, const QString& text, const QString& kind,
                    const QString& parent, const std::optional<QString>& extra = std::nullopt);
    void end_build_flex(grid::FlexGrid* grid);
    void find_and_focus(const QString& key, grid::FlexGrid* grid);
    void minimize_flex(grid::FlexGrid* grid, int level);
    // The font the station gives Z2U text; the dictionary tree shows in it.
    void set_z2u_font(const QString& family);

    // Picking from the trees into the definition.
    void flex_db_GotFocus();
    void flex_screen_GotFocus();
    void flex_func_GotFocus();
    void flex_db_DblClick();
    void flex_screen_DblClick();
    void flex_func_DblClick();
    void dblclick_flex(grid::FlexGrid* grid, int column);

    // The statement box.
    void txt_formula_Click();
    void txt_formula_DblClick();
    void txt_formula_MouseDown(int button);
    void txt_formula_MouseUp();

    // The criteria editor.
    void open_win_criteria();
    void close_frm_criteria();
    void peruk_criteria();
    void display_criteria(const QString& text, const QString& op, int pos);
    void tipul_op_and_value(const QString& source, int row, int col);
    void add_where_st_criteria(int lowerRow, int upperRow, int col);
    void cmd_ok_criteria_Click();
    void cmd_cancel_criteria_Click();
    void combo_operator_Click();
    void combo_operator_GotFocus();
    void combo_operator_KeyDown(int& KeyCode, int Shift);
    void txt_value_GotFocus();
    void txt_value_KeyDown(int& KeyCode, int Shift);

    // Tool bar, tabs and query type; operation rows; report options, help
    // and the about frame.
    // A tool-bar button's click, by its key.
    void Toolbar1_ButtonClick(const QString& key);
    // The tool bar across the whole designer, as a bar aligned to its top,
    // its buttons small enough that all of them fit it.
    void fit_toolbar();
    // The tool bar's help drop-down, by the item's key.
    void Toolbar1_ButtonMenuClick(const QString& key);
    void refresh_alignment();
    // "html" or "idx": the designer's help file under curr_path, to the
    // desktop opener; its answer is not examined.
    void open_help_files(const QString& kind);
    void SSTab1_Click(int previous);
    void tipul_tab_t_s_d(const QString& mode);
    void enable_zir_row();
    void disable_zir_row();
    void enabled_data_operation_row();
    void disable_data_operation_row();
    void visible_data_operation_row(bool show);
    void set_rows_by_operation_type(const QString& operation, int col);
    void sw_enabled_more_rows(const QString& subtotal, int col);
    void enabled_middle_sum_operation_rows(int col);
    void disable_middle_sum_operation_rows(int col);
    void enabled_more_data_operation_rows(int col);
    void disable_more_data_operation_rows(int col);
    void enabled_calc_data_operation_row(int col);
    void disable_calc_data_operation_rows(int col);
    void disable_formula_row(int col);
    void set_default_cell_back_color(int col);
    // The back colour a new column's cell of that row takes; fore is left.
    qint64 flex_sadot_col_color(const QVariant& row, qint64& back, qint64& fore);
    void flex_sadot_formula_cell_color(const QString& first, const QString& col);
    bool check_at_list_one_sade_zir();
    bool check_at_list_one_sade_operation();
    void set_font_default();
    void set_combo_val_yes_no(QComboBox* combo, const QString& value);
    void set_combo_type_val(int index);
    void sw_visible_details_tab(bool flag);
    void set_total_sum_fore_color(const QVariant& color);
    void set_total_sum_back_color(const QVariant& color);
    void cmd_total_sum_fore_color_Click();
    void cmd_total_sum_back_color_Click();
    void combo_total_sum_Click();
    void combo_font_name_Click();
    void combo_main_head_Click();
    // A help-numbered box got the focus or saw a key.
    void help_box_focus(qint32 number);
    void help_box_key(qint32 number, int keyCode);
    void frm_details_MouseMove();
    // The edit commands the tool bar shares with the pop-up menus.
    void f_cut_Click();
    void f_copy_Click();
    void f_paste_Click();
    // The rest of the pop-up menus' commands.
    void f_copy_2_gt_Click();
    void f_zoom_Click();
    void f_open_win_criteria_Click();
    void f_col_del_Click();
    void f_col_insert_Click();
    void f_row_del_Click();
    void f_row_insert_Click();
    // The catalogue trees' enlarge buttons.
    void cmd_resize_Click(int index);
    void resize_flex(grid::FlexGrid* tree, QPushButton* button);
    // Members of other concerns the tool bar and the tabs call.
    void check_parms(bool full, bool& ok);
    bool tipul_flex_sadot();
    bool tipul_flex_parms();
    bool check_at_list_one_visible_sade();
    void sw_hidden_parms_cols(bool hide);
    QString get_table_combo_list();

    // Header, catalogue and user lists, copy window, option boxes and the
    // local query file.
    // The number or name box's choice: 6 when it went ahead (the event
    // raised), 7 when the user kept the unsaved work.
    int combo_keydown(QComboBox* box);
    void update_sheilta_details(QComboBox* box, int row);
    void refresh_ok_sql(int row);
    void refresh_duv(int generator);
    void refresh_sh_type(int type);
    void refresh_sh_long_name(const QString& text);
    void combo_NoSheilta_Click();
    void combo_NameSheilta_Click();
    // Key handlers take the system's key codes; a key handler of a text box
    // may cancel the typed character by setting it to 0.
    void combo_NoSheilta_KeyDown(int key);
    void combo_NameSheilta_KeyDown(int key);
    void combo_NameSheilta_Change();
    void combo_NameSheilta_GotFocus();
    void txt_long_NameSheilta_Change();
    void combo_user_KeyDown(int key);
    void combo_user_Click();
    // True when the statement does not begin with the word select (message 8
    // shown): the save must stop.
    bool check_must_select_first();
    void add_unique_user_name_2_combo(grid::FlexGrid& grid, QComboBox* combo, int column);
    void clear_hataka_win();
    void clear_flex_sheilta_2_copy();
    void add_list_sh_according_to_user_hataka(grid::FlexGrid& grid, QComboBox* combo, const QString& user);
    void txt_knisa_KeyDown(int key);
    void combo_user_to_copy_KeyDown(int key);
    void combo_sheilta_to_copy_KeyDown(int key);
    void combo_user_copy_KeyDown(int key);
    void txt_num_sheilta_to_copy_KeyDown(int key);
    void txt_teur_sheilta_to_copy_KeyDown(int key);
    // True when the target number may not be taken (blocked).
    bool after_txt_num_sheilta_to_copy(const QString& number);
    bool check_exist_num_sheilta();
    void cmd_ok_Click();
    void cmd_cancel_Click();
    void txt_font_size_KeyPress(int& KeyAscii);
    void txt_num_copys_KeyPress(int& KeyAscii);
    void txt_num_copys_Change();
    void txt_num_copys_GotFocus();
    void txt_num_copys_KeyDown(int key);
    void UpDown_num_copys_UpClick();
    void UpDown_num_copys_DownClick();
    void txt_total_sum_back_color_GotFocus();
    void txt_total_sum_back_color_KeyDown(int key);
    void txt_total_sum_fore_color_GotFocus();
    void txt_total_sum_fore_color_KeyDown(int key);
    void txt_long_NameSheilta_GotFocus();
    void txt_long_NameSheilta_KeyDown(int key);
    void TxtMenuEnter_KeyUp(int key);
    void save_query_2_file();
    void load_query_from_file();
    // Builds the copy window's labels and buttons and hands the header's,
    // the copy window's and the option boxes' events to their handlers.
    void build_header_and_copy_window();
    void connect_option_boxes();

    // Definition grids in use: output-column editing, the spreadsheet-formula
    // window, the criteria grid and the sort grid (grids/).
    // Makes the mirror boxes, the formula window and the two grid menus, and
    // wires the four grids' handlers.
    void build_definition_grids_in_use();
    void build_excel_formula_window();
    void wire_criteria_grid();
    void wire_sort_grid();
    void flex_sadot_EnterCell();
    void flex_sadot_BeforeEdit(int row, int col);
    void flex_sadot_CellButtonClick();
    void flex_sadot_ChangeEdit();
    void flex_sadot_AfterEdit();
    void flex_sadot_KeyDown(int& KeyCode);
    void flex_sadot_MouseDown(int Button);
    void flex_sadot_Click();
    void flex_sadot_DblClick();
    void flex_sadot_GotFocus();
    // Shows on the make-statement button whether the statement box holds
    // the statement the grids describe (t_make_sql), a hand edit of it
    // (t_make_sql_2) or another statement (t_make_sql_3).
    void sw_match_tabs_and_sql();
    // Shows on the make-statement button whether the statement box holds
    // the statement the grids describe (t_make_sql), a hand edit of it
    // (t_make_sql_2) or another statement (t_make_sql_3).
    // Enter in a definition grid: the next column, or column 1 of the next row.
    void tipul_enter(grid::FlexGrid& grid);
    void combo_excel_formula_Click();
    void txt_excel_formula_KeyPress(int& KeyAscii);
    void txt_excel_formula_MouseUp();
    void cmd_ok_excel_formula_Click();
    void cmd_cancel_excel_formula_Click();
    void img_close_excel_formula_Click();
    void exit_excel_formula();
    // The column written or found, 0 when none.
    int add_sade_to_flex_criteria(const QString& table, const QString& field, const QString& typeCode,
                                  const QString& alias, bool checkExisting);
    // The dictionary's type code of table.field, "-1" when it has none.
    QString get_type(const QString& table, const QString& field);
    // 6 to go on, 7 when the user declined, 0 after a failure.
    int check_exist_type(int col);
    // Tells the user that a criteria column's type (a code or the cell's
    // text) is none the editor and the builder know.
    void unknown_criteria_type(const QString& type);
    void flex_criteria_AfterEdit(int row, int col);
    void flex_criteria_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void flex_criteria_ChangeEdit();
    void flex_criteria_DblClick();
    void flex_criteria_EnterCell();
    void flex_criteria_GotFocus();
    void flex_criteria_KeyDown(int& KeyCode);
    void flex_criteria_MouseDown(int Button);
    void add_sade_to_flex_sort(const QString& table, const QString& field, const QString& alias);
    QString get_sade_combo_list(const QString& table);
    void flex_sort_AfterEdit(int row, int col);
    void flex_sort_ChangeEdit();
    void flex_sort_EnterCell();
    void flex_sort_GotFocus();
    void flex_sort_KeyDown(int& KeyCode);
    void flex_sort_MouseDown(int Button);

    // The criteria editor (its own handling completes it).
    void build_criteria_editor();
    // A pick from the screen-field or the functions tree.

    // The criteria editor (statement/FormulaEditor_criteria_editor.cpp).

    // The parameters grid, its dates, field pairs, screen places and the
    // save checks (grids/FormulaEditor_parms_grid.cpp, _parm_pairs.cpp,
    // _parm_place.cpp, _save_checks.cpp).
    bool check_default_parm(int row, int col);
    void set_len_cell_format_parm(int row, int col);
    void set_color_cell_format_parm(const QString& type_text, const QString& row_text);
    void set_next_place_parm(int row);
    void check_duplicate_parms();
    void flex_parms_GotFocus();
    void flex_parms_EnterCell();
    void flex_parms_ChangeEdit();
    void flex_parms_KeyPressEdit(int Row, int Col, int& KeyAscii);
    void flex_parms_KeyDownEdit(int Row, int Col, int& KeyCode, int Shift);
    void flex_parms_AfterEdit(int Row, int Col);
    void flex_parms_BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol, bool& Cancel);
    void flex_parms_AfterRowColChange(int OldRow, int OldCol, int NewRow, int NewCol);
    void flex_parms_KeyDown(int& KeyCode, int Shift);
    void flex_parms_KeyPress(int& KeyAscii);
    void flex_parms_KeyUp(int& KeyCode, int Shift);
    void flex_parms_MouseDown(int Button, int Shift, int X, int Y);
    void flex_parms_DblClick();
    void add_sade_to_flex_parms(const new_sade_rec& rec, int& from_row, int& to_row);
    void cmd_write_default_parm_Click();
    void open_select_place_parm(bool open);
    void get_val_row_col();
    void set_val_row_col();
    void open_preview_place_parm(bool open);
    void get_val_row_col_preview();
    void flex_parm_place_BeforeEdit(int Row, int Col, bool& Cancel);
    void flex_parm_place_AfterEdit(int Row, int Col);
    void flex_parm_place_KeyDown(int& KeyCode, int Shift);
    void img_close_select_place_Click();
    void cmd_preview_Click();
    void img_close_preview_parms_Click();
    bool check_parm_row(int row);
    void cmd_add_parms_Click();

    // ---- Elements, under their names ----
    QToolBar* Toolbar1 = nullptr;
    QComboBox* combo_NoSheilta = nullptr;
    QComboBox* combo_NameSheilta = nullptr;
    QComboBox* combo_user = nullptr;
    QLineEdit* txt_long_NameSheilta = nullptr;
    QComboBox* combo_type_sh = nullptr;
    // The header boxes' labels, below each box.
    QLabel* lbl_NoSheilta = nullptr;
    QLabel* lbl_NameSheilta = nullptr;
    QLabel* lbl_user = nullptr;
    QLabel* lbl_long_NameSheilta = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TxtMenuEnter = nullptr;
    richtext::RichTextBox* txt_formula = nullptr;
    QTextEdit* txt_back_formula = nullptr;
    QTextEdit* txt_auto_formula = nullptr;
    QLabel* t_ok_sql = nullptr;
    QLabel* pic_sw_auto = nullptr;
    QLabel* lbl_duv = nullptr;
    QLabel* lbl_screen = nullptr;
    QLabel* lbl_operators = nullptr;
    grid::FlexGrid* flex_db = nullptr;
    grid::FlexGrid* flex_screen = nullptr;
    grid::FlexGrid* flex_func = nullptr;
    QPushButton* cmd_resize[3] = {nullptr, nullptr, nullptr};
    QTabWidget* SSTab1 = nullptr;
    grid::FlexGrid* flex_sadot = nullptr;
    grid::FlexGrid* flex_criteria = nullptr;
    grid::FlexGrid* flex_sort = nullptr;
    grid::FlexGrid* flex_parms = nullptr;
    grid::FlexGrid* flex_parm_place = nullptr;
    grid::FlexGrid* flex_parm_preview = nullptr;
    QPushButton* cmd_add_parms = nullptr;
    QPushButton* cmd_preview = nullptr;
    QLabel* img_close_preview_parms = nullptr;
    QFrame* frm_details = nullptr;
    QCheckBox* ChkHide = nullptr;
    QCheckBox* ChkParms = nullptr;
    QCheckBox* chk_zir = nullptr;
    QComboBox* Cmb_DataSource = nullptr;
    QComboBox* combo_main_head = nullptr;
    QComboBox* combo_total_sum = nullptr;
    QComboBox* combo_num_pages = nullptr;
    QComboBox* combo_show_grid_lines = nullptr;
    QComboBox* combo_middle_sum = nullptr;
    QComboBox* combo_view_or_print = nullptr;
    QComboBox* combo_font_name = nullptr;
    QComboBox* combo_excel_formula = nullptr;
    QLineEdit* txt_total_sum_fore_color = nullptr;
    QLineEdit* txt_total_sum_back_color = nullptr;
    QLineEdit* txt_font_size = nullptr;
    QLineEdit* txt_list_parm = nullptr;
    QLineEdit* txt_line_space = nullptr;
    QLineEdit* txt_num_copys = nullptr;
    QSpinBox* UpDown_num_copys = nullptr;
    QFrame* fram_modal_win = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lbl_caption = nullptr;
    QLabel* img_close = nullptr;
    grid::FlexGrid* flex_duv_list = nullptr;
    QComboBox* combo_user_to_copy = nullptr;
    QComboBox* combo_user_copy = nullptr;
    QComboBox* combo_sheilta_to_copy = nullptr;
    QLineEdit* txt_knisa = nullptr;
    QLineEdit* txt_num_sheilta_to_copy = nullptr;
    QLineEdit* txt_teur_sheilta_to_copy = nullptr;
    grid::FlexGrid* flex_sheilta_2_copy = nullptr;
    QFrame* frm_shadow = nullptr;
    QFrame* frm_about = nullptr;
    QLabel* img_close_about = nullptr;
    QFrame* frm_criteria = nullptr;
    grid::FlexGrid* flex_sheilta_details = nullptr;
    grid::FlexGrid* flex_for_sql = nullptr;

    // The criteria editor's elements (in frm_criteria) and the statement
    // box's edit menu.
    QLineEdit* txt_sade = nullptr;
    QComboBox* combo_operator = nullptr;
    QLineEdit* txt_value = nullptr;
    QPushButton* cmd_ok_criteria = nullptr;
    QPushButton* cmd_cancel_criteria = nullptr;
    QMenu* f_edit = nullptr;
    QAction* f_zoom = nullptr;
    QAction* f_paste = nullptr;

    // Tool bar pictures, report options and the about frame.
    ToolbarImageList ImageList1;
    QPushButton* cmd_total_sum_fore_color = nullptr;
    QPushButton* cmd_total_sum_back_color = nullptr;
    QLabel* lbl_example = nullptr;
    QListWidget* combo_list_parm = nullptr;
    QLabel* lbl_version = nullptr;
    // The copy window's labels and buttons.
    QLabel* lbl_makor = nullptr;
    QLabel* lbl_knisa = nullptr;
    QLabel* lbl_sheilta = nullptr;
    QLabel* lbl_yaad = nullptr;
    QLabel* lbl_num_sheilta = nullptr;
    QLabel* lbl_name_sheilta = nullptr;
    QLabel* lbl_user_to_copy = nullptr;
    QLabel* lbl_user_copy = nullptr;
    QFrame* frm_button = nullptr;
    QPushButton* cmd_ok = nullptr;
    QPushButton* cmd_cancel = nullptr;

    // Definition grids in use.
    QLineEdit* txt_curr_sadot = nullptr;
    QLineEdit* txt_curr_criteria = nullptr;
    QLineEdit* txt_curr_sort = nullptr;
    QFrame* frm_excel_formula = nullptr;
    QPushButton* cmd_cancel_excel_formula = nullptr;
    QPushButton* cmd_ok_excel_formula = nullptr;
    richtext::RichTextBox* txt_excel_formula = nullptr;
    QLabel* img_close_excel_formula = nullptr;
    QMenu* f_kot = nullptr;
    QMenu* f_criteria = nullptr;

    // The criteria editor.
    QLineEdit* txt_criteria_value = nullptr;

    // The parameters grid's own elements.
    QLineEdit* txt_curr_parms = nullptr;
    QPushButton* cmd_write_default_parm = nullptr;
    QLabel* img_close_select_place = nullptr;
    QMenu* f_row = nullptr;

signals:
    void DelHodaa();                                                             // 1
    void CloseCopySheilta();                                                     // 2
    void CloseEditor();                                                          // 3
    void SearchAtEditor();                                                       // 4
    void SaveEditor(QVariant& sw_UpAdd);                                         // 5
    void SaveCheckEditor(QVariant& sw_UpAdd);                                    // 6
    void AfterNumSheiltaCopy(QString& w_num_sheilta_to_copy);                    // 7
    void AfterNumSheilta(int& w_place);                                          // 8
    void AfterNumknisa(QString& w_num_knisa);                                    // 9
    void IshurHataka(QString& w_sheilta_no, QString& w_sheilta_name, QString& w_sheilta_user,
                     QString& w_num_knisa, QString& w_num_sheilta_copy);         // 10
    void AfterUser();                                                            // 11
    void AfterNameSheilta(int& w_place);                                         // 12
    void DelEditor();                                                            // 13
    void RunEditor();                                                            // 14
    void EditEditor();                                                           // 15
    void Help();                                                                 // 16
    void AfterSelecetDuv();                                                      // 17
    void UpdHelpIdx();                                                           // 18
    void PopUpHelp();                                                            // 19
    void MouseMove();                                                            // 20
    void AfterEnterChange(QString& w_text);                                      // 21

protected:
    // Mouse and clicks of the two close boxes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the elements at their design places (FormulaEditor_layout.cpp).
    void build_elements();
    void build_edit_menus();
    void build_resize_buttons();
    // The grid the column commands work on: the current tab's.
    grid::FlexGrid* column_commands_grid() const;
    // Column c of the grid emptied as a deleted or inserted column leaves it.
    void empty_grid_column(grid::FlexGrid& grid, int col);
    void build_toolbar();
    // The criteria editor's window, the statement box's menu and the
    // handlers of the trees, the box and the editor.
    void build_picking_and_criteria_editor();

    // The report options frame's boxes, labels and buttons.
    void build_details_frame();
    // The help numbers of the header and option boxes, the about frame.
    void build_help_elements();
    // The tool bar's commands that take more than one step.
    void exit_command();
    void hataka_command();
    void save_command(bool withCheck);
    // The parameters' full check passed (and did not end in an error).
    bool parameters_pass();
    // Selects a query type as the user's choice would (its click runs).
    void select_type(int index);
    // Runs a check; false when it ended in an error (the save then stops).
    template <class Check>
    bool check_ran(Check&& check, bool& result);

    void build_parms_elements();
    // The make-statement button: asks before hand edits are lost and
    // builds when an output column is displayed.
    void make_sql_command();
    // The save command: the parameters, the name and the definition grids
    // checked, then SaveEditor.
    void save_command();
    // The members' trap with the label " Ocx_formula_editor --- <name>".
    template <class R, class Body>
    R member(const char* name, R fallback, Body&& body);
    template <class Body>
    void member(const char* name, Body&& body);

    FormulaEditorState state_;
    ElementCollection elements_;
    CatalogueTree tree_db_{state_.tree_builder}, tree_screen_{state_.tree_builder}, tree_func_{state_.tree_builder},
        tree_duv_list_{state_.tree_builder};
    // The builder of a tree grid; nullptr for another grid.
    CatalogueTree* tree_of(grid::FlexGrid* grid);
    SqlWorkList work_list_;
    // The hidden catalogue's rows by number and owner (idx_sheilta).
    CatalogueRowIndex catalogue_rows_;
};

} // namespace veltra::qry
