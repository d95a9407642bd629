#pragma once
// The client's multiple-document main window: its child windows, its fault
// menu item, its status bar and the message line that takes the status
// bar's place while a message shows.

#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QStatusBar;
class QTimer;

namespace veltra {

class VORIREV : public QMainWindow {
    Q_OBJECT
public:
    explicit VORIREV(QWidget* parent = nullptr);
    ~VORIREV() override;

    // The loaded main window, or nullptr.
    static VORIREV* loaded();

    // The area the child windows (input screens, the menu tree, reports)
    // live in.
    QMdiArea* mdi;
    // The active child window; a run-time error 91 when there is none.
    QWidget* ActiveForm() const;

    // Opens the fault window; hidden until the first fault.
    QAction* f_buffer;
    // The normal status bar and the message line.
    QStatusBar* StatusBar1;
    QStatusBar* Status_Msg;
    // The message line's panels: 1 the icon, 2 the text.
    QLabel* Status_Msg_icon;
    QLabel* Status_Msg_text;
    // Panel 2 as the message line sets it: its text and tool tip, its width
    // in twips and its bevel (1 inset). What the panel draws is the text in
    // reading order.
    struct MessagePanel {
        QString Text;
        QString ToolTipText;
        int Width = 0;
        int Bevel = 0;
    } Status_Msg_panel2;
    // Animates the message line's icon.
    QTimer* Timer_Status_Msg;
    // One step of the icon's animation: the next of its pictures.
    void Timer_Status_Msg_Timer();
    // The picture key the icon shows; empty before the first step.
    QString status_msg_picture() const { return status_msg_picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int status_msg_step_ = 0;
    QString status_msg_picture_;
};

} // namespace veltra
