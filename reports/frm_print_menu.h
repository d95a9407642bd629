#pragma once
// The floating report-window tab strip: callers ask whether it is loaded,
// and show, hide, enable and unload it.

#include <QWidget>

namespace veltra {

class frm_print_menu : public QWidget {
    Q_OBJECT
public:
    explicit frm_print_menu(QWidget* parent = nullptr);
    ~frm_print_menu() override;
};

} // namespace veltra
