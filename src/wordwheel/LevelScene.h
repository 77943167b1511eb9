#pragma once
// Builds the word-wheel level screen (scene 2) in code: header, grid panel, preview, wheel, help
// buttons, extra-word button, praise banner, and the win and extra-word dialogs.
#include "platform/Math.h"

namespace engine {
class Node;
class SceneManager;
}  // namespace engine

namespace LevelScene {

inline constexpr int kSceneIndex = 2;

// Fills a fresh scene root with the level screen of Prefs::CurrentLevel().
void Build(engine::Node* root);
// Registers Build as scene 2.
void Register(engine::SceneManager& scenes);

// The colour theme for a level: a few backgrounds that change every few chapters.
struct Theme {
    engine::Color top, bottom, accent;
};
Theme ThemeFor(int level);

}  // namespace LevelScene
