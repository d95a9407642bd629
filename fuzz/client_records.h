#pragma once
// The harnesses of the host's records as the session's dispatch takes them
// (DataTreatement): one client for the run, as the benchmarks start it, and
// the input read as records, one a line, their fields OP|OBJ|OBJ_NUM|DATA in
// code page 1255. After each input the report and query state a session
// leaves behind is dropped.

#include "fuzz_support.h"

#include "fresh_client.h"
#include "no_host.h"

#include "TovrelWinSockModule.h"
#include "frm_print.h"
#include "queries_state.h"
#include "reports_state.h"

#include "codepage/codepage.h"

#include <memory>

namespace veltra::fuzz {

inline void playRecords(const uint8_t* data, size_t size) {
    application();
    // Kept to the end of the process: the application's state it needs
    // is gone before static objects are destroyed.
    static bench::FreshClient* client = [] {
        auto* c = new bench::FreshClient(1000, 700);
        c->form().setRecordWriter(std::make_unique<bench::NoHost>());
        return c;
    }();
    const QString text = codepage::decode(bytesOf(data, size));
    int count = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (++count > 400)
            break;
        const QList<QStringView> f = line.split(u'|');
        host_record r{f.value(0).toString(), f.value(1).toString(), f.value(2).toString(),
                      f.size() > 3 ? line.sliced(f[0].size() + f[1].size() + f[2].size() + 3).toString() : QString()};
        DataTreatement(r.OP.size() + r.OBJ.size() + r.OBJ_NUM.size() + r.DATA.size() + 33, r);
    }
    delete frm_print::loaded();
    reportsState().reset();
    queriesState().reset();
}

} // namespace veltra::fuzz
