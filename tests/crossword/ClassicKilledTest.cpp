// Coins paid on the TTS screen are saved with the box they bought or not at all: the screen on a store
// in a real file, and "the process was killed here" read as what a second open of that file finds.
#include <functional>

#include "ClassicFixture.h"
#include "data/KillableFile.h"

namespace {

class TtsKilled : public ClassicFixture, protected KillableFile {
  protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        InstallFileStore();
    }
    Found Killed() const {
        return KillableFile::Killed([] { return ClassicPrefs::LevelProgress(); });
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
        ExpectCoinsSavedWithTheirBox([this] { return Killed(); }, p.buy, p.cost,
                                     [this] { return ShownStrings(); });
    }
}

}  // namespace
