#pragma once
// The small stop window that stands at the main window's left edge, just
// above its status bar, while the host does not answer. It cannot be closed
// by its own close box; its stop picture asks whether to stop the
// application, and Yes ends the client at once (a client that relaunches
// itself starts its next instance first).

#include <QWidget>

class QToolButton;

namespace veltra {

class frm_stop_procees : public QWidget {
    Q_OBJECT
public:
    // Loading places the window, switches the wait watchdog off and lets
    // the user's mouse and keyboard through.
    explicit frm_stop_procees(QWidget* parent = nullptr);
    ~frm_stop_procees() override;

    QToolButton* img_stop_p;

    void img_stop_p_MouseDown();
    void img_stop_p_MouseUp();

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Form_Load();
};

} // namespace veltra
