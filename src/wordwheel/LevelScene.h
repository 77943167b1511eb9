#pragma once
// Builds the word-wheel level screen (scene 2) in code: header, grid panel, preview, wheel, help
// buttons, extra-word button, praise banner, the shell's common objects, and the win and extra-word
// dialog templates.
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class LineRenderer;
class Node;
class Text;
}  // namespace engine
namespace UiKit {
enum class Icon;
enum class ButtonStyle;
}  // namespace UiKit
class Compliment;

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

// The colour theme for a level: a few backgrounds that change every few chapters.
struct Theme {
    engine::Color top, bottom, accent;
};
Theme ThemeFor(int level);

// Pieces of this screen the TTS screen shows too: the praise banner, and a wheel letter (a node of
// 130 x 130 with a hidden "Bubble" in `accent` and the letter's text).
Compliment* MakePraiseBanner(engine::Node* parent);
engine::Node* MakeLetterTile(engine::Node* parent, engine::Color accent);

// The swipe's trail on the wheel's or tray's plate, under its letters: any layer but the trail's own
// draws in tree order, so a picked letter stays whole on top of it.
engine::LineRenderer* MakeTrail(engine::Node* plate, float width, engine::Color color);

// Runs a screen button's action unless a dialog is in front (or still closing).
std::function<void()> ScreenAction(std::function<void()> action);
// A round help button of `diameter` beside the wheel or tray with its icon (its action a
// ScreenAction) and, when priced, a coin badge below it; returns the price text ("0" until the
// controller shows the prices). `out`, when given, gets the button.
engine::Text* HelpButton(engine::Node* parent, const char* name, engine::Vec3 at, float diameter,
                         UiKit::Icon icon, UiKit::ButtonStyle style, bool priced,
                         std::function<void()> onClick, engine::Node** out = nullptr);

// Picked letters get their bubble (see MakeLetterTile) and white ink, the others ink. Recolours
// only when the picks or the letters' order changed since it last did.
class PickHighlight : public engine::Behaviour {
  protected:
    // letters[i] is letter i, order[s] the letter in slot s, picked the swiped slots.
    void Show(const std::vector<engine::Node*>& letters, const std::vector<int>& order,
              const std::vector<int>& picked);

  private:
    bool _drawn = false;
    std::vector<int> _shownPicks;
    std::vector<int> _shownOrder;
};
// The highlight of a screen's letter ring `PanT` (letterTexts, indexes) and its swipe `DrawerT`
// (currentIndexes): the wheel, or the TTS tray.
template <class PanT, class DrawerT>
class PickHighlightOf : public PickHighlight {
  public:
    void Update() override {
        if (PanT::instance && DrawerT::instance)
            Show(PanT::instance->letterTexts, PanT::instance->indexes, DrawerT::instance->currentIndexes);
    }
};

}  // namespace LevelScene
