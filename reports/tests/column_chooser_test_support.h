#pragma once
// The column chooser as the tests drive it: opened and filled by the input
// screen as the main window's command does it, its lists read as
// "caption=column", and a column chosen by its number.

#include "frm_cols_to_select.h"
#include "kelet.h"
#include "reports_state.h"

#include <QListWidget>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace veltra::testing {

// The chooser prepared for the mode and filled by the screen.
inline std::unique_ptr<frm_cols_to_select> openedChooser(QWidget* parent, kelet& screen, const char* mode) {
    reportsState().g_cols_to_select_caller = QString::fromLatin1(mode);
    auto chooser = std::make_unique<frm_cols_to_select>(parent);
    chooser->before_print_flex();
    screen.fill_frm_cols_to_select();
    return chooser;
}

inline QStringList chooserEntries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text() + "=" + list->item(i)->data(Qt::UserRole).toString();
    return out;
}

// The entry of the grid column moved from the list to choose from to the
// end of the chosen list.
inline void chooseColumn(frm_cols_to_select& chooser, int col) {
    for (int i = 0; i < chooser.list_all_cols->count(); ++i)
        if (chooser.list_all_cols->item(i)->data(Qt::UserRole).toInt() == col) {
            chooser.list_selected_cols->addItem(chooser.list_all_cols->takeItem(i));
            return;
        }
    ADD_FAILURE() << "no column " << col << " to choose";
}

} // namespace veltra::testing
