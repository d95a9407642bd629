#pragma once
// The column chooser of the grid commands: the columns to choose from, the
// columns chosen in the user's order, and (for the data analysis) the
// numeric fields to total with their calculation kinds. It is made anew for
// every opening; the input screen fills it. After OK it stays loaded and
// hidden while the printed-columns preview or the analysis window reads
// what was chosen, and comes back when that window closes.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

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

    // Each entry's text is the column's caption and its Qt::UserRole data
    // the field number (the screen grid's column).
    QListWidget* list_all_cols;
    QListWidget* list_selected_cols;
    // Row 0 the headings; per numeric field: 0 the number (hidden), 1 the
    // caption, 2 the to-sum tick ("-1" ticked, "0" cleared), 3 the kind.
    grid::FlexGrid* flex_numeric_fields;

    QLabel* lbl_titel;
    QLabel* lbl_shadow;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* insert;
    QPushButton* insertAll;
    QPushButton* takeout;
    QPushButton* takeoutAll;
    QToolButton* cmd_up;
    QToolButton* cmd_down;
    QPushButton* cmndOk;
    QPushButton* cmndCancel;

    // Prepares the captions, direction and layout for the mode in
    // g_cols_to_select_caller.
    void before_print_flex();
    // Every numeric field's calculation kind becomes the first one.
    void FillColumn_3_Default();
    // A column offered: its caption and its field number.
    void add_column(const QString& caption, int field_number);

    void insert_Click();
    void takeout_Click();
    void insertAll_Click();
    void takeoutAll_Click();
    void cmd_up_Click();
    void cmd_down_Click();
    void cmndOk_Click();
    void cmndCancel_Click();

    // The window's designed client size, twips.
    static constexpr int kDesignedWidth = 7470;
    static constexpr int kDesignedHeight = 4365;

private:
    void flex_numeric_fields_EnterCell();
    void flex_numeric_fields_CellChanged(int row, int col);
    void placeControls();
};

} // namespace veltra
