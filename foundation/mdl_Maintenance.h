#pragma once
// The maintenance module: the fault window's preparation, the main window's
// message line, the end of the session and the start of another client.
// Its other parts have files of their own, included here: the text-order
// conversion, dates, display pictures and value helpers, folder paths and
// work files.

#include "mdl_Maintenance_caption.h"
#include "mdl_Maintenance_dates.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_general_window.h"
#include "mdl_Maintenance_grid.h"
#include "mdl_Maintenance_help.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_Maintenance_session.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_Maintenance_values.h"

#include <QString>
#include <cstdint>
#include <QVariant>
#include <functional>

namespace veltra {

// Collects a fault text in the fault window and offers the window through
// the main window; before the main window shows, the text goes to a box and
// the program ends. A kind other than "vb_err" marks a host or link fault.
void design_frm_buffer_for_takala(const QVariant& text, QString& kind);

// The main window's message line. tipul_hodaa shows a text: the source
// letter "כ" marks a host message in the host message layout (text in
// columns 1-86, the values of $1 to $4 in 50-column blocks after it), the
// order letter "כ" a text still in the host's visual order. fill_hodaa_parms
// gives a host message's text with its values filled in. del_hodaa clears
// the line unless the message must stay (sw_keep_hodaa, which it spends, or
// a row the host holds locked); force_del_hodaa clears it unconditionally.
void tipul_hodaa(const QString& source_letter, const QString& text, const QVariant& order_letter);
QString fill_hodaa_parms(const QString& message);
void del_hodaa();
void force_del_hodaa();

// The main toolbar button's picture by image key, and its tool tip unless
// the tip is empty; by a permission letter, the button's own picture for
// the yes letter and its "dis_" picture for any other.
void img_Toolbar_main(const QString& button_key, const QString& image_key, const QString& tool_tip);
void img_Toolbar_main_by_sw(const QString& letter, const QString& button_key, const QString& tool_tip);

// The main window's menus for a kind of active window: "Tree" (the menu
// tree), "frm_print" (the report preview), "criteria" (an input screen in
// criteria entry) or any other text (an ordinary input screen).
void enabled_all_files(bool enabled, const QString& kind);
// The report-preview items of the tools menu shown (and the input-screen
// items hidden), or the reverse.
void visible_at_instrument(bool show);

// The main window's tool bar Toolbar_main enabled or disabled as a whole
// while the client waits for the host.
void locked_main_screen(bool enabled);

} // namespace veltra
