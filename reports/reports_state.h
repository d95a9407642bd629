#pragma once
// The report subsystem's shared values.

#include <QObject>
#include <memory>

namespace veltra {

struct ReportsState {
    // The word-processor objects (empty when absent): the application, the
    // document being written and the selection text is typed through.
    std::unique_ptr<QObject> g_word_app;
    std::unique_ptr<QObject> g_word_doc;
    std::unique_ptr<QObject> g_word_sel;

    void reset();
};

ReportsState& reportsState();

} // namespace veltra
