#pragma once
// Whether this process has mapped a shared library whose file name contains `name`: the libraries
// loaded on first use are checked in a process of their own (a death test).
#include <fstream>
#include <string>
#include <string_view>

namespace enginetest {

inline bool LibraryIsMapped(std::string_view name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(name) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace enginetest
