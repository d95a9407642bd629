// A stand-in for a program the client starts: it records how it was started
// for the test that started it. With VELTRA_LAUNCH_RECORD naming a path P it
// reads its standard input to the end and writes P.args (its arguments, one
// a line) and P.stdin (the bytes of its standard input), each complete
// before it appears.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

bool writeWhole(const std::string& path, const std::string& bytes) {
    const std::string partial = path + ".partial";
    FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok)
        return false;
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* record = std::getenv("VELTRA_LAUNCH_RECORD");
    if (!record || !*record)
        return 2;
    std::string input;
    char chunk[256];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0)
            break;
        input.append(chunk, size_t(n));
    }
    std::string args;
    for (int i = 1; i < argc; ++i) {
        args += argv[i];
        args += '\n';
    }
    const std::string base(record);
    // The arguments last: their file tells the test that both are there.
    if (!writeWhole(base + ".stdin", input) || !writeWhole(base + ".args", args))
        return 1;
    return 0;
}
