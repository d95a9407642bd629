// The pseudo-modal frames: the shared frame of the copy window and the
// generator list, its shadow and close box, the about frame, and the
// control's numbered messages.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "shell/designer_messages.h"
#include "shell/mdl_resulation.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace veltra::qry {

// Runs the frames that act as modal windows inside the control. Opening the copy window disables
// the controls behind it, places and raises the frame, puts a shadow under it and then fits the
// elements to the resolution. fram_modal_win serves both the copy window and the generator list,
// so its layout is set for the use at hand and state_.StatusForRead records which one that is. The
// close box picks its closing path from that status, so status and frame have to change together.
void FormulaEditor::display_msg(int code, qint32 icon, qint32 buttons) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- display_msg"), [&] {
        msgbox::show(this, designerMessageText(code), icon + buttons + designerReading(this), designerMessageTitle());
    });
}

// Nothing but this disabling keeps input away from the controls behind a frame. Each call with
// true needs a later one with false, or the designer stays locked.
void FormulaEditor::open_or_close_modal_win(bool sw_open) {
    member("open_or_close_modal_win", [&] {
        Toolbar1->setEnabled(!sw_open);
        combo_NameSheilta->setEnabled(!sw_open);
        combo_user->setEnabled(!sw_open);
        combo_NoSheilta->setEnabled(!sw_open);
        sw_enabled_sh_details(sw_open);
    });
}

// The flag means that a frame is open, not that the controls are enabled: true disables them.
void FormulaEditor::sw_enabled_sh_details(bool sw_open) {
    member("sw_enabled_sh_details", [&] {
        for (QWidget* w : std::initializer_list<QWidget*>{txt_formula, flex_sadot, flex_db, flex_screen, flex_func,
                                                          SSTab1, cmd_resize[0], cmd_resize[1], cmd_resize[2]})
            w->setEnabled(!sw_open);
    });
}

// Both layouts end at the same right edge, 1760 + 7135 = 2760 + 6135 = 8895, and the close box
// ends flush with Shape1, 6880 + 240 = 7120 or 5880 + 240 = 6120. A changed width has to move
// caption and close box too. An unknown kind leaves the frame as it is.
void FormulaEditor::move_element_on_frm_modal(const QString& kind) {
    member("move_element_on_frm_modal", [&] {
        if (kind == QLatin1String("hataka")) {
            elements_.setGeometry(QStringLiteral("fram_modal_win"), 1760, 1920, 7135, 3495);
            elements_.setGeometry(QStringLiteral("Shape1"), 0, 0, 7120, 255);
            elements_.setGeometry(QStringLiteral("lbl_caption"), 5380, 0, 1395, 240);
            elements_.setGeometry(QStringLiteral("img_close"), 6880, 0, 240, 210);
        } else if (kind == QLatin1String("duv_list")) {
            elements_.setGeometry(QStringLiteral("fram_modal_win"), 2760, 1920, 6135, 3495);
            elements_.setGeometry(QStringLiteral("Shape1"), 0, 0, 6120, 255);
            elements_.setGeometry(QStringLiteral("lbl_caption"), 4380, 0, 1395, 240);
            elements_.setGeometry(QStringLiteral("img_close"), 5880, 0, 240, 210);
        }
    });
}

void FormulaEditor::redraw_modal_win_acording_to_resolution() {
    member("redraw_modal_win_acording_to_resolution", [&] {
        // Each name must be in elements_, since the result of find is dereferenced at once.
        for (const char* name : {"fram_modal_win", "frm_shadow", "Shape1", "lbl_caption", "img_close", "flex_duv_list"}) {
            DesignerElement* e = elements_.find(QString::fromLatin1(name));
            set_dim_for_res(*e, get_val(e->name), state_);
        }
    });
}

void FormulaEditor::tipul_frm_shadow(bool show, const QString& kind) {
    member("tipul_frm_shadow", [&] {
        if (!show) {
            frm_shadow->hide();
            return;
        }
        // Any kind but frm_criteria, hataka included, means the shared frame.
        const QString frameName =
            kind == QLatin1String("frm_criteria") ? QStringLiteral("frm_criteria") : QStringLiteral("fram_modal_win");
        const DesignerElement* frame = elements_.find(frameName);
        // The frame must be placed first, as the shadow is its copy shifted by 120: a copy window
        // at 1760, 1920 has its shadow at 1880, 2040.
        elements_.setGeometry(QStringLiteral("frm_shadow"), frame->left + 120, frame->top + 120, frame->width,
                              frame->height);
        frm_shadow->show();
        // The shadow goes directly below the frame among their siblings; lowering the statement
        // box keeps that from covering it.
        frm_shadow->stackUnder(frame->widget);
        txt_formula->lower();
    });
}

void FormulaEditor::visible_element_on_fram_modal_win(bool visible) {
    member("visible_element_on_fram_modal_win", [&] {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lbl_makor, lbl_knisa, txt_knisa, lbl_sheilta, combo_sheilta_to_copy, lbl_yaad, lbl_num_sheilta,
                 txt_num_sheilta_to_copy, lbl_name_sheilta, txt_teur_sheilta_to_copy, frm_button, cmd_ok, cmd_cancel,
                 lbl_user_to_copy, lbl_user_copy, combo_user_to_copy, combo_user_copy})
            w->setVisible(visible);
    });
}

void FormulaEditor::tipul_fram_hataka(bool show) {
    member("tipul_fram_hataka", [&] {
        open_or_close_modal_win(show);
        fram_modal_win->setVisible(show);
        if (show) {
            move_element_on_frm_modal(QStringLiteral("hataka"));
            fram_modal_win->raise();
            lbl_caption->setText(designerCaption("lbl_caption_copy", "העתקת שאילתה"));
            visible_element_on_fram_modal_win(true);
            flex_duv_list->hide();
            state_.StatusForRead = QStringLiteral("HATAKA");
        } else {
            state_.StatusForRead = QStringLiteral("REGULAR");
        }
        clear_flex_sheilta_2_copy();
        // Comes before the resolution pass, which adjusts frm_shadow along with the frame.
        tipul_frm_shadow(show, QStringLiteral("hataka"));
        redraw_modal_win_acording_to_resolution();
    });
}

void FormulaEditor::img_close_Click() {
    member("img_close_Click", [&] {
        // Under any other status the click does nothing. The status is REGULAR again before the
        // signal goes out, so a directly connected host finds the copy window closed.
        if (state_.StatusForRead == QLatin1String("HATAKA")) {
            tipul_fram_hataka(false);
            emit CloseCopySheilta();
        } else if (state_.StatusForRead == QLatin1String("DUV_LIST")) {
            tipul_fram_duv_list(false);
            flex_db->setFocus();
        }
    });
}

void FormulaEditor::img_close_MouseDown() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- img_close_MouseDown"),
                  [&] { img_close->setFrameShape(QFrame::Box); });
}

void FormulaEditor::img_close_MouseUp() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- img_close_MouseUp"),
                  [&] { img_close->setFrameShape(QFrame::NoFrame); });
}

void FormulaEditor::img_close_about_Click() {
    member("img_close_about_Click", [&] {
        open_or_close_modal_win(false);
        frm_about->hide();
        frm_about->lower();
    });
}

} // namespace veltra::qry
