// Coins paid on the TTS screen are saved with the box they bought or not at all: the screen on a store
// in a real file, and "the process was killed here" read as what a second open of that file finds.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "ClassicFixture.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

class TtsKilled : public ClassicFixture {
  protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "sarumpa-ttskill-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        file = folder / engine::SqlitePrefStore::kFileName;
        auto store = engine::SqlitePrefStore::Open(file);
        ASSERT_TRUE(store.ok()) << store.error();
        engine::PrefStore::Install(std::move(store.value()));
        ClassicPrefs::ResetCache();
    }
    void TearDown() override {
        ClassicFixture::TearDown();
        engine::PrefStore::Install(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The coins and the saved boxes that a start after a kill now would find.
    std::pair<int, std::vector<std::string>> Killed() {
        auto opened = engine::SqlitePrefStore::Open(file);
        EXPECT_TRUE(opened.ok()) << opened.error();
        if (!opened.ok())
            return {};
        std::unique_ptr<engine::PrefStore> live = engine::PrefStore::Install(std::move(opened.value()));
        std::pair<int, std::vector<std::string>> found{Balance(), ClassicPrefs::LevelProgress()};
        engine::PrefStore::Install(std::move(live));
        return found;
    }
    Cell* AHiddenBox() const {
        for (LineWord* line : Region().lines) {
            for (Cell* cell : line->cells) {
                if (!cell->IsShown())
                    return cell;
            }
        }
        return nullptr;
    }

    fs::path folder, file;
};

TEST_F(TtsKilled, CoinsPaidForABoxAreSavedWithTheBoxOrNotAtAll) {
    struct Purchase {
        const char* name;
        int cost;
        std::function<void()> buy;
    };
    const Purchase purchases[] = {
        {"a hint", 10, [this] { Tap("Hint"); }},
        {"a picked box", 20,
         [this] {
             Tap("PickBox");
             TapCell(AHiddenBox());
         }},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.name);
        Open(1);
        SetBalance(100);
        const std::vector<std::string> boxesBefore = Killed().second;
        // What a kill at the moment the coins are written, and after the purchase, would leave.
        std::vector<std::pair<int, std::vector<std::string>>> killedAt;
        auto watch = CurrencyController::onBalanceStored.Add([&](int) { killedAt.push_back(Killed()); });
        p.buy();
        CurrencyController::onBalanceStored.Remove(watch);
        killedAt.push_back(Killed());
        ASSERT_EQ(Balance(), 100 - p.cost) << "bought";
        for (const auto& [coins, boxes] : killedAt) {
            bool paid = coins != 100, opened = boxes != boxesBefore;
            EXPECT_EQ(paid, opened) << "coins " << coins << ", box " << (opened ? "" : "not ") << "saved";
        }
        EXPECT_EQ(killedAt.back().first, 100 - p.cost);
        EXPECT_EQ(killedAt.back().second, ShownStrings());
    }
}

}  // namespace
