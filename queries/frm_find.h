#pragma once
// The find window: the main window's find command shows it modally; while
// it is loaded the find-next command searches again with its text. The
// find box it hosts and the searches in the designer's catalogue and the
// active screen's grid come with the find window's own work; until then
// its search does nothing.

#include <QDialog>

namespace veltra {

class frm_find : public QDialog {
    Q_OBJECT
public:
    // Loading marks the window loaded (sw_frm_find_loaded).
    explicit frm_find(QWidget* parent = nullptr);
    // Unloading clears the mark.
    ~frm_find() override;

    static frm_find* loaded();

    // Searches once more with the current text.
    virtual void Find_String1_OkFind();

protected:
    void done(int result) override;
};

} // namespace veltra
