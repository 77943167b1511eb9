/*
 * Builds the prize wheel's node tree and wires it to one GameController, which then runs the game
 * through the pointers and callbacks it was given. Build fills in the prize table, the piece
 * template, the texts and the pop-up; the buttons and the back key call back into the same
 * controller to turn, claim, double or leave. Fixed parts and turning parts hang on separate
 * nodes, so only the wheel node has to rotate. Everything is created between SceneKit::Begin and
 * SceneKit::End.
 */
#include "daily/PrizeWheelScene.h"

#include <cmath>

#include "daily/DailyUi.h"
#include "daily/DailyVideo.h"
#include "daily/rotaria/GameController.h"
#include "daily/rotaria/WheelParts.h"
#include "platform/input/Input.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Button.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Particles.h"
#include "platform/scene/Text.h"
#include "platform/scene/Trigger2D.h"
#include "platform/time/Tween.h"
#include "shell/DialogController.h"
#include "shell/KeyFocus.h"
#include "shell/KeyShortcut.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"
#include "wordwheel/MainController.h"

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;
using Rotaria::GameController;
namespace Palette = UiKit::Palette;

namespace PrizeWheelScene {
namespace {

constexpr float R = kWheelRadius;
// Shared by the pins and the pointer's origin, so each pin passes through the centre of the
// pointer's trigger.
constexpr float kPinRadius = 0.96f * R;
constexpr float kStageHeight = 1130;

// `chance` is a running upper bound, not the piece's own share: 20 coins have 71 after 59, which
// is 12 in a hundred. Changing one share therefore means shifting the bounds that follow it.
struct Prize {
    int amount;
    int chance;
};
// Chances rise along the table: piece i wins with (c[i] - c[i-1]) in a hundred, 25 % for 5 coins
// down to 4 % for 100; the mean prize is 19.8 coins.
constexpr Prize kPrizes[8] = {{5, 24}, {10, 44}, {15, 59}, {20, 71}, {25, 81}, {30, 89}, {50, 95}, {100, 99}};
// Read with the same index as kPrizes, so the two tables must keep the same length.
const Color kSliceColors[8] = {Color::Hex(0xff6b6b), Color::Hex(0xffb84d), Color::Hex(0x35b7a6),
                               Color::Hex(0x5b6ee1), Color::Hex(0xe85d9f), Color::Hex(0x4aa3df),
                               Color::Hex(0x8e6ee0), Color::Hex(0xf2a03d)};

// Angles run counter-clockwise from +x: 90 degrees is straight up, and 180 gives (-radius, 0), the
// middle of a piece.
Vec2 Polar(float radius, float degrees) {
    float a = degrees * engine::kPi / 180;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// One piece: its content faces the local -x direction, which the stop angles bring under the
// pointer at the top; its pin sits on its clockwise edge, the one that passes the pointer as the
// piece arrives.
Node* PieceTemplate(Node* parent) {
    Node* node = Node::Create("Piece", parent);
    auto* piece = node->AddComponent<Rotaria::PieceObject>();
    const float inner = 0.18f * R, outer = 0.95f * R;
    // The slice spans 45 degrees, an eighth of the circle, centred on 180. Another number of
    // pieces needs other angles here, for the edge line and for the pin.
    piece->backgroundImage = DailyUi::Slice(node, inner, outer, 157.5f, 202.5f, Color::White());
    // Only one edge is drawn; the neighbouring piece brings the line on the other side.
    UiKit::MakeLine(node, {Polar(inner, 157.5f), Polar(outer, 157.5f)}, 6, Color::White().WithAlpha(0.55f),
                    "Edge");
    Node* content = Node::Create("Content", node);
    content->localPosition = {-0.66f * R, 0, 0};
    // A piece reaches the top by a turn of -90 degrees, which this 90 cancels, so the amount
    // stands upright under the pointer. The icon below is turned for the same reason.
    content->localRotation = 90;
    piece->rewardAmount = UiKit::MakeText(content, "0", 64, Color::White(), true, {0, 6});
    Node* icon = Node::Create("RewardIcon", node);
    icon->size = {64, 64};
    icon->localPosition = {-0.40f * R, 0, 0};
    icon->localRotation = 90;
    piece->rewardIcon = icon;
    Node* pin =
        UiKit::MakeShape(node, "Pin", ImageShape::Circle, Polar(kPinRadius, 157.5f), {26, 26}, Color::White())
            ->GetNode();
    // The tag is the one Stopper declares for pins. The trigger's radius of 16 reaches 3 beyond
    // the drawn pin, whose radius is 13.
    pin->tag = Rotaria::Stopper::kPinTag;
    auto* trigger = pin->AddComponent<engine::Trigger2D>();
    trigger->radius = 16;
    return node;
}

// The pointer at the top of the wheel; a kick of its tip on every pin.
Node* Pointer(Node* parent) {
    // Hangs on the wheel's group rather than on the wheel, so it stays at the top while the pins
    // move past.
    Node* pointer = Node::Create("Stopper", parent);
    pointer->localPosition = {0, kPinRadius, 0};
    Node* body = Node::Create("Body", pointer);
    body->localPosition = {0, 40, 0};
    // Shadow, outline and fill are stacked in that order, each over the one before. The outline's
    // tip is at -46 in a body raised by 40, so it ends 6 below the pins' circle.
    UiKit::MakeLine(body, {{-34, 40}, {0, -46}, {34, 40}, {-34, 40}}, 26, Palette::Shadow, "Shadow")
        ->GetNode()
        ->localPosition = {0, -6, 0};
    UiKit::MakeLine(body, {{-34, 40}, {0, -46}, {34, 40}, {-34, 40}}, 30, Color::White(), "Outline");
    UiKit::MakeLine(body, {{-30, 36}, {0, -38}, {30, 36}, {-30, 36}}, 16, Color::Hex(0xe53950), "Fill");
    UiKit::MakeShape(body, "Cap", ImageShape::Circle, {0, 44}, {56, 56}, Color::Hex(0xe53950));
    UiKit::MakeShape(body, "CapRing", ImageShape::Ring, {0, 44}, {56, 56}, Color::White())->thickness = 6;
    // Wide enough that no pin can pass between two overlap checks, even at the turn's top speed.
    auto* trigger = pointer->AddComponent<engine::Trigger2D>();
    trigger->radius = 100;
    auto* anim = pointer->AddComponent<engine::Animator>();
    anim->AddState("Idle");
    anim->AddState("Kick", {"kick", 0.16f, [body](Node&) {
                                // Pins can come faster than one kick lasts. Ending the running
                                // tween first lets each kick start again from 16 degrees, instead
                                // of two tweens pulling at the same rotation.
                                engine::Tween::KillAll(body);
                                body->localRotation = 16;
                                engine::Tween::RotateTo(body, 0, 0.16f).SetEase(engine::Ease::OutQuad);
                            }});
    // The animator's one switch: true plays the kick, false returns to Idle. Idle moves nothing,
    // as the tween itself brings the tip back to 0.
    anim->AddBool("isPlay", true, "Kick");
    anim->AddBool("isPlay", false, "Idle");
    auto* stopper = pointer->AddComponent<Rotaria::Stopper>();
    stopper->anim = anim;
    return pointer;
}

// Pops its first child in whenever it is shown.
class PopIn : public engine::Behaviour {
  public:
    // Works on the child at index 1, counted from 0, and leaves the one at index 0 at its size;
    // with fewer than two children nothing happens. The scale is set back to 0.8 on every showing,
    // and OutBack carries it slightly past 1 before it settles.
    void OnEnable() override {
        if (GetNode()->GetChildCount() < 2)
            return;
        Node* panel = GetNode()->GetChild(1);
        panel->SetLocalScale(0.8f);
        engine::Tween::ScaleTo(panel, 1.f, 0.25f).SetEase(engine::Ease::OutBack);
    }
};

// The back key: home when idle, the single prize when the pop-up is up.
class WheelBackKey : public engine::Behaviour {
  public:
    // Leaves the press to an open dialog; otherwise it takes the same OnBack path as the header's
    // button, so key and button cannot drift apart.
    void Update() override {
        if (!engine::Input::Get().GetBackDown() || DialogController::IsDialogOnScreen())
            return;
        if (GameController::_ins)
            GameController::_ins->OnBack();
    }
};

Node* Popup(Node* root, GameController* game) {
    Node* popup = UiKit::MakeBackdrop(root, "Popup")->GetNode();
    Node* fit = Node::Create("Fit", popup);
    Node* panel = UiKit::MakePanel(fit, {780, 760});
    UiKit::MakeText(panel, "Selamat!", UiKit::FontSize::Title, Palette::Ink, true, {0, 280});
    Node* glow = Node::Create("Glow", panel);
    glow->localPosition = {0, 100, 0};
    // Circles of 280, 230 and 180, drawn from large to small with rising opacity (0.14, 0.22,
    // 0.30), so the glow is strongest behind the coin.
    for (int i = 0; i < 3; ++i) {
        float d = 280 - i * 50.f;
        UiKit::MakeShape(glow, "Halo", ImageShape::Circle, {}, {d, d},
                         Palette::Coin.WithAlpha(0.14f + i * 0.08f));
    }
    Node* icon = Node::Create("RewardIcon", glow);
    UiKit::MakeIcon(icon, UiKit::Icon::Coin, 170, Palette::Coin);
    game->rewardImagePopup = icon;
    game->rewardTextPopup = UiKit::MakeText(panel, "+0", 96, Palette::CoinDark, true, {0, -80});
    UiKit::MakeText(panel, "Koin", UiKit::FontSize::Body, Palette::InkSoft, true, {0, -160});
    float w = 300;
    Node* claim = UiKit::MakeButton(
        panel, "Ambil", {w, 124}, UiKit::ButtonStyle::Neutral, [game] { game->ClaimReward(); },
        "ClaimButton");
    // With a width of 300 the centres lie at -170 and 170: a gap of 40 between the buttons and 70
    // to each side of the panel.
    claim->localPosition = {-(w / 2 + 20), -270, 0};
    Node* twice = UiKit::MakeButton(
        panel, "x2", {w, 124}, UiKit::ButtonStyle::Primary, [game] { game->CallRewardedAd(); },
        "DoubleButton");
    twice->localPosition = {w / 2 + 20, -270, 0};
    // Moves the label right to make room for the video icon, which sits at -90.
    if (auto* label = UiKit::ButtonLabel(twice))
        label->GetNode()->localPosition = {30, 2, 0};
    UiKit::MakeLabelIcon(twice, UiKit::Icon::Video, 56, Palette::OnDark, -w / 2 + 60);
    // Must follow the placing of both buttons: it may move the claim to the middle, and a later
    // position would undo that.
    DailyVideo::KeepOnlyTheClaim(twice, claim);
    popup->AddComponent<PopIn>();
    return popup;
}

}  // namespace

void Build(Node* root) {
    SceneKit::FitRoot(root);
    SceneKit::Begin(root);
    if (Node* background = root->Find("Background")) {
        auto* image = background->GetComponent<engine::Image>();
        image->color = Color::Hex(0x6a3fb5);
        image->color2 = Color::Hex(0x2b1e66);
    }

    Node* controllers = Node::Create("Controllers", root);
    auto* game = controllers->AddComponent<GameController>();
    // Pieces enter in table order, which the rising chances depend on. The confetti takes the
    // colour of its slice.
    for (int i = 0; i < 8; ++i) {
        GameController::PieceFeatures piece;
        piece.rewardCategory = GameController::RewardEnum::Gold;
        piece.backgroundColor = kSliceColors[i];
        piece.rewardIcon = UiKit::Icon::Coin;
        piece.rewardAmount = kPrizes[i].amount;
        piece.rewardChance = kPrizes[i].chance;
        piece.confetiIcon = kSliceColors[i];
        game->PiecesOfWheel.push_back(piece);
    }
    game->categoryIcons = {{GameController::RewardEnum::Gold, UiKit::Icon::Coin}};
    game->turnCost = 0;
    game->controlResultReward = true;
    controllers->AddComponent<WheelBackKey>();

    Node* stage = Node::Create("Stage", root);
    // The wheel's stage between the header and the bottom edge, smaller on short screens.
    stage->AddComponent<DailyUi::FitBelowHeader>()->contentHeight = kStageHeight;

    // The piece under the pointer, shown from the first turn.
    Node* rewardHeader = UiKit::MakeShape(stage, "RewardHeader", ImageShape::RoundedRect, {0, 470},
                                          {300, 104}, Color::Hex(0x0b0f2a, 0.35f), 52)
                             ->GetNode();
    UiKit::MakeIcon(rewardHeader, UiKit::Icon::Coin, 76, Palette::Coin)->localPosition = {-80, 0, 0};
    game->rewardTextHeader = UiKit::MakeText(rewardHeader, "0", 64, Palette::OnDark, true, {40, 4}, 160);
    // The whole pill is handed over as the image, so what the game does to it covers the icon and
    // the number too.
    game->rewardImageHeader = rewardHeader;

    Node* wheelGroup = Node::Create("WheelGroup", stage);
    wheelGroup->localPosition = {0, -20, 0};
    UiKit::MakeShape(wheelGroup, "Shadow", ImageShape::Circle, {0, -18}, {2 * R + 30, 2 * R + 30},
                     Palette::Shadow);
    // The node that turns. The pieces are made under it by the template, while its later siblings,
    // the hub and the pointer, stay still and lie on top.
    Node* wheel = Node::Create("Wheel", wheelGroup);
    UiKit::MakeShape(wheel, "Rim", ImageShape::Ring, {}, {2 * R, 2 * R}, Palette::CoinDark)->thickness =
        0.08f * R;
    UiKit::MakeShape(wheel, "RimLight", ImageShape::Ring, {}, {2 * R - 10, 2 * R - 10}, Palette::Coin)
        ->thickness = 0.04f * R;
    game->wheelParent = wheel;
    game->pieceTemplate = [](Node* parent) { return PieceTemplate(parent); };
    // The hub does not turn.
    UiKit::MakeShape(wheelGroup, "Hub", ImageShape::Circle, {}, {0.36f * R, 0.36f * R}, Palette::Panel);
    UiKit::MakeShape(wheelGroup, "HubRing", ImageShape::Ring, {}, {0.36f * R, 0.36f * R}, Palette::CoinDark)
        ->thickness = 10;
    UiKit::MakeIcon(wheelGroup, UiKit::Icon::Star, 0.2f * R, Palette::Coin);
    Pointer(wheelGroup);

    Node* turn = UiKit::MakeButton(stage, "PUTAR", {540, 150}, UiKit::ButtonStyle::Primary,
                                   DailyUi::ScreenAction([game] { game->TurnWheel(); }), "TurnButton");
    // Measured from the wheel's centre at -20: the button's top edge comes 35 below the wheel's
    // foot, just clear of the shadow, which reaches 33 below it.
    turn->localPosition = {0, -20 - R - 110, 0};
    if (auto* label = UiKit::ButtonLabel(turn))
        label->style.size = 64;
    turn->AddComponent<UiKit::PressScale>();
    KeyShortcut::Add(turn, engine::kKeySpace);
    UiKit::SetHoverLabel(turn, "Putar (Spasi)");  // the key shows nowhere else
    game->turnButton = turn->GetComponent<engine::Button>();
    // A free turn shows no price.
    Node* price = Node::Create("TurnCost", turn);
    price->localPosition = {200, 0, 0};
    game->turnCostText = UiKit::MakeText(price, "0", 40, Palette::OnDark, true);
    // Reads turnCost once, while building, so the cost has to be set before this point.
    price->SetActive(game->turnCost > 0);

    Node* confetti = Node::Create("Confetti", root);
    confetti->localPosition = {0, 100, 0};
    auto* particles = confetti->AddComponent<engine::Particles>();
    particles->count = 90;
    game->confetiEffect = particles;

    Node* header = DailyUi::Header(root, "Hadiah Harian", [game] { game->OnBack(); });
    // The counter panel: gold is the header's balance; the other kinds have hidden counters.
    auto* profile = controllers->AddComponent<Rotaria::UIProfileController>();
    // Looked up by name inside the shared header; if the badge or its amount is not found,
    // totalTexts[0] is left as it was.
    Node* gold = header->FindDescendant("CoinBadge");
    if (Node* amount = gold ? gold->FindDescendant("Amount") : nullptr)
        game->totalTexts[0] = amount->GetComponent<engine::Text>();
    using Kind = Rotaria::UIProfileController::RewardType;
    profile->UIProfileElements.push_back({Kind::Gold, gold});
    const Kind others[] = {Kind::Energy, Kind::Life, Kind::Gem1, Kind::Gem2,
                           Kind::Gem3,   Kind::Gem4, Kind::Money};
    Node* counters = Node::Create("OtherCounters", header);
    counters->localPosition = {0, -130, 0};
    for (int i = 0; i < 7; ++i) {
        Node* pill = UiKit::MakeShape(counters, "Counter", ImageShape::RoundedRect, {}, {150, 60},
                                      Color::Hex(0x0b0f2a, 0.35f), 30)
                         ->GetNode();
        pill->localPosition = {(i - 3) * 160.f, 0, 0};
        // Slot 0 belongs to gold, so the kinds are shifted by one: Energy takes slot 1 and Money
        // slot 7. The order of `others` decides which text each kind gets.
        game->totalTexts[static_cast<std::size_t>(i + 1)] =
            UiKit::MakeText(pill, "0", 36, Palette::OnDark, true);
        pill->SetActive(false);
        profile->UIProfileElements.push_back({others[i], pill});
    }

    // Built after the stage and the header so that it covers them, then found again by its name,
    // which must stay "Popup".
    Popup(root, game);
    game->popupPanel = root->Find("Popup");
    // Reachable by keys alone: Tab, the arrows and Enter over the screen's buttons.
    root->AddComponent<ScreenKeyFocus>();
    SceneKit::End(root);
}

}  // namespace PrizeWheelScene
