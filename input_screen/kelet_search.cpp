// A text sought in the grid's field cells, down or up from the current cell
// and never round the grid's edge; the first cell that holds it becomes the
// current cell, with the grid's own cell events. Nothing goes to the host.

#include "kelet.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "field_types.h"
#include "kelet_fault.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

#include <algorithm>
#include <vector>

namespace veltra {

namespace {

// The fields whose cells the upward search turns into display order.
bool searchedReversed(const QString& type) {
    for (const char* code : {"14", "128", "141", "384", "999"})
        if (type == QLatin1String(code))
            return true;
    return false;
}

} // namespace

void kelet::flex_search_str(const QVariant& w_direct, const QVariant& target_name, const QVariant& w_char) {
    reported("flex_search_str", [&] {
        const QString direction = w_direct.toString();
        QString target = target_name.toString();
        if (target.isEmpty())
            return;
        const bool anyCase = w_char.toString() == QLatin1String("0");
        if (anyCase)
            target = target.toLower();
        const Qt::CaseSensitivity cs = anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const int fields = state.num_sadot;
        const int lastRow = flex->Rows() - 1;
        const int r = flex->Row();
        const int c0 = flex->Col();

        // A password column is searched in no direction: a match would tell
        // what its mask hides.
        std::vector<char> masked(size_t(std::max(fields, 0)) + 1, 0);
        for (int j = 1; j <= fields; ++j)
            masked[size_t(j)] = flex->ColMasked(j) || (arr_sade.contains(j - 1) && isMaskedFieldType(arr_sade[j - 1].type));

        int hitRow = -1, hitCol = -1;
        if (direction == QLatin1String("DOWN")) {
            int row = r, col = c0 + 1;
            if (c0 == fields) {
                row = r + 1;
                col = 1;
            }
            // From the last field of the last row nothing is left below
            // (the row's own number in column 0 would match).
            for (int i = row; i <= lastRow && hitRow < 0; ++i)
                for (int j = i == row ? col : 1; j <= fields; ++j)
                    if (!masked[size_t(j)] && flex->cellText(i, j).contains(target, cs)) {
                        hitRow = i;
                        hitCol = j;
                        break;
                    }
        } else if (direction == QLatin1String("UP")) {
            int row = r, col = c0 - 1;
            if (c0 == 1) {
                row = r - 1;
                col = fields;
                if (r < 2) {
                    row = r;
                    col = 0;
                }
            }
            std::vector<char> reversed(size_t(fields) + 1, 0);
            for (int j = 1; j <= fields; ++j)
                reversed[size_t(j)] = arr_sade.contains(j - 1) && searchedReversed(vb::Trim(arr_sade[j - 1].type));
            for (int i = row; i >= 1 && hitRow < 0; --i) {
                for (int j = i == row ? col : fields; j >= 1; --j) {
                    if (masked[size_t(j)])
                        continue;
                    const QString& cell = flex->cellText(i, j);
                    if (reversed[size_t(j)] ? vb::StrReverse(FixTeur_kelet(cell, true)).contains(target, cs)
                                            : cell.contains(target, cs)) {
                        hitRow = i;
                        hitCol = j;
                        break;
                    }
                }
            }
        }

        if (hitRow >= 0) {
            flex->Select(hitRow, hitCol);
            flex->setTopRow(hitRow);
            return;
        }
        sound(QStringLiteral("HODAA"));
        FoundationState& f = foundationState();
        f.g_hodaa_text = GetMessage(QStringLiteral("3"), QStringLiteral("אין אפשרות למצוא את המחרוזת $1 בכיוון זה"), target);
        MsgBox(f.g_hodaa_text, f.sw_rtl ? 64 + 1572864 : 64);
    });
}

} // namespace veltra
