/*
 * Builds the node trees of a word-board screen and lays out its lines of cells. Small functions
 * make the background, letter plate, preview, praise banner, header and help buttons and return
 * the node or component the caller wires up. For a board, MakeLines clones the template held by
 * MonoUtils for each placed word, so that instance must exist first; PlaceLines then positions,
 * centres and scales the result. ShowJudgement turns a verdict on a word into colour and motion,
 * and AnswersOf, ShownOf and ProgressOf read the lines back as lists in the same order.
 */
#include "board/BoardBuilder.h"

#include <algorithm>
#include <iterator>

#include "board/Cell.h"
#include "board/Compliment.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "board/TextPreview.h"
#include "data/ConfigController.h"
#include "platform/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"
#include "shell/DialogController.h"
#include "shell/KeyShortcut.h"
#include "shell/Settings.h"
#include "shell/UiKit.h"

using engine::Color;
using engine::Image;
using engine::ImageShape;
using engine::Node;
using engine::Text;
using engine::Vec2;
using engine::Vec3;

namespace BoardBuilder {
namespace {

// Letter colour on the pale plate when a letter is not picked; a picked one turns white over its
// coloured bubble.
const Color kInk = Color::Hex(0x2b2d42);

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Only x and y of `at` are used; z is dropped.
Node* Box(Node* parent, const char* name, Vec3 at, Vec2 size, Color color, ImageShape shape, float radius) {
    return UiKit::MakeShape(parent, name, shape, {at.x, at.y}, size, color, radius)->GetNode();
}

Text* Label(Node* parent, const char* name, const std::string& value, float size, Color color, Vec3 at,
            bool bold) {
    Node* node = Node::Create(name, parent);
    node->localPosition = at;
    auto* text = node->AddComponent<Text>();
    text->text = value;
    text->style.size = size;
    text->style.bold = bold;
    text->color = color;
    return text;
}

// PickHighlight::Show finds the bubble by the name "Bubble" and the glyph as the Text below this
// node, so both must keep their place. The glyph starts empty for the caller to fill.
Node* MakeLetterTile(Node* parent, Color accent) {
    Node* node = Node::Create("Letter", parent);
    node->size = {130, 130};
    Box(node, "Bubble", {}, {124, 124}, accent, ImageShape::Circle)->AddComponent<ContrastTint>();
    Label(node, "Glyph", "", 86, Color::White(), {0, 4});
    return node;
}

// A screen without a Background node is left alone, but a node of that name must carry an Image,
// which is used without a test.
void PaintBackground(Node* root, const Theme& theme) {
    if (Node* background = root->Find("Background")) {
        auto* image = background->GetComponent<Image>();
        image->color = theme.top;
        image->color2 = theme.bottom;
    }
}

Node* MakeGridPanel(Node* gridFit) {
    // 600 by 450 is also the smallest size PlaceLines gives the node passed as its parentTr.
    Node* panel = Box(gridFit, "GridPanel", {}, {600, 450}, Color::White().WithAlpha(0.14f),
                      ImageShape::RoundedRect, 40);
    Node::Create("Lines", panel);
    return panel;
}

// The holder carries the TextPreview and stays active, while Content below it is the part that is
// shown and hidden.
TextPreview* MakePreview(Node* root, Vec2 plateSize, float textSize, Color plateColor, Color accent) {
    Node* holder = Node::Create("Preview", root);
    holder->anchor = engine::EdgeAnchor::Bottom;
    auto* preview = holder->AddComponent<TextPreview>();
    Node* content = Node::Create("Content", holder);
    preview->content = content;
    preview->canvasGroup = content->AddComponent<engine::CanvasGroup>();
    // Touches pass through the preview to whatever lies under it.
    preview->canvasGroup->blocksRaycasts = false;
    // A radius of half the height gives round ends: a plate 80 high gets a radius of 40.
    Node* back =
        Box(content, "Background", {}, plateSize, plateColor, ImageShape::RoundedRect, plateSize.y / 2);
    preview->backgroundRT = back;
    preview->text = Label(back, "Text", "", textSize, Color::White());
    preview->textRT = preview->text->GetNode();
    content->SetActive(false);
    preview->defaultColor = accent;
    return preview;
}

// Shadow and rim are 24 wider than the disc, 12 on each side, which is also the rim's thickness: a
// disc of 400 gets a ring of 424 that frames it. The child names start with `name`, so a lookup
// has to use the same prefix.
LetterPlate MakeLetterPlate(Node* root, const std::string& name, float diameter, float trailWidth,
                            Color accent) {
    LetterPlate made;
    made.plate = Node::Create(name, root);
    made.plate->anchor = engine::EdgeAnchor::Bottom;
    const std::string shadow = name + "Shadow", image = name + "Image", rim = name + "Rim";
    Box(made.plate, shadow.c_str(), {0, -12, 0}, {diameter + 24, diameter + 24}, UiKit::Palette::Shadow,
        ImageShape::Circle);
    made.image = Box(made.plate, image.c_str(), {}, {diameter, diameter}, Color::White().WithAlpha(0.94f),
                     ImageShape::Circle);
    Box(made.plate, rim.c_str(), {}, {diameter + 24, diameter + 24}, Color::White().WithAlpha(0.3f),
        ImageShape::Ring)
        ->GetComponent<Image>()
        ->thickness = 12;
    made.trail = MakeTrail(made.plate, trailWidth, accent.WithAlpha(0.9f));
    made.center = Node::Create("Center", made.plate);
    return made;
}

// The state lasts 0.3 seconds, as long as its tween, and then returns to Idle. The tween starts
// from whatever scale the node has, so the caller shrinks it first if it is to grow.
void AddShowAnimation(Node* letterText) {
    auto* anim = letterText->AddComponent<engine::Animator>();
    anim->AddState("Idle");
    anim->AddState(
        "Show",
        {"show", 0.3f, [](Node& n) { engine::Tween::ScaleTo(&n, 1, 0.3f).SetEase(engine::Ease::OutBack); }},
        "Idle");
    anim->AddTrigger("show", "Show");
    // Starts hidden, so the node has to be made active before "show" is triggered.
    letterText->SetActive(false);
}

// What MakeLines needs from its template: a node with a LineWord on it. Answer, cell size and
// owner are filled in on each clone.
Node* MakeLineTemplate(Node* parent) {
    Node* node = Node::Create("LineWord", parent);
    node->AddComponent<LineWord>();
    return node;
}

Compliment* MakePraiseBanner(Node* parent) {
    namespace Palette = UiKit::Palette;
    Node* banner = Node::Create("Compliment", parent);
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    // The banner is hidden by transparency and stays active, so it must also let touches through
    // or it would block the board unseen.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* praise = banner->AddComponent<Compliment>();
    const Vec2 ribbon{600, 140};
    // The folded ends peek out below the ribbon's corners.
    for (float side : {-1.f, 1.f}) {
        // Side is -1 or 1. Half the ribbon plus 12 puts the centres at -312 and 312; a tail 110
        // wide then reaches 367 before it is turned, 67 past the ribbon's edge at 300.
        Node* tail = Box(banner, "Tail", {side * (ribbon.x / 2 + 12), -30, 0}, {110, 100},
                         Palette::RibbonDark.WithAlpha(1), ImageShape::RoundedRect, 18);
        tail->localRotation = side * 10;
        // Mirrored with -side, so the dark fold lies on the inner half of each tail, towards the
        // ribbon.
        Box(tail, "Fold", {-side * 40, 24, 0}, {40, 52}, Color::Black().WithAlpha(0.25f),
            ImageShape::RoundedRect, 10);
    }
    Box(banner, "Shadow", {0, -12, 0}, ribbon, Palette::Shadow, ImageShape::RoundedRect, 36);
    Node* body = Box(banner, "Ribbon", {}, ribbon, Palette::Ribbon, ImageShape::Gradient, 36);
    body->GetComponent<Image>()->color2 = Palette::RibbonDark;
    Box(banner, "Gloss", {0, 42, 0}, {ribbon.x - 60, 30}, Color::White().WithAlpha(0.16f),
        ImageShape::RoundedRect, 15);
    // The shadow's text is not set by Compliment, which is given only the front text; the Show
    // state copies it across.
    Text* praiseShadow = Label(banner, "PraiseShadow", "", 88, Palette::CoinDark, {0, -4});
    Text* praiseFront = Label(banner, "Praise", "", 88, Palette::Coin, {0, 2});
    const struct {
        Vec2 at;
        float size;
    } sparkles[] = {{{-270, 96}, 52}, {{280, 92}, 40}, {{-230, -98}, 34}, {{250, -92}, 48}};
    for (const auto& sparkle : sparkles)
        UiKit::MakeIcon(banner, UiKit::Icon::Star, sparkle.size, Palette::Coin)->localPosition = {
            sparkle.at.x, sparkle.at.y, 0};
    praise->sRenderer = praiseFront;
    praise->sprites = Compliment::DefaultSprites();
    auto* anim = banner->AddComponent<engine::Animator>();
    anim->AddState("Idle", {"idle", 0, [](Node& n) { n.GetComponent<engine::CanvasGroup>()->alpha = 0; }});
    anim->AddState("Show",
                   {"show", 1.6f,
                    [praiseShadow, praiseFront](Node& n) {
                        // Copied at the start of each showing, when the front text already holds
                        // the new praise; otherwise the shadow would still show the last one.
                        praiseShadow->text = praiseFront->text;
                        auto* g = n.GetComponent<engine::CanvasGroup>();
                        g->alpha = 1;
                        // Put back to 0.3 each time, because the previous showing left the scale
                        // at 1 and the growth would not be seen.
                        n.SetLocalScale(0.3f);
                        engine::Tween::ScaleTo(&n, 1, 0.4f).SetEase(engine::Ease::OutBack);
                        // The fade waits 1.1 seconds and takes 0.4, so it ends at 1.5, just before
                        // the state ends at 1.6 and Idle sets the alpha to 0.
                        engine::Tween::FadeTo(g, 0, 0.4f).SetDelay(1.1f);
                    }},
                   "Idle");
    anim->AddTrigger("show", "Show", "Idle");
    praise->anim = anim;
    return praise;
}

// The dialog controller is looked up when the button is pressed, not when it is built.
// ScreenAction is the outer wrapper, so while a dialog is open there is neither a click sound nor
// a second dialog.
std::function<void()> OpensDialog(DialogType type) {
    return ScreenAction(UiKit::WithClickSound([type] {
        if (DialogController* dialogs = DialogController::Get())
            dialogs->ShowDialog(type, DialogShow::REPLACE_CURRENT);
    }));
}

// `titleText` may be null; otherwise it receives the title so that the caller can change it later.
Node* MakeHeader(Node* root, const std::string& title, engine::Text** titleText) {
    // Half the height of 180 below the top anchor, so the bar's upper edge meets the top of the
    // screen. The width is the root's at this moment; StretchWidth looks after it from then on.
    Node* header = Box(root, "Header", {0, -90, 0}, {root->size.x, 180},
                       engine::Color::Black().WithAlpha(0.16f), engine::ImageShape::Rect, 0);
    header->anchor = engine::EdgeAnchor::Top;
    header->AddComponent<UiKit::StretchWidth>();
    UiKit::PinToSide(UiKit::MakeIconButton(header, UiKit::Icon::Pause, 112, UiKit::ButtonStyle::Light,
                                           OpensDialog(DialogType::Pause), "Pause"),
                     engine::SideAnchor::Left, 86);
    engine::Text* text = Label(header, "Level", title, 66, engine::Color::White());
    // A long title is made smaller instead of running into the pause button or the coin badge.
    text->GetNode()->AddComponent<UiKit::ShrinkToWidth>()->maxWidth = UiKit::kHeaderTitleWidth;
    if (titleText)
        *titleText = text;
    UiKit::PinToSide(UiKit::MakeCoinBadge(header), engine::SideAnchor::Right, 150)->tag = "RubyBalance";
    return header;
}

// Changes x alone: the left names go to -side and the right ones to +side. A name not found on the
// plate is skipped, so a screen need not have every button.
void PlaceHelpButtons(Node* plate, float side, std::initializer_list<const char*> left,
                      std::initializer_list<const char*> right) {
    for (const char* name : left) {
        if (Node* button = plate->Find(name))
            button->localPosition.x = -side;
    }
    for (const char* name : right) {
        if (Node* button = plate->Find(name))
            button->localPosition.x = side;
    }
}

// The test is made at each call, not when the action is wrapped, so one wrapper serves for the
// life of the screen. The action must not be empty: calling an empty std::function throws.
std::function<void()> ScreenAction(std::function<void()> action) {
    return [action = std::move(action)] {
        if (!DialogController::IsDialogOnScreen())
            action();
    };
}

engine::LineRenderer* MakeTrail(Node* plate, float width, engine::Color color) {
    auto* line = Node::Create("Trail", plate)->AddComponent<engine::LineRenderer>();
    line->sortingLayerName = "Default";
    line->width = width;
    line->color = color;
    // The points are read as world positions, not as offsets from the plate the line hangs under.
    line->useWorldSpace = true;
    return line;
}

// Returns the price label, or null for a button without a price, so null is no failure. The button
// itself comes back through `out` when that is given.
Text* HelpButton(Node* parent, const char* name, Vec3 at, float diameter, UiKit::Icon icon,
                 UiKit::ButtonStyle style, bool priced, std::function<void()> onClick, Node** out) {
    Node* button =
        UiKit::MakeIconButton(parent, icon, diameter, style, ScreenAction(std::move(onClick)), name);
    button->localPosition = at;
    if (out)
        *out = button;
    if (!priced)
        return nullptr;
    // For a diameter of 120 the badge is centred at -66 and spans -42 to -90, so its upper 18
    // units overlap the button's lower edge at -60.
    Node* badge = Box(button, "Price", {0, -diameter / 2 - 6}, {112, 48}, UiKit::Palette::ToastBack,
                      ImageShape::RoundedRect, 24);
    UiKit::MakeIcon(badge, UiKit::Icon::Coin, 34, UiKit::Palette::Coin)->localPosition = {-30, 0, 0};
    return Label(badge, "Cost", "0", 32, Color::White(), {14, 1});
}

// Buttons are looked up by name once, so this has to run after they have been made under `parent`.
void AddHelpKeys(Node* parent) {
    KeyShortcut::Add(parent->Find("Shuffle"), kShuffleKey);
    KeyShortcut::Add(parent->Find("Hint"), kHintKey);
    KeyShortcut::Add(parent->Find("PickBox"), kPickBoxKey);
    KeyShortcut::Add(parent->Find("ExtraWord"), kBonusWordsKey);
    // The labels spell out the keys as plain text; when one of the key constants changes, its
    // label has to be changed by hand.
    UiKit::SetHoverLabels(parent, {{"Shuffle", "Acak (Spasi)"},
                                   {"Hint", "Petunjuk (1)"},
                                   {"PickBox", "Pilih kotak (2)"},
                                   {"ExtraWord", "Kata bonus (3)"}});
}

void PickHighlight::Show(const std::vector<Node*>& letters, const std::vector<int>& order,
                         const std::vector<int>& picked) {
    // Repainting is skipped while picks and order are the same as last time. _drawn makes the
    // first call paint even when both lists are empty and so equal the initial ones.
    if (_drawn && picked == _shownPicks && order == _shownOrder)
        return;
    _drawn = true;
    _shownPicks = picked;
    _shownOrder = order;
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        // Picks are slots in `order`, not letter numbers. With order 2, 0, 1 letter 0 sits in slot
        // 1, so a pick of 1 lights letter 0. A letter missing from the order gets slot -1, which
        // matches no valid pick.
        const auto at = std::find(order.begin(), order.end(), i);
        const int slot = at == order.end() ? -1 : static_cast<int>(at - order.begin());
        const bool on = std::find(picked.begin(), picked.end(), slot) != picked.end();
        Node* letter = letters[static_cast<std::size_t>(i)];
        if (Node* bubble = letter->Find("Bubble"))
            bubble->SetActive(on);
        if (auto* text = letter->GetComponentInChildren<Text>(true))
            text->color = on ? Color::White() : kInk;
    }
}

// Levels 0 to 39 take the first theme and 40 to 79 the second; after five themes the list starts
// over, so 200 / 40 = 5 gives index 0 again. A negative level counts as 0.
Theme ThemeFor(int level) {
    static const Theme themes[] = {
        {Color::Hex(0x5b6ee1), Color::Hex(0x2c3a8c), Color::Hex(0x5b6ee1)},
        {Color::Hex(0x2fb3a6), Color::Hex(0x17625d), Color::Hex(0x22998e)},
        {Color::Hex(0xf08a5d), Color::Hex(0x9c3d54), Color::Hex(0xd9674a)},
        {Color::Hex(0x8e6ee0), Color::Hex(0x40307f), Color::Hex(0x7a5ad0)},
        {Color::Hex(0x4aa3df), Color::Hex(0x1f4e79), Color::Hex(0x2f86c4)},
    };
    // A chapter is 20 levels; the colours change every two chapters.
    int index = (std::max(level, 0) / 40) % static_cast<int>(std::size(themes));
    return themes[index];
}

// Returns the lines in the order of `placed`. `progress` is either empty, for a new board, or
// holds at least one string per placed word, because it is indexed without a check.
std::vector<LineWord*> MakeLines(engine::Node* parent, const std::vector<CrossedWord>& placed,
                                 const std::vector<std::string>& progress, float cellSize, bool classic,
                                 BoardOwner* board) {
    std::vector<LineWord*> made;
    made.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        engine::Node* node =
            MonoUtils::instance ? engine::Instantiate(MonoUtils::instance->lineWord, parent) : nullptr;
        LineWord* line = node ? node->GetComponent<LineWord>() : nullptr;
        // Reached when MonoUtils has no instance, the clone failed or the template carries no
        // LineWord. The lines made so far are returned, so the result can be shorter than
        // `placed`.
        if (!line) {
            engine::Log::Error("No line template on this screen");
            break;
        }
        node->name = "LineWord (" + placed[i].word + ")";
        // Only the answer is put in capitals; crossedWord keeps the word as it was placed.
        line->answer = Upper(placed[i].word);
        line->cellSize = cellSize;
        line->crossedWord = placed[i];
        line->isClassic = classic;
        line->board = board;
        // Runs after the fields above are filled and before SetProgress, so that stored progress
        // is applied to a line already built.
        line->Build(ConfigController::Config().isRightToLeftLanguage);
        if (!progress.empty())
            line->SetProgress(progress[i]);
        node->SetLocalScale(1);
        node->localPosition = {};
        made.push_back(line);
    }
    return made;
}

