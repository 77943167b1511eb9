#pragma once
// A fresh in-memory store with the game's cipher settings, and no cached progress, for every test.
#include <gtest/gtest.h>

#include "app/GameMaster.h"
#include "data/CPlayerPrefs.h"
#include "data/Prefs.h"
#include "platform/store/MemoryPrefStore.h"

inline constexpr int kTestSalt = 509692322;
inline const char* const kTestPbkdf2SaltHex = "b494655284850db5c17d6c281c";

inline void ConfigureTestCipher() {
    CPlayerPrefs::Configure(kTestSalt, CPlayerPrefs::ParsePbkdf2Salt(kTestPbkdf2SaltHex).value());
}

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
        ConfigureTestCipher();
        CPlayerPrefs::useRijndael(false);
        GameMaster::ConnectRooms();
    }
    engine::PrefStore& Store() { return engine::PrefStore::Main(); }
};
