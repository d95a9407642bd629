#pragma once
// The column chooser of the grid commands: the columns not chosen, the
// columns chosen in the user's order, and (for the data analysis) the
// numeric fields to total. It is made anew for every opening; the input
// screen fills it, the commands then read what was chosen.

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace veltra {

namespace grid {
class FlexGrid;
}

class frm_cols_to_select : public QDialog {
    Q_OBJECT
public:
    explicit frm_cols_to_select(QWidget* parent = nullptr);
    ~frm_cols_to_select() override;

    // The loaded chooser, or nullptr.
    static frm_cols_to_select* loaded();

    QListWidget* list_all_cols;
    QListWidget* list_selected_cols;
    grid::FlexGrid* flex_numeric_fields;

    // Prepares the captions and layout for the mode in
    // g_cols_to_select_caller: the numeric fields show for "group_flex".
    void before_print_flex();
    // A column offered: its caption and its column in the screen's grid.
    void add_column(const QString& caption, int grid_col);
};

} // namespace veltra
