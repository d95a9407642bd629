#pragma once
// The calculated column's window: the column and the operation side by
// side, the result below them, compute, clear and exit, and the line that
// tells what was computed.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace veltra::expr_field {

class frm_calc_column : public QDialog {
    Q_OBJECT
public:
    frm_calc_column();

    QComboBox* combo_sadot_num;
    QComboBox* combo_calc_column;
    QLabel* lbl_1;
    QLabel* lbl_result;
    QPushButton* cmd_calc;
    QPushButton* cmd_clear;
    QPushButton* cmd_exit;

    void cmd_calc_Click();
    void cmd_clear_Click();
    void cmd_exit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace veltra::expr_field
