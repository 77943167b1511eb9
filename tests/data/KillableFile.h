#pragma once
// A store in a real file in a folder of its own, and "the process was killed here" read as what a
// second open of that file finds (only completed saves are in it). Mixed into the level and TTS
// screens' kill tests beside their screen fixture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CurrencyController.h"
#include "platform/store/BackgroundPrefStore.h"
#include "platform/store/SqlitePrefStore.h"

class KillableFile {
  protected:
    KillableFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sarumpa-kill-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        file = folder / engine::SqlitePrefStore::kFileName;
    }
    ~KillableFile() {
        engine::PrefStore::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The game's store on the file from now on, its saves written by its own thread as in the game.
    void InstallFileStore() const {
        auto store = engine::SqlitePrefStore::Open(file);
        ASSERT_TRUE(store.ok()) << store.error();
        engine::PrefStore::Install(std::make_unique<engine::BackgroundPrefStore>(std::move(store.value())));
    }
    // What the next start would find if the process were killed now, once the writer has written
    // what it was handed (a kill while it writes: BackgroundPrefStoreTest).
    std::unique_ptr<engine::SqlitePrefStore> AfterAKill() const {
        AwaitWrites();
        auto store = engine::SqlitePrefStore::Open(file);
        EXPECT_TRUE(store.ok()) << store.error();
        return store.ok() ? std::move(store.value()) : nullptr;
    }

    // The game's saves so far are written.
    static void AwaitWrites() {
        if (auto* background = dynamic_cast<engine::BackgroundPrefStore*>(&engine::PrefStore::Main()))
            background->AwaitWrites();
    }

    // The coins and the saved boxes (`savedBoxes` reads them) that a start after a kill now would find.
    using Found = std::pair<int, std::vector<std::string>>;
    Found Killed(const std::function<std::vector<std::string>()>& savedBoxes) const {
        std::unique_ptr<engine::SqlitePrefStore> killed = AfterAKill();
        if (!killed)
            return {};
        std::unique_ptr<engine::PrefStore> live = engine::PrefStore::Install(std::move(killed));
        Found found{CurrencyController::GetBalance(), savedBoxes()};
        engine::PrefStore::Install(std::move(live));
        return found;
    }

    // With 100 coins, `buy` pays `cost` for a box: a kill at the moment the coins are written, or after
    // the purchase, finds the coins paid exactly when the box is saved, and in the end the boxes shown.
    void ExpectCoinsSavedWithTheirBox(const std::function<Found()>& killed, const std::function<void()>& buy,
                                      int cost,
                                      const std::function<std::vector<std::string>()>& shown) const {
        CurrencyController::SetBalance(100);
        const std::vector<std::string> boxesBefore = killed().second;
        std::vector<Found> killedAt;
        auto watch = CurrencyController::onBalanceStored.Add([&](int) { killedAt.push_back(killed()); });
        buy();
        CurrencyController::onBalanceStored.Remove(watch);
        killedAt.push_back(killed());
        ASSERT_EQ(CurrencyController::GetBalance(), 100 - cost) << "bought";
        for (const auto& [coins, boxes] : killedAt) {
            bool paid = coins != 100, opened = boxes != boxesBefore;
            EXPECT_EQ(paid, opened) << "coins " << coins << ", box " << (opened ? "" : "not ") << "saved";
        }
        EXPECT_EQ(killedAt.back().first, 100 - cost);
        EXPECT_EQ(killedAt.back().second, shown());
    }

    std::filesystem::path folder, file;
};
