// The designer's elements at their places for the design size of 800 by 600
// pixels (12000 by 9000 twips), in the order of the element collection.

#include "shell/FormulaEditor_trap.h"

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
namespace {

struct QryToolButtonDef {
    const char* key;   // empty: a separator
    const char* tip;
    const char* image;
};

// The tool bar's collection: 33 members, separators included, so that the
// save-and-check button is its fourth member.
const QryToolButtonDef kQryToolButtons[] = {
    {"t_exit", "יציאה", "t_exit"},
    {"", "", ""},
    {"t_save", "שמירה", "t_save"},
    {"t_save_and_check", "שמירה ובדיקת תקינות", "t_save_and_check"},
    {"", "", ""},
    {"t_make_sql", "SQL צור משפט", "t_make_sql"},
    {"t_duv_list", "סביבת עבודה", "t_duv_list"},
    {"t_hataka", "העתק שאילתה", "t_hataka"},
    {"", "", ""},
    {"t_new", "חדש", "t_new"},
    {"t_edit_sh", "פתיחה", "t_edit_sh"},
    {"t_del_sh", "מחק שאילתה", "t_del_sh"},
    {"t_run_sh", "הפעל", "t_run_sh"},
    {"t_search", "חיפוש", "t_search"},
    {"", "", ""},
    {"t_left", "ישור לשמאל", "t_left"},
    {"t_center", "מרכוז", "t_center"},
    {"t_right", "ישור לימין", "t_right"},
    {"", "", ""},
    {"t_cut", "גזור", "t_cut"},
    {"t_copy", "העתק", "t_copy"},
    {"t_paste", "הדבק", "t_paste"},
    {"", "", ""},
    {"font_big", "הגדל גופן", "font_big"},
    {"font_sml", "הקטן גופן", "font_sml"},
    {"", "", ""},
    {"t_save_to_file", "שמור שאילתה לקובץ", "t_save_to_file"},
    {"t_load_from_file", "פתח שאילתה מקובץ", "t_edit_sh"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"t_help", "עזרה", "t_help"},
};

} // namespace

