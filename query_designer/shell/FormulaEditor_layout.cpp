// The designer's elements at their places for the design size of 800 by 600
// pixels (12000 by 9000 twips), in the order of the element collection.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>

namespace veltra::qry {
// Creates the designer's widgets, gives each its name and place in twips, and then hands over to
// the builders that set up groups of them. Each widget goes through one local helper that stores
// the pointer in its member and registers it in elements_, where other code can address it by
// name. Order matters throughout: a parent has to exist before its children, a builder runs after
// the widgets it depends on, and a later sibling is stacked above an earlier one. Fifteen twips
// make one pixel, so a left of 1500 is pixel 100.
void FormulaEditor::build_elements() {
    // The type of the member passed as slot decides which widget class is created, so changing a
    // declaration changes the control here. The pointer is returned so that a setting can be
    // chained to the call.
    const auto add = [this]<class W>(W*& slot, const char* name, QWidget* parent, double l, double t, double w,
                                     double h) {
        slot = new W(parent);
        elements_.add(QString::fromLatin1(name), slot, l, t, w, h);
        return slot;
    };

    build_toolbar();

    // Header.
    add(combo_NoSheilta, "combo_NoSheilta", this, 10200, 540, 1680, 315)->setEditable(true);
    add(combo_NameSheilta, "combo_NameSheilta", this, 7800, 540, 2300, 315)->setEditable(true);
    add(combo_user, "combo_user", this, 5600, 540, 2100, 315)->setEditable(true);
    add(txt_long_NameSheilta, "txt_long_NameSheilta", this, 2400, 540, 3100, 315);
    add(combo_type_sh, "combo_type_sh", this, 120, 540, 2200, 315);
    // Each box's label below it, at its reading side. The two names' labels
    // read "(שם שאילתה (קצר" and "(שם שאילתה (ארוך" where a control draws
    // left to right; this one draws them in reading order.
    const auto label = [&](QLabel*& slot, const char* name, double left, double width, const char* text) {
        // The boxes end at 540 + 315 = 855, so a top of 870 leaves one pixel between box and
        // label. The widget's name doubles as the key of its caption.
        add(slot, name, this, left, 870, width, 240)->setText(designerCaption(name, text));
        // Qt mirrors a leading alignment to the right edge when the layout runs right to left.
        slot->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    };
    label(lbl_NoSheilta, "lbl_NoSheilta", 10200, 1680, "מס' שאילתה");
    label(lbl_NameSheilta, "lbl_NameSheilta", 7800, 2300, "שם שאילתה (קצר)");
    label(lbl_user, "lbl_user", 5600, 2100, "משתמש");
    label(lbl_long_NameSheilta, "lbl_long_NameSheilta", 2400, 3100, "שם שאילתה (ארוך)");
    // The menu entry's row, when it is shown, under the type list.
    add(Label3, "Label3", this, 1380, 900, 940, 255)->setText(designerCaption("Label3", "כניסה"));
    // This row shares its height with the labels and fits left of them: Label3 ends at 1380 + 940
    // = 2320, before the long name's label at 2400.
    add(TxtMenuEnter, "TxtMenuEnter", this, 120, 900, 1200, 285);

    // Statement box and its marks.
    add(txt_formula, "txt_formula", this, 120, 1260, 8760, 615);
    // This box and the next start at the statement box's corner with its width but are 2880 high,
    // ending at 4140, just above the marks at 4170. Created later, they cover the statement box
    // when shown.
    add(txt_back_formula, "txt_back_formula", this, 120, 1260, 8760, 2880)->hide();
    add(txt_auto_formula, "txt_auto_formula", this, 120, 1260, 8760, 2880)->hide();
    add(pic_sw_auto, "pic_sw_auto", this, 120, 4170, 300, 240);
    add(t_ok_sql, "t_ok_sql", this, 480, 4170, 300, 240)->setText(QStringLiteral("\u2714"));

    // Catalogue trees.
    add(lbl_duv, "lbl_duv", this, 9000, 1260, 2880, 240);
    // The column is stacked by sums: this grid ends at 1500 + 1200 = 2700 and the next heading
    // starts 60 lower. A change of one height has to be carried down to the last grid, which ends
    // at 4380, above the tabs at 4440.
    add(flex_db, "flex_db", this, 9000, 1500, 2880, 1200);
    add(lbl_screen, "lbl_screen", this, 9000, 2760, 2880, 240)->setText(designerCaption("lbl_screen", "ערכים להשוואה"));
    add(flex_screen, "flex_screen", this, 9000, 3000, 2880, 600);
    add(lbl_operators, "lbl_operators", this, 9000, 3660, 2880, 240)
        ->setText(designerCaption("lbl_operators", "אופרטורים / פונקציות"));
    add(flex_func, "flex_func", this, 9000, 3900, 2880, 480);
    // The index in each name matches the position in cmd_resize. The buttons get the tops 1500,
    // 2760 and 4020, in the strip between the statement box and the grids.
    static const char* const resizeNames[] = {"cmd_resize(0)", "cmd_resize(1)", "cmd_resize(2)"};
    for (int i = 0; i < 3; ++i)
        add(cmd_resize[i], resizeNames[i], this, 8760 + 0.0, 1500 + i * 1260.0, 240, 240)->setText(QStringLiteral("+"));
    build_resize_buttons();

    // Tabs.
    add(SSTab1, "SSTab1", this, 120, 4440, 11760, 4440);
    static const char* const tabCaptions[] = {"תוצאות השאילתה", "חיתוך", "מיון", "מסך פרמטרים              "};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        // A page is created without a parent; addTab makes it part of the tab widget, which then
        // owns it.
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], designerCaption(QStringLiteral("SSTab1_%1").arg(i), tabCaptions[i]));
    }
    add(flex_sadot, "flex_sadot", pages[0], 60, 60, 11580, 3900);
    add(flex_criteria, "flex_criteria", pages[1], 60, 60, 11580, 3900);
    add(flex_sort, "flex_sort", pages[2], 60, 60, 11580, 1800);
    // The frame begins 60 below the sort grid and ends at 3960, level with the grids that fill the
    // first two pages.
    add(frm_details, "frm_details", pages[2], 60, 1920, 11580, 2040);
    add(flex_parms, "flex_parms", pages[3], 60, 60, 8400, 3900);
    add(flex_parm_place, "flex_parm_place", pages[3], 8520, 60, 3120, 1800)->hide();
    add(flex_parm_preview, "flex_parm_preview", pages[3], 8520, 1920, 3120, 1800)->hide();
    add(cmd_preview, "cmd_preview", pages[3], 8520, 3600, 540, 300)->setText(designerCaption("cmd_preview", "תצוגה"));
    cmd_preview->setToolTip(designerCaption("cmd_preview_ToolTip", "תצוגת פרמטרים בתוצאות ניתוח המידע"));
    add(cmd_add_parms, "cmd_add_parms", pages[3], 9120, 3600, 540, 300)->setText(QStringLiteral("+"));
    add(img_close_preview_parms, "img_close_preview_parms", pages[3], 11400, 60, 240, 210)->hide();
    build_parms_elements();

    // Output options (on the sort tab's options frame).
    QWidget* d = frm_details;
    // Needs frm_details, created above. It runs before build_help_elements, which installs filters
    // on option boxes that are not created in this method itself.
    build_details_frame();
    add(chk_zir, "chk_zir", d, 9600, 720, 1800, 255)->setText(designerCaption("chk_zir", "ציר"));
    add(combo_excel_formula, "combo_excel_formula", d, 600, 840, 1500, 315)->hide();

    // The shadow, the shared pseudo-modal frame and its windows.
    add(frm_shadow, "frm_shadow", this, 1880, 2040, 7135, 3495)->hide();
    frm_shadow->setStyleSheet(QStringLiteral("background-color: rgb(64, 64, 64);"));
    // The window has the shadow's size but lies 120 twips, or 8 pixels, further left and up, so
    // the shadow shows along its right and bottom edges. It must be created after the shadow to
    // lie on top of it.
    add(fram_modal_win, "fram_modal_win", this, 1760, 1920, 7135, 3495)->hide();
    fram_modal_win->setFrameShape(QFrame::Box);
    fram_modal_win->setAutoFillBackground(true);
    QWidget* m = fram_modal_win;
    add(Shape1, "Shape1", m, 0, 0, 7120, 255)->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 128);"));
    add(lbl_caption, "lbl_caption", m, 5380, 0, 1395, 240);
    add(img_close, "img_close", m, 6880, 0, 240, 210)->setText(QStringLiteral("\u2715"));
    // Events of the close mark go to the editor's own eventFilter, as do those of the about
    // frame's mark below.
    img_close->installEventFilter(this);
    // Starts at 255, directly under the title strip of that height.
    add(flex_duv_list, "flex_duv_list", m, 0, 255, 7135, 3295)->hide();
    add(txt_knisa, "txt_knisa", m, 5000, 600, 1200, 285);
    add(combo_user_to_copy, "combo_user_to_copy", m, 3000, 600, 1800, 315);
    add(combo_sheilta_to_copy, "combo_sheilta_to_copy", m, 600, 600, 2200, 315);
    add(combo_user_copy, "combo_user_copy", m, 5000, 1500, 1800, 315);
    add(txt_num_sheilta_to_copy, "txt_num_sheilta_to_copy", m, 3000, 1500, 1200, 285);
    add(txt_teur_sheilta_to_copy, "txt_teur_sheilta_to_copy", m, 600, 1500, 2200, 285);
    add(flex_sheilta_2_copy, "flex_sheilta_2_copy", m, 0, 0, 0, 0)->hide();

    // This place is provisional: choosing the about entry sets a new geometry, scaled to the
    // current width, before showing the frame.
    add(frm_about, "frm_about", this, 2760, 1920, 6135, 3495)->hide();
    add(img_close_about, "img_close_about", frm_about, 5880, 0, 240, 210)->setText(QStringLiteral("\u2715"));
    img_close_about->installEventFilter(this);
    add(frm_criteria, "frm_criteria", this, 1760, 1920, 7135, 3495)->hide();

    // Hidden work grids.
    add(flex_sheilta_details, "flex_sheilta_details", this, 0, 0, 0, 0)->hide();
    add(flex_for_sql, "flex_for_sql", this, 0, 0, 0, 0)->hide();
    // Eight columns and no rows: the grid starts empty, whereas a new menu entry later resets it
    // to one blank row.
    flex_sheilta_details->setCols(8);
    flex_sheilta_details->setRows(0);
    // Has to follow the creation of frm_details, frm_about and the numbered boxes, whose pointers
    // it uses directly.
    build_help_elements();

    build_header_and_copy_window();
    build_definition_grids_in_use();
    build_picking_and_criteria_editor();
    build_edit_menus();
}

} // namespace veltra::qry
