#pragma once
// The find window: the main window's find command shows it modally; while
// it is loaded the find-next command searches again with its text. Its find
// box gives the text, the direction ("DOWN" or "UP") and the letter-case
// switch ("0" ignores letter case); a search goes to the grid of the main
// window's active screen (the query designer's catalogue search comes with
// the designer).

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veltra {

class frm_find : public QDialog {
    Q_OBJECT
public:
    // Loading marks the window loaded (sw_frm_find_loaded).
    explicit frm_find(QWidget* parent = nullptr);
    // Unloading clears the mark.
    ~frm_find() override;

    static frm_find* loaded();

    // The find box's members.
    QString Text() const;
    QString Direct_Find() const;
    QString DiferentChar() const;

    // Searches once more with the current text.
    virtual void Find_String1_OkFind();
    void Find_String1_CancelFind();

    QLineEdit* txt_find;
    QRadioButton* op_down;
    QRadioButton* op_up;
    QCheckBox* chk_case;
    QPushButton* cmd_find;
    QPushButton* cmd_cancel;

protected:
    void done(int result) override;
};

} // namespace veltra
