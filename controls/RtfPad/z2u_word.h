#pragma once
// Z2U_word (RtfPad.Z2U_word): a small word processor — a tool bar with its
// 22 commands, a font-name and a font-size box, the rich-text document box
// and a box that shows the document's RTF source. The input screen adds one
// as its rich-text field and drives it through the public members below;
// its four events are signals. Every member traps its own run-time errors
// in the library's error box and then returns its empty value.
//
// Geometry is kept in twips, as the host gives it.

#include "common_dialog.h"
#include "undo_element.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QPrinter;
class QToolBar;

namespace veltra::richtext {
class RichTextBox;
}

namespace veltra {

class Z2U_word : public QWidget {
    Q_OBJECT
public:
    explicit Z2U_word(QWidget* parent = nullptr);
    ~Z2U_word() override;

    // ---- Public interface, in its order ----
    bool t_DisableEvents = false; // while set, changes take no undo snapshot
    bool t_sw_ViewCode = false;   // the source view is shown

    QString SelRTF();
    void setSelRTF(const QString& rtf);
    QString TypeTxt();
    void setTypeTxt(const QString& kind);
    bool HighLight();
    void setHighLight(bool on);
    QString TextRtf();
    void setTextRtf(const QString& rtf);
    // The caret's place in the document, in characters from its start.
    int SelStart();
    bool sw_ViewCode() const { return t_sw_ViewCode; }
    void setSw_ViewCode(bool on) { t_sw_ViewCode = on; }
    short num_rows();
    bool sw_undo();
    bool DisableEvents() const { return t_DisableEvents; }
    void setDisableEvents(bool on) { t_DisableEvents = on; }
    bool Locked();
    void setLocked(bool locked);
    int Alignment();
    void setAlignment(int alignment);
    void setText(const QString& text);
    QString Text();
    void init_word();
    void ocx_resize(const QVariant& w_Left, const QVariant& w_top, const QVariant& w_Width, const QVariant& w_Height);
    QString Change(const QString& lParam1, const QString& lParam2, int startSearch);
    void Undo();
    void Redo();
    void mnuFileClose_Click();
    void mnuFileOpen_Click();
    void mnuEditDelete_Click();
    void mnuEditRedo_Click();
    void mnuEditSelectAll_Click();
    void mnuViewCode_Click();
    void mnuEditPaste_Click();
    void mnuEditCut_Click();

    // ---- The control's own procedures and parts (its window and tests reach them) ----
    void tbToolBar_ButtonClick(const QString& key);
    void mnuEditCopy_Click();
    void mnuEditUndo_Click() { Undo(); }
    void mnuFileNew_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuFilePageSetup_Click();
    void mnuFileExit_Click() {}
    void add_file(const QString& kind);
    void LoadNewDoc();

    richtext::RichTextBox* rtfText() const { return rtfText_; }
    richtext::RichTextBox* rtfCode() const { return rtfCode_; }
    QToolBar* tbToolBar() const { return tbToolBar_; }
    QComboBox* combo_font_name() const { return combo_font_name_; }
    QComboBox* combo_font_size() const { return combo_font_size_; }
    QMenu* mnuFile() const { return mnuFile_; }
    QMenu* mnuEdit() const { return mnuEdit_; }
    QMenu* mnuView() const { return mnuView_; }
    rtfpad::CommonDialog& dlgCommonDialog() { return dlg_; }
    // A tool bar button by key; nullptr for a key the bar does not have.
    QAction* button(const QString& key) const { return buttons_.value(key); }
    // A menu item by its name ("mnuEditCut"); nullptr for an unknown name.
    QAction* menuItem(const QString& name) const { return menuItems_.value(name); }
    // A part's place in twips.
    QRect partTwips(const QWidget* part) const { return partTwips_.value(part); }
    bool toolbarShown() const;

    const QList<UndoElement>& undo_list() const { return undo_list_; }
    const QList<UndoElement>& redo_list() const { return redo_list_; }
    bool sw_undo_tracking() const { return sw_undo_tracking_; }
    QString current_file() const { return current_file_; }
    int document_count() const { return document_count_; }

signals:
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void Iturit();
    void SaveRtf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // parts and layout
    void buildToolbar();
    void buildMenus();
    void place(QWidget* part, const QRect& twipsRect);
    QWidget* activePart() const;
    // The document or source box holding the focus; a font box raises an error.
    richtext::RichTextBox* activeBox() const;

    // editing
    void Update_Type();
    void set_font_default();
    void combo_font_name_Click();
    void combo_font_size_Click();
    void rtfText_Click();
    void rtfText_SelChange();
    void mirrorAlignment();
    void enable_edit_files(int selectionLength);
    void rtfCode_MouseDown(int button);
    void rtfCode_SelChange();
    void switchFormat(const QString& key);
    void chooseColor();
    void stepFontSize(double points);

    // undo
    void rtfText_Change();
    void EnableControls();
    void replaceDifference(const QString& from, const QString& to);
    void historyStep(bool possible, const QString& text, QList<UndoElement>& from, QList<UndoElement>& to);

    // printing
    QPrinter* printer();

    richtext::RichTextBox* rtfText_;
    richtext::RichTextBox* rtfCode_;
    QToolBar* tbToolBar_;
    QComboBox* combo_font_name_;
    QComboBox* combo_font_size_;
    QMenu* mnuFile_;
    QMenu* mnuEdit_;
    QMenu* mnuView_;
    rtfpad::CommonDialog dlg_;
    std::unique_ptr<QPrinter> printer_;
    QHash<QString, QAction*> buttons_;
    QHash<QString, QAction*> menuItems_;
    QHash<const QWidget*, QRect> partTwips_;
    QWidget* lastActivePart_ = nullptr;

    QString typeTxt_;
    bool sw_undo_tracking_ = false;
    QList<UndoElement> undo_list_;
    QList<UndoElement> redo_list_;
    QString current_file_;
    int document_count_ = 0;
};

} // namespace veltra
