#pragma once
// The totals window of a query window: it takes the query's parameters and
// output columns from the host's records, and the rows of the query
// window's grid when it is built; it sorts them, computes the formula
// columns, asks its grid for the subtotal rows of every leading field and
// lays them out as the report the user sees.

#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace veltra {
namespace grid {
class FlexGrid;
}
namespace print {
class PrintPreview;
}
class ButtonMenu;
class CommandToolbar;
class ToolbarButton;
class kelet;

class frm_total_sh : public QWidget {
    Q_OBJECT
public:
    explicit frm_total_sh(QWidget* parent = nullptr);
    ~frm_total_sh() override;

    // The loaded window, or nullptr; instance() loads it when it is not.
    static frm_total_sh* loaded();
    static frm_total_sh& instance();

    // A parameter of the query: its name and value in display order, and
    // its place on the parameter screen.
    struct parm_sh_operation {
        QString name;
        QString value;
        int16_t row = 0;
        int16_t col = 0;
    };
    std::vector<parm_sh_operation> arr_parm_sh_operation{1};
    int16_t num_parm_sh_operation = 0;
    // The host's name of the query window the window serves: the header of
    // the CLOSE_WIN the window sends when it is asked to close.
    QString caller_win_name;
    // The query window's place among the loaded forms.
    int16_t screen_forms_index = -1;

    // An output column of the query as the host describes it; element k
    // is grid column k + 1.
    struct sade_operation {
        QString type_code;
        QString format;
        QString operation;  // visual order: calculated or sort column
        QString middle_sum; // "כ": a leading field
        QString grouping;   // "כ": the outline starts closed at its level
        QString font_color;
        QString cell_color;
        QString bold;
        QString underline;
        QString italic;
        QString space_lines;
        QString show_zero;
        QString calc_type; // visual order: a total caption or the formula word
        QString formula;
    };
    std::vector<sade_operation> arr_sade_operation;

    // The output options the host gives the window (kept as it sends them).
    QString sw_main_head;
    QString sw_total_sum;   // "כ": a grand-total row
    QString w_total_sum_fore_color;
    QString w_total_sum_back_color;
    QString sw_middle_sum;  // subtotal rows below (0) or above (1) their group
    QString line_space;     // row-height factor
    QString view_or_print;  // "מדפסת": printed at once
    QString w_font_name;    // the query's grid font
    QString num_copys;
    QString sw_num_pages;
    QString sw_show_grid_lines;
    QString w_font_size;
    // Whether the main window's two bars were up when the window was built.
    bool sw_toolbar_main = false;
    bool sw_toolbar_win = false;
    // A build hid the input screens and the bars, and they are not back yet.
    bool sw_bars_saved = false;
    // Shows the input screens and the bars a build hid, as they were; once,
    // and nothing when no build hid them (the window was only loaded for the
    // query's records).
    void restore_screens_and_bars();

    grid::FlexGrid* flex_group_sh = nullptr;
    // The print preview that takes the grid's place while it shows.
    print::PrintPreview* vs_sh = nullptr;
    CommandToolbar* tlb_total_sh = nullptr;
    QMenuBar* menu_bar = nullptr;
    QMenu* f_file = nullptr;
    QMenu* f_data = nullptr;
    QMenu* f_edit = nullptr;
    QMenu* f_print = nullptr;
    QAction* f_exit = nullptr;
    QAction* f_export_2_excel = nullptr;
    QAction* f_autosize = nullptr;
    QAction* f_expand = nullptr;
    QAction* f_lines = nullptr;
    QAction* f_merge = nullptr;
    QAction* f_print_preview = nullptr;
    QAction* f_print_printer = nullptr;

    // Look and layout commands.
    void set_flex_group_properties();
    void fit_t_lines_appearance();
    void set_design_col_sh(int16_t col);
    void cmd_no_lines_Click(int16_t mode);
    void sh_expand(int16_t mode);
    void sh_merge_cols();
    void sh_autosize();
    void enabled_other_options(bool enabled);

