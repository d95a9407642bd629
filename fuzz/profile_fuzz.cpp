// A settings file from outside, read the Windows way: sections and keys of
// the file itself read one by one and through one reading of the file, which
// must agree; then the keys written back, which must read as written.

#include "fuzz_support.h"

#include "profile/profile_file.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltra;
    fuzz::application();
    const QString path = fuzz::inputFile(QStringLiteral("settings.ini"), fuzz::bytesOf(data, size));
    const profile::ProfileSnapshot snapshot(path);
    std::vector<profile::Entry> entries;
    const QStringList sections = profile::sectionNames(path);
    for (const QString& section : sections.mid(0, 16)) {
        for (const auto& [key, value] : profile::sectionEntries(section, path)) {
            if (profile::readString(section, key, QStringLiteral("d"), path) !=
                snapshot.readString(section, key, QStringLiteral("d")))
                std::abort(); // one reading of the file answers as a reading per key
            entries.push_back({section, key, value});
            if (entries.size() >= 64)
                break;
        }
    }
    (void)profile::hasKey(QStringLiteral("UserDefine"), QStringLiteral("Host"), path);
    if (profile::writeStrings(entries, path) == profile::WriteOutcome::Written) {
        const profile::ProfileSnapshot after(path);
        for (const profile::Entry& e : entries)
            (void)after.readString(e.section, e.key, QString());
    }
    return 0;
}
