// sarumpa-dev layout [--rtl] WORD...: the word-wheel layout of a list of answers, as JSON.
#include <cstdio>

#include "Commands.h"
#include "wordwheel/CrosswordGenerator.h"
#include "wordwheel/LayoutJson.h"

namespace {

int LayoutUsage() {
    std::fprintf(stderr, "usage: sarumpa-dev layout [--rtl] WORD...\n");
    return 2;
}

}  // namespace

int RunLayoutCommand(const std::vector<std::string>& args) {
    CrosswordGenerator generator;
    size_t first = 0;
    if (!args.empty() && args[0] == "--rtl") {
        generator.RTL = true;
        first = 1;
    }
    std::vector<std::string> words;
    for (size_t i = first; i < args.size(); ++i) {
        if (args[i].empty() || args[i][0] == '-')
            return LayoutUsage();
        words.push_back(args[i]);
    }
    if (words.empty())
        return LayoutUsage();
    generator.SetWords(std::move(words));
    std::printf("%s\n", LayoutToJson(generator.Generate()).c_str());
    return 0;
}
