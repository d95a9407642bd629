#pragma once
// Find_String (TextSeek.Find_String): a find box. The user types the text to
// find, chooses the direction and whether letter case counts, and asks to
// find ("OkFind") or to close ("CancelFind"); the window that hosts the box
// does the searching. Right to left, as the client's windows are.

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veltra {

class Find_String : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Direct_Find READ Direct_Find WRITE setDirect_Find)
    Q_PROPERTY(QString DiferentChar READ DiferentChar WRITE setDiferentChar)
public:
    explicit Find_String(QWidget* parent = nullptr);

    // ---- Public interface ----
    QString Text() const;
    void setText(const QString& text);
    // "DOWN" or "UP".
    QString Direct_Find() const;
    void setDirect_Find(const QString& direction);
    // "1" when letter case counts, "0" when it does not.
    QString DiferentChar() const;
    void setDiferentChar(const QString& sw);

    // ---- The box's parts ----
    QLineEdit* txt_find() const { return txt_find_; }
    QRadioButton* op_down() const { return op_down_; }
    QRadioButton* op_up() const { return op_up_; }
    QCheckBox* chk_case() const { return chk_case_; }
    QPushButton* cmd_find() const { return cmd_find_; }
    QPushButton* cmd_cancel() const { return cmd_cancel_; }

signals:
    void OkFind();
    void CancelFind();

private:
    QLineEdit* txt_find_;
    QRadioButton* op_down_;
    QRadioButton* op_up_;
    QCheckBox* chk_case_;
    QPushButton* cmd_find_;
    QPushButton* cmd_cancel_;
};

} // namespace veltra