// Returns the board's size in canvas units before scaling, or zero when there is no container or
// no line. The scale that makes it fit is set on the container.
engine::Vec2 PlaceLines(const std::vector<LineWord*>& lines, float cellSize, engine::Node* lineWordsTr,
                        engine::Node* parentTr, float availableWidth, float availableHeight) {
    if (!lineWordsTr)
        return {};
    // The distance between cell centres: cells of 100 stand 108 apart, leaving a gap of 8.
    const float pitch = cellSize * 1.08f;
    for (LineWord* line : lines)
        line->GetNode()->localPosition = {pitch * line->crossedWord.position.x,
                                          pitch * line->crossedWord.position.y, 0};
    // Starting values beyond any real coordinate, so the first cell replaces all four.
    float minX = 2147483648.f, minY = 2147483648.f, maxX = -2147483648.f, maxY = -2147483648.f;
    for (LineWord* line : lines) {
        for (Cell* cell : line->cells) {
            engine::Vec3 p = cell->GetNode()->GetWorldPosition();
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Without lines the bounds still hold their starting values, and centring on them would throw
    // the container's children far away.
    if (lines.empty())
        return {};
    // Half a cell in world units, at 100 canvas units to one: a cell of 80 gives 0.4. The bounds
    // so far run through cell centres, and this widens them to the cells' outer edges.
    const float h = cellSize / 200;
    const float left = minX - h, right = maxX + h, bottom = minY - h, top = maxY + h;
    const engine::Vec3 centre{(left + right) / 2, (bottom + top) / 2, 0};
    const engine::Vec3 origin = lineWordsTr->GetWorldPosition();
    // World units to the container's canvas units (its own scale is still the one it had).
    const engine::Vec3 lossy = lineWordsTr->GetLossyScale();
    // A container scaled to zero counts as 1 here, which avoids dividing by zero.
    const float toLocalX = engine::kCanvasUnitsPerWorldUnit / (lossy.x != 0 ? lossy.x : 1);
    const float toLocalY = engine::kCanvasUnitsPerWorldUnit / (lossy.y != 0 ? lossy.y : 1);
    // Moves every child by the same amount so that the middle of the board lands on the
    // container's origin. With the origin at 0, the middle at 1.5, scale 1 and 100 units to a
    // world unit, each child moves by -150.
    for (int i = 0; i < lineWordsTr->GetChildCount(); ++i) {
        engine::Node* child = lineWordsTr->GetChild(i);
        child->localPosition.x += (origin.x - centre.x) * toLocalX;
        child->localPosition.y += (origin.y - centre.y) * toLocalY;
    }
    const float W = (right - left) * engine::kCanvasUnitsPerWorldUnit;
    const float H = (top - bottom) * engine::kCanvasUnitsPerWorldUnit;
    // Compares the shapes to find the tighter side. A board of 400 by 800 in a space of 900 by 600
    // has 0.5 against 1.5, so the height decides: 600 / 800 = 0.75, and the width becomes 300.
    float s = (W / H < availableWidth / availableHeight) ? availableHeight / H : availableWidth / W;
    // A small board keeps its size instead of being blown up to fill the space.
    s = std::min(s, 1.0f);
    lineWordsTr->SetLocalScale(s);
    // Leaves 60 on each side around the scaled board, but not less than 600 by 450: a scaled width
    // of 300 would give 420 and is raised to 600.
    if (parentTr)
        parentTr->size = {std::max(W * s + 120, 600.f), std::max(H * s + 120, 450.f)};
    return {W, H};
}

// `preview` may be null, and then only the line reacts. Shown and Found need a line; without one
// nothing happens.
void ShowJudgement(TextPreview* preview, LineWord* line, const std::string& word,
                   BoardRules::Verdict verdict) {
    using BoardRules::Verdict;
    if (verdict == Verdict::Wrong && preview) {
        preview->SetWrongColor();
        // A wrong word turns the preview to the wrong colour in any case, but it shakes only when
        // BoardRules counts it as a try.
        if (BoardRules::IsATry(word))
            preview->Shake();
    } else if (verdict == Verdict::Shown && line) {
        if (preview)
            preview->SetExistColor();
        line->Flash();
    } else if (verdict == Verdict::Found && line) {
        if (preview)
            preview->SetAnswerColor();
        line->ShowAnswer();
    }
}

// Keeps the order of the lines, so one index means the same line here, in ShownOf and in
// ProgressOf.
std::vector<std::string> AnswersOf(const std::vector<LineWord*>& lines) {
    std::vector<std::string> answers;
    answers.reserve(lines.size());
    for (const LineWord* line : lines)
        answers.push_back(line->answer);
    return answers;
}

std::vector<bool> ShownOf(const std::vector<LineWord*>& lines) {
    std::vector<bool> shown;
    shown.reserve(lines.size());
    for (LineWord* line : lines)
        shown.push_back(line->IsShown());
    return shown;
}

// Gives the list in the form MakeLines takes as `progress`, one string per line. It matches by
// position, so it fits only a board whose words are placed in the same order.
std::vector<std::string> ProgressOf(const std::vector<LineWord*>& lines) {
    std::vector<std::string> progress;
    progress.reserve(lines.size());
    for (LineWord* line : lines)
        progress.push_back(line->ProgressString());
    return progress;
}

// Replaces the "0" that HelpButton puts on a new price label. Either label may be null, as
// HelpButton returns null for a button without a price.
void ShowPrices(engine::Text* hintCost, engine::Text* pickBoxCost) {
    const GameConfig& config = ConfigController::Config();
    if (hintCost)
        hintCost->SetText(std::to_string(config.hintCost));
    if (pickBoxCost)
        pickBoxCost->SetText(std::to_string(config.pickBoxCost));
}
}  // namespace BoardBuilder
