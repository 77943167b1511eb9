// The player hears once that progress cannot be saved, and play goes on.
#include <gtest/gtest.h>

#include "app/GameMaster.h"
#include "shell/CExtension.h"
#include "shell/ShellFixture.h"
#include "shell/Toast.h"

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
        ShellTest::SetUp();
        GameMaster::toldCannotSave = false;
        GameMaster::storeInMemoryOnly = false;
    }
    void TearDown() override {
        GameMaster::toldCannotSave = false;
        GameMaster::storeInMemoryOnly = false;
        ShellTest::TearDown();
    }
    std::string Shown() const {
        return Toast::instance && Toast::instance->isShowing
                   ? CExtension::GetText(Toast::instance->messageTransform)
                   : "";
    }
    // How often the notice appeared during `seconds` of frames.
    int TimesShown(double seconds) {
        int shown = 0;
        for (double t = 0; t < seconds; t += kFrame) {
            engine.RunFrame(kFrame);
            bool now = Shown() == GameMaster::kCannotSaveMessage || Shown() == GameMaster::kMemoryOnlyMessage;
            shown += now && !_showing;
            _showing = now;
        }
        return shown;
    }
    bool _showing = false;  // the notice was on screen at the last frame
};

TEST_F(SaveFailureNoticeTest, FailingSavesAreToldOnceWhileTheRetriesGoOn) {
    auto* store = new FailingStore;
    engine::PrefStore::Install(std::unique_ptr<engine::PrefStore>(store));
    EXPECT_EQ(TimesShown(1), 0) << "nothing failed yet";
    store->SetInt("coins", 5);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(TimesShown(1), 1);
    EXPECT_EQ(CExtension::GetText(Toast::instance->messageTransform), GameMaster::kCannotSaveMessage);
    EXPECT_GT(store->FailedSaves(), 1) << "the game kept retrying";
    EXPECT_EQ(TimesShown(20), 0) << "told once, not on every retry";
    store->failing = false;
    EXPECT_EQ(TimesShown(1), 0);
    EXPECT_EQ(store->FailedSaves(), 0) << "a retry went through";
}

TEST_F(SaveFailureNoticeTest, AStoreKeptInMemoryOnlyIsToldAtTheFirstScreen) {
    GameMaster::storeInMemoryOnly = true;
    EXPECT_EQ(TimesShown(1), 1);
    EXPECT_EQ(CExtension::GetText(Toast::instance->messageTransform), GameMaster::kMemoryOnlyMessage);
    EXPECT_EQ(TimesShown(10), 0);
}

}  // namespace
