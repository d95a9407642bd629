#pragma once
// The sort window, right to left: three levels top to bottom (the first key,
// then two further keys), each a list of fields with an ascending and a
// descending option, over OK and CANCEL.

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace veltra::order_picker {

class frm_sort : public QDialog {
    Q_OBJECT
public:
    frm_sort();

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    std::array<QComboBox*, 3> combo_fields;
    std::array<QRadioButton*, 3> op_asc;
    std::array<QRadioButton*, 3> op_desc;
    QPushButton* cmd_ok;
    QPushButton* cmd_cancel;

    // The list of a level; a level other than 0, 1 or 2 is a run-time error,
    // as a missing element of a control array is.
    QComboBox* comboOf(int level) const;
    // The item the level's box shows, -1 when its text is no item of the list.
    int chosenIndex(int level) const;

    void cmd_ok_Click();
    void cmd_cancel_Click();
};

} // namespace veltra::order_picker
