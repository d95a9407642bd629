#pragma once
// The general window: one small dialog for three commands of the main
// window's menus, arranging the child windows, the look of negative numbers
// (cell design) and typing the code of a program to open. The maintenance
// module prepares it for a mode; its buttons carry the command out.

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veltra {

class frm_general_window : public QDialog {
    Q_OBJECT
public:
    explicit frm_general_window(QWidget* parent = nullptr);
    ~frm_general_window() override;

    // The loaded general window, or nullptr.
    static frm_general_window* loaded();

    // 0 confirm, 1 cancel, 2 menu (open-program mode).
    QList<QPushButton*> cmd_op;
    QGroupBox* fram_win;
    // 0 cascade, 1 horizontal, 2 vertical.
    QList<QRadioButton*> Option1;
    QCheckBox* chk_bracket_nag;
    QPushButton* cmd_color_nag;
    QLabel* lbl_example;
    QLabel* lbl_color_nag;
    QLineEdit* txt_op;

    // The colour the colour button chose for negative numbers (a colour
    // number); it starts as the station's.
    qint64 chosen_color = 0;

    void cmd_op_Click(int index);
    void chk_bracket_nag_Click();
    void cmd_color_nag_Click();

    // The value of the check box: 0 clear, 1 checked, 2 greyed.
    int chk_bracket_nag_Value() const;

protected:
    // The window's activation: the current-window values are blanked; in
    // the action-code mode the code box takes the focus.
    void showEvent(QShowEvent* event) override;
};

} // namespace veltra
