#include "shell_state.h"

#include "folders/folders.h"

namespace veltra {

void ShellState::reset() {
    *this = ShellState();
    path_dic_file = folders::programFolder() + QStringLiteral("duv_files/veltra_dic.rec");
}

ShellState& shellState() {
    static ShellState state = [] {
        ShellState s;
        s.reset();
        return s;
    }();
    return state;
}

} // namespace veltra
