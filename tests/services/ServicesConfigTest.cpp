// The services' settings of config/game.json: every number within its range, or a message that names
// the field.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "services/ServicesConfig.h"

namespace {

TEST(ServicesConfigTest, ANumberOutOfItsRangeIsRefusedByItsName) {
    struct Case {
        const char* services;
        const char* field;  // named in the error; nullptr: accepted
    };
    // The last two rows are accepted: 1024 is the lowest cap allowed, a fill rate of 0 and a video
    // of 3600 seconds are within range, and an empty object is enough.
    const Case cases[] = {
        {R"({"analyticsFileCap":1e300})", "services.analyticsFileCap"},
        {R"({"analyticsFileCap":100})", "services.analyticsFileCap"},
        {R"({"analyticsFileCap":-1})", "services.analyticsFileCap"},
        {R"({"analyticsFileCap":"1048576"})", "services.analyticsFileCap"},
        {R"({"simulatedAds":{"fillRate":1.5}})", "services.simulatedAds.fillRate"},
        {R"({"simulatedAds":{"latencySeconds":-0.5}})", "services.simulatedAds.latencySeconds"},
        {R"({"simulatedAds":{"videoSeconds":1e9}})", "services.simulatedAds.videoSeconds"},
        {R"({"simulatedAds":{"failureCodes":[3,"x"]}})", "services.simulatedAds.failureCodes"},
        {R"({"simulatedAds":{"failureCodes":[3.5]}})", "services.simulatedAds.failureCodes"},
        {R"({"analyticsFileCap":1024,"simulatedAds":{"fillRate":0,"videoSeconds":3600}})", nullptr},
        {R"({})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.services);
        // A row holds just the services object; it is wrapped here into the shape of a whole
        // game.json.
        auto config = ServicesConfig::Parse(std::string(R"({"services":)") + c.services + "}", "game.json");
        if (!c.field) {
            EXPECT_TRUE(config) << config.error();
            continue;
        }
        // Ends the test if a bad value was accepted, since there is then no error to read below.
        ASSERT_FALSE(config);
        // The quotes are part of the search, so the message must name exactly this path and not a
        // longer one that contains it.
        EXPECT_NE(config.error().find(std::string("\"") + c.field + "\""), std::string::npos)
            << config.error();
        // rfind with position 0 can match at the start only, so the message must begin with the
        // file's name.
        EXPECT_EQ(config.error().rfind("game.json: ", 0), 0u) << config.error();
    }
    // One message is compared whole, which fixes its wording, the range it gives and the way it
    // shows the refused value.
    EXPECT_EQ(ServicesConfig::Parse(R"({"services":{"analyticsFileCap":1e300}})", "game.json").error(),
              "game.json: field \"services.analyticsFileCap\" must be a number from 1024 to 1073741824 (is "
              "1e+300)");
    auto good = ServicesConfig::Parse(
        R"({"services":{"analyticsFileCap":4096,"simulatedAds":{"fillRate":0.5,"failureCodes":[3,2]}}})",
        "g");
    ASSERT_TRUE(good);
    EXPECT_EQ(good.value().analyticsFileCap, 4096);
    EXPECT_EQ(good.value().simulatedAds.fillRate, 0.5);
    EXPECT_EQ(good.value().simulatedAds.failureCodes, (std::vector<int>{3, 2}));
}

// Reads the real config/game.json, so an edit of that file that leaves a range fails here.
TEST(ServicesConfigTest, TheShippedSettingsAreInTheirRanges) {
    auto text = engine::Assets::ReadText("config/game.json");
    ASSERT_TRUE(text) << text.error();
    auto config = ServicesConfig::Parse(text.value(), "config/game.json");
    EXPECT_TRUE(config) << config.error();
}

}  // namespace
