#pragma once
// The window in which the user chooses hidden columns of the active screen to
// show again: the screen lists its hidden columns in flex_expose_cols (the
// column's caption, the tick, the grid column number), and OK has the
// screen show the ticked ones. Only the tick cells can be changed.

#include <QDialog>

class QPushButton;

namespace veltra {

namespace grid {
class FlexGrid;
}

class frm_expose_hide_cols : public QDialog {
    Q_OBJECT
public:
    // Loading prepares the list and has the active screen fill it.
    explicit frm_expose_hide_cols(QWidget* parent = nullptr);
    ~frm_expose_hide_cols() override;

    grid::FlexGrid* flex_expose_cols;
    QPushButton* cmd_ok;
    QPushButton* cmd_cancel;

    // The designed client area, twips.
    static constexpr int kClientWidth = 3435;
    static constexpr int kClientHeight = 4200;

    void cmd_ok_Click();
    void cmd_cancel_Click();

private:
    void flex_expose_cols_EnterCell();
};

} // namespace veltra
