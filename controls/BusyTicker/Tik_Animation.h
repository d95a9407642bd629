#pragma once
// Tik_Animation (BusyTicker.Tik_Animation): a looping seven-frame picture
// animation with a one-line caption, shown while the client waits for the
// host. Its host starts and stops it through `action`; it raises no events.
// Its size is fixed at 5400 by 3915 twips.

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace veltra {

class Tik_Animation : public QWidget {
    Q_OBJECT
public:
    enum val_action : int { w_start = -1, w_stop = 0 };
    Q_ENUM(val_action)

    static constexpr int kFrames = 7;
    static constexpr int kIntervalMs = 150;
    static constexpr int kWidthTwips = 5400;
    static constexpr int kHeightTwips = 3915;

    explicit Tik_Animation(QWidget* parent = nullptr);
    ~Tik_Animation() override;

    // ---- Public interface, in its order ----
    void setMyCaption(const QString& w_text);
    void setMyCaptionRightToLeft(bool IsRightToLeft);
    // Any value but w_stop (0) runs the animation.
    void setAction(int w_status);
    val_action action() const;
    void setText(const QString& w_text) { text_ = w_text; }
    QString Text() const { return text_; }

    // ---- The control's parts ----
    QLabel* img_next(int index) const { return img_next_.value(index); }
    QLabel* lbl_text() const { return lbl_text_; }
    const QTimer& Timer1() const { return Timer1_; }
    // The frame the next tick shows.
    int frame_counter() const { return frame_counter_; }
    // One step of the animation (the timer's tick).
    void Timer1_Timer();

private:
    QList<QLabel*> img_next_;
    QLabel* lbl_text_;
    QTimer Timer1_;
    int frame_counter_ = 0;
    QString text_;
};

} // namespace veltra
