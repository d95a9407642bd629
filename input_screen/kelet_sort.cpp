// The grid's rows sorted here, without the host: by the current column up
// or down, or by up to three fields chosen in the sort dialog. Rows move
// whole (texts, colours, the row key, the host's display codes); the common
// end puts the current-record mark, the focus and the row's dialogue with
// the host back in order.

#include "kelet.h"

#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_letters.h"
#include "mdl_Maintenance_grid.h"
#include "mdl_system_components.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QLabel>

#include <memory>

namespace veltra {

namespace {

// The fields that the current-column commands sort as texts.
bool sortsAsText(const QString& type) {
    for (const char* code : {"0", "12", "13", "14", "128", "141", "256", "384", "998", "999"})
        if (type == QLatin1String(code))
            return true;
    return false;
}

} // namespace

int kelet::rows_to_sort(QString& new_rec) {
    int32_t count = 0;
    before_sort(new_rec, count, win_num);
    return count;
}

void kelet::clear_curr_rec_mark() {
    if (flex->Row() >= 0 && flex->Cols() > 0)
        flex->setCellPicture(flex->Row(), 0, QStringLiteral("no_curr_rec"));
}

void kelet::sort_selected_rows(int setting) {
    flex->setSort(setting);
    // The display codes beside the grid follow their rows.
    const std::vector<int>& order = flex->lastSortOrder();
    if (order.empty())
        return;
    grid::FieldRowTable& codes = rows.arr_records;
    const int first = flex->lastSortFirstRow();
    const int last = first + int(order.size()) - 1;
    if (codes.fields() == 0 || codes.rows() < first)
        return;
    if (codes.rows() < last)
        codes.resizeRows(last);
    std::vector<int> from(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        from[i] = order[i] - 1;
    codes.reorderRows(first - 1, from);
}

void kelet::sort_asc_desc(const QString& kind_sort) {
    reported("sort_asc_desc", [&] {
        if (state.sw_show == QLatin1String("rahav"))
            return;
        QString new_rec;
        const int n = rows_to_sort(new_rec);
        DoCellBorder(0, 0, 0, 0, 0, 0, 0);
        clear_curr_rec_mark();
        state.sw_flex_busy = true;
        const int32_t first_row = paging.first_row, curr_rec = paging.curr_rec;
        const int c = flex->Col();
        if (n >= 1)
            flex->Select(1, c, n, c);
        clear_curr_rec_mark();
        paging.first_row = first_row;
        paging.curr_rec = curr_rec;
        state.sw_flex_busy = false;

        const QString type = c >= 1 && arr_sade.contains(calc_col(QString::number(c)) - 1)
                                 ? vb::Trim(arr_sade[calc_col(QString::number(c)) - 1].type)
                                 : QString();
        int setting = grid::SortNone;
        if (kind_sort == QLatin1String("ascend"))
            setting = sortsAsText(type) ? grid::SortStringAscending : grid::SortGenericAscending;
        else if (kind_sort == QLatin1String("descend"))
            setting = sortsAsText(type) ? grid::SortStringDescending : grid::SortGenericDescending;
        // One row has nothing to sort; the grid would take a one-row block
        // as every row, the empty new-record row among them.
        if (setting != grid::SortNone && n >= 2)
            sort_selected_rows(setting);
        after_sort(new_rec);
    });
}

void kelet::open_frm_sort() {
    reported("open_frm_sort", [&] {
        if (!sw_create_object(QStringLiteral("ORDERPICK")))
            return;
        const std::unique_ptr<QObject> picker(ObjectFactory::create(QStringLiteral("OrderPicker.sort")));
        if (!picker)
            throw vb::VbError(vb::CannotCreateObject);
        for (int i = 0; i < state.num_sadot; ++i) {
            if (i + 1 < flex->Cols() && flex->ColHidden(i + 1))
                continue;
            const QString caption = vb::StrReverse(arr_sade[i].teur);
            for (int level = 0; level < 3; ++level)
                QMetaObject::invokeMethod(picker.get(), "add_combo_element", Q_ARG(int, level), Q_ARG(QString, caption),
                                          Q_ARG(int, i));
        }
        QMetaObject::invokeMethod(picker.get(), "show_frm_sort");
        if (!picker->property("sw_OkCancel").toBool())
            return;

        bool sorted = false;
        QString new_rec;
        for (int level = 2; level >= 0; --level) {
            int chosen = -1, field = 0;
            bool ascending = false;
            QMetaObject::invokeMethod(picker.get(), "idx_combo", Q_RETURN_ARG(int, chosen), Q_ARG(int, level));
            if (chosen < 0)
                continue;
            sorted = true;
            QMetaObject::invokeMethod(picker.get(), "idx_sade", Q_RETURN_ARG(int, field), Q_ARG(int, level));
            QMetaObject::invokeMethod(picker.get(), "sw_asc_order", Q_RETURN_ARG(bool, ascending), Q_ARG(int, level));
            const int col = field + 1;
            flex->setColSort(col, ascending ? grid::SortGenericAscending : grid::SortGenericDescending);
            const int n = rows_to_sort(new_rec);
            clear_curr_rec_mark();
            state.sw_flex_busy = true;
            // The whole rows are the block, so that they move whole.
            if (n >= 1)
                flex->Select(1, 1, n, flex->Cols() - 1);
            clear_curr_rec_mark();
            if (n >= 2)
                sort_selected_rows(grid::SortUseColSort);
            state.sw_flex_busy = false;
            clear_curr_rec_mark();
            flex->setColSort(col, grid::SortNone);
        }
        if (!sorted)
            return;
        after_sort(new_rec);
        simun_curr_rec(paging.currentRow());
    });
}

void kelet::after_sort(const QString& new_rec_flag) {
    reported("after_sort", [&] {
        // The more-rows marks the sort moved into other rows.
        if (!lbl_more_rows->isHidden() && new_rec_flag == kelet_letters::kNo)
            refresh_more_rows_pic();
        flex_force_before_row(paging.currentRow());
        flag_force_before_row = true;
        int16_t asked = calc_col(QString::number(paging.curr_col_sade));
        paging.curr_col_sade = find_first_sade_to_focus(asked);
        tipul_focus(QString(), QString::number(paging.curr_col_sade), QString(), QString(), QString(), QString());
    });
}

} // namespace veltra
