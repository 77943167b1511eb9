#pragma once
// Builds the home screen (scene 0, the first scene of the game): the title, the play button, the
// daily challenge and daily reward cards, achievements with its badge, the page and rate buttons.
#include <functional>

namespace engine {
class Node;
}

namespace HomeScene {

inline constexpr int kSceneIndex = 0;

// `startUp`, when given, puts the first scene's start-up work on the controllers node (the boot
// installs it: the home is the game's first scene).
void Build(engine::Node* root, const std::function<void(engine::Node*)>& startUp = nullptr);

}  // namespace HomeScene

namespace DailyScenes {

// Puts the home screen (with `startUp`, see HomeScene::Build), the daily challenge, the prize wheel
// and the achievements in the scene table.
void Register(std::function<void(engine::Node*)> startUp = nullptr);

}  // namespace DailyScenes
