#pragma once
// The table of the game's screens by build index. Each mode registers the screens it builds; an
// index without a screen is absent, and loading it is logged and changes nothing. Install hands the
// table to an engine (the desktop does this at start).
//
// Every screen builder starts with SceneKit::Begin(root) and ends with SceneKit::End(root), which add
// the objects every screen has (background, dialog root and controller with the common dialogs,
// backdrop, toast, fader, JobWorker).
#include <string>

#include "platform/Math.h"
#include "platform/scene/SceneManager.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace Scenes {

inline constexpr int kHome = 0;
inline constexpr int kLevelSelection = 1;
inline constexpr int kWordWheelLevel = 2;
inline constexpr int kDailyChallenge = 3;
inline constexpr int kPrizeWheel = 4;
inline constexpr int kClassicLevel = 5;
inline constexpr int kAchievements = 6;
inline constexpr int kSceneCount = 7;

// The mode being played: 1 while a word-wheel level screen is open, 2 in the TTS mode (the pause
// and short-of-coins dialogs go back to its map). GameState::CurrentGameMode is this.
inline int currentGameMode = 0;

void Register(int buildIndex, const std::string& name, engine::SceneBuilder builder);
bool Has(int buildIndex);
// Registers every screen of the table with `engine` (the modes' own registrations first).
void Install(engine::Engine& engine);
// The screen the game opens with: home when it exists, else the level map, else the word-wheel level.
int FirstScene();
// Forgets the table (tests).
void Clear();

}  // namespace Scenes

namespace SceneKit {

// Background as the first child of the screen.
void Begin(engine::Node* root);
// Gives the screen the canvas width and its own height (the canvas height when it has none yet) and
// returns that size; builders call it first.
engine::Vec2 FitRoot(engine::Node* root);
// Dialog backdrop, dialog root, controller (with the common dialog templates), toast, fader: the
// top layers, so call it after the screen's own content.
void End(engine::Node* root);

}  // namespace SceneKit
