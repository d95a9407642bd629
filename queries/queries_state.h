#pragma once
// The queries subsystem's shared values.

#include <QObject>
#include <memory>

namespace veltra {

struct QueriesState {
    // The formula-evaluation spreadsheet, alive from its opening to its
    // closing: the application and the object whose first cell evaluates.
    std::unique_ptr<QObject> xl_calc_app;
    std::unique_ptr<QObject> xl_calc_sheet;

    void reset();
};

QueriesState& queriesState();

} // namespace veltra