void FormulaEditor::build_toolbar() {
    Toolbar1 = new QToolBar(this);
    elements_.add(QStringLiteral("Toolbar1"), Toolbar1, 0, 0, 12000, 480);
    for (const QryToolButtonDef& def : kQryToolButtons) {
        if (!*def.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(def.key);
        QAction* action = Toolbar1->addAction(QString::fromUtf8(def.tip));
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(def.tip));
        action->setProperty("image", QString::fromLatin1(def.image));
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    if (QAction* help = toolButton(QStringLiteral("t_help"))) {
        auto* menu = new QMenu(this);
        menu->addAction(QStringLiteral("HTML"))->setObjectName(QStringLiteral("t_help_html"));
        menu->addAction(QString::fromUtf8("אינדקס"))->setObjectName(QStringLiteral("t_help_idx"));
        menu->addAction(QString::fromUtf8("אודות"))->setObjectName(QStringLiteral("t_about"));
        help->setMenu(menu);
    }
}

void FormulaEditor::build_elements() {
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
    add(Label3, "Label3", this, 10980, 900, 900, 255)->setText(QString::fromUtf8("כניסה"));
    add(TxtMenuEnter, "TxtMenuEnter", this, 9960, 900, 960, 285);

    // Statement box and its marks.
    add(txt_formula, "txt_formula", this, 120, 1260, 8760, 2880);
    add(txt_back_formula, "txt_back_formula", this, 120, 1260, 8760, 2880)->hide();
    add(txt_auto_formula, "txt_auto_formula", this, 120, 1260, 8760, 2880)->hide();
    add(pic_sw_auto, "pic_sw_auto", this, 120, 4170, 300, 240);
    add(t_ok_sql, "t_ok_sql", this, 480, 4170, 300, 240)->setText(QStringLiteral("\u2714"));

    // Catalogue trees.
    add(lbl_duv, "lbl_duv", this, 9000, 1260, 2880, 240);
    add(flex_db, "flex_db", this, 9000, 1500, 2880, 1200);
    add(lbl_screen, "lbl_screen", this, 9000, 2760, 2880, 240)->setText(QString::fromUtf8("ערכים להשוואה"));
    add(flex_screen, "flex_screen", this, 9000, 3000, 2880, 600);
    add(lbl_operators, "lbl_operators", this, 9000, 3660, 2880, 240)
        ->setText(QString::fromUtf8("אופרטורים / פונקציות"));
    add(flex_func, "flex_func", this, 9000, 3900, 2880, 480);
    static const char* const resizeNames[] = {"cmd_resize(0)", "cmd_resize(1)", "cmd_resize(2)"};
    for (int i = 0; i < 3; ++i)
        add(cmd_resize[i], resizeNames[i], this, 8760 + 0.0, 1500 + i * 1260.0, 240, 240)->setText(QStringLiteral("+"));

    // Tabs.
    add(SSTab1, "SSTab1", this, 120, 4440, 11760, 4440);
    static const char* const tabCaptions[] = {"שדות", "תנאים", "מיון", "פרמטרים"};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], QString::fromUtf8(tabCaptions[i]));
    }
    add(flex_sadot, "flex_sadot", pages[0], 60, 60, 11580, 3900);
    add(flex_criteria, "flex_criteria", pages[1], 60, 60, 11580, 3900);
    add(flex_sort, "flex_sort", pages[2], 60, 60, 11580, 1800);
    add(frm_details, "frm_details", pages[2], 60, 1920, 11580, 2040);
    add(flex_parms, "flex_parms", pages[3], 60, 60, 8400, 3900);
    add(flex_parm_place, "flex_parm_place", pages[3], 8520, 60, 3120, 1800)->hide();
    add(flex_parm_preview, "flex_parm_preview", pages[3], 8520, 1920, 3120, 1800)->hide();
    add(cmd_preview, "cmd_preview", pages[3], 8520, 3600, 540, 300)->setText(QString::fromUtf8("תצוגה"));
    add(cmd_add_parms, "cmd_add_parms", pages[3], 9120, 3600, 540, 300)->setText(QStringLiteral("+"));
    add(img_close_preview_parms, "img_close_preview_parms", pages[3], 11400, 60, 240, 210)->hide();
    build_parms_elements();

    // Output options (on the sort tab's options frame).
    QWidget* d = frm_details;
    add(ChkHide, "ChkHide", d, 9600, 120, 1800, 255)->setText(QString::fromUtf8("שאילתה מוסתרת"));
    add(ChkParms, "ChkParms", d, 9600, 420, 1800, 255)->setText(QString::fromUtf8("חובת טווח פרמטרים"));
    add(chk_zir, "chk_zir", d, 9600, 720, 1800, 255)->setText(QString::fromUtf8("ציר"));
    add(Cmb_DataSource, "Cmb_DataSource", d, 9600, 1020, 1800, 315);
    add(combo_main_head, "combo_main_head", d, 7200, 120, 1200, 315);
    add(combo_total_sum, "combo_total_sum", d, 7200, 480, 1200, 315);
    add(combo_num_pages, "combo_num_pages", d, 7200, 840, 1200, 315);
    add(combo_show_grid_lines, "combo_show_grid_lines", d, 7200, 1200, 1200, 315);
    add(combo_middle_sum, "combo_middle_sum", d, 4800, 120, 1200, 315);
    add(combo_view_or_print, "combo_view_or_print", d, 4800, 480, 1200, 315);
    add(combo_font_name, "combo_font_name", d, 4800, 840, 1800, 315)->setEditable(true);
    add(txt_font_size, "txt_font_size", d, 4800, 1200, 600, 285);
    add(txt_total_sum_fore_color, "txt_total_sum_fore_color", d, 2400, 120, 900, 285)->setReadOnly(true);
    add(txt_total_sum_back_color, "txt_total_sum_back_color", d, 2400, 480, 900, 285)->setReadOnly(true);
    add(txt_list_parm, "txt_list_parm", d, 2400, 840, 900, 285);
    add(txt_line_space, "txt_line_space", d, 2400, 1200, 900, 285);
    add(txt_num_copys, "txt_num_copys", d, 600, 120, 600, 285);
    add(UpDown_num_copys, "UpDown_num_copys", d, 1200, 120, 255, 285)->setRange(0, 32767);
    add(combo_excel_formula, "combo_excel_formula", d, 600, 840, 1500, 315)->hide();
    combo_middle_sum->addItems({QString::fromUtf8("למעלה"), QString::fromUtf8("למטה")});
    combo_view_or_print->addItems({QString::fromUtf8("מדפסת"), QString::fromUtf8("מסך")});
    for (QComboBox* yesNo : {combo_main_head, combo_total_sum, combo_num_pages, combo_show_grid_lines})
        yesNo->setEditable(true);

    // The shadow, the shared pseudo-modal frame and its windows.
    add(frm_shadow, "frm_shadow", this, 1880, 2040, 7135, 3495)->hide();
    frm_shadow->setStyleSheet(QStringLiteral("background-color: rgb(64, 64, 64);"));
    add(fram_modal_win, "fram_modal_win", this, 1760, 1920, 7135, 3495)->hide();
    fram_modal_win->setFrameShape(QFrame::Box);
    fram_modal_win->setAutoFillBackground(true);
    QWidget* m = fram_modal_win;
    add(Shape1, "Shape1", m, 0, 0, 7120, 255)->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 128);"));
    add(lbl_caption, "lbl_caption", m, 5380, 0, 1395, 240);
    add(img_close, "img_close", m, 6880, 0, 240, 210)->setText(QStringLiteral("\u2715"));
    img_close->installEventFilter(this);
    add(flex_duv_list, "flex_duv_list", m, 0, 255, 7135, 3295)->hide();
    add(txt_knisa, "txt_knisa", m, 5000, 600, 1200, 285);
    add(combo_user_to_copy, "combo_user_to_copy", m, 3000, 600, 1800, 315);
    add(combo_sheilta_to_copy, "combo_sheilta_to_copy", m, 600, 600, 2200, 315);
    add(combo_user_copy, "combo_user_copy", m, 5000, 1500, 1800, 315);
    add(txt_num_sheilta_to_copy, "txt_num_sheilta_to_copy", m, 3000, 1500, 1200, 285);
    add(txt_teur_sheilta_to_copy, "txt_teur_sheilta_to_copy", m, 600, 1500, 2200, 285);
    add(flex_sheilta_2_copy, "flex_sheilta_2_copy", m, 0, 0, 0, 0)->hide();

    add(frm_about, "frm_about", this, 2760, 1920, 6135, 3495)->hide();
    add(img_close_about, "img_close_about", frm_about, 5880, 0, 240, 210)->setText(QStringLiteral("\u2715"));
    img_close_about->installEventFilter(this);
    add(frm_criteria, "frm_criteria", this, 1760, 1920, 7135, 3495)->hide();

    // Hidden work grids.
    add(flex_sheilta_details, "flex_sheilta_details", this, 0, 0, 0, 0)->hide();
    add(flex_for_sql, "flex_for_sql", this, 0, 0, 0, 0)->hide();
    flex_sheilta_details->setCols(8);
    flex_sheilta_details->setRows(0);
}

} // namespace veltra::qry
