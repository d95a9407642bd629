#pragma once
// The report-window tab strip: the host's window tabs as a column of
// labelled tabs, one click to switch between the windows of a running entry
// and its report windows. Entry n is the label lbl_tab_print(n) over the
// shape shp_tab_print(n) and the picture img_tab_print(n) (right to left) or
// img_tab_print_eng(n) (left to right); element 0 of each array is the
// template the others are loaded from. A click on another tab asks the host
// to switch (TAB, or ICON for a tab without a window); the current tab only
// brings its window forward. Closed by the user while an entry runs, it
// stays, and the program's exit question comes instead.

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
    QLabel* PrntWinBkrnd;
    QLabel* bkrnd;
    QLabel* lbl_teur;
    // Elements by index; an element not loaded is nullptr.
    QList<QLabel*> lbl_tab_print;
    QList<QFrame*> shp_tab_print;
    QList<QLabel*> img_tab_print;
    QList<QLabel*> img_tab_print_eng;

    // Loads element n of the label, shape and picture arrays from the
    // templates; an element already loaded stays as it is.
    void load_tab_entry(int n);
    // Highlights the tab of that window (tab 1 when it has none) and shows
    // every tab.
    void focus_lbl_tab_print(const QString& win_name);
    // A click on tab index.
    void lbl_tab_print_Click(int16_t index);
    // The window whose tab was last highlighted.
    QString current_tab_win() const { return current_tab_win_; }

    // The left-to-right window's place, twips.
    static constexpr int kEnglishWidth = 2945;
    static constexpr int kEnglishHeight = 5610;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Click();
    void Form_GotFocus();
    QLabel* tabPicture(int n) const;
    QString current_tab_win_;
};

} // namespace veltra
