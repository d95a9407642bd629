#pragma once
// The floating report-window tab strip: callers ask whether it is loaded,
// and show, hide, enable and unload it. Its entries stand one under the
// other inside the frame TabFrame: entry n is the label lbl_tab_print(n)
// over the shape shp_tab_print(n); element 0 of both arrays is the template
// the others are loaded from.

#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>

class QFrame;
class QLabel;

namespace veltra {

class frm_print_menu : public QWidget {
    Q_OBJECT
public:
    explicit frm_print_menu(QWidget* parent = nullptr);
    ~frm_print_menu() override;

    // The loaded report tab window, or nullptr.
    static frm_print_menu* loaded();
    // The report tab window, loaded (not shown) when it is not loaded yet.
    static frm_print_menu& get();

    QFrame* TabFrame;
    // Elements by index; an element not loaded is nullptr.
    QList<QLabel*> lbl_tab_print;
    QList<QFrame*> shp_tab_print;

    // Loads element n of the label and shape arrays from the templates; an
    // element already loaded stays as it is.
    void load_tab_entry(int n);
    // Marks the entry of that window as the current one.
    void focus_lbl_tab_print(const QString& win_name);
    // Picks tab index as a click on it does: it becomes the selected print
    // tab (the host's bringing its window forward comes with the strip's
    // own clicks).
    void lbl_tab_print_Click(int16_t index);
    // The window whose entry is the current one.
    QString current_tab_win() const { return current_tab_win_; }

private:
    QString current_tab_win_;
};

} // namespace veltra
