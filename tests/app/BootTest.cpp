// The boot on a real data folder: what it makes of a damaged store, of stored values that contradict
// each other, and of the folder going away while the game runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/GameMaster.h"
#include "data/Prefs.h"
#include "platform/assets/Assets.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary parent directory and a data folder path inside it. The folder
// itself does not exist until the test or the boot makes it, so a test can plant a store there
// before calling Boot.
class BootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/assets");
        std::string pattern = (fs::temp_directory_path() / "sarumpa-boot-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // mutable buffer.
        folder = fs::path(mkdtemp(pattern.data())) / "sarumpa";
    }
    void TearDown() override {
        // The game gives up the folder and the store is uninstalled before the files are deleted.
        GameMaster::ReleaseDataFolder();
        engine::PrefStore::Install(nullptr);
        engine::Assets::SetRoot("");
        fs::remove_all(folder.parent_path());
    }
    void Boot() {
        auto booted = GameMaster::Boot(folder.string());
        ASSERT_TRUE(booted.ok()) << booted.error();
    }
    fs::path folder;
};

TEST_F(BootTest, ADamagedStoreIsKeptAsideAndWhereIsToldToThePlayer) {
    fs::create_directories(folder);
    // 5000 letters are no SQLite database. The temporary stream closes at the end of the
    // statement, so the bytes are in the file before the boot reads it.
    std::ofstream(folder / engine::SqlitePrefStore::kFileName) << std::string(5000, 'k');
    Boot();
    ASSERT_FALSE(GameMaster::damagedStoreCopy.empty());
    EXPECT_TRUE(fs::exists(GameMaster::damagedStoreCopy));
    EXPECT_EQ(fs::path(GameMaster::damagedStoreCopy).parent_path(), folder);
    EXPECT_FALSE(GameMaster::storeInMemoryOnly) << "a fresh store in the file";
}

TEST_F(BootTest, ASoundStoreTellsNothing) {
    Boot();
    EXPECT_TRUE(GameMaster::damagedStoreCopy.empty());
    EXPECT_FALSE(GameMaster::storeReadOnly);
    EXPECT_FALSE(GameMaster::storeInMemoryOnly);
}

TEST_F(BootTest, AStoredCurrentLevelPastTheUnlockedOneOpensTheUnlockedOne) {
    fs::create_directories(folder);
    {
        // The inner block ends the test's own use of the store before the boot opens the same
        // file.
        auto store = engine::SqlitePrefStore::Open(folder / engine::SqlitePrefStore::kFileName);
        ASSERT_TRUE(store.ok());
        store.value()->SetInt("current_level", 501);
        store.value()->SetInt("unlocked_level", 3);
        ASSERT_TRUE(store.value()->Save());
    }
    Boot();
    EXPECT_EQ(Prefs::CurrentLevel(), 3);
    EXPECT_EQ(Prefs::UnlockedLevel(), 3);
}

TEST_F(BootTest, AFolderRemovedWhileTheGameRunsIsLockedAgainWhenItIsMadeAgain) {
    Boot();
    engine::PrefStore& store = engine::PrefStore::Main();
    store.SetInt("coins", 70);
    ASSERT_TRUE(store.SaveNow());
    EXPECT_TRUE(engine::DataFolderLock::HeldElsewhere(folder));

    // Takes the store and the lock file away under the running game; the next SaveNow has to bring
    // back both.
    fs::remove_all(folder);
    store.SetInt("coins", 60);
    EXPECT_TRUE(store.SaveNow()) << "the store is made again";
    EXPECT_TRUE(engine::DataFolderLock::HeldElsewhere(folder)) << "so a second game finds it taken";
    // Acquire fails even within this process, since the booted game already holds the lock.
    EXPECT_FALSE(engine::DataFolderLock::Acquire(folder).ok());
}

TEST_F(BootTest, AMissingOrBrokenConfigurationIsToldInAMessageNamingTheFile) {
    // Placed beside the data folder under the temporary parent, so TearDown removes it too.
    const fs::path assets = folder.parent_path() / "assets";
    const fs::path file = assets / "config" / "game.json";
    fs::create_directories(file.parent_path());
    engine::Assets::SetRoot(assets.string());
    struct Case {
        const char* content;  // nullptr: no file
        const char* message;
    };
    // No file, JSON that breaks off after a key, and well-formed JSON whose top level is an array
    // instead of an object.
    const Case cases[] = {
        {nullptr, GameMaster::kConfigMissingMessage},
        {"{\"hintCost\": ", GameMaster::kConfigDamagedMessage},
        {"[1, 2]", GameMaster::kConfigDamagedMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        // Clears the file of the case before; removing one that is not there is no error.
        fs::remove(file);
        if (c.content)
            std::ofstream(file) << c.content;
        EXPECT_FALSE(GameMaster::Boot(folder.string()).ok());
        EXPECT_EQ(GameMaster::cannotStartMessage, std::string(c.message) + "\n" + file.string());
    }
    // With the real assets back, the same folder boots and the message of the last failure is
    // gone.
    engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/assets");
    Boot();
    EXPECT_TRUE(GameMaster::cannotStartMessage.empty());
}

}  // namespace
