#pragma once
// The input screen's shared values.

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace veltra {

struct InputScreenState {
    // The kept details of the last row left unsaved.
    std::unique_ptr<QObject> g_obj_unsaved_row;
    // How many twips lower than their computed place the input screens of
    // an opening entry are built: 0 when no entry is opening, the screen's
    // height while the windows wait below the visible area, -1 while an
    // entry opens in place.
    int16_t g_knisa_top_offset = 0;
    // The current entry is one the client runs itself.
    bool sw_local_knisa = false;
    // An input screen of the entry has been unloaded.
    bool sw_kelet_unloaded = false;
    // The key value the query module sets before it opens a query on the
    // current field.
    QString g_sheilta_key;
    // Negative numbers are shown in brackets.
    bool sw_bracket_nag = false;

    // A copied line waits to be entered: its row entry goes as "COPY" with
    // the source row's number.
    bool sw_copy_line = false;
    int32_t g_copy_line_row = 0;

    // The grid cell under the last right-button press on an input screen's
    // grid: the column pop-up's commands act on it.
    int32_t g_mouse_col = 0;
    int32_t g_mouse_row = 0;

    // The SQL text the screen built last.
    QString g_last_sql_st;

    void reset();
};

InputScreenState& inputScreenState();

} // namespace veltra
