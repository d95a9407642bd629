/*
 * Writes small source trees to disk, runs checkIncludeLayers on them and compares the breaks it
 * returns. Each test owns a Tree, fills it with file() and then reads breaks(), which scans the
 * disk anew on each call.
 */
#include "include_layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace {

namespace fs = std::filesystem;

// A small source tree of its own in the temporary folder.
class Tree {
public:
    Tree() {
        std::random_device rd;
        // A random suffix keeps test runs that overlap from sharing a folder.
        root_ = fs::temp_directory_path() / ("include_layers_" + std::to_string(rd()));
        fs::create_directories(root_);
    }
    ~Tree() { fs::remove_all(root_); }
    void file(const std::string& path, const std::string& text = {}) {
        fs::create_directories((root_ / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before breaks() reads it.
        std::ofstream(root_ / path) << text;
    }
    // The set drops order, line numbers and repeats, leaving only which file reaches which.
    std::set<std::string> breaks() const {
        std::set<std::string> out;
        for (const auto& v : veltra::layers::checkIncludeLayers(root_))
            out.insert(v.file + " -> " + v.target);
        return out;
    }

private:
    fs::path root_;
};

TEST(IncludeLayers, HeadersIncludeOnlyDownwardAndSourcesMayCallAcross) {
    Tree t;
    t.file("platform/vb/vb_values.h");
    t.file("foundation/z2u_func/c_general.h", "#include \"vb/vb_values.h\"\n");
    t.file("session/wire/host_record.h", "#include \"c_general.h\"\n");
    t.file("controls/Pad/pad.h", "#include \"host_record.h\"\n#include \"other.h\"\n");
    t.file("controls/Other/other.h");
    t.file("foundation/mdl_a.h", "#include \"pad.h\"\n");
    // The blanks around # must not hide the include. mdl_a.h (10) lies below shell (12), kelet.h
    // (13) above it.
    t.file("shell/window.h", "  #  include \"mdl_a.h\"\n#include \"kelet.h\"\n#include <QString>\n");
    t.file("shell/window.cpp", "#include \"kelet.h\"\n#include \"QWidget\"\n");
    t.file("input_screen/kelet.h", "#include \"window.h\"\n");
    // Strict units bind sources as well as headers.
    t.file("platform/grid/grid.cpp", "#include \"window.h\"\n");
    t.file("tools/host_sim/sim.cpp", "#include \"vb/vb_values.h\"\n#include \"host_record.h\"\n");
    t.file("shell/tests/window_test.cpp", "#include \"kelet.h\"\n");
    EXPECT_EQ(t.breaks(), (std::set<std::string>{
                              "controls/Pad/pad.h -> controls/Other/other.h",
                              "shell/window.h -> input_screen/kelet.h",
                              "platform/grid/grid.cpp -> shell/window.h",
                              "tools/host_sim/sim.cpp -> session/wire/host_record.h",
                          }));
}

// The copy beside pad.cpp is in its own unit; the shell copy would be a break for a strict
// library.
TEST(IncludeLayers, AnIncludeBesideTheFileIsTheOneMeant) {
    Tree t;
    t.file("controls/Pad/common_dialog.h");
    t.file("controls/Pad/pad.cpp", "#include \"common_dialog.h\"\n");
    t.file("shell/common_dialog.h");
    EXPECT_TRUE(t.breaks().empty());
}

} // namespace
