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

namespace veltra {
namespace grid {
class FlexGrid;
}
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
    // The host's name of the query window the window serves.
    QString t_sh_win_name;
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

    grid::FlexGrid* flex_group_sh = nullptr;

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

private:
    void set_flex_group_sh_default();
    void set_flex_group_properties();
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
