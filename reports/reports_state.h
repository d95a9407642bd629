#pragma once
// The report subsystem's shared values.

#include <QObject>
#include <cstdint>
#include <memory>

namespace veltra {

struct ReportsState {
    // The word-processor objects (empty when absent): the application, the
    // document being written and the selection text is typed through.
    std::unique_ptr<QObject> g_word_app;
    std::unique_ptr<QObject> g_word_doc;
    std::unique_ptr<QObject> g_word_sel;

    // The report part files the preview has saved in the temporary folder
    // (Veltra_report1.vp and on).
    int16_t g_doch_file_no = 0;

    void reset();
};

ReportsState& reportsState();

} // namespace veltra
