// The memo command: the note box opened right under the current field of a
// text type, filled with the field's whole text, as wide as the field (the
// grid's column, or the form's field control), read-only where the field
// may not be edited, in the field's colour. In the grid the box's place is
// counted from the window's reading edge, as the grid's columns are; in the
// right-to-left window that is its right edge.

#include "kelet.h"

#include "VlpTextBox.h"
#include "control_place.h"
#include "foundation_state.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_modes.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_Maintenance_values.h"
#include "plain_box_alignment.h"
#include "vb/vb_values.h"

#include <QPlainTextEdit>

namespace veltra {
namespace {

bool memoTypeIn(const QString& type, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (type == QLatin1String(code))
            return true;
    return false;
}

// The text types the memo opens for, and those whose grid text is
// reordered before it shows.
bool memoOpensFor(const QString& type) { return memoTypeIn(type, {"141", "14", "12", "13", "998", "999"}); }
bool memoReordered(const QString& type) { return memoTypeIn(type, {"141", "384", "128", "14", "999"}); }

void colourNote(QPlainTextEdit* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

void kelet::set_sade_mizkar_or_not() {
    reported("set_sade_mizkar_or_not", [&] {
        if (!txtNote->isHidden())
            return;
        const QString& mode = state.sw_show;
        int row = 0;
        int field = 0;
        if (formMode(mode)) {
            field = paging.curr_col_sade;
            row = paging.currentRow();
        } else if (gridMode(mode)) {
            row = flex->Row();
            field = calc_col(QString::number(flex->Col()));
        } else {
            return;
        }
        if (field >= 1 && arr_sade.contains(field - 1) && memoOpensFor(vb::Trim(arr_sade[field - 1].type)))
            tipul_sade_mizkar(row, field);
    });
}

void kelet::tipul_sade_mizkar(const QVariant& w_row, const QVariant& w_sade) {
    reported("tipul_sade_mizkar", [&] {
        const int row = w_row.toInt();
        const int field = w_sade.toInt();
        const QString type = vb::Trim(arr_sade[field - 1].type);
        const QString alignment = get_alignment(type);
        if (alignment == QLatin1String("LEFT_ALIGN"))
            alignPlainBox(txtNote, false);
        else if (alignment == QLatin1String("RIGHT_ALIGN"))
            alignPlainBox(txtNote, true);

        const QString& mode = state.sw_show;
        if (gridMode(mode)) {
            const int col = flex->Col();
            note_max_length = flex->EditMaxLength();
            QString text = flex->TextMatrix(row, col);
            if (memoReordered(type))
                text = FixTeur_kelet(text, false);
            note_filling_ = true;
            txtNote->setPlainText(get_reverse_str(text, type));
            note_filling_ = false;
            // Counted from the window's reading edge, as the column is from
            // the grid's.
            const int32_t width = flex->ColWidth(col);
            const int32_t fromEdge = place::windowWidth(this) - (place::left(flex) + place::width(flex)) +
                                     flex->ColPos(col);
            const int32_t left = foundationState().sw_rtl ? place::windowWidth(this) - fromEdge - width
                                                          : place::left(flex) + flex->ColPos(col);
            place::move(txtNote, left, place::top(flex) + flex->RowPos(row) + flex->RowHeight(row), width,
                        place::height(txtNote));
            txtNote->setReadOnly(flex->Editable() == 0);
            const QColor own = flex->CellBackColor(flex->Row(), col);
            colourNote(txtNote, own.isValid() ? own : flex->BackColor());
        } else if (formMode(mode)) {
            if (GetActiveControlName() != QLatin1String(" ")) {
                QWidget* active = ActiveControl();
                auto* control = qobject_cast<VlpTextBox*>(active);
                // The members are the field control's: another control has
                // none of them.
                if (!control)
                    throw vb::VbError(vb::ObjectDoesNotSupport);
                note_max_length = control->MaxLength();
                note_filling_ = true;
                txtNote->setPlainText(control->Text());
                note_filling_ = false;
                QFont font = txtNote->font();
                font.setFamily(control->Font().family());
                txtNote->setFont(font);
                // The field stands in the form's scrolling area; the box in
                // the window.
                QWidget* area = control->parentWidget();
                const QPoint origin = area && area != this ? area->mapTo(this, QPoint(0, 0)) : QPoint(0, 0);
                place::move(txtNote, twips::fromPixels(origin.x()) + place::left(control),
                            twips::fromPixels(origin.y()) + place::top(control) + control->Height(), control->Width(),
                            place::height(txtNote));
                txtNote->setReadOnly(control->Locked());
                colourNote(txtNote, control->BackColor());
            }
        }
        txtNote->show();
        txtNote->raise();
        txtNote->setFocus();
    });
}

} // namespace veltra
