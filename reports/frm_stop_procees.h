#pragma once
// The floating stop window that stands while the host does not answer. Its
// stop picture asks whether to stop the application; on Yes a client that
// restarts itself starts again for the menu.

#include <QWidget>

class QToolButton;

namespace veltra {

class frm_stop_procees : public QWidget {
    Q_OBJECT
public:
    explicit frm_stop_procees(QWidget* parent = nullptr);
    ~frm_stop_procees() override;

    QToolButton* img_stop;
    void img_stop_Click();
};

} // namespace veltra
