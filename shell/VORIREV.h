#pragma once
// The client's multiple-document main window: its child windows, its fault
// menu item, its status bar and the message line that takes the status
// bar's place while a message shows, the tab strip of open windows, the favourites bar, and
// the menu items that the session start and the station settings set.

#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QStatusBar;
class QTabBar;
class QTimer;

namespace veltra {

class VORIREV : public QMainWindow {
    Q_OBJECT
public:
    explicit VORIREV(QWidget* parent = nullptr);
    ~VORIREV() override;

    // The loaded main window, or nullptr.
    static VORIREV* loaded();
    // The main window, loaded (not shown) when it is not loaded yet.
    static VORIREV& get();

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
    // The tab strip of the open windows.
    QTabBar* tab_win;
    // The favourites bar and the bar shown in its place while it is hidden.
    QWidget* PicBarFav;
    QWidget* RizeFToolbar;

    QAction* f_scan;
    QAction* f_showFavToolbar;
    QAction* f_write_file;
    QAction* f_no_write_file;

    // Menu and tool bar captions of the interface language.
    void SetMenuCaption();
    void SetToolbarCaption(const QString& toolbar, const QString& captionFile);
    // The favourites menu, emptied and built again from the favourites file.
    void DelFavoritesMenu();
    void BuildFavoritesMenu();
    // Socket-log writing on.
    void f_write_file_Click();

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
