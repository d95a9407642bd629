// Checks the #include lines of the tree given as the argument against the
// project's layering rule; each break is printed and the exit code is 1.

#include "include_layers.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: include_layers <source folder>\n";
        return 2;
    }
    const auto found = veltra::layers::checkIncludeLayers(argv[1]);
    for (const auto& v : found)
        std::cout << v.file << ":" << v.line << ": includes \"" << v.include << "\" (" << v.target
                  << "), which its layer may not include\n";
    return found.empty() ? 0 : 1;
}