    // The heading blocks of a preview page.
    void set_head_date();
    void set_head_lines(int16_t x, int16_t dx, int16_t& y, int16_t dy);
    void set_parms_list(int16_t x, int16_t& y, int16_t line_height);
    void set_page_head();

    // Preview and printing.
    void preview_operation_result();
    void sh_preview();
    void sh_print();
    void vs_sh_NewPage();
    void vs_sh_KeyDown(int& KeyCode, int Shift);

    // Export to the spreadsheet.
    void export_to_excel();
    void write_excel_file_table_des(QString& file_name, bool& save);

    // Export kind: 0 the designed sheet, 1 the regular file.
    int16_t excel_mode = 0;
    // How much wider the page became by turning to landscape (twips).
    int16_t page_x_shift = 0;
    int16_t next_expand_mode = 1;
    int16_t next_lines_mode = 1;
    // 1 while equal cells are merged; it outlives the window (see
    // QueriesState), so a reopened window starts from the last value.
    int16_t& sw_merged;

    // Mode "0" starts the list again at entry 0; any other mode appends an
    // entry. The name is kept in display order.
    void redim_arr_parm_sh_operation(const QString& mode, const QString& name, int16_t row, int16_t col);
    // Entry i's value, in display order.
    void set_arr_parm_sh_operation_value(int16_t i, const QString& value);
    // Builds the window from the input screen at that place among the
    // loaded forms.
    void frm_total_sh_Initialize(int16_t w);
    // The grid's defaults, the copy of the screen's rows and the analysis.
    void flex_analyze_sh();
    // Element column - 1 gets the texts; the array ends there (elements
    // above dropped, new ones empty).
    void add_element_arr_sade_operation(const QString& column, const QString& type_code, const QString& format,
                                        const QString& operation, const QString& middle_sum,
                                        const QString& grouping, const QString& font_color,
                                        const QString& cell_color, const QString& bold, const QString& underline,
                                        const QString& italic, const QString& calc_type,
                                        const QString& space_lines, const QString& show_zero,
                                        const QString& formula);
    // The leading-field mark of element i; empty past the end.
    QString get_middle_sum(int16_t i);

    // Formula columns: evaluation mode 0 the detail rows, 1 the subtotal
    // rows (only for the formula word).
    void tipul_calc_sade(const QString& formula, int16_t col, const QString& word, int16_t mode);
    void translate_formula(const QString& expression, int16_t h, int16_t col, const QString& word, int16_t mode);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Load: the controls, menus, tool bar and keys, and the load settings.
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    void Form_Unload();
    // The close request: false when it is refused.
    bool Form_QueryUnload();
    void tlb_total_sh_ButtonClick(ToolbarButton* button);
    void tlb_total_sh_ButtonMenuClick(ButtonMenu* item);
    void flex_group_sh_KeyDown(int& KeyCode, int Shift);
    // The caption of a menu item and the tool tip and pressed look of its
    // button, set together.
    void setCommandLook(QAction* item, const QString& key, const QString& text, bool pressed);
    bool sw_close_sent = false;
    bool sw_lines_busy = false;

    void set_flex_group_sh_default();
    void analyze_calc_cols_sh(const QVariant& ignored, const QString& total_letter);
    void make_reverse_for_sort(int16_t col);
    // The column's sort kind; with sort_now the rows sorted by every kind set.
    void sort_col_frm_total_sh(int16_t col, bool sort_now = true);
    void tipul_leading_field(int16_t j, int16_t i, const QString& format, const QString& word, int64_t back_color,
                             int64_t fore_color, const QString& total_letter);
    // The total-row pass: labels, outline, separator rows, alignment, fonts.
    void reorganize_sh();
    void DoGroup(int row, int level);
    // Separator rows beside a total row, put in when the column's scan ends.
    void DoSeperateGroup(int16_t col, int16_t count, int row);
    std::vector<int> pendingSeparators_;
    // The query window the build reads (nullptr when it is gone).
    kelet* screen() const;
};

} // namespace veltra
