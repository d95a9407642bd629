/*
 * Passes the caller's fields to the library's window and reads back the shared results. Adding
 * loads the window, showing runs it modally, and the readers work without a window, so they can be
 * called once it has closed.
 */
#include "sort.h"

#include "frm_sort.h"
#include "mdl_sort.h"

#include "object_factory/object_factory.h"

#include <QComboBox>

namespace veltra {

void register_OrderPicker() {
    ObjectFactory::registerClass(QStringLiteral("OrderPicker.sort"), [] { return new order_picker::sort; });
}

namespace order_picker {
namespace {

bool isLevel(int index) { return index >= 0 && index < mdl_sort::kLevels; }

} // namespace

bool sort::sw_OkCancel() const { return mdl_sort::results().okCancel; }

bool sort::sw_asc_order(int w_idx) const { return isLevel(w_idx) && mdl_sort::results().ascending[w_idx]; }

// The level is checked before the array is touched. Level 3 reads 0, the same value as a chosen
// first item.
int sort::idx_combo(int w_idx) const { return isLevel(w_idx) ? mdl_sort::results().listIndex[w_idx] : 0; }

int sort::idx_sade(int w_idx) const { return isLevel(w_idx) ? mdl_sort::results().itemData[w_idx] : 0; }

void sort::add_combo_element(int w_combo_idx, const QString& w_teur, int w_idx_sade) {
    mdl_sort::library().trappedMember(QStringLiteral("add_combo_element"), [&] {
        QComboBox* list = mdl_sort::form().get().comboOf(w_combo_idx);
        // Taken before the item is added, because a combo box selects the first item put into an
        // empty list; a choice already made is left alone.
        const int chosen = list->currentIndex();
        list->addItem(w_teur, w_idx_sade);
        // The list starts with nothing chosen; adding to it chooses nothing.
        if (chosen < 0)
            list->setCurrentIndex(-1);
    });
}

void sort::show_frm_sort() {
    mdl_sort::library().trappedMember(QStringLiteral("show_frm_sort"), [] {
        // The answer is this showing's: only its OK makes it one.
        mdl_sort::results().okCancel = false;
        mdl_sort::form().showModal();
    });
}

} // namespace order_picker
} // namespace veltra
