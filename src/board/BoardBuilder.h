#pragma once
// The pieces both board screens build from: the level's colours, the praise banner, the wheel's
// letters and trail, the help buttons and the highlight of picked letters.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/BoardRules.h"
#include "board/CrossedWord.h"
#include "platform/Math.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Image.h"
#include "shell/DialogType.h"

namespace engine {
class LineRenderer;
class Node;
class Text;
}  // namespace engine
namespace UiKit {
enum class Icon;
enum class ButtonStyle;
}  // namespace UiKit
class BoardOwner;
class Compliment;
class LineWord;
class TextPreview;

namespace BoardBuilder {

// A shape of the UI kit under `parent` at `at`; returns its node.
engine::Node* Box(engine::Node* parent, const char* name, engine::Vec3 at, engine::Vec2 size,
                  engine::Color color, engine::ImageShape shape = engine::ImageShape::RoundedRect,
                  float radius = 24);
// A text node under `parent`.
engine::Text* Label(engine::Node* parent, const char* name, const std::string& value, float size,
                    engine::Color color, engine::Vec3 at = {}, bool bold = true);

// The colour theme for a level: a few backgrounds that change every few chapters.
struct Theme {
    engine::Color top, bottom, accent;
};
Theme ThemeFor(int level);

// The screen's background in the level's colours (SceneKit::Begin made it).
void PaintBackground(engine::Node* root, const Theme& theme);
// The panel the grid's lines go in (its "Lines" child), under `gridFit`.
engine::Node* MakeGridPanel(engine::Node* gridFit);
// The swiped word above the wheel or tray, on a plate of `plateSize` in `plateColor`, in `accent`
// once it shows; placed by the screen.
TextPreview* MakePreview(engine::Node* root, engine::Vec2 plateSize, float textSize, engine::Color plateColor,
                         engine::Color accent);
// The round plate the letters stand on ("Wheel" or "Tray": its shadow, image and rim are named
// after it), with the swipe's trail and the centre the letters circle.
struct LetterPlate {
    engine::Node* plate = nullptr;
    engine::Node* image = nullptr;
    engine::Node* center = nullptr;
    engine::LineRenderer* trail = nullptr;
};
LetterPlate MakeLetterPlate(engine::Node* root, const std::string& name, float diameter, float trailWidth,
                            engine::Color accent);
// A box letter's pop-in: its "show" trigger scales it up with a little overshoot; hidden until then.
void AddShowAnimation(engine::Node* letterText);
// The line template: a node with a LineWord.
engine::Node* MakeLineTemplate(engine::Node* parent);

// The praise banner (a ribbon with the praise word in gold and a few sparkles; it pops in over the
// board and fades away), and a wheel letter (a node of 130 x 130 with a hidden "Bubble" in `accent`
// and the letter's text).
Compliment* MakePraiseBanner(engine::Node* parent);
engine::Node* MakeLetterTile(engine::Node* parent, engine::Color accent);

// The swipe's trail on the wheel's or tray's plate, under its letters: any layer but the trail's own
// draws in tree order, so a picked letter stays whole on top of it.
engine::LineRenderer* MakeTrail(engine::Node* plate, float width, engine::Color color);

// A board screen's header bar at the top edge, as wide as the canvas on any window: the pause
// button at the left edge, the title (returned in `title`) and the coin balance at the right edge.
engine::Node* MakeHeader(engine::Node* root, const std::string& title, engine::Text** titleText);
// Places the named help buttons under `plate` `side` units left and right of its centre.
void PlaceHelpButtons(engine::Node* plate, float side, std::initializer_list<const char*> left,
                      std::initializer_list<const char*> right);

// A screen button's action that opens the dialog `type` in place of any other, with the click sound.
std::function<void()> OpensDialog(DialogType type);
// Runs a screen button's action unless a dialog is in front (or still closing).
std::function<void()> ScreenAction(std::function<void()> action);
// A round help button of `diameter` beside the wheel or tray with its icon (its action a
// ScreenAction) and, when priced, a coin badge below it; returns the price text ("0" until the
// controller shows the prices). `out`, when given, gets the button.
engine::Text* HelpButton(engine::Node* parent, const char* name, engine::Vec3 at, float diameter,
                         UiKit::Icon icon, UiKit::ButtonStyle style, bool priced,
                         std::function<void()> onClick, engine::Node** out = nullptr);

// The keys of the help buttons "Shuffle", "Hint" and "PickBox" under `parent` (the wheel, the tray):
// the same keys on every board, named in the buttons' hover labels and the how-to.
inline constexpr int kShuffleKey = engine::kKeySpace;
inline constexpr int kHintKey = '1';
inline constexpr int kPickBoxKey = '2';
inline constexpr int kBonusWordsKey = '3';  // the bonus words, and their coins once enough are found
void AddHelpKeys(engine::Node* parent);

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

// Puts every line at its grid place, centres the board in `lineWordsTr`, shrinks it (never grows
// it) to fit `availableWidth` x `availableHeight` and sizes `parentTr` to the board plus a margin,
// at least 600 x 450. Returns the board's size in canvas units before scaling.
engine::Vec2 PlaceLines(const std::vector<LineWord*>& lines, float cellSize, engine::Node* lineWordsTr,
                        engine::Node* parentTr, float availableWidth, float availableHeight);

// A line under `parent` from the screen's line template for each placed word, its answer in upper
// case, with the saved boxes of `progress` when that has an entry per word (else empty), on `board`;
// `classic` for the TTS board's lines. Stops, logged, on a screen without the template.
std::vector<LineWord*> MakeLines(engine::Node* parent, const std::vector<CrossedWord>& placed,
                                 const std::vector<std::string>& progress, float cellSize, bool classic,
                                 BoardOwner* board);

// What the preview and the line show for a judged word: a wrong try's colour and shake, the colour
// and flash of an answer found before, the colour and the boxes of a new answer. A bonus word is the
// screen's own to show.
void ShowJudgement(TextPreview* preview, LineWord* line, const std::string& word,
                   BoardRules::Verdict verdict);
// Each line's answer and whether it is shown, as BoardRules::Judge takes them.
std::vector<std::string> AnswersOf(const std::vector<LineWord*>& lines);
std::vector<bool> ShownOf(const std::vector<LineWord*>& lines);

// Each line's boxes as saved ("1" shown, "0" hidden).
std::vector<std::string> ProgressOf(const std::vector<LineWord*>& lines);

// The configured hint and box-pick prices on a board screen's labels (either may be missing).
void ShowPrices(engine::Text* hintCost, engine::Text* pickBoxCost);

}  // namespace BoardBuilder
