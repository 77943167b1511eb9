/*
 * Checks asset lookup against a small folder tree built on the real file system. The fixture makes
 * the tree and points the asset root at it before a test body runs, then resets the root and
 * deletes the tree. The root belongs to the process, not to an object, so a test that moves it has
 * to put it back. Most tests read through that root, while the last passes its candidate folders
 * to FindRoot directly and leaves the root alone.
 */
#include "platform/assets/Assets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class AssetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of one run do not share a tree.
        _root = std::filesystem::temp_directory_path() /
                ("sarumpa-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Has to come before the writes: an ofstream creates a file but not the folders above it.
        std::filesystem::create_directories(_root / "assets" / "levels" / "classic");
        Write("assets/levels/Level_3.json", "{\"word\":\"abc\"}");
        // Same file name, other text: a lookup that dropped "classic/" would return the JSON
        // instead of "tts".
        Write("assets/levels/classic/Level_3.json", "tts");
        // Lies beside the assets folder, so "../secret.txt" leads to a real file and a refusal
        // cannot be mistaken for a missing one.
        Write("secret.txt", "outside");
        engine::Assets::SetRoot((_root / "assets").string());
    }
    void TearDown() override {
        // Before the removal, so that the root does not go on naming a deleted folder.
        engine::Assets::SetRoot("");
        std::filesystem::remove_all(_root);
    }
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next line reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / name) << text; }

    std::filesystem::path _root;
};

}  // namespace

TEST_F(AssetFolder, ReadsByNameAndByResourceName) {
    auto text = engine::Assets::ReadText("levels/Level_3.json");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(text.value(), "{\"word\":\"abc\"}");
    EXPECT_EQ(engine::Assets::ReadResource("Level_3").value_or(""), "{\"word\":\"abc\"}");
    // A resource name leaves out "levels/" and ".json" but keeps the subfolder: "classic/Level_3"
    // stands for levels/classic/Level_3.json.
    EXPECT_EQ(engine::Assets::ReadResource("classic/Level_3").value_or(""), "tts");
    EXPECT_TRUE(engine::Assets::Exists("levels/Level_3.json"));
    EXPECT_EQ(engine::Assets::PathOf("levels/Level_3.json").value_or(""),
              (_root / "assets" / "levels" / "Level_3.json").string());
}

TEST_F(AssetFolder, MissingAssetIsAnErrorNamingIt) {
    auto text = engine::Assets::ReadText("levels/Level_9.json");
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.error().find("levels/Level_9.json"), std::string::npos) << text.error();
    // A folder is not an asset.
    EXPECT_FALSE(engine::Assets::ReadText("levels").ok());
    EXPECT_FALSE(engine::Assets::Exists("levels"));
}

