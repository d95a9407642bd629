/*
 * Offers a set of columns in one list, collects the chosen ones in another in the user's order,
 * and opens a print preview or an analysis window on the result. The mode text in reportsState()
 * steers it twice: when before_print_flex sets up captions and size, and again when OK picks the
 * window to open. The move handlers pass whole list entries across, so a caption and its field
 * number stay together. In group mode the numeric table also acts on the lists, since a field
 * being totalled is taken out of them. OK only hides the chooser, so that the opened window can
 * still find it through loaded().
 */
#include "frm_cols_to_select.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_preview_cols_to_print.h"
#include "frm_total.h"
#include "grid/flex_grid.h"
#include "loaded_forms.h"
#include "mdl_system.h"
#include "message_box/message_box.h"
#include "reports_state.h"
#include "twips_place.h"
#include "geometry/twips.h"
#include "vb/vb_values.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace veltra {
namespace {

// The chooser made last. The constructor sets it and the destructor clears it, but only while it
// still points to the one being destroyed.
frm_cols_to_select* chooserInstance = nullptr;

// The numeric-fields table's width; the window grows by it in group mode.
constexpr int kTableWidth = 3375;
// Lies beyond the designed width of 7470, so the table has no room until group mode widens the
// window to 7470 + 3375 + 200 = 11045; the table then ends at 7560 + 3375 = 10935.
constexpr int kTableLeft = 7560;

// The modes are compared as plain text. With any other text no title is set, and OK hides the
// chooser and shows it again without opening a window.
const QString kGroupMode = QStringLiteral("group_flex");
const QString kPrintMode = QStringLiteral("print_flex");

// The key is plain ASCII, but the default text is Hebrew in UTF-8 and would be garbled if it were
// read as Latin-1.
QString chooserCaption(const char* key, const char* defaultText) {
    return GetCaption(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

// Every handler reports its own faults in the fault window and ends.
template <class Handler>
void chooserHandler(const char* name, Handler&& handler) {
    guarded(QString::fromLatin1(name), std::forward<Handler>(handler));
}

// Moves the entry at a row of one list to the end of the other.
void moveEntry(QListWidget* from, int row, QListWidget* to) {
    // takeItem hands the entry over without deleting it and addItem gives it to the other list, so
    // the same object moves, with its field number, and nothing has to be freed.
    QListWidgetItem* entry = from->takeItem(row);
    to->addItem(entry);
    entry->setSelected(false);
}

// The row of the selected entry, else the first one; -1 for an empty list.
int chosenRow(const QListWidget* list) {
    if (list->count() == 0)
        return -1;
    // Qt keeps the current row and the selection apart: after clearSelection a row can be current
    // yet unselected. With row 2 current but not selected the answer is 0. The test for row >= 0
    // comes first because item(-1) is null.
    const int row = list->currentRow();
    return row >= 0 && list->item(row)->isSelected() ? row : 0;
}

// A row outside the list leaves no current entry, so callers can pass -1 for an emptied list.
void selectRow(QListWidget* list, int row) {
    if (row < 0 || row >= list->count()) {
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// Swaps two entries' caption and field number; the selection goes with the
// moved one.
void swapEntries(QListWidget* list, int row, int other) {
    // The entries stay where they are and only their contents change places, so both rows must
    // exist; the callers check the bounds. Moving row 2 of A, B, C up (other = 1) gives A, C, B
    // with row 1 selected. Anything else stored on an entry would have to be swapped here too.
    QListWidgetItem* a = list->item(row);
    QListWidgetItem* b = list->item(other);
    const QString text = a->text();
    const QVariant number = a->data(Qt::UserRole);
    a->setText(b->text());
    a->setData(Qt::UserRole, b->data(Qt::UserRole));
    b->setText(text);
    b->setData(Qt::UserRole, number);
    selectRow(list, other);
}

// The row of the list whose field number, trimmed, is the text, trimmed.
int rowOfField(const QListWidget* list, const QString& number) {
    // The numbers are compared as text: an entry holding the integer 7 matches a table cell " 7 "
    // after trimming. The first match wins.
    for (int i = 0; i < list->count(); ++i)
        if (vb::Trim(list->item(i)->data(Qt::UserRole).toString()) == vb::Trim(number))
            return i;
    return -1;
}

QPushButton* transferButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A button whose text is an arrow made of "<" or ">": those characters are
// drawn mirrored in a right-to-left text, where they would point away from
// the list the button moves the columns into. Marked left to right on both
// sides, they point as written in either direction.
QPushButton* transferArrowButton(QWidget* parent, const char* name, const char* arrow) {
    QPushButton* button = transferButton(parent, name, "");
    const QChar ltr(0x200E);
    button->setText(ltr + QString::fromLatin1(arrow) + ltr);
    return button;
}

QToolButton* arrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    return button;
}

QLabel* chooserLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void setPointSize(QLabel* label, int points) {
    // Works on a copy of the font, so family and weight are kept and only the size changes.
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
}

} // namespace

// Builds the window in its narrow form without most of its texts, which before_print_flex adds.
// Every child has the dialog as its parent and is deleted with it, so the raw pointers need no
// cleanup.
frm_cols_to_select::frm_cols_to_select(QWidget* parent)
    : QDialog(parent), list_all_cols(new QListWidget(this)), list_selected_cols(new QListWidget(this)),
      flex_numeric_fields(new grid::FlexGrid(this)) {
    setObjectName(QStringLiteral("frm_cols_to_select"));
    list_all_cols->setObjectName(QStringLiteral("list_all_cols"));
    list_selected_cols->setObjectName(QStringLiteral("list_selected_cols"));
    flex_numeric_fields->setObjectName(QStringLiteral("flex_numeric_fields"));
    // Made before lbl_titel, because later siblings are stacked on top: the title must cover its
    // gray shadow, which lies 30 twips further right and down.
    lbl_shadow = chooserLabel(this, "lbl_shadow");
    lbl_shadow->setStyleSheet(QStringLiteral("color: gray"));
    lbl_titel = chooserLabel(this, "lbl_titel");
    Label1 = chooserLabel(this, "Label1");
    Label2 = chooserLabel(this, "Label2");
    Label3 = chooserLabel(this, "Label3");
    for (QLabel* title : {lbl_titel, lbl_shadow}) {
        title->setAlignment(Qt::AlignCenter);
        QFont font = title->font();
        font.setPointSize(16);
        font.setBold(true);
        title->setFont(font);
    }
    insert = transferArrowButton(this, "insert", "<");
    insertAll = transferArrowButton(this, "insertAll", "<<");
    takeout = transferArrowButton(this, "takeout", ">");
    takeoutAll = transferArrowButton(this, "takeoutAll", ">>");
    cmd_up = arrowButton(this, "cmd_up", Qt::UpArrow);
    cmd_down = arrowButton(this, "cmd_down", Qt::DownArrow);
    cmndOk = transferButton(this, "cmndOk", "");
    cmndCancel = transferButton(this, "cmndCancel", "");

    // Starts with the heading row alone. The handlers are connected only after this set-up, so
    // none of these calls reaches them.
    grid::FlexGrid& table = *flex_numeric_fields;
    table.setCols(4);
    table.setRows(1);
    table.setFixedRows(1);
    table.setFixedCols(0);
    table.setColHidden(0, true);
    table.setColDataType(2, grid::DataTypeBoolean);
    // The visible columns take 1575 + 600 + 1110 = 3285 twips, 90 less than the table's width.
    table.setColWidth(1, 1575);
    table.setColWidth(2, 600);
    table.setColWidth(3, 1110);
    table.setEditable(grid::EditNone);
    table.hide();
    Label3->hide();
    placeControls();

    connect(insert, &QPushButton::clicked, this, &frm_cols_to_select::insert_Click);
    connect(insertAll, &QPushButton::clicked, this, &frm_cols_to_select::insertAll_Click);
    connect(takeout, &QPushButton::clicked, this, &frm_cols_to_select::takeout_Click);
    connect(takeoutAll, &QPushButton::clicked, this, &frm_cols_to_select::takeoutAll_Click);
    // The first press of a double click has already selected the entry, so the button's handler
    // finds it through chosenRow.
    connect(list_all_cols, &QListWidget::itemDoubleClicked, this, [this] {
        chooserHandler("list_all_cols_DblClick", [this] { insert_Click(); });
    });
    connect(list_selected_cols, &QListWidget::itemDoubleClicked, this, [this] {
        chooserHandler("list_selected_cols_DblClick", [this] { takeout_Click(); });
    });
    connect(cmd_up, &QToolButton::clicked, this, &frm_cols_to_select::cmd_up_Click);
    connect(cmd_down, &QToolButton::clicked, this, &frm_cols_to_select::cmd_down_Click);
    connect(cmndOk, &QPushButton::clicked, this, &frm_cols_to_select::cmndOk_Click);
    connect(cmndCancel, &QPushButton::clicked, this, &frm_cols_to_select::cmndCancel_Click);
    connect(&table, &grid::FlexGrid::EnterCell, this, &frm_cols_to_select::flex_numeric_fields_EnterCell);
    // The grid tells of a tick the user changed, and of a kind chosen, when
    // the edit ends.
    connect(&table, &grid::FlexGrid::AfterEdit, this, &frm_cols_to_select::flex_numeric_fields_CellChanged);

    // loaded() needs both the registration and the pointer, and they are set last, when the window
    // is fully built.
    loadedForms().load(this);
    chooserInstance = this;
}

frm_cols_to_select::~frm_cols_to_select() {
    // A newer chooser may have taken over the pointer, and the end of an older one must not wipe
    // it.
    if (chooserInstance == this)
        chooserInstance = nullptr;
    loadedForms().unload(this);
}

// Unloaded, it is no longer loaded, even before it is gone.
frm_cols_to_select* frm_cols_to_select::loaded() {
    return chooserInstance && loadedForms().indexOf(chooserInstance) >= 0 ? chooserInstance : nullptr;
}

// The chosen list is at 660 and the offered one at 4440, with the arrow buttons between them. This
// is why "<" takes columns in and ">" puts them back; exchanging the lists means exchanging the
// arrows.
void frm_cols_to_select::placeControls() {
    placeTwips(lbl_shadow, 1230, 150, 5040, 495);
    placeTwips(lbl_titel, 1200, 120, 5040, 495);
    placeTwips(Label1, 4440, 720, 2790, 375);
    placeTwips(list_all_cols, 4440, 1095, 2790, 2505);
    placeTwips(insert, 3480, 1320, 720, 375);
    placeTwips(insertAll, 3480, 1800, 720, 375);
    placeTwips(takeout, 3480, 2280, 720, 375);
    placeTwips(takeoutAll, 3480, 2760, 720, 375);
    placeTwips(Label2, 660, 720, 2580, 375);
    placeTwips(list_selected_cols, 660, 1095, 2580, 2505);
    placeTwips(cmd_up, 120, 1800, 435, 435);
    placeTwips(cmd_down, 120, 2340, 435, 435);
    placeTwips(cmndOk, 3840, 3780, 1215, 420);
    placeTwips(cmndCancel, 2400, 3780, 1215, 420);
    placeTwips(Label3, kTableLeft, 720, kTableWidth, 375);
    placeTwips(flex_numeric_fields, kTableLeft, 1095, kTableWidth, 2505);
    // Counts on at least 800 pixels, so a screen width of 0 still gives a sensible place. At 15
    // twips a pixel, 800 pixels are 12000 twips and the window starts at (12000 - 7470) / 2 =
    // 2265.
    const int screenWidth = twips::fromPixels(std::max<int>(foundationState().g_screen_width, 800));
    placeTwips(this, std::max(0, (screenWidth - kDesignedWidth) / 2), 1500, kDesignedWidth, kDesignedHeight);
}

// Call it once for each chooser, after the mode is set: in group mode the window is widened and
// moved relative to where it stands, so a second call would do both again.
void frm_cols_to_select::before_print_flex() {
    chooserHandler("before_print_flex", [this] {
        const bool rtl = foundationState().sw_rtl;
        const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        for (QWidget* w : std::initializer_list<QWidget*>{this, lbl_titel, lbl_shadow, Label1, Label2, Label3,
                                                          list_all_cols, list_selected_cols})
            w->setLayoutDirection(direction);
        flex_numeric_fields->setRightToLeft(rtl);

        cmndCancel->setText(chooserCaption("frmColsToSelectCmdCancelCaption", "ביטול"));
        cmndOk->setText(chooserCaption("frmColsToSelectCmdOkCaption", "המשך"));
        cmd_down->setToolTip(chooserCaption("frmColsToSelectCmdDownToolTip", "העבר מטה"));
        cmd_up->setToolTip(chooserCaption("frmColsToSelectCmdUpToolTip", "העבר מעלה"));
        Label1->setText(chooserCaption("frmColsToSelectLabel1Caption", "עמודות לבחירה"));
        setPointSize(Label1, rtl ? 14 : 10);
        setPointSize(Label2, rtl ? 14 : 10);

        const QString& mode = reportsState().g_cols_to_select_caller;
        if (mode == kGroupMode) {
            setWindowTitle(chooserCaption("frmColsToSelectCaption2", "ניתוח המידע"));
            lbl_titel->setText(chooserCaption("frmColsToSelectLblTitle2", "ניתוח המידע"));
            Label2->setText(chooserCaption("frmColsToSelectLabel2Caption2", "עמודות לניתוח"));
            Label3->setText(chooserCaption("frmColsToSelectLabel3Caption", "שדות לסיכום"));
            grid::FlexGrid& table = *flex_numeric_fields;
            table.setTextMatrix(0, 1, chooserCaption("frmColsToSelectFlexCol1", "שדה לסיכום"));
            table.setTextMatrix(0, 2, chooserCaption("frmColsToSelectFlexCol2", "כן/לא"));
            table.setTextMatrix(0, 3, chooserCaption("frmColsToSelectFlexCol3", "סוג חישוב"));
            const int alignment = rtl ? grid::AlignRightCenter : grid::AlignLeftCenter;
            // Starts at 1 because column 0 is hidden. The heading cells get the alignment
            // separately from their columns.
            for (int col = 1; col <= 3; ++col) {
                table.setColAlignment(col, alignment);
                table.setCellAlignment(0, col, alignment);
            }
            table.show();
            Label3->show();
            setTwips(this, "Width", twipsOf(this, "Width") + kTableWidth + 200);
            setTwips(this, "Left", twipsOf(this, "Left") - 1000);
            // Both titles move by the same 3375 / 2 = 1687 twips, towards the middle of the
            // widened window, so the shadow keeps its distance from the title.
            for (QLabel* title : {lbl_titel, lbl_shadow})
                setTwips(title, "Left", twipsOf(title, "Left") + kTableWidth / 2);
        } else if (mode == kPrintMode) {
            // Print mode keeps the designed width, and the table and Label3 stay hidden as the
            // constructor left them.
            setWindowTitle(chooserCaption("frmColsToSelectCaption1", "הדפסת טבלה"));
            lbl_titel->setText(chooserCaption("frmColsToSelectLblTitle1", "הדפסת עמודות"));
            Label2->setText(chooserCaption("frmColsToSelectLabel2Caption1", "עמודות להדפסה"));
        }
        // Comes after the branches so that the shadow repeats whichever title was set.
        lbl_shadow->setText(lbl_titel->text());
    });
}

void frm_cols_to_select::FillColumn_3_Default() {
    chooserHandler("FillColumn_3_Default", [this] {
        grid::FlexGrid& table = *flex_numeric_fields;
        // Row 0 holds the headings. Only rows already in the table are filled, so the numeric
        // fields must be added before this is called.
        for (int row = 1; row < table.Rows(); ++row)
            table.setTextMatrix(row, 3, foundationState().g_total1_caption);
    });
}

void frm_cols_to_select::add_column(const QString& caption, int field_number) {
    // Giving the list as the parent appends the entry at once and makes the list its owner.
    auto* item = new QListWidgetItem(caption, list_all_cols);
    item->setData(Qt::UserRole, field_number);
}

void frm_cols_to_select::insert_Click() {
    chooserHandler("insert_Click", [this] {
        // With nothing selected the first entry is taken, so the button works without a choice by
        // the user.
        const int row = chosenRow(list_all_cols);
        if (row < 0)
            return;
        moveEntry(list_all_cols, row, list_selected_cols);
        // Selecting the first entry again lets repeated clicks move the columns in list order.
        // From A, B, C with B selected, the first click moves B and the next one A.
        selectRow(list_all_cols, list_all_cols->count() > 0 ? 0 : -1);
    });
}

void frm_cols_to_select::takeout_Click() {
    chooserHandler("takeout_Click", [this] {
        const int row = chosenRow(list_selected_cols);
        if (row < 0)
            return;
        // The column goes to the end of the offered list, not back to its earlier place.
        moveEntry(list_selected_cols, row, list_all_cols);
        // The selection is left where the removal put it.
        list_selected_cols->clearSelection();
        list_all_cols->clearSelection();
    });
}

void frm_cols_to_select::insertAll_Click() {
    chooserHandler("insertAll_Click", [this] {
        // The count is read once, before the list shrinks. Taking row 0 each time keeps the order:
        // A, B, C moved after X gives X, A, B, C.
        for (int n = list_all_cols->count(); n > 0; --n)
            moveEntry(list_all_cols, 0, list_selected_cols);
        list_selected_cols->clearSelection();
        // With no current row the up and down buttons do nothing until the user picks an entry.
        list_selected_cols->setCurrentRow(-1);
    });
}

void frm_cols_to_select::takeoutAll_Click() {
    chooserHandler("takeoutAll_Click", [this] {
        for (int n = list_selected_cols->count(); n > 0; --n)
            moveEntry(list_selected_cols, 0, list_all_cols);
        // The first offered entry is selected, ready for insert_Click to start from the top.
        selectRow(list_all_cols, list_all_cols->count() > 0 ? 0 : -1);
    });
}

void frm_cols_to_select::cmd_up_Click() {
    chooserHandler("cmd_up_Click", [this] {
        const int row = list_selected_cols->currentRow();
        // row > 0 rules out both the top entry and -1 for no current row. The selection is tested
        // as well, because takeout_Click can leave a row current but unselected.
        if (row > 0 && list_selected_cols->item(row)->isSelected())
            swapEntries(list_selected_cols, row, row - 1);
        cmd_up->setFocus();
    });
}

void frm_cols_to_select::cmd_down_Click() {
    chooserHandler("cmd_down_Click", [this] {
        list_selected_cols->setFocus();
        const int row = list_selected_cols->currentRow();
        // row >= 0 must be tested before item() is used. The last test holds the bottom entry in
        // place: in a list of three, row 2 is not below 2.
        if (row >= 0 && list_selected_cols->item(row)->isSelected() && row < list_selected_cols->count() - 1)
            swapEntries(list_selected_cols, row, row + 1);
    });
}

void frm_cols_to_select::flex_numeric_fields_EnterCell() {
    chooserHandler("flex_numeric_fields_EnterCell", [this] {
        const int col = flex_numeric_fields->Col();
        // Editability is set for the whole table, so it is switched whenever another cell is
        // entered: the tick and the calculation kind can be changed, the caption cannot.
        flex_numeric_fields->setEditable(col == 2 || col == 3 ? grid::EditKeyboardMouse : grid::EditNone);
    });
}

void frm_cols_to_select::flex_numeric_fields_CellChanged(int row, int col) {
    chooserHandler("flex_numeric_fields_CellChanged", [&] {
        // A changed calculation kind in column 3 has no effect on the lists.
        if (col != 2)
            return;
        grid::FlexGrid& table = *flex_numeric_fields;
        const double value = vb::Val(table.TextMatrix(table.Row(), table.Col()));
        const QString number = table.TextMatrix(row, 0);
        if (value == -1) {
            // A field to total is neither grouped by nor printed.
            for (QListWidget* list : {list_all_cols, list_selected_cols})
                if (const int at = rowOfField(list, number); at >= 0) {
                    // takeItem ends the list's ownership, so the entry has to be deleted here. The
                    // offered list is searched first, and the search stops at the first match.
                    delete list->takeItem(at);
                    return;
                }
        } else if (value == 0) {
            // A cleared field returns to the end of the offered list, even if it stood among the
            // chosen columns before, and must then be chosen again.
            add_column(table.TextMatrix(row, 1), int(vb::Val(number)));
        }
    });
}

void frm_cols_to_select::cmndOk_Click() {
    chooserHandler("cmndOk_Click", [this] {
        // With no column chosen only the message appears; the chooser stays open and the tables
        // and lists are untouched.
        if (list_selected_cols->count() == 0) {
            int style = msgbox::OkOnly | msgbox::SetForeground;
            if (foundationState().sw_rtl)
                style |= msgbox::RightToLeft;
            MsgBox(GetMessage(QStringLiteral("30"), QStringLiteral("לא נבחרו עמודות ל$1"), lbl_titel->text(),
                              QString(), QString()),
                   style);
            return;
        }
        // Hidden, not closed: the modal run of the chooser goes on, and the
        // window the choice opens reads it here.
        const QPointer<frm_cols_to_select> self(this);
        // Calls the QWidget version on purpose: hiding through QDialog's own setVisible would end
        // the event loop of exec().
        QWidget::setVisible(false);
        if (reportsState().g_cols_to_select_caller == kPrintMode) {
            auto* preview = new frm_preview_cols_to_print;
            // Turns null if the window is deleted while it is shown, so that no dangling pointer
            // reaches unloadForm. The analysis branch does the same.
            const QPointer<QWidget> shown(preview);
            show_frm_keep_stop_process(preview, true, true, nullptr, true);
            unloadForm(shown);
        } else if (reportsState().g_cols_to_select_caller == kGroupMode) {
            frm_total& analysis = frm_total::get();
            // Without a loaded main window the caption stays empty, and only the four spaces are
            // added to the analysis title.
            const QString mainCaption = VORIREV::loaded() ? VORIREV::loaded()->windowTitle() : QString();
            analysis.setWindowTitle(analysis.windowTitle() + QStringLiteral("    ") + mainCaption);
            const QPointer<QWidget> shown(&analysis);
            show_frm_keep_stop_process(&analysis, true, true, nullptr, true);
            unloadForm(shown);
        }
        // The chooser may have been deleted while the other window was open; show() would then run
        // on a dead object.
        if (self)
            show();
    });
}

void frm_cols_to_select::cmndCancel_Click() {
    // Unlike OK, which keeps the choices for a later return, this unloads the chooser.
    chooserHandler("cmndCancel_Click", [this] { unloadForm(this); });
}

} // namespace veltra
