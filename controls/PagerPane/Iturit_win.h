#pragma once
// Iturit_win (PagerPane.Iturit_win): an on-screen Hebrew keyboard with which
// the user composes a text by mouse. A row of Hebrew letter keys, and on
// demand a row of Latin capitals and a row of digits, append to a text box;
// buttons clear the text and confirm it. Its width is fixed at 7200 twips,
// its height follows the rows shown. Geometry is in twips.

#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QLineEdit;
class QPushButton;

namespace veltra {

class Iturit_win : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 7200;
    static constexpr int kRowTwips = 375;
    static constexpr int kLevelOneTwips = 875;

    explicit Iturit_win(QWidget* parent = nullptr);
    ~Iturit_win() override;

    // ---- Public interface ----
    QString Text() const;
    void setText(const QString& w_text);

    // ---- The control's state and parts ----
    int height_level() const { return level_; }
    // The height the current level gives, in twips.
    int levelHeight() const { return kLevelOneTwips + (level_ - 1) * kRowTwips; }
    QLineEdit* txt_selected() const { return txt_selected_; }
    QPushButton* cmd_clr() const { return cmd_clr_; }
    QPushButton* cmd_ok() const { return cmd_ok_; }
    QPushButton* cmd_sub() const { return cmd_sub_; }
    QPushButton* cmd_add() const { return cmd_add_; }
    QFrame* Frame1() const { return Frame1_; }
    int cmd_letter_count() const { return int(cmd_letter_.size()); }
    QPushButton* cmd_letter(int index) const { return cmd_letter_.value(index); }
    // A letter key's place in twips.
    QRect cmd_letter_twips(int index) const { return letterTwips_.value(index); }

    // A letter key pressed with a mouse button (1 left, 2 right, 4 middle).
    void cmd_letter_MouseDown(int index, int button);
    void cmd_clr_Click();
    void cmd_ok_Click();
    void cmd_add_Click();
    void cmd_sub_Click();

signals:
    void click(const QString& caption);
    void Ishur(const QString& text);
    void more();
    void less();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int buildRow(int firstCode, int lastCode, int top);
    void applyHeight();

    QFrame* Frame1_;
    QLineEdit* txt_selected_;
    QPushButton* cmd_clr_;
    QPushButton* cmd_ok_;
    QPushButton* cmd_sub_;
    QPushButton* cmd_add_;
    QList<QPushButton*> cmd_letter_;
    QList<QRect> letterTwips_;
    int level_ = 1;
};

} // namespace veltra
