// The player is told once that progress cannot be saved (or that a damaged store was kept aside) in a
// message box that fits the screen and stays until closed, and play goes on.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameMaster.h"
#include "shell/CExtension.h"
#include "shell/OkPelkDialog.h"
#include "shell/ShellFixture.h"

namespace {

// A store whose saves fail while `failing` (a full disk, say) and then go through.
class FailingStore : public engine::MemoryPrefStore {
  public:
    bool failing = true;
    bool Save() override {
        _failed = failing ? _failed + 1 : 0;
        _pending = failing;
        return !failing;
    }
    bool HasPendingChanges() const override { return _pending; }
    int FailedSaves() const override { return _failed; }

  private:
    int _failed = 0;
    bool _pending = false;
};

class SaveFailureNoticeTest : public ShellTest {
  protected:
    void SetUp() override {
        Reset();
        ShellTest::SetUp();
    }
    void TearDown() override {
        Reset();
        ShellTest::TearDown();
    }
    static void Reset() {
        GameMaster::toldCannotSave = false;
        GameMaster::toldDamaged = false;
        GameMaster::storeInMemoryOnly = false;
        GameMaster::storeReadOnly = false;
        GameMaster::damagedStoreCopy.clear();
    }
    OkPelkDialog* Box() {
        auto* box = dynamic_cast<OkPelkDialog*>(Controller().current.Get());
        return box && box->IsShowing() ? box : nullptr;
    }
    // The text of the message box on screen, empty when none is.
    std::string Shown() {
        OkPelkDialog* box = Box();
        return box ? CExtension::GetText(box->message) : "";
    }
    // How often a box appeared during `seconds` of frames.
    int TimesShown(double seconds) {
        int shown = 0;
        for (double t = 0; t < seconds; t += kFrame) {
            engine.RunFrame(kFrame);
            bool now = !Shown().empty();
            shown += now && !_showing;
            _showing = now;
        }
        return shown;
    }
    void CloseTheBox() {
        ASSERT_NE(Box(), nullptr);
        play.Tap(Find(Box()->GetNode(), "OkButton"));
        Settle();
        _showing = !Shown().empty();
    }
    // The message wraps inside the canvas: its box is no wider than the screen, on the screen.
    void ExpectMessageFitsTheScreen() {
        ASSERT_NE(Box(), nullptr);
        engine::Node* message = Box()->message;
        const float half = engine.CanvasWidth() / 2;
        const float x = message->GetWorldPosition().x * 100;
        EXPECT_GT(message->size.x, 0) << "a bounded width, so the text wraps";
        EXPECT_LE(std::abs(x) + message->size.x / 2, half - 40) << "inside the screen with a margin";
    }
    bool _showing = false;  // a box was on screen at the last frame
};

TEST_F(SaveFailureNoticeTest, SavesThatKeepFailingAreToldOnceInABoxThatStaysUntilClosed) {
    auto* store = new FailingStore;
    engine::PrefStore::Install(std::unique_ptr<engine::PrefStore>(store));
    EXPECT_EQ(TimesShown(1), 0) << "nothing failed yet";
    store->SetInt("coins", 5);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(TimesShown(1), 0) << "a store held for a moment does not stop play";
    EXPECT_EQ(TimesShown(2), 1);
    EXPECT_EQ(Shown(), GameMaster::kCannotSaveMessage);
    EXPECT_EQ(CExtension::GetText(Box()->title), GameMaster::kCannotSaveTitle);
    ExpectMessageFitsTheScreen();
    EXPECT_EQ(TimesShown(30), 0);
    EXPECT_EQ(Shown(), GameMaster::kCannotSaveMessage) << "it stays until the player closes it";
    EXPECT_GT(store->FailedSaves(), 30) << "the game kept retrying";
    CloseTheBox();
    EXPECT_EQ(TimesShown(20), 0) << "told once, not on every retry";
    store->failing = false;
    EXPECT_EQ(TimesShown(1), 0);
    EXPECT_EQ(store->FailedSaves(), 0) << "a retry went through";
}

TEST_F(SaveFailureNoticeTest, EachWayTheStoreCouldNotBeKeptIsToldAtTheFirstScreen) {
    struct Case {
        bool memoryOnly, readOnly;
        const char* message;
    };
    const Case cases[] = {
        {true, false, GameMaster::kMemoryOnlyMessage},
        {true, true, GameMaster::kReadOnlyMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Reset();
        GameMaster::storeInMemoryOnly = c.memoryOnly;
        GameMaster::storeReadOnly = c.readOnly;
        EXPECT_EQ(TimesShown(1), 1);
        EXPECT_EQ(Shown(), c.message);
        ExpectMessageFitsTheScreen();
        EXPECT_EQ(TimesShown(10), 0);
        CloseTheBox();
        EXPECT_EQ(TimesShown(5), 0);
    }
}

TEST_F(SaveFailureNoticeTest, ADamagedStoreKeptAsideIsToldWithWhereTheCopyIs) {
    const std::string copy = "/home/pemain/.local/share/sarumpa/prefs.sqlite.corrupt-20261225-063000";
    GameMaster::damagedStoreCopy = copy;
    EXPECT_EQ(TimesShown(1), 1);
    EXPECT_EQ(Shown(), std::string(GameMaster::kDamagedMessage) + "\nprefs.sqlite.corrupt-20261225-063000");
    EXPECT_EQ(CExtension::GetText(Box()->title), GameMaster::kDamagedTitle);
    ExpectMessageFitsTheScreen();
    // The fresh store then fails as well: that box waits until the first one is closed.
    GameMaster::storeInMemoryOnly = true;
    EXPECT_EQ(TimesShown(5), 0);
    CloseTheBox();
    EXPECT_EQ(Shown(), GameMaster::kMemoryOnlyMessage) << "the next box comes once the first is closed";
}

}  // namespace
