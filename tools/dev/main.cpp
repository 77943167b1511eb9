// sarumpa-dev: a small tool for content work and support.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: sarumpa-dev layout [--rtl] WORD...\n"
                 "       sarumpa-dev layout [--rtl] --file LISTS [--repeat N]\n"
                 "       sarumpa-dev prefs --data-dir DIR [--open-wait-ms MS] dump\n"
                 "       sarumpa-dev prefs --data-dir DIR [--open-wait-ms MS] coins [set N]\n"
                 "       sarumpa-dev prefs --data-dir DIR export FILE\n"
                 "       sarumpa-dev prefs --data-dir DIR import FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "layout")
        return RunLayoutCommand(args);
    if (command == "prefs")
        return RunPrefsCommand(args);
    return Usage();
}
