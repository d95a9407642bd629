#pragma once
// frmDocument: the library's stand-alone document window, holding a control
// of its own. It is set up once, when first shown; afterwards activation
// and resizing only lay the control out to the window, so nothing the user
// typed is ever replaced.

#include <QMainWindow>

class QLabel;
class QTimer;

namespace veltra {

class Z2U_word;

class frmDocument : public QMainWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    Z2U_word* UserControl11() const { return UserControl11_; }
    QStatusBar* sbStatusBar() const { return statusBar(); }

    void mnuViewCode_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Form_Activate();
    void layOut();
    void showClock();

    Z2U_word* UserControl11_;
    QLabel* date_;
    QLabel* time_;
    QTimer* clock_;
    bool initialised_ = false;
};

} // namespace veltra
