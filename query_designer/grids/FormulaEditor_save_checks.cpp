// The checks a save or a statement build makes of the definition grids,
// and the publication of the parameters into the screen tree, where each
// becomes a pickable "?PARM.<name>?".

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"
#include "grids/grid_service.h"
#include "grids/parms_columns.h"
#include "shell/designer_messages.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

namespace veltra::qry {
namespace {

// A row counts as a parameter only when its name is not blank; the checks and the publication pass
// over other rows, whatever else they hold.
bool namedParmRow(const grid::FlexGrid& g, int row) { return !g.TextMatrix(row, kParmName).trimmed().isEmpty(); }

} // namespace

// True means a fault was found and shown, the reverse of tipul_flex_parms, where true means the
// rows passed.
bool FormulaEditor::tipul_flex_sadot() {
    return member("tipul_flex_sadot", false, [&] {
        // Every column that holds anything is saved, also after an empty
        // one, and the host reads none without its type. A column past a gap
        // or without its caption may lie out of sight: the message names it.
        int count = 0;
        bool past_gap = false;
        for (int c = 1; c < flex_sadot->Cols(); ++c) {
            const bool captioned = !flex_sadot->TextMatrix(kRowCaption, c).trimmed().isEmpty();
            if (!column_holds_anything(*flex_sadot, c)) {
                // Once set it stays set, and an empty column is a gap only after a captioned one.
                // With column 1 captioned, 2 empty and 3 filled but lacking a type, the message
                // names column 3; empty columns before the first captioned one set nothing.
                past_gap = past_gap || count > 0;
                continue;
            }
            // Only captioned columns count, so a grid whose filled columns all have types but no
            // captions still ends in message 2 below.
            if (captioned)
                ++count;
            if (!flex_sadot->TextMatrix(kRowType, c).trimmed().isEmpty())
                continue;
            flex_sadot->Select(kRowType, c);
            if (captioned && !past_gap)
                display_msg(1, msgbox::Critical, msgbox::OkOnly);
            else
                msgbox::show(this,
                             designerMessageText(1) + QString::fromUtf8(" (עמודה ") + QString::number(c) +
                                 QLatin1Char(')'),
                             msgbox::Critical | msgbox::OkOnly | designerReading(this), designerMessageTitle());
            return true;
        }
        if (count == 0) {
            display_msg(2, msgbox::Critical, msgbox::OkOnly);
            set_focuse_tab(0);
            return true;
        }
        return false;
    });
}

// Goes down the named rows and stops at the first incomplete one, so the message and the selected
// cell belong to that row. With no named row the result stays false.
bool FormulaEditor::tipul_flex_parms() {
    return member("tipul_flex_parms", false, [&] {
        bool result = false;
        for (int r = 1; r < flex_parms->Rows(); ++r)
            if (namedParmRow(*flex_parms, r)) {
                result = check_parm_row(r);
                if (!result)
                    break;
            }
        return result;
    });
}

// True means the row is complete. The checks run in a fixed order and report only the first cell
// that fails, so a row lacking both type and length is reported for its type.
bool FormulaEditor::check_parm_row(int row) {
    // No trap of its own: a failure is its caller's.
    grid::FlexGrid& g = *flex_parms;
    const auto blank = [&](int col) { return g.TextMatrix(row, col).trimmed().isEmpty(); };
    // Always gives false, which lets a check report and leave in one statement. The message names
    // the column by its heading in row 0.
    const auto fault = [&](int col) {
        msgbox::show(this, designerCaption("msg_value_required", "חובה להזין ערך ל- ").trimmed() + QLatin1Char(' ') + g.TextDisplay(0, col),
                     msgbox::OkOnly | designerReading(this), designerMessageTitle());
        g.setFocus();
        set_focuse_tab(3);
        g.Select(row, col);
        return false;
    };
    if (blank(kParmType))
        return fault(kParmType);
    if (blank(kParmLength))
        return fault(kParmLength);
    // Anything but the yes letter, a blank included, is taken as no lookup and overwritten with
    // the no letter, so this check also changes the grid.
    if (g.TextMatrix(row, kParmLookup).trimmed() != yesLetter()) {
        // Nothing more is asked of a row without a lookup.
        g.setTextMatrix(row, kParmLookup, noLetter());
        return true;
    }
    const QString kind = g.TextMatrix(row, kParmLookupKind).toUpper();
    // The kind must equal one of the held words. The two literals are in visual order, the same
    // words that lookupKindToWord gives for "KOD" and "SUG", and must change together with them.
    if (kind != parmKindRegular() && kind != QString::fromUtf8("םידוק תלבט") && kind != QString::fromUtf8("םיגוס תלבט"))
        return fault(kParmLookupKind);
    if (blank(kParmLookupTable))
        return fault(kParmLookupTable);
    if (blank(kParmLookupField))
        return fault(kParmLookupField);
    return true;
}

bool FormulaEditor::check_at_list_one_visible_sade() {
    return member("check_at_list_one_visible_sade", false, [&] {
        // Column 0 holds the row headings; its word here is not the yes letter, so including it
        // cannot give a false hit.
        for (int c = 0; c < flex_sadot->Cols(); ++c)
            if (flex_sadot->TextMatrix(kRowDisplayed, c) == yesLetter())
                return true;
        return false;
    });
}

// Runs in two stages: with full set, names and defaults are tested first and a fault there returns
// before the tree is touched; then the parameter leaves are rebuilt. ok receives the outcome of
// whichever stage ended the run.
void FormulaEditor::check_parms(bool full, bool& ok) {
    ok = member("check_parms", false, [&] {
        grid::FlexGrid& g = *flex_parms;
        if (full) {
            for (int n = 1; n < g.Rows() - 1; ++n) {
                if (!namedParmRow(g, n))
                    continue;
                const QString name = g.TextMatrix(n, kParmName);
                // Looks only downwards, since earlier pairs were already compared. A name in rows
                // 2 and 5 is found at n = 2, and the later row, 5, is selected.
                for (int d = n + 1; d < g.Rows(); ++d)
                    if (g.TextMatrix(d, kParmName) == name) {
                        msgbox::show(this, designerCaption("msg_parameter_twice", " לא יתכנו 2 פרמטרים בעלי אותו שם:  %1").arg(name),
                                     msgbox::OkOnly, designerMessageTitle());
                        g.setFocus();
                        g.Select(d, kParmName);
                        return false;
                    }
                if (check_default_parm(n, kParmDefault))
                    return false;
            }
        }

        // The leaves of the last publication go; the tree keeps the rows it
        // had when it was first finished.
        grid::FlexGrid& tree = *flex_screen;
        const int base = state_.screen_base_rows;
        // Removing from the end leaves the first screen_base_rows rows in place, and without it
        // each refresh would add the same parameters again.
        while (tree.Rows() > base)
            tree.RemoveItem(tree.Rows() - 1);
        const QString none = QStringLiteral("-1");
        build_flex(flex_screen, none, none, none, none);
        if (tree.Rows() > 0)
            tree.setRow(tree.Rows() - 1);
        bool complete = true;
        for (int r = 1; r < g.Rows() && complete; ++r) {
            if (!namedParmRow(g, r))
                continue;
            // The first incomplete row ends the publication, but the leaves before it stay: with
            // rows 1 and 2 complete and row 3 lacking a type, two leaves are in the tree and the
            // result is false.
            complete = check_parm_row(r);
            if (complete) {
                const QString name = g.TextMatrix(r, kParmName);
                build_flex(flex_screen, parmPlaceholder(name), name, QStringLiteral("s"), QStringLiteral("PARM"));
            }
        }
        // Reached after an incomplete row too, so a build that was begun is also ended.
        end_build_flex(flex_screen);
        return complete;
    });
}

void FormulaEditor::cmd_add_parms_Click() {
    member("cmd_add_parms_Click", [&] {
        bool ok = false;
        check_parms(true, ok);
    });
}

// Skips the tests for repeated names and defaults, yet check_parm_row still runs, so a refresh can
// also show a message and move the selection.
void FormulaEditor::refresh_parms() {
    member("refresh_parms", [&] {
        bool ok = false;
        check_parms(false, ok);
    });
}

} // namespace veltra::qry
