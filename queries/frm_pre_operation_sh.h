#pragma once
// The query output options window "הגדרות כלליות": the working copy of the
// totals window's twelve output options (heading, total lines and their
// colours, subtotal position, spacing, grid lines, output device, copies,
// page numbering, grid font). "אישור" writes them back as typed; "ביטול"
// and the close box write nothing. It stays above the other windows
// without blocking them.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltra {

class frm_pre_operation_sh : public QDialog {
    Q_OBJECT
public:
    explicit frm_pre_operation_sh(QWidget* parent = nullptr);
    ~frm_pre_operation_sh() override;

    static frm_pre_operation_sh* loaded();

    void tipul_default_operation_details();
    static void set_combo_val_yes_no(QComboBox* list, const QString& value);
    // A colour number as text (a decimal number; anything else is a fault
    // that is reported, the box keeping what it showed).
    void set_total_sum_fore_color(const QString& colour);
    void set_total_sum_back_color(const QString& colour);
    void set_font_default();

    void cmd_ok_Click();
    void cmd_cancel_Click();
    void cmd_total_sum_fore_color_Click();
    void cmd_total_sum_back_color_Click();
    void combo_total_sum_Click();

    QComboBox* combo_main_head;
    QComboBox* combo_total_sum;
    QLineEdit* txt_total_sum_fore_color;
    QPushButton* cmd_total_sum_fore_color;
    QLineEdit* txt_total_sum_back_color;
    QPushButton* cmd_total_sum_back_color;
    QLabel* lbl_example;
    QComboBox* combo_middle_sum;
    QLineEdit* txt_line_space;
    QComboBox* combo_show_grid_lines;
    QComboBox* combo_view_or_print;
    QLineEdit* txt_num_copys;
    QComboBox* combo_num_pages;
    QComboBox* combo_font_name;
    QLineEdit* txt_font_size;
    QComboBox* combo_list_parm;
    QLineEdit* txt_list_parm;
    QGroupBox* frm_total_sum;
    QGroupBox* frm_print;
    QGroupBox* frm_font;
    QPushButton* cmd_ok;
    QPushButton* cmd_cancel;

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void showColour(QLineEdit* box, const QString& colour, bool text);
    void chooseColour(QLineEdit* box, bool text);
    bool unloaded_ = false;
};

} // namespace veltra
