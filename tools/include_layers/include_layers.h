#pragma once
// The project's layering rule, read from the #include lines of its sources:
//   - platform/, the desktop helper library (foundation/z2u_func/), the wire
//     (session/wire/) and each component library (controls/<name>/,
//     dialogs/<name>/, query_designer/) are strictly layered: their headers
//     and sources include only their own files and the layers below them
//     (platform < desktop helper < wire < component libraries);
//   - the client's subsystems stand above them in the order foundation <
//     session < shell < input_screen < reports < queries < app and
//     station_setup: a header includes only its own subsystem, lower ones
//     and the strict layers; a source may include any subsystem;
//   - tools/host_sim speaks the wire from its own code: it includes only
//     platform/ and itself.
// Tests and benchmarks are not checked. An include is found beside the file
// first, else as the end of a path in the tree; an include found nowhere
// (Qt, the standard library) is not ours to check.

#include <filesystem>
#include <string>
#include <vector>

namespace veltra::layers {

struct Violation {
    std::string file;    // relative to the root
    int line = 0;
    std::string include; // as written
    std::string target;  // the file it names
};

std::vector<Violation> checkIncludeLayers(const std::filesystem::path& root);

} // namespace veltra::layers
