#pragma once
// The find window "חיפוש": it hosts the find box "TextSeek.Find_String"
// (Find_String1) and turns the box's "find" into a search: in the query
// designer's catalogue trees while the designer window is loaded, otherwise
// in the grid of the main window's active screen. The main window's find
// command shows it modally; while it is loaded the find-next command
// searches again with the box's settings.

#include <QDialog>
#include <QPointer>
#include <QVariantList>

namespace veltra {

class frm_find : public QDialog {
    Q_OBJECT
public:
    // Loading marks the window loaded (sw_frm_find_loaded) and adds the box.
    explicit frm_find(QWidget* parent = nullptr);
    // Unloading clears the mark.
    ~frm_find() override;

    static frm_find* loaded();

    // The hosted find box (nullptr when it could not be made).
    QWidget* Find_String1() const { return find_box_; }

    // Searches once with the box's current settings.
    void Find_String1_OkFind();
    void Find_String1_CancelFind();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void Find_String1_ObjectEvent(const QString& name, QVariantList& params);

    QPointer<QWidget> find_box_;
    bool unloaded_ = false;
};

} // namespace veltra
