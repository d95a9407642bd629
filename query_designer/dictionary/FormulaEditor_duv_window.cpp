// The generator window: the list of query generators in the pseudo-modal
// frame, and picking one, which loads its dictionary into the dictionary
// tree.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "dictionary/dictionary_files.h"
#include "shell/designer_messages.h"
#include "shell/designer_paths.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace veltra::qry {

// Opens or closes the generator window. When the definition is not empty, opening asks first, and
// any answer but Yes returns with the definition and the window untouched.
void FormulaEditor::tipul_fram_duv_list(bool show) {
    member("tipul_fram_duv_list", [&] {
        // Another generator's dictionary replaces the one the definition
        // was made from.
        if (show && !sw_empty_details()) {
            const int answer = msgbox::show(
                this,
                QString::fromUtf8("ייתכן והתבצעו שינויים שטרם נשמרו, טעינת מחולל אחר תגרום לאבדן השינויים. האם להמשיך "),
                msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | designerReading(this),
                designerMessageTitle());
            if (answer != msgbox::Yes)
                return;
            // Clears the definition before the window opens, so it is gone even if the user then
            // closes the window without picking a generator.
            new_sheilta();
        }
        open_or_close_modal_win(show);
        // Called on both sides of the assignment: once while curr_tree still names the tree being
        // left, once when it names the generator list. Closing goes through the same steps, so
        // curr_tree is "duv_list" afterwards too.
        simun_curr_flex();
        state_.curr_tree = QStringLiteral("duv_list");
        simun_curr_flex();
        fram_modal_win->setVisible(show);
        if (show) {
            move_element_on_frm_modal(QStringLiteral("duv_list"));
            fram_modal_win->raise();
            lbl_caption->setText(designerCaption("lbl_caption_duv", "בחירת סביבת עבודה"));
            visible_element_on_fram_modal_win(false);
            // Both elements must be registered under these names, since the pointers are used
            // directly. The list begins below the strip and takes the full width of the frame.
            const DesignerElement* frame = elements_.find(QStringLiteral("fram_modal_win"));
            const DesignerElement* strip = elements_.find(QStringLiteral("Shape1"));
            elements_.setGeometry(QStringLiteral("flex_duv_list"), 0, strip->height, frame->width,
                                  frame->height - 200);
            // Shown after the call that passes false for the window's elements, so that call
            // cannot leave the list hidden.
            flex_duv_list->show();
            state_.StatusForRead = QStringLiteral("DUV_LIST");
        } else {
            state_.StatusForRead = QStringLiteral("REGULAR");
        }
        tipul_frm_shadow(show, QStringLiteral("duv_list"));
        redraw_modal_win_acording_to_resolution();
    });
}

// Picks the generator in the current row. Column 0 holds the shown text, 1 the kind, 2 the key and
// 3 the file number.
void FormulaEditor::flex_duv_list_DblClick() {
    member("flex_duv_list_DblClick", [&] {
        const int row = flex_duv_list->Row();
        if (row < 0 || row >= flex_duv_list->Rows())
            return;
        const QString kind = flex_duv_list->TextMatrix(row, 1).trimmed().left(1);
        const QString key = flex_duv_list->TextMatrix(row, 2).trimmed();
        QString number = flex_duv_list->TextMatrix(row, 3).trimmed();
        const bool general = key == QLatin1String("-1");
        // A group row other than the general one loads nothing, but still runs the closing steps
        // below.
        if (kind == QLatin1String("s") || general) {
            if (general)
                number = QStringLiteral("-1");
            // The number becomes part of two file names: only written
            // digits may go there, checked before anything changes.
            if (!general && !isGeneratorFileNumber(number))
                throw vb::VbError(vb::TypeMismatch);
            const int wanted = general ? -1 : vb::CInt(vb::Val(number));
            // As written: "007" is another file than "7".
            if (number != QString::number(state_.num_duv)) {
                // The builder selects rows in the tree while it fills it.
                flex_db->setEnabled(true);
                // Set before load_db, which keeps the number it finds for anything but the general
                // dictionary.
                state_.num_duv = wanted;
                const QString duv = QStringLiteral("duv_files");
                if (general)
                    load_db(underCurrPath(state_.curr_path, {duv, QStringLiteral("veltra_dic.rec")}), -1, QVariant(),
                            flex_duv_list->TextMatrix(row, 0).trimmed());
                else
                    load_db(underCurrPath(state_.curr_path,
                                          {duv, QStringLiteral("duv_file_") + number + QStringLiteral(".rec")}),
                            wanted,
                            underCurrPath(state_.curr_path,
                                          {duv, QStringLiteral("duv_join_") + number + QStringLiteral(".rec")}),
                            flex_duv_list->TextMatrix(row, 0).trimmed());
                // The generator window is still open.
                flex_db->setEnabled(false);
            }
        }
        // From here on the steps also run when the picked generator was already loaded. A number
        // refused above never gets here, so the window stays open.
        if (flex_duv_list->isVisible())
            flex_duv_list->setFocus();
        img_close_Click();
        minimize_flex(flex_duv_list, tree_duv_list_.deepestLevel());
        // Comes after the window is closed, so the focus ends on the combo and not on the list.
        combo_NoSheilta->setFocus();
        // Sent last, when the dictionary is loaded and the window closed, and also when the pick
        // changed nothing. Setting sw_no_duv_event keeps it silent.
        if (!state_.sw_no_duv_event)
            emit AfterSelecetDuv();
    });
}

} // namespace veltra::qry
