// The host's bytes through the receive path's framing: the records made of
// the bytes, handed on whole, and the same whether the bytes arrive at once
// or cut at any point.

#include "fuzz_support.h"

#include "wire/record_framing.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<veltra::host_record> framed(const QByteArray& bytes, qsizetype cut) {
    using veltra::wire::RecordFraming;
    std::vector<veltra::host_record> records;
    RecordFraming framing;
    framing.setRecordHandler([&](veltra::host_record& r, qint64) { records.push_back(r); });
    framing.setAcknowledge([] {});
    framing.setFaultHandler([](const RecordFraming::Fault&) {});
    framing.arrival(QByteArrayView(bytes).first(cut), cut);
    framing.arrival(QByteArrayView(bytes).sliced(cut), bytes.size() - cut);
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltra::fuzz::application();
    const QByteArray bytes = veltra::fuzz::bytesOf(data, size);
    const std::vector<veltra::host_record> whole = framed(bytes, bytes.size());
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(uint8_t(bytes[0])) % (bytes.size() + 1);
    if (framed(bytes, cut) != whole)
        std::abort(); // the records depend on the bytes only, never on their cutting
    return 0;
}
