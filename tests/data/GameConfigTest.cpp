/*
 * Checks the game's configuration from file to use. ConfigController::Load reads config/game.json
 * under the asset root, and GameConfig::Parse turns the text into typed fields or into an error
 * that names the file and the field. An installed ConfigController then serves the values through
 * the static Config(). The asset root and the installed controller are global, so tests that touch
 * them must leave them fit for the next one.
 */
#include "data/GameConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ConfigController.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"

namespace {

// Reads the file straight from the source tree, so the malformed-field test does not depend on the
// asset root.
std::string ShippedText() {
    std::ifstream in(SARUMPA_TEST_SOURCE_DIR "/assets/config/game.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(GameConfig, ShippedValues) {
    engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/assets");
    auto loaded = ConfigController::Load();
    // The root is reset before the first assertion, because a failed ASSERT leaves the test at
    // once and would keep the root set for later tests.
    engine::Assets::SetRoot("");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const GameConfig& c = loaded.value();
    EXPECT_EQ(c.hintCost, 10);
    EXPECT_EQ(c.pickBoxCost, 20);
    EXPECT_EQ(c.extraWordTarget, 5);
    EXPECT_EQ(c.extraWordAward, 2);
    EXPECT_EQ(c.adPeriod, 90);
    EXPECT_EQ(c.rewardedVideoPeriod, 300);
    EXPECT_EQ(c.rewardedVideoAmount, 20);
    EXPECT_FALSE(c.isRightToLeftLanguage);
    EXPECT_EQ(c.androidPackageID, "id.sarumpa.game");
    EXPECT_EQ(c.facebookPageID, "sarumpa.game");
    EXPECT_EQ(c.storeLinkPrefix, "https://play.google.com/store/apps/details?id=");
    EXPECT_EQ(c.pageLinkPrefix, "https://www.facebook.com/");
    EXPECT_EQ(c.prefsSalt, 509692322);
    EXPECT_EQ(c.prefsPbkdf2Salt, "b494655284850db5c17d6c281c");
    // The ad ids are only required to be present, so they can be replaced without touching this
    // test.
    EXPECT_FALSE(c.admob.androidBanner.empty());
    EXPECT_FALSE(c.admob.iosRewarded.empty());
}

TEST(GameConfig, MissingFileIsNamed) {
    auto empty = std::filesystem::temp_directory_path() / "sarumpa-no-config";
    // Succeeds too when the folder is left from an earlier run; it must exist but hold no config,
    // so that only the file is missing.
    std::filesystem::create_directories(empty);
    engine::Assets::SetRoot(empty.string());
    auto loaded = ConfigController::Load();
    engine::Assets::SetRoot("");
    ASSERT_FALSE(loaded.ok());
    // A match at position 0 means the message starts with the file's path, not just that it
    // mentions it.
    EXPECT_EQ(loaded.error().rfind("config/game.json: ", 0), 0u) << loaded.error();
    EXPECT_NE(loaded.error().find("not found"), std::string::npos) << loaded.error();
}

TEST(GameConfig, MalformedFieldNamesFileAndField) {
    struct Case {
        std::string path;      // JSON pointer of the field to change
        nlohmann::json value;  // null removes it
        const char* error;
    };
    // Types are strict: "10" and 10.5 are not whole numbers, and 0 is not false. The number
    // 3000000000 is whole but above the int limit of 2147483647, so it gets the same error. The
    // two bad hex texts fail for different reasons: one has 25 digits, the other has 26 characters
    // but ends in "g".
    const Case cases[] = {
        {"/hintCost", nullptr, "game.json: field \"hintCost\" is missing"},
        {"/hintCost", "10", "game.json: field \"hintCost\" is not a whole number"},
        {"/hintCost", 10.5, "game.json: field \"hintCost\" is not a whole number"},
        {"/pickBoxCost", -20, "game.json: field \"pickBoxCost\" is negative"},
        {"/extraWordTarget", 0, "game.json: field \"extraWordTarget\" is less than 1"},
        {"/isRightToLeftLanguage", 0, "game.json: field \"isRightToLeftLanguage\" is not true or false"},
        {"/androidPackageID", 1, "game.json: field \"androidPackageID\" is not a string"},
        {"/admob", "x", "game.json: field \"admob\" is not an object"},
        {"/admob/iosBanner", nullptr,
         "game.json: field \"admob\" is incomplete: field \"admob.iosBanner\" is missing"},
        {"/prefsSalt", 3000000000LL, "game.json: field \"prefsSalt\" is not a whole number"},
        {"/prefsSalt", "509692322", "game.json: field \"prefsSalt\" is not a whole number"},
        {"/prefsPbkdf2Salt", "b494655284850db5c17d6c281",
         "game.json: field \"prefsPbkdf2Salt\" is not 26 hex digits"},
        {"/prefsPbkdf2Salt", "b494655284850db5c17d6c281g",
         "game.json: field \"prefsPbkdf2Salt\" is not 26 hex digits"},
    };
    const auto shipped = nlohmann::json::parse(ShippedText());
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so exactly one field is wrong and the expected error
        // cannot come from an earlier case.
        nlohmann::json changed = shipped;
        nlohmann::json::json_pointer pointer(c.path);
        // JSON has no erase by pointer, so the key is erased from its parent: for
        // "/admob/iosBanner" that is "iosBanner" in "/admob". A null stored instead would test a
        // wrong type, not a missing field.
        if (c.value.is_null())
            changed[pointer.parent_pointer()].erase(pointer.back());
        else
            changed[pointer] = c.value;
        auto parsed = GameConfig::Parse(changed.dump(), "game.json");
        ASSERT_FALSE(parsed.ok()) << c.path;
        // The whole message is compared, so a change of wording in the parser has to be made here
        // as well.
        EXPECT_EQ(parsed.error(), c.error);
    }
    // The text breaks off after a comma, so parsing fails before any field is looked at and the
    // error names only the file.
    auto notJson = GameConfig::Parse("{\"hintCost\": 10,", "game.json");
    ASSERT_FALSE(notJson.ok());
    EXPECT_EQ(notJson.error(), "game.json: not valid JSON");
}

TEST(ConfigController, InstalledConfigIsWhatTheGameReads) {
    GameConfig config;
    config.hintCost = 7;
    config.isRightToLeftLanguage = true;
    {
        // The constructor registers the object as the instance and the destructor clears it, so
        // the inner scope decides how long the config is in force.
        ConfigController controller(config);
        EXPECT_EQ(ConfigController::instance, &controller);
        EXPECT_EQ(ConfigController::Config().hintCost, 7);
        EXPECT_TRUE(ConfigController::Config().isRightToLeftLanguage);
    }
    EXPECT_EQ(ConfigController::instance, nullptr);
    {
        engine::LogCapture log;
        EXPECT_EQ(ConfigController::Config().hintCost, 0);  // defaults, not a crash
    }
    config.hintCost = 9;
    ConfigController::Install(config);
    EXPECT_EQ(ConfigController::Config().hintCost, 9);
    config.hintCost = 11;
    // A second Install replaces the config already in place; the first one does not win.
    ConfigController::Install(config);
    EXPECT_EQ(ConfigController::Config().hintCost, 11);
}
