#pragma once
// Builds the word-wheel level screen (scene 2) in code: header, grid panel, preview, wheel, help
// buttons, extra-word button, praise banner, the shell's common objects, and the win and extra-word
// dialog templates.
#include <functional>

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace LevelScene {

inline constexpr int kSceneIndex = 2;

// The screen's foot: the wheel with its help buttons, the preview above it and the board's lowest
// edge, as heights above the canvas's bottom edge (a banner ad's strip comes on top of them). Whole
// from a phone's 9:16 up; on shorter canvases the foot shrinks, to 0.8 at 4:5, so that the board
// keeps room to be read.
struct Foot {
    float scale = 1;
    float wheelY = 0, previewY = 0, existMessageY = 0, gridBottom = 0;
};
Foot FootFor(float canvasHeight);
// The foot whole in the right-hand column of a wide canvas, centred in the height under the header.
Foot WideFootFor(float canvasHeight);

// Fills a fresh scene root with the level screen of Prefs::CurrentLevel().
void Build(engine::Node* root);

// What a board screen's controller drives.
struct Board {
    engine::Node* controllers = nullptr;  // holds the grid, wheel, drawer and extra-word behaviours
    engine::Node* header = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* hintCostText = nullptr;
    engine::Text* pickBoxCostText = nullptr;
    engine::Node* gridFit = nullptr;
};
// The board screen (header with pause, grid, preview, wheel, help and extra-word buttons, the shell's
// common objects and the extra-word dialog) in the colours of `level`. `addController` puts the
// screen's main controller on the controllers node, ahead of the board's behaviours. Shared by the
// level screen and the daily challenge.
Board BuildBoard(engine::Node* root, int level, const std::function<void(engine::Node*)>& addController);
// Puts Build in the game's scene table as scene 2.
void Register();

}  // namespace LevelScene
