// sarumpa-dev layout [--rtl] WORD...: the word-wheel layout of a list of answers, as JSON.
// sarumpa-dev layout [--rtl] --file LISTS [--repeat N]: one JSON array of words per input line ("-" reads
// standard input), one layout per output line; with --repeat every list is laid out N times and the
// median time of one layout goes to standard error, for side-by-side comparisons on the same lists.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "wordwheel/CrosswordGenerator.h"
#include "wordwheel/LayoutJson.h"

namespace {

int LayoutUsage() {
    std::fprintf(stderr,
                 "usage: sarumpa-dev layout [--rtl] WORD...\n"
                 "       sarumpa-dev layout [--rtl] --file LISTS [--repeat N]\n");
    return 2;
}

struct LayoutArgs {
    bool rtl = false;
    std::string file;  // empty: words on the command line
    int repeat = 0;    // 0: no timing
    std::vector<std::string> words;
};

bool ParseCount(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoi(text);
    return out > 0;
}

bool ParseLayoutArgs(const std::vector<std::string>& args, LayoutArgs& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--rtl") {
            out.rtl = true;
        } else if (arg == "--file" && i + 1 < args.size() && !args[i + 1].empty()) {
            out.file = args[++i];
        } else if (arg == "--repeat" && i + 1 < args.size()) {
            if (!ParseCount(args[++i], out.repeat))
                return false;
        } else if (arg.empty() || arg[0] == '-') {
            return false;
        } else {
            out.words.push_back(arg);
        }
    }
    if (out.file.empty())
        return !out.words.empty() && out.repeat == 0;
    return out.words.empty();
}

std::vector<CrossedWord> Layout(const std::vector<std::string>& words, bool rtl) {
    CrosswordGenerator generator;
    generator.RTL = rtl;
    generator.SetWords(words);
    return generator.Generate();
}

// One line of the lists file as its words; false when it is not a JSON array of strings.
bool ParseList(const std::string& line, std::vector<std::string>& words) {
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_array())
        return false;
    words.clear();
    for (const auto& item : parsed) {
        if (!item.is_string())
            return false;
        words.push_back(item.get<std::string>());
    }
    return true;
}

double MedianMicroseconds(std::vector<double>& samples) {
    if (samples.empty())
        return 0;
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

int RunFile(const LayoutArgs& args) {
    std::ifstream file;
    if (args.file != "-") {
        file.open(args.file);
        if (!file) {
            std::fprintf(stderr, "sarumpa-dev layout: cannot read %s\n", args.file.c_str());
            return 1;
        }
    }
    std::istream& in = args.file == "-" ? std::cin : file;
    std::vector<double> samples;  // microseconds, one per layout made
    std::string line;
    std::vector<std::string> words;
    int lineNumber = 0, lists = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;  // blank lines carry no list
        if (!ParseList(line, words)) {
            std::fprintf(stderr, "sarumpa-dev layout: line %d is not a JSON array of words\n", lineNumber);
            return 1;
        }
        ++lists;
        std::printf("%s\n", LayoutToJson(Layout(words, args.rtl)).c_str());
        for (int r = 0; r < args.repeat; ++r) {
            auto start = std::chrono::steady_clock::now();
            std::vector<CrossedWord> layout = Layout(words, args.rtl);
            auto end = std::chrono::steady_clock::now();
            if (layout.size() > words.size())  // keeps the work from being optimised away
                return 1;
            samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    if (args.repeat > 0)
        std::fprintf(stderr, "layout: %d lists x %d repeats, median %.2f us per layout\n", lists, args.repeat,
                     MedianMicroseconds(samples));
    return 0;
}

}  // namespace

int RunLayoutCommand(const std::vector<std::string>& args) {
    LayoutArgs parsed;
    if (!ParseLayoutArgs(args, parsed))
        return LayoutUsage();
    if (!parsed.file.empty())
        return RunFile(parsed);
    std::printf("%s\n", LayoutToJson(Layout(parsed.words, parsed.rtl)).c_str());
    return 0;
}
