#pragma once
// Builds the home screen (scene 0, the first scene of the game): the title, the play button, the
// daily challenge and daily reward cards, achievements with its badge, the page and rate buttons.
namespace engine {
class Node;
}

namespace HomeScene {

inline constexpr int kSceneIndex = 0;

void Build(engine::Node* root);

}  // namespace HomeScene

namespace DailyScenes {

// Puts the home screen, the daily challenge, the prize wheel and the achievements in the scene table.
void Register();

}  // namespace DailyScenes
