/*
 * Ties four scene ids to the functions that build their screens. Home alone needs a lambda,
 * because its Build also takes the start-up callback.
 */
#include <utility>

#include "daily/AchievementScene.h"
#include "daily/DailyChallengeScene.h"
#include "daily/HomeScene.h"
#include "daily/PrizeWheelScene.h"
#include "shell/Scenes.h"

namespace DailyScenes {

void Register(std::function<void(engine::Node*)> startUp) {
    // The lambda owns startUp and hands it over at every home build.
    Scenes::Register(Scenes::kHome, "Home",
                     [startUp = std::move(startUp)](engine::Node* root) { HomeScene::Build(root, startUp); });
    Scenes::Register(Scenes::kDailyChallenge, "DailyChallenge", DailyChallengeScene::Build);
    Scenes::Register(Scenes::kPrizeWheel, "PrizeWheel", PrizeWheelScene::Build);
    Scenes::Register(Scenes::kAchievements, "Achievements", AchievementScene::Build);
}

}  // namespace DailyScenes
