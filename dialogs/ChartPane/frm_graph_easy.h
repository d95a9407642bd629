#pragma once
// The chart window: the chart kinds as pictures with their help text,
// preview and print, the X, Y and Z field lists, the chart sheet, and the
// hidden work grid the caller's rows are copied into and sorted in before
// every drawing.

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::chart_pane {

class ChartSheet;

class frm_graph_easy : public QDialog {
    Q_OBJECT
public:
    frm_graph_easy();

    static constexpr int kKinds = 7;

    QFrame* frm_graph_pic;
    QLabel* pic_graph_kind[kKinds];
    QLabel* lbl_instruction_3;
    QPushButton* cmd_preview;
    QPushButton* cmd_print;
    QComboBox* combo_y;
    QComboBox* combo_z;
    QComboBox* combo_x;
    ChartSheet* cellgrf;
    grid::FlexGrid* flex_graph;

    // While true, clicks in the three lists do not rebuild the chart.
    bool t_no_enter_combo = false;
    // The kind of the last drawing.
    int16_t kind_code = 0;

    // The whole preparation of the table, then the drawing.
    void build_graph_easy(int kind);
    void set_default();
    void graph_set_unique_data_at_cols_easy(int kind);
    void set_pivot_x_data_easy();
    void sort_by_col1_and_col2_easy();
    void set_xyy_val_according_to_y_easy();
    void set_first_val_to_sum_easy(const QString& text, double& sum);
    void set_sum_for_y_easy(const QString& y, int32_t row, double sum);
    void set_y_easy(int32_t& row, const QString& x);
    void FillData(int32_t col, int32_t row, const QString& value);
    void DrawChart_easy(int kind);

    void pic_graph_kind_Click(int index);
    void combo_x_Click();
    void combo_y_Click();
    void combo_z_Click();
    void cmd_preview_Click();
    void cmd_print_Click();
    // The sheet's cells are never edited: 0.
    int cellgrf_OnAllowEditCell();

    // The table state of the last preparation.
    int32_t work_cols = 3;
    int32_t col_offset = 2;
    int32_t row_offset = 25;
    int32_t max_col = 0;
    int32_t max_row = 0;
    // The distinct Y values, one per table column from 1.
    QStringList series;
    // The type code of each work column's field.
    QString work_keys[3];

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void comboClicked(const char* label);
};

} // namespace veltra::chart_pane
