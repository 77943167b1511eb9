// A line the stderr sink printed reads back as the line it was; what a library printed does not.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace engine {
namespace {

TEST(Log, APrintedLineReadsBackAtItsLevelAndNothingElseDoes) {
    struct Case {
        const char* printed;
        bool ours;
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"[info] Remote config: fetch not done", true, LogLevel::Info, "Remote config: fetch not done"},
        {"[warning] [x] nested", true, LogLevel::Warning, "[x] nested"},
        {"[error] ", true, LogLevel::Error, ""},
        {"ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", false, LogLevel::Debug, ""},
        {"[info]no space", false, LogLevel::Debug, ""},
        {"[fatal] unknown", false, LogLevel::Debug, ""},
    };
    for (const Case& c : cases) {
        LogLevel level = LogLevel::Debug;
        std::string line;
        EXPECT_EQ(Log::ParsePrinted(c.printed, level, line), c.ours) << c.printed;
        if (c.ours) {
            EXPECT_EQ(level, c.level) << c.printed;
            EXPECT_EQ(line, c.line) << c.printed;
        }
    }
}

}  // namespace
}  // namespace engine
