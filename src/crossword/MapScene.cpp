/*
 * Builds the map's node tree from the root down and wires its controls to MapController or to a
 * pager. Build makes the controller first, because the drop-down and the overlay capture it in
 * their callbacks, and then fills in the controller's pointers as the parts come into being. Both
 * pagers come from one routine, which differs by mode just in the component types and the name.
 * The arrows, the level buttons and the header's back button pass through MapAction, so they do
 * nothing under the overlay, a dialog or an open list.
 */
#include "crossword/MapScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "crossword/LevelButton.h"
#include "crossword/LevelSlideController.h"
#include "crossword/LevelSlidePage.h"
#include "crossword/MapController.h"
#include "platform/input/Input.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"
#include "platform/time/WakingLoop.h"
#include "shell/BannerRoom.h"
#include "shell/KeyFocus.h"
#include "shell/KeyShortcut.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;
namespace Palette = UiKit::Palette;

namespace MapScene {
namespace {

// Five columns turn the 30 buttons of a page into six rows. The pitches must keep the grid inside
// the viewport: 5 * 140 = 700 of 720 across and 6 * 152 = 912 of 960 down.
constexpr int kColumns = 5;
constexpr float kColumnPitch = 140;
constexpr float kRowPitch = 152;
constexpr float kButtonSide = 124;
constexpr float kCaptionY = 540;
constexpr float kViewportY = -20;
// As wide as one slide, so a page that has moved by kSlideDistance is wholly outside while the
// other fills the view.
const Vec2 kViewport{LevelSlideController::kSlideDistance, 960};
// The pager's content in its own units, for fitting it to the window: caption row to viewport foot.
constexpr float kContentTop = 610, kContentBottom = -510, kContentWidth = 780;
constexpr float kHeaderHeight = 180;
constexpr float kDropdownY = -270;  // from the top edge
constexpr float kPagersTop = 350;   // below the drop-down, from the top edge

// A gentle breathing of the current level's halo for a few seconds after the map is shown or touched;
// then it holds still, so that a map left alone draws nothing.
class Breathe : public engine::Behaviour {
  public:
    // The halo swings between 0.95 and 1.05 of its size; at 4 radians a second one breath takes
    // about 1.57 seconds.
    static constexpr float kPace = 4;  // radians a second
    static constexpr float kAwakeSeconds = 5;
    void OnEnable() override { _loop.Wake(); }
    void Update() override {
        const float t = _loop.Step();
        GetNode()->SetLocalScale(1.f + 0.05f * std::sin(t * kPace));
    }

  private:
    // The first argument is one whole period of the sine. It is derived from kPace so that the
    // wave ends where it began, whatever the pace.
    engine::WakingLoop _loop{2 * std::numbers::pi_v<float> / kPace, kAwakeSeconds};
};

// Scales and places the pagers between the drop-down and the bottom edge (above a banner ad while
// one is shown), on any window.
class FitPagers : public engine::Behaviour {
  public:
    void Awake() override { Fit(); }
    void Update() override {
        if (engine::Engine::Current().CanvasHeight() != _fitted || BannerRoom::Inset() != _inset)
            Fit();
    }

