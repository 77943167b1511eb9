#pragma once
// The word-wheel level screen on an engine of its own, progress in memory, at 1080 x 1920.
// `alsoRegister`, when given, adds other screens to the table beside it.
#include <memory>

#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/store/MemoryPrefStore.h"
#include "shell/Scenes.h"
#include "wordwheel/LevelScene.h"

// Progress in memory with the game's cipher settings and nothing cached; the TTS benches' store too.
inline void UseMemoryStore() {
    engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
    CPlayerPrefs::Configure(509692322, CPlayerPrefs::ParsePbkdf2Salt("b494655284850db5c17d6c281c").value());
    Prefs::ResetCache();
}

inline std::unique_ptr<engine::Engine> NewLevelEngine(void (*alsoRegister)() = nullptr) {
    UseMemoryStore();
    GameConfig config;
    config.hintCost = 10;
    config.pickBoxCost = 20;
    config.extraWordTarget = 5;
    config.extraWordAward = 2;
    ConfigController::Install(config);
    auto e = std::make_unique<engine::Engine>();
    e->SetScreenSize(1080, 1920);
    Scenes::Clear();
    LevelScene::Register();
    if (alsoRegister)
        alsoRegister();
    Scenes::Install(*e);
    return e;
}
