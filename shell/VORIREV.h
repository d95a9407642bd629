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
    QLabel* Status_Msg_text;
    // Animates the message line's icon.
    QTimer* Timer_Status_Msg;
};

} // namespace veltra
