#pragma once
// Builds the achievements screen (scene 6).
namespace engine {
class Node;
}

namespace AchievementScene {

inline constexpr int kSceneIndex = 6;

void Build(engine::Node* root);

}  // namespace AchievementScene
