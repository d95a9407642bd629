#pragma once
// NoticePane (Notice_Pane.NoticePane): a message pane of fixed size with an
// icon, a message text and one to three buttons, laid out from a numeric
// message-box style, that reports the clicked button through its event
// `comm`. A code in square brackets at the start of the message switches it
// into the details mode: the third button of the Yes/No/Cancel set becomes
// a details button and the click report carries the mode and the code.
//
// Set the values, captions and direction first, then call msg_box; the
// default button is applied when the pane is shown. Every procedure traps
// its own run-time errors in the pane's error box. Geometry is in twips.

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;

namespace veltra {

class NoticePane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 5040;
    static constexpr int kHeightTwips = 1515;

    explicit NoticePane(QWidget* parent = nullptr);
    ~NoticePane() override;

    // ---- Public interface, in its order ----
    void msg_box(const QString& Prompt, int32_t buttons);
    void setText(const QString& text);
    void display_err(const QVariant& num_err, const QVariant& str_err, const QVariant& proc_name);
    void setCmdValOne(const QVariant& value) { values_[0] = value; }
    void setCmdValTwo(const QVariant& value) { values_[1] = value; }
    void setCmdValThree(const QVariant& value) { values_[2] = value; }
    void setCmdCaptionOne(const QString& caption) { captions_[0] = caption; }
    void setCmdCaptionTwo(const QString& caption) { captions_[1] = caption; }
    void setCmdCaptionThree(const QString& caption) { captions_[2] = caption; }
    void setMsgIsRightToLeft(bool on) { right_to_left_ = on; }

    // ---- The pane's state and parts ----
    QString msg_mode() const { return msg_mode_; }
    QString msg_code() const { return msg_code_; }
    int16_t num_buttons() const { return num_buttons_; }
    int16_t default_button() const { return default_button_; }
    QLabel* txt_msg() const { return txt_msg_; }
    QLabel* Image1() const { return Image1_; }
    // The picture key of the icon shown; empty before any icon.
    QString icon_key() const { return icon_key_; }
    // Array elements loaded so far (element 0 always).
    int cmd_butt_count() const { return int(cmd_butt_.size()); }
    QPushButton* cmd_butt(int index) const { return cmd_butt_.value(index).button; }
    QString cmd_butt_tag(int index) const { return cmd_butt_.value(index).tag; }
    // An element's left edge in twips (half twips occur: the pane centres).
    double cmd_butt_left(int index) const { return cmd_butt_.value(index).left; }
    int cmd_butt_top(int index) const { return cmd_butt_.value(index).top; }
    // The element Enter and Esc act on once shown; -1 before.
    int cancel_button() const { return cancel_index_; }

    void cmd_butt_Click(int index);

signals:
    void comm(int32_t w_op, const QString& w_obj, const QString& w_data);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Element {
        QPushButton* button = nullptr;
        QString tag;
        double left = 0;
        int top = 0;
    };

    void analize_parm(int32_t buttons);
    void tipul_pic(int icon);
    void tipul_button(int set);
    void set_cmd_butt(int index, const QVariant& value, const QString& caption);
    void set_left_button();
    void set_default_button();
    void placeElement(int index, double left);
    int indexOf(const QObject* button) const;
    void clickCancel();

    QLabel* txt_msg_;
    QLabel* Image1_;
    QList<Element> cmd_butt_;
    QVariant values_[3];
    QString captions_[3];
    bool right_to_left_ = true;
    QString msg_mode_;
    QString msg_code_;
    int16_t num_buttons_ = 0;
    int16_t default_button_ = 0;
    QString icon_key_;
    int cancel_index_ = -1;
};

} // namespace veltra
