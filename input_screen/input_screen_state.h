#pragma once
// The input screen's shared values.

#include <QObject>
#include <memory>

namespace veltra {

struct InputScreenState {
    // The kept details of the last row left unsaved.
    std::unique_ptr<QObject> g_obj_unsaved_row;
    // The current entry is one the client runs itself.
    bool sw_local_knisa = false;

    void reset();
};

InputScreenState& inputScreenState();

} // namespace veltra
