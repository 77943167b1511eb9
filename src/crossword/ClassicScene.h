#pragma once
// Builds the TTS level screen (scene 5) in code: header, board panel, the clue box with the previous
// and next buttons, the word preview, the letter tray with shuffle, hint and box-pick buttons, the
// praise banner, the shell's common objects, and the TTS win and how-to dialog templates.
namespace engine {
class Node;
}

namespace ClassicScene {

inline constexpr int kSceneIndex = 5;

// Fills a fresh scene root with the TTS screen of ClassicPrefs::CurrentLevel().
void Build(engine::Node* root);
// Puts Build in the game's scene table as scene 5.
void Register();

}  // namespace ClassicScene
