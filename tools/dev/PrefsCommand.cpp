#include <cstdio>

#include "Commands.h"

int RunPrefsCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "sarumpa-dev prefs: not available in this build\n");
    return 1;
}
