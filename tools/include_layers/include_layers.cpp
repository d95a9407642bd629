/*
 * Finds quoted #includes in a source tree that reach a unit their file may not use.
 * checkIncludeLayers first gathers and sorts the source paths, since the whole list is needed to
 * match an include by the end of its path. Then it reads the checked files line by line:
 * includedName extracts the name, placeOf turns both paths into places, and allowed compares them.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

namespace veltra::layers {
namespace {

namespace fs = std::filesystem;

// Where a file stands: its unit (a layer, a library or a subsystem), the
// rank of that unit, and whether it is one of the strict layers.
struct Place {
    std::string unit;
    // Compared with less-than, so headers of units with equal rank may not include each other.
    int rank = 0;
    bool strict = false;
    // When false, the file is not scanned and is no candidate for a match by path ending.
    bool checked = true;
};

std::vector<std::string> parts(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    // With <=, an empty path still gives one empty part, so placeOf can read p[0].
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return out;
}

Place placeOf(const std::string& path) {
    const std::vector<std::string> p = parts(path);
    const std::string& top = p[0];
    if (std::find(p.begin(), p.end(), "tests") != p.end() || top == "bench" || top == "build")
        return {"", 0, false, false};
    if (top == "platform")
        return {"platform", 0, true};
    // Tested before the client table, which would give these files foundation's rank 10.
    if (top == "foundation" && p.size() > 2 && p[1] == "z2u_func")
        return {"z2u_func", 1, true};
    if (top == "session" && p.size() > 2 && p[1] == "wire")
        return {"wire", 2, true};
    // The folder is part of the unit, so controls/Pad and controls/Other are separate. A file
    // directly under controls/ has only two parts and ends up unchecked.
    if ((top == "controls" || top == "dialogs") && p.size() > 2)
        return {top + "/" + p[1], 3, true};
    if (top == "query_designer")
        return {top, 3, true};
    if (top == "tools" && p.size() > 2 && p[1] == "host_sim")
        return {"host_sim", 3, true};
    static const std::map<std::string, int> client{{"foundation", 10}, {"session", 11},    {"shell", 12},
                                                   {"input_screen", 13}, {"reports", 14}, {"queries", 15},
                                                   {"app", 16},          {"station_setup", 16}};
    if (const auto it = client.find(top); it != client.end())
        return {top, it->second, false};
    return {"", 0, false, false};
}

bool allowed(const Place& from, bool header, const Place& to) {
    if (from.unit == to.unit)
        return true;
    // Rank alone would let host_sim (3) include wire (2), so this comes before the strict rule.
    if (from.unit == "host_sim")
        return to.unit == "platform";
    if (from.strict)
        return to.strict && to.rank < from.rank;
    if (to.strict)
        return true;
    // A shell header (12) may include session (11) but not input_screen (13); a source may include
    // either.
    return !header || to.rank < from.rank;
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp";
}

std::optional<std::string> includedName(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return std::nullopt;
    const size_t open = line.find('"', i + 7);
    if (open == std::string::npos)
        return std::nullopt;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

} // namespace

std::vector<Violation> checkIncludeLayers(const fs::path& root) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "build" || name.front() == '.')) {
            // Keeps the next ++it from entering the folder.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path()))
            files.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory order is unspecified; sorting makes the results, and the target named in them,
    // repeatable.
    std::sort(files.begin(), files.end());

    std::vector<Violation> found;
    for (const std::string& file : files) {
        const Place from = placeOf(file);
        if (!from.checked)
            continue;
        const bool header = fs::path(file).extension() != ".cpp";
        const std::string folder = fs::path(file).parent_path().generic_string();
        std::ifstream in(root / file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::optional<std::string> name = includedName(line);
            if (!name)
                continue;
            std::vector<std::string> targets;
            const std::string beside = (fs::path(folder) / *name).lexically_normal().generic_string();
            if (fs::exists(root / beside)) {
                targets.push_back(beside);
            } else {
                // The slash makes the match begin at a whole path part: pad.h fits
                // controls/Pad/pad.h but not controls/Pad/notepad.h.
                const std::string tail = "/" + *name;
                for (const std::string& other : files)
                    if (other.size() > tail.size() && other.compare(other.size() - tail.size(), tail.size(), tail) == 0 &&
                        placeOf(other).checked)
                        targets.push_back(other);
            }
            if (targets.empty())
                continue;
            // Several paths can share an ending. A break is reported only when none of them is
            // allowed, so an ambiguous name gets the benefit of the doubt.
            const bool someAllowed = std::any_of(targets.begin(), targets.end(), [&](const std::string& t) {
                return allowed(from, header, placeOf(t));
            });
            if (!someAllowed)
                found.push_back({file, number, *name, targets.front()});
        }
    }
    return found;
}

} // namespace veltra::layers
