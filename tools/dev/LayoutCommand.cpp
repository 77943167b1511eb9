#include <cstdio>

#include "Commands.h"

int RunLayoutCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "sarumpa-dev layout: not available in this build\n");
    return 1;
}
