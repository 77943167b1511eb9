#pragma once
// Sub-commands of sarumpa-dev. Each gets the arguments after its own name and returns the exit code
// (0 ok, 1 failure, 2 bad arguments with the usage printed).
#include <string>
#include <vector>

int RunLayoutCommand(const std::vector<std::string>& args);
int RunPrefsCommand(const std::vector<std::string>& args);
