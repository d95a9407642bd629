// The strip at the bottom of the input screen: the record navigation bar,
// the current field's name beside it, the whole text of the current field
// and the separator above them; the values a new window starts with; and
// the more-rows label over the grid's top-left cell. Places are twips from
// the window's client area; the window's height counts its frame.

#include "kelet.h"

#include "StackModule.h"
#include "VORIREV.h"
#include "control_place.h"
#include "event_guard.h"
#include "navigation.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace veltra {

// Puts the record position at its start. paging.curr_rec is not set here, so the current row,
// first_row + curr_rec, is 1 only while curr_rec still has its default of 0.
void kelet::initialization() {
    const StackScope trace(QStringLiteral("initialization"));
    guarded(QStringLiteral("initialization"), [&] {
        place::setWidth(navigation, 1790);
        paging.curr_col_sade = 1;
        paging.first_row = 1;
        rows.last_row_first_row = 1;
        rows.last_row_curr_rec = 0;
    }, true);
}

// Lays the strip out afresh from the window's height, the display mode and what is showing; the
// three arguments are ignored. The bar's place is settled first, because the text box, the field
// name and the separator are all measured from it.
void kelet::nihul_navigation(int, int, int) {
    const StackScope trace(QStringLiteral("nihul_navigation"));
    guarded(QStringLiteral("nihul_navigation"), [&] {
        place::setHeight(navigation, 300);
        const int32_t height = place::height(navigation);
        // With no text box showing, the bar ends 600 twips above the window's bottom: a window
        // 6000 high and a bar 300 high give a top of 5100. A visible box takes over as the
        // reference, with the bar directly on top of it.
        int32_t top = place::windowHeight(this) - height - 400 - 200;
        if (txt_curr_text->isVisible())
            top = place::top(txt_curr_text) - height;
        int32_t left = place::left(navigation);
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar") || mode == QLatin1String("criteria")) {
            left = 0;
            place::setTop(txt_curr_text, state.flex_top + state.flex_height + height);
        } else if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
            left = 20;
            place::setTop(txt_curr_text, top + height + 20);
        }
        // The bar and the text box share this left edge: 200 in the grid modes, 220 in the form
        // modes.
        left += 200;
        place::move(navigation, left, top, place::width(navigation), height);
        place::setLeft(txt_curr_text, left);
        place::setTop(lbl_curr_sade, top);
        // isHidden looks at the bar's own flag only, so a bar in a window not yet shown still
        // counts as present.
        if (!navigation->isHidden()) {
            place::setTop(rec_1, top + height - place::height(rec_1) + 200);
            place::setLeft(lbl_curr_sade, left + place::width(navigation) + 20);
        } else {
            // Keeps the separator's bottom 400 above the window's bottom, where the other branch
            // also puts it when no text box shows: 5100 + 300 + 200 = 5600 = 6000 - 400.
            place::setTop(rec_1, place::windowHeight(this) - place::height(rec_1) - 400);
            place::setLeft(lbl_curr_sade, 20);
        }
    }, true);
}

void kelet::lbl_more_rows_Click() {
    const StackScope trace(QStringLiteral("lbl_more_rows_Click"));
    guarded(QStringLiteral("lbl_more_rows_Click"), [&] { VORIREV::get().f_sql_st_Click(); }, true);
}

void kelet::lbl_more_rows_MouseDown() {
    const StackScope trace(QStringLiteral("lbl_more_rows_MouseDown"));
    guarded(QStringLiteral("lbl_more_rows_MouseDown"), [&] {
        lbl_more_rows->setFrameShadow(QFrame::Raised);
        lbl_more_rows->setFrameShape(QFrame::Panel);
        lbl_more_rows->setProperty("Appearance", 1);
    }, true);
}

void kelet::lbl_more_rows_MouseUp() {
    const StackScope trace(QStringLiteral("lbl_more_rows_MouseUp"));
    guarded(QStringLiteral("lbl_more_rows_MouseUp"), [&] {
        lbl_more_rows->setFrameShape(QFrame::NoFrame);
        lbl_more_rows->setProperty("Appearance", 0);
    }, true);
}

// Builds a click out of press and release. Qt sends the release to the label that took the press
// even when the pointer has left it, so the rect test lets the user cancel by dragging off. The
// frame is flattened before the command runs.
bool kelet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbl_more_rows) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            lbl_more_rows_MouseDown();
            break;
        case QEvent::MouseButtonRelease:
            lbl_more_rows_MouseUp();
            if (lbl_more_rows->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                lbl_more_rows_Click();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veltra
