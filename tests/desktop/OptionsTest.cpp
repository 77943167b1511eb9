/*
 * Feeds argument lists to the option parser and checks the values it reads, the defaults it leaves
 * and the input it refuses. The parser's result tests true on success and then holds the options;
 * otherwise it holds an error text, which the asserts print. A last test checks how frame
 * statistics pick their median and percentiles.
 */
#include "desktop/Options.h"

#include <gtest/gtest.h>

#include "desktop/FrameStats.h"

namespace desktop {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    auto options = ParseOptions({"--screenshot", "out.png", "--size", "1080x1350", "--scene", "3", "--frames",
                                 "12", "--bench-frames", "50"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options.value().screenshot, "out.png");
    EXPECT_EQ(options.value().width, 1080);
    EXPECT_EQ(options.value().height, 1350);
    EXPECT_EQ(options.value().scene, 3);
    EXPECT_EQ(options.value().frames, 12);
    EXPECT_EQ(options.value().benchFrames, 50);
}

TEST(OptionsTest, RecordAndReplay) {
    auto record = ParseOptions({"--record", "session.txt", "--trace-frames"});
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record.value().record, "session.txt");
    EXPECT_TRUE(record.value().traceFrames);
    auto replay = ParseOptions({"--replay", "session.txt", "--headless"});
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay.value().replay, "session.txt");
    EXPECT_TRUE(replay.value().headless);
    // Either option is accepted alone; it is the pair that is refused.
    EXPECT_FALSE(ParseOptions({"--record", "a", "--replay", "b"})) << "one or the other";
    EXPECT_FALSE(ParseOptions({"--headless"})) << "headless has nothing to play without a replay";
    EXPECT_FALSE(ParseOptions({"--replay", ""}));
}

TEST(OptionsTest, ReadsTheScreensToLookAtWithTheRest) {
    // Flags without a value stand between options that take one: if --swipe took the next
    // argument, --dialog would be lost and its check below would fail.
    auto options = ParseOptions({"--screenshot", "a.png", "--level", "900", "--swipe", "--dialog", "0",
                                 "--praise", "--text-size", "125", "--high-contrast"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options.value().level, 900);
    EXPECT_EQ(options.value().dialog, 0);
    EXPECT_TRUE(options.value().swipe);
    EXPECT_TRUE(options.value().praise);
    EXPECT_EQ(options.value().textSize, 125);
    EXPECT_TRUE(options.value().highContrast);
    EXPECT_EQ(options.value().screenshot, "a.png");
    auto none = ParseOptions({});
    // A level or dialog not asked for is -1, because 0 is a real dialog number. Text size can use
    // 0, as no accepted size is 0.
    EXPECT_EQ(none.value().level, -1);
    EXPECT_EQ(none.value().dialog, -1);
    EXPECT_EQ(none.value().textSize, 0) << "the player's own";
    EXPECT_FALSE(none.value().highContrast);
}

TEST(OptionsTest, DefaultsAreThePortraitWindow) {
    auto options = ParseOptions({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options.value().width, 540);
    EXPECT_EQ(options.value().height, 960);
    EXPECT_TRUE(options.value().screenshot.empty());
}

TEST(OptionsTest, RefusesBadInput) {
    // Numbers must be whole from end to end: 54ox960 and 1e3 both begin with valid digits and are
    // still refused. Level 901 is one past the last, since 900 is read above.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "540x"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--scene", "two"},
        {"--frames"},
        {"--what", "1"},
        {"--screenshot", ""},
        {"--size", "54ox960"},
        {"--bench-frames", "1e3"},
        {"--level", "0"},
        {"--level", "901"},
        {"--dialog", "-1"},
        {"--dialog", "999"},
        {"--level"},
        {"--bench-shot", "a.png"},
        {"--bench-shot", "a.png", "--screenshot", "b.png"},
        {"--text-size", "130"},
        {"--text-size", "200"},
        {"--text-size"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(ParseOptions(args)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

TEST(FrameStatsTest, MedianAndPercentileByNearestRank) {
    FrameStats stats(true);
    // With no frames added the median is 0, not an error.
    EXPECT_EQ(stats.Median(), 0);
    for (int i = 100; i >= 1; --i)
        stats.Add(i);
    // The values came in falling order, so they must be sorted first. Nearest rank takes an actual
    // value: of 1 to 100 the median is the 50th, 50, and not the average 50.5.
    EXPECT_EQ(stats.Median(), 50);
    EXPECT_EQ(stats.Percentile(99), 99);
    EXPECT_EQ(stats.Percentile(100), 100);
}

}  // namespace
}  // namespace desktop
