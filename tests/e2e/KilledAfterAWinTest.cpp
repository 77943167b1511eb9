// A win, or coins paid for a box, are never lost to a kill: the level screen on a store in a real file,
// and "the process was killed here" read as what a second open of that file finds (only completed
// saves are in it).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "data/CurrencyController.h"
#include "data/KillableFile.h"
#include "platform/store/SqlitePrefStore.h"
#include "shell/ScreenFader.h"
#include "wordwheel/LevelFixture.h"
#include "wordwheel/WinPelkDialog.h"

namespace {

namespace fs = std::filesystem;

class KilledAfterAWin : public LevelFixture, protected KillableFile {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        InstallFileStore();
    }
    void SwipeEveryAnswer() {
        for (LineWord* line : std::vector<LineWord*>(Region().lines))
            Swipe(line->answer);
    }
    // Level 1 is the newest: its boxes are saved, its win unlocks level 2.
    void StartOnTheNewestLevel() {
        Prefs::SetUnlockedLevel(1);
        CPlayerPrefs::Save();
        Open(1);
    }
    void ExpectWonAndNextCurrent(const engine::PrefStore& store) {
        EXPECT_EQ(store.GetInt("unlocked_level"), 2) << "the win unlocked the next level";
        EXPECT_EQ(store.GetInt("current_level"), 2) << "the next start opens where \"Lanjut\" goes";
        EXPECT_FALSE(store.HasKey("level_progress")) << "the won level's boxes went with the unlock";
    }

    // The coins and the saved boxes of the newest level that a start after a kill now would find.
    Found Killed() const {
        return KillableFile::Killed([] { return Prefs::LevelProgress(); });
    }
};

TEST_F(KilledAfterAWin, ABonusWordSavedInTheSecondAfterTheWinKeepsTheWin) {
    StartOnTheNewestLevel();
    SwipeEveryAnswer();
    ASSERT_TRUE(MainController::instance->isGameComplete);
    Advance(0.3);
    Swipe("mur");  // a bonus word, saved at once, before the win dialog
    Advance(0.2);
    ASSERT_EQ(Prefs::GetExtraWords(1).size(), 1u);
    auto killed = AfterAKill();
    ASSERT_NE(killed, nullptr);
    ExpectWonAndNextCurrent(*killed);
}

TEST_F(KilledAfterAWin, AKillAtAnyMomentOfTheWinFlowLandsWhereLanjutGoes) {
    struct Moment {
        const char* name;
        double afterLastAnswer;  // seconds of game time
        bool tapNext;
    };
    const Moment moments[] = {
        {"at the last answer", 0, false},
        {"during the delay", 0.6, false},
        {"with the dialog showing", 1.4, false},
        {"during the fade after Lanjut", 1.4, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        engine::PrefStore::Install(nullptr);
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        InstallFileStore();
        StartOnTheNewestLevel();
        SwipeEveryAnswer();
        Advance(m.afterLastAnswer);
        if (m.tapNext) {
            ASSERT_TRUE(WinShowing());
            Tap("Next");
            Advance(0.1);
            ASSERT_TRUE(ScreenFader::instance->blocker->IsEnabled());
        }
        auto killed = AfterAKill();
        ASSERT_NE(killed, nullptr);
        ExpectWonAndNextCurrent(*killed);
        // The next start: level 2 opens, fresh.
        engine::PrefStore::Install(std::move(killed));
        Prefs::FetchSavedDataToVariable();
        Open(Prefs::CurrentLevel());
        ASSERT_NE(MainController::instance, nullptr);
        EXPECT_EQ(MainController::instance->level, 2);
        EXPECT_FALSE(MainController::instance->isGameComplete);
    }
}

TEST_F(KilledAfterAWin, ALevelAlreadyCompleteWhenTheScreenOpensIsHandledAsWon) {
    // A full grid saved by an older build just before a kill.
    StartOnTheNewestLevel();
    std::vector<std::string> full;
    for (const std::string& line : ShownStrings())
        full.push_back(std::string(line.size(), '1'));
    Prefs::SetLevelProgress(full);
    CPlayerPrefs::Save();
    Open(1);
    ASSERT_NE(MainController::instance, nullptr);
    EXPECT_TRUE(MainController::instance->isGameComplete);
    auto killed = AfterAKill();
    ASSERT_NE(killed, nullptr);
    ExpectWonAndNextCurrent(*killed);
    Advance(1.1);
    ASSERT_TRUE(WinShowing()) << "the player still sees the win";
    auto* win = dynamic_cast<WinPelkDialog*>(DialogController::instance->current.Get());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->title->text, "LEVEL 2") << "the won level, not the next one";
    Tap("Next");
    Advance(0.5);
    EXPECT_EQ(MainController::instance->level, 2);
    EXPECT_EQ(Prefs::UnlockedLevel(), 2) << "unlocked once";
}

TEST_F(KilledAfterAWin, AWinSavedWhileAnotherProgramHoldsTheStoreIsKeptAndWrittenByTheRetry) {
    StartOnTheNewestLevel();
    AwaitWrites();  // the other program comes once the start's saves are written
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    SwipeEveryAnswer();  // the win's save fails at once, the frame goes on
    ASSERT_TRUE(MainController::instance->isGameComplete);
    EXPECT_TRUE(engine::PrefStore::Main().HasPendingChanges());
    Advance(1.0);
    EXPECT_EQ(AfterAKill()->GetInt("unlocked_level"), 1) << "not written yet";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Advance(0.6);  // the game's retry
    auto killed = AfterAKill();
    ASSERT_NE(killed, nullptr);
    EXPECT_FALSE(engine::PrefStore::Main().HasPendingChanges());
    ExpectWonAndNextCurrent(*killed);
}

TEST_F(KilledAfterAWin, CoinsPaidForABoxAreSavedWithTheBoxOrNotAtAll) {
    struct Purchase {
        const char* name;
        int cost;
        std::function<void()> buy;
    };
    const Purchase purchases[] = {
        {"a hint", TestGameConfig().hintCost, [this] { Tap("Hint"); }},
        {"a picked box", TestGameConfig().pickBoxCost,
         [this] {
             Tap("PickBox");
             play->Tap(Region().lines[0]->cells[1]->GetNode());
         }},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.name);
        StartOnTheNewestLevel();
        ExpectCoinsSavedWithTheirBox([this] { return Killed(); }, p.buy, p.cost,
                                     [this] { return ShownStrings(); });
    }
}

}  // namespace
