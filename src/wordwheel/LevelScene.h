#pragma once
// Builds the word-wheel level screen (scene 2) in code: header, grid panel, preview, wheel, help
// buttons, extra-word button, praise banner, the shell's common objects, and the win and extra-word
// dialog templates.
#include "platform/Math.h"

namespace engine {
class Node;
}  // namespace engine

namespace LevelScene {

inline constexpr int kSceneIndex = 2;

// Fills a fresh scene root with the level screen of Prefs::CurrentLevel().
void Build(engine::Node* root);
// Puts Build in the game's scene table as scene 2.
void Register();

// The colour theme for a level: a few backgrounds that change every few chapters.
struct Theme {
    engine::Color top, bottom, accent;
};
Theme ThemeFor(int level);

}  // namespace LevelScene
