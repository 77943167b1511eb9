#pragma once
// Builds the level map (scene 1) in code: header with the back button and coins, the mode drop-down,
// the word-wheel and TTS pagers (two pages of 30 buttons each, arrows and chapter caption) and the
// first-visit overlay.
namespace engine {
class Node;
}

namespace MapScene {

inline constexpr int kSceneIndex = 1;

void Build(engine::Node* root);
// Puts Build in the game's scene table as scene 1.
void Register();

}  // namespace MapScene
