#pragma once
// Builds the daily challenge screen (scene 3): the word-wheel board with the clock in the header, and
// the challenge's dialogs.
namespace engine {
class Node;
}

namespace DailyChallengeScene {

inline constexpr int kSceneIndex = 3;

void Build(engine::Node* root);

}  // namespace DailyChallengeScene
