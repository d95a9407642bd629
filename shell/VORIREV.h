#pragma once
// The client's multiple-document main window. This holds the members that
// the session start and the station settings reader drive: the message
// status bar and its ticker, the tab strip of open windows, the favourites
// bar, and the menu items the reader sets.

#include <QMainWindow>
#include <QTimer>

class QAction;
class QStatusBar;
class QTabBar;

namespace veltra {

class VORIREV : public QMainWindow {
    Q_OBJECT
public:
    // The loaded main window, or nullptr.
    static VORIREV* loaded();
    // The main window, loaded (not shown) when it is not loaded yet.
    static VORIREV& get();
    ~VORIREV() override;

    QStatusBar* Status_Msg = nullptr;
    QTimer Timer_Status_Msg;
    QTabBar* tab_win = nullptr;
    QWidget* PicBarFav = nullptr;
    QWidget* RizeFToolbar = nullptr;

    QAction* f_scan = nullptr;
    QAction* f_showFavToolbar = nullptr;
    QAction* f_write_file = nullptr;
    QAction* f_no_write_file = nullptr;

    // Menu and tool bar captions of the interface language.
    void SetMenuCaption();
    void SetToolbarCaption(const QString& toolbar, const QString& captionFile);
    // The favourites menu, emptied and built again from the favourites file.
    void DelFavoritesMenu();
    void BuildFavoritesMenu();
    // Trace-file writing on (the socket log of the session).
    void f_write_file_Click();

private:
    VORIREV();
};

} // namespace veltra