  private:
    void Fit() {
        engine::Engine& e = engine::Engine::Current();
        _fitted = e.CanvasHeight();
        _inset = BannerRoom::Inset();
        // Canvas space has its middle at 0. On a canvas of 1080 by 1920 with no banner, top is 960
        // - 350 = 610 and bottom is -960 + 40 = -920.
        const float top = _fitted / 2 - kPagersTop, bottom = -_fitted / 2 + 40 + _inset;
        const float height = kContentTop - kContentBottom;
        // The tightest limit wins. For that canvas: 1.4 as the cap, 1530 / 1120 = 1.37 by height,
        // 1040 / 780 = 1.33 by width, so 1.33.
        float scale = std::min({1.4f, (top - bottom) / height, (e.CanvasWidth() - 40) / kContentWidth});
        // The floor keeps the scale from reaching zero or turning negative when the room between
        // the limits runs out.
        GetNode()->SetLocalScale(std::max(scale, 0.3f));
        // The content's middle lies 50 units above the pager's own origin, so the node is lowered
        // by 50 times the scale to centre what is seen: -155 - 67 = -222 in the example.
        const float contentMiddle = (kContentTop + kContentBottom) / 2 * scale;
        GetNode()->localPosition = {0, (top + bottom) / 2 - contentMiddle, 0};
    }
    float _fitted = -1;
    float _inset = 0;
};

Node* Place(Node* node, Vec2 at) {
    node->localPosition = {at.x, at.y, 0};
    return node;
}

engine::Text* Label(Node* parent, const std::string& value, float size, Color color, Vec2 at = {}) {
    return UiKit::MakeText(parent, value, size, color, true, at);
}

// Runs a screen control's action unless something covers the map.
std::function<void()> MapAction(std::function<void()> action) {
    // The test is made at each press and not when the control is built, because an overlay, dialog
    // or list comes and goes. Without a controller the action just runs.
    return [action = std::move(action)] {
        if (MapController::instance && !MapController::instance->IsMapFree())
            return;
        action();
    };
}

// Makes one button of the grid from its slot, 0 to 29, and hands its parts to the LevelButton
// component through pointers and lists. The parts are made back to front: halo, shadow, face,
// gloss, number, tick, padlock. A new part belongs at its depth in that order.
LevelButton* BuildLevelButton(Node* page, bool classic, int slot, LevelSlideController* pager) {
    Node* node = Node::Create("LevelButton" + std::to_string(slot + 1), page);
    const int column = slot % kColumns, row = slot / kColumns;
    // Slots run left to right, then down, centred on the page. Slot 0 sits at (-280, 380); slot 7
    // is column 2 of row 1, at (0, 228).
    Place(node, {(column - (kColumns - 1) / 2.f) * kColumnPitch, (2.5f - row) * kRowPitch});
    node->size = {kButtonSide, kButtonSide};
    LevelButton* button =
        classic ? node->AddComponent<ClassicLevelButton>() : node->AddComponent<LevelButton>();
    button->current = {Palette::Primary, Palette::PrimaryDark};
    button->passed = {Palette::Secondary, Palette::SecondaryDark};
    button->locked = {Color::Hex(0x6f7894), Color::Hex(0x555d78)};

    // The current level: a gold halo that breathes, behind the face.
    Node* halo = UiKit::MakeShape(node, "CurrentHalo", ImageShape::Ring, {},
                                  {kButtonSide + 34, kButtonSide + 34}, Palette::Coin)
                     ->GetNode();
    halo->GetComponent<engine::Image>()->thickness = 10;
    halo->AddComponent<Breathe>();
    button->currentObjects.push_back(halo);

    UiKit::MakeShape(node, "Shadow", ImageShape::RoundedRect, {0, -8}, node->size, Palette::Shadow, 30);
    engine::Image* face =
        UiKit::MakeShape(node, "Face", ImageShape::Gradient, {}, node->size, button->locked.top, 30);
    face->color2 = button->locked.bottom;
    button->image = face;
    UiKit::MakeShape(node, "Gloss", ImageShape::RoundedRect, {0, 34}, {kButtonSide - 34, 24},
                     Color::White().WithAlpha(0.18f), 12);
    button->text = Label(node, "", 54, Palette::OnDark, {0, 2});
    button->text->GetNode()->name = "Number";

    // A passed level carries a tick in a corner badge.
    Node* tick = UiKit::MakeShape(node, "PassedTick", ImageShape::Circle, {46, 46}, {50, 50}, Palette::Panel)
                     ->GetNode();
    UiKit::MakeIcon(tick, UiKit::Icon::Check, 32, Palette::SecondaryDark);
    button->passedObjects.push_back(tick);

    // A locked one shows a padlock instead of its number: white at 0.8 over the locked face, drawn
    // opaque in the colour that makes, as a translucent line takes a layer of its own to draw.
    const Color lockedFace = Lerp(button->locked.top, button->locked.bottom, 0.5f);
    Node* lock = UiKit::MakeIcon(node, UiKit::Icon::Lock, 62, Lerp(lockedFace, Color::White(), 0.8f));
    lock->name = "LockedIcon";
    button->lockedObjects.push_back(lock);
    for (Node* n : {halo, tick, lock})
        n->SetActive(false);

    auto* tap = node->AddComponent<engine::Button>();
    tap->pressedTint = Color::White();
    button->interactableButton = tap;
    tap->onClick.Add(MapAction([button] { button->OnButtonClick(); }));
    node->AddComponent<UiKit::PressScale>();
    // A swipe also ends with a finger lifted over a button. This lets the button ask the pager
    // whether a slide is running or the finger has travelled too far for the press to be a tap.
    button->isSliding = [pager] { return pager->IsSliding() || pager->IsFingerTravelling(); };
    return button;
}

// Builds one mode's pager under `parent`: caption, arrows and a clipped viewport with two pages.
// The pager component is added first, because the arrows and level buttons capture its pointer,
// and its fields are filled in as the nodes appear.
LevelSlideController* BuildPager(Node* parent, bool classic) {
    Node* container = Node::Create(classic ? "ClassicLevelContainer" : "NormalLevelContainer", parent);
    LevelSlideController* pager = classic ? container->AddComponent<ClassicLevelSlideController>()
                                          : container->AddComponent<LevelSlideController>();
    pager->container = container;

    Node* caption = UiKit::MakeShape(container, "Caption", ImageShape::RoundedRect, {0, kCaptionY},
                                     {460, 104}, Color::Hex(0x0b0f2a, 0.3f), 52)
                        ->GetNode();
    pager->slideText = Label(caption, "", 50, Palette::OnDark, {0, 2});
    pager->slideText->GetNode()->name = "SlideText";
    // Inside its pill, clear of the arrows, at any text size.
    pager->slideText->GetNode()->size = {420, 96 / engine::Text::kHeightSafety};
    auto arrow = [&](const char* name, UiKit::Icon icon, float x, std::function<void()> onClick) {
        Node* button = UiKit::MakeIconButton(container, icon, 120, UiKit::ButtonStyle::Light,
                                             MapAction(std::move(onClick)), name);
        Place(button, {x, kCaptionY});
        return button->GetComponent<engine::Button>();
    };
    pager->left = arrow("Left", UiKit::Icon::Back, -310, [pager] { pager->SlideLeft(); });
    pager->right = arrow("Right", UiKit::Icon::Forward, 310, [pager] { pager->SlideRight(); });
    // Chapters turn by Page Up / Page Down and the mouse wheel too.
    for (int key : {engine::kKeyPageUp, engine::kKeyWheelUp})
        KeyShortcut::Add(pager->left->GetNode(), key);
    for (int key : {engine::kKeyPageDown, engine::kKeyWheelDown})
        KeyShortcut::Add(pager->right->GetNode(), key);
    UiKit::SetHoverLabel(pager->left->GetNode(), "Bab sebelumnya (Page Up)");
    UiKit::SetHoverLabel(pager->right->GetNode(), "Bab berikutnya (Page Down)");

    Node* viewport = Place(Node::Create("Viewport", container), {0, kViewportY});
    viewport->size = kViewport;
    viewport->AddComponent<engine::RectMask>();
    pager->swipeArea = viewport;
    pager->canSwipe = [] { return !MapController::instance || MapController::instance->IsMapFree(); };
    // Page 1 starts in view at x = 0, page 2 one slide to the right at 720, where the mask hides
    // it. Page 1 also goes first into configuredPages, as the head of the pager's queue is the
    // page in view.
    for (int p = 0; p < 2; ++p) {
        Node* pageNode = Place(Node::Create("Page" + std::to_string(p + 1), viewport),
                               {p == 0 ? 0.f : LevelSlideController::kSlideDistance, 0});
        pageNode->size = kViewport;
        for (int slot = 0; slot < Orvane::LevelSlidePage::ITEM_PER_PAGE; ++slot)
            BuildLevelButton(pageNode, classic, slot, pager);
        // Added after the buttons, because the page collects the LevelButton children it has at
        // the time it wakes.
        pager->configuredPages.push_back(pageNode->AddComponent<Orvane::LevelSlidePage>());
    }
    container->SetActive(false);
    return pager;
}

Node* BuildDropdown(Node* root, MapController* map) {
    Node* node = Node::Create("ModeDropdown", root);
    node->anchor = engine::EdgeAnchor::Top;
    Place(node, {0, kDropdownY});
    node->size = {620, 112};
    UiKit::MakeShape(node, "Shadow", ImageShape::RoundedRect, {0, -8}, node->size, Palette::Shadow, 56);
    UiKit::MakeShape(node, "Plate", ImageShape::RoundedRect, {}, node->size, Palette::Panel, 56);
    engine::Text* caption = Label(node, "Mode Sarumpa", 52, Palette::Ink, {-24, 2});
    caption->GetNode()->name = "Caption";
    Node* chevron = UiKit::MakeIcon(node, UiKit::Icon::Forward, 44, Palette::PrimaryDark);
    chevron->localPosition = {250, 0, 0};
    // The caption's right end stays clear of the chevron at any text size.
    const float captionRoom = 2 * (chevron->localPosition.x - 22 - 16 - caption->GetNode()->localPosition.x);
    // The text is centred at x = -24, so its room is twice the way to the chevron's edge less a
    // gap: 2 * (250 - 22 - 16 + 24) = 472.
    caption->GetNode()->AddComponent<UiKit::ShrinkToWidth>()->maxWidth = captionRoom;
    chevron->localRotation = -90;
    auto* dropdown = node->AddComponent<engine::Dropdown>();
    // The order is a contract with ChangeMode, which takes entry 0 as mode 1 and entry 1 as mode
    // 2.
    dropdown->options = {"Mode Sarumpa", "Mode TTS"};
    dropdown->captionText = caption;
    dropdown->optionHeight = 112;
    dropdown->optionStyle.size = 50;
    dropdown->optionStyle.bold = true;
    dropdown->listColor = Palette::Panel;
    dropdown->optionTextColor = Palette::Ink;
    dropdown->onValueChanged.Add([map](int) { map->ChangeMode(); });
    node->AddComponent<UiKit::PressScale>();  // Tab reaches it, Enter opens the list
    return node;
}

// Asks a first-time visitor which mode to play; it stays on every visit until one is chosen here.
Node* BuildOverlay(Node* root, MapController* map) {
    Node* overlay = UiKit::MakeBackdrop(root, "OverlayInfoSwitchGameMode")->GetNode();
    Node* panel = UiKit::MakePanel(overlay, {900, 1060}, "ModePanel");
    UiKit::MakeTitle(panel, "Pilih Mode", {0, 420});
    // Boxed in the room between the title and the first button, so a larger text size shrinks its
    // letters there rather than push them over both.
    UiKit::MakeText(panel, "Mau main apa dulu? Kamu bisa ganti mode kapan saja lewat tombol di atas.",
                    UiKit::FontSize::Body, Palette::InkSoft, false, {0, 258}, 760)
        ->GetNode()
        ->size.y = 176;
    struct Choice {
        const char* label;
        const char* about;
        UiKit::ButtonStyle style;
        float y;
        void (MapController::*pick)();
        const char* name;
    };
    const Choice choices[] = {
        {"Mode Sarumpa", "Bentuk kata dari roda huruf", UiKit::ButtonStyle::Primary, 90,
         &MapController::SelectModeSarumpaFromDialog, "ChooseSarumpa"},
        {"Mode TTS", "Jawab pertanyaan teka-teki silang", UiKit::ButtonStyle::Secondary, -230,
         &MapController::SelectModeTTSFromDialog, "ChooseTTS"},
    };
    for (const Choice& choice : choices) {
        // Copied out because the button outlives `choices`, which ends with this function; a
        // captured reference to the row would dangle.
        auto pick = choice.pick;
        // No MapAction here: the overlay itself makes IsMapFree false, so a guarded button would
        // never answer.
        Node* button = UiKit::MakeButton(
            panel, choice.label, {700, 150}, choice.style, [map, pick] { (map->*pick)(); }, choice.name);
        Place(button, {0, choice.y});
        UiKit::MakeText(panel, choice.about, UiKit::FontSize::Small, Palette::Ink, false, {0, choice.y - 125})
            ->GetNode()
            ->AddComponent<UiKit::ShrinkToWidth>()
            ->maxWidth = 820;
    }
    return overlay;
}

}  // namespace

void Build(Node* root) {
    const auto [W, H] = SceneKit::FitRoot(root);
    SceneKit::Begin(root);

    Node* controllers = Node::Create("Controllers", root);
    auto* map = controllers->AddComponent<MapController>();

    Node* header = UiKit::MakeShape(root, "Header", ImageShape::Rect, {0, -kHeaderHeight / 2},
                                    {W, kHeaderHeight}, Color::Black().WithAlpha(0.16f))
                       ->GetNode();
    header->anchor = engine::EdgeAnchor::Top;
    header->AddComponent<UiKit::StretchWidth>();
    // The guard wraps the click sound too, so a press under the overlay does not sound as if it
    // worked.
    UiKit::PinToSide(
        UiKit::MakeIconButton(header, UiKit::Icon::Back, 112, UiKit::ButtonStyle::Light,
                              MapAction(UiKit::WithClickSound([map] { map->GoBack(); })), "Back"),
        engine::SideAnchor::Left, 86);
    UiKit::SetHoverLabel(header->Find("Back"), "Kembali (Esc)");
    Node* title = Label(header, "Pilih Level", 66, Palette::OnDark)->GetNode();
    title->name = "Title";
    title->AddComponent<UiKit::ShrinkToWidth>()->maxWidth = UiKit::kHeaderTitleWidth;
    UiKit::PinToSide(UiKit::MakeCoinBadge(header), engine::SideAnchor::Right, 150)->tag = "RubyBalance";

    map->LevelSelectDropdown = BuildDropdown(root, map)->GetComponent<engine::Dropdown>();

    Node* pagers = Node::Create("Pagers", root);
    pagers->AddComponent<FitPagers>();
    // Invisible at first: the switch routine activates both pagers to set them up, and raises
    // alpha to 1 once one is left.
    pagers->AddComponent<engine::CanvasGroup>()->alpha = 0;
    map->pagers = pagers;
    map->normalLevelContainer = BuildPager(pagers, false);
    map->classicLevelContainer = BuildPager(pagers, true);

    // Built after the pagers and the drop-down, so that it lies over them.
    map->overlayInfoSwitchGameMode = BuildOverlay(root, map);
    // Reachable by keys alone: Tab, the arrows and Enter over the screen's buttons.
    root->AddComponent<ScreenKeyFocus>()->overlay = map->overlayInfoSwitchGameMode;
    SceneKit::End(root);
}

void Register() {
    Scenes::Register(kSceneIndex, "LevelSelection", Build);
}

}  // namespace MapScene