TEST_F(AssetFolder, ReadsEveryByteOfEmptySmallAndLargeFilesAndRefusesAPipe) {
    // Running numbers, with a line break after each multiple of 7 ("0\n1|2|"), so a block lost,
    // repeated or swapped while reading changes the text.
    std::string large;
    for (int i = 0; large.size() < 100000; ++i)
        large += std::to_string(i) + (i % 7 ? "|" : "\n");
    // The length 3 is needed: built from the pointer alone, the string would end at the zero byte
    // and hold just "a".
    const std::string texts[] = {"", "x", std::string("a\0b", 3), large};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        std::ofstream(_root / "assets" / ("file" + std::to_string(i)), std::ios::binary) << texts[i];
        auto text = engine::Assets::ReadText("file" + std::to_string(i));
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(text.value(), texts[i]) << "file " << i;
    }
    // A pipe would wait for a writer for ever; it is not an asset.
    ASSERT_EQ(::mkfifo((_root / "assets" / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(engine::Assets::ReadText("pipe").ok());
}

TEST_F(AssetFolder, NamesNeverLeaveTheFolder) {
    // The rule looks at the parts of a name, not at where it ends up: "levels/.." stays inside the
    // folder and is refused too. Backslashes and drive letters count although POSIX takes them for
    // ordinary characters.
    const char* escaping[] = {"",   "../secret.txt", "levels/../../secret.txt",    "levels/..",
                              "..", "/etc/passwd",   "levels\\..\\..\\secret.txt", "C:/secret.txt"};
    for (const char* name : escaping) {
        // The four calls must agree, so a caller that skips IsValidName is still refused by the
        // others.
        EXPECT_FALSE(engine::Assets::IsValidName(name)) << name;
        EXPECT_FALSE(engine::Assets::PathOf(name).ok()) << name;
        EXPECT_FALSE(engine::Assets::ReadText(name).ok()) << name;
        EXPECT_FALSE(engine::Assets::Exists(name)) << name;
    }
    EXPECT_FALSE(engine::Assets::ReadResource("../../secret").ok());
    // The count 20 covers the 19 characters of the name and the zero byte after them. System calls
    // end a path at that byte, so the name would otherwise open the real level.
    EXPECT_FALSE(engine::Assets::IsValidName(std::string("levels/Level_3.json\0x", 20)));
    // Dots inside a part are ordinary names.
    EXPECT_TRUE(engine::Assets::IsValidName("levels/..Level_3.json"));
    EXPECT_TRUE(engine::Assets::IsValidName("config/game.json"));
}

TEST(Assets, RootComesFromTheOverrideThenTheSettingThenTheBuildTree) {
    const char* outer = std::getenv("SARUMPA_ASSET_DIR");
    // Copied at once, because the pointer from getenv may no longer hold after the setenv and
    // unsetenv calls below.
    const std::string previous = outer ? outer : "";
    engine::Assets::SetRoot("");
    unsetenv("SARUMPA_ASSET_DIR");
    EXPECT_EQ(engine::Assets::Root(), SARUMPA_DEFAULT_ASSET_DIR);
    setenv("SARUMPA_ASSET_DIR", "/tmp/from-setting", 1);
    // Root has already answered with the default, so this also shows that it does not hold on to
    // its first answer.
    EXPECT_EQ(engine::Assets::Root(), "/tmp/from-setting");
    engine::Assets::SetRoot("/tmp/from-test");
    // The setting is still in the environment here, which proves that the override outranks it.
    EXPECT_EQ(engine::Assets::Root(), "/tmp/from-test");
    engine::Assets::SetRoot("");
    if (previous.empty())
        unsetenv("SARUMPA_ASSET_DIR");
    else
        setenv("SARUMPA_ASSET_DIR", previous.c_str(), 1);
}

// Without a setting: the installed folder beside the program, then a build tree's sources, then the
// configured prefix. A folder counts only when it holds the game's configuration.
TEST_F(AssetFolder, FoundBesideTheProgramThenInTheBuildTreeThenAtThePrefix) {
    namespace fs = std::filesystem;
    // Neither this file nor its folder moved/games is created. The ".." therefore has to be folded
    // away in the path text, giving moved/share/games/sarumpa, since the system cannot step up
    // from a folder that does not exist.
    const fs::path program = _root / "moved" / "games" / "sarumpa";
    const std::string build = (_root / "source" / "assets").string();
    const std::string prefix = "/usr/share/games/sarumpa";
    fs::create_directories(_root / "moved" / "share" / "games" / "sarumpa" / "levels");
    fs::create_directories(_root / "source" / "assets" / "config");
    Write("source/assets/config/game.json", "{}");
    // Beside the program but without the configuration: a leftover folder, not the game's.
    EXPECT_EQ(engine::Assets::FindRoot(program, "../share/games/sarumpa", build, prefix), build);
    fs::create_directories(_root / "moved" / "share" / "games" / "sarumpa" / "config");
    Write("moved/share/games/sarumpa/config/game.json", "{}");
    // The build tree still qualifies, so this shows the order of the candidates and not just the
    // last one left.
    EXPECT_EQ(engine::Assets::FindRoot(program, "../share/games/sarumpa", build, prefix),
              (_root / "moved" / "share" / "games" / "sarumpa").string());
    fs::remove_all(_root / "moved");
    fs::remove_all(_root / "source");
    // The test does not create the prefix: it is the expected answer whether or not the machine
    // has such a folder.
    EXPECT_EQ(engine::Assets::FindRoot(program, "../share/games/sarumpa", build, prefix), prefix);
    EXPECT_EQ(engine::Assets::FindRoot("", "../share/games/sarumpa", build, prefix), prefix);
}
