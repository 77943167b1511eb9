#include "daily/HomeScene.h"

#include <algorithm>
#include <string>

#include "daily/DailyDialogs.h"
#include "daily/DailyUi.h"
#include "daily/HomeButtons.h"
#include "daily/HomeController.h"
#include "data/ConfigController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "services/GdprHandler.h"
#include "shell/DialogController.h"
#include "shell/KeyFocus.h"
#include "shell/RewardedVideoButton.h"
#include "shell/RewardedVideoGroup.h"
#include "shell/Scenes.h"
#include "shell/ShowRateDialog.h"
#include "shell/TimerText.h"
#include "shell/UiKit.h"

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;
namespace Palette = UiKit::Palette;

namespace HomeScene {
namespace {

const Color kTileColors[] = {Color::Hex(0xff9440), Color::Hex(0x35b7a6), Color::Hex(0x5b6ee1),
                             Color::Hex(0xffcd3c), Color::Hex(0xff6b6b), Color::Hex(0x35b7a6),
                             Color::Hex(0x8e6ee0)};

// The name in letter boxes, like a line of the grid, slightly tilted in turns.
void Title(Node* parent) {
    const std::string name = "SARUMPA";
    const float box = 122, pitch = 134;
    for (std::size_t i = 0; i < name.size(); ++i) {
        Node* tile = Node::Create("Tile", parent);
        tile->localPosition = {(static_cast<float>(i) - 3) * pitch, (i % 2 ? -10.f : 10.f), 0};
        tile->localRotation = i % 2 ? 4.f : -4.f;
        UiKit::MakeShape(tile, "Shadow", ImageShape::RoundedRect, {0, -10}, {box, box}, Palette::Shadow, 24);
        UiKit::MakeShape(tile, "Face", ImageShape::RoundedRect, {}, {box, box}, kTileColors[i], 24);
        UiKit::MakeText(tile, std::string(1, name[i]), 90, Palette::OnDark, true, {0, 4});
    }
    UiKit::MakeText(parent, "Teka-teki kata & TTS", UiKit::FontSize::Body, Palette::OnDark.WithAlpha(0.85f),
                    true, {0, -140});
}

// A daily feature's card: picture, name, and a status pill that is green while ready, grey when done.
HomeController::DailyCard Card(Node* parent, const char* name, const char* title, Vec2 at, bool wheel,
                               std::function<void()> onClick) {
    const Vec2 size{480, 330};
    Node* card = Node::Create(name, parent);
    card->size = size;
    card->localPosition = {at.x, at.y, 0};
    UiKit::MakeShape(card, "Shadow", ImageShape::RoundedRect, {0, -14}, size, Palette::Shadow, 48);
    UiKit::MakeShape(card, "Edge", ImageShape::RoundedRect, {0, -7}, size, Palette::PanelEdge, 48);
    UiKit::MakeShape(card, "Body", ImageShape::RoundedRect, {}, size, Palette::Panel, 48);
    auto* hit = card->AddComponent<engine::Image>();
    hit->color = Color::White().WithAlpha(0);
    hit->raycastTarget = true;
    card->AddComponent<engine::Button>()->onClick.Add(DailyUi::ScreenAction(std::move(onClick)));
    card->AddComponent<UiKit::PressScale>();
    if (wheel)
        DailyUi::WheelPicture(card, 120)->localPosition = {0, 80, 0};
    else
        DailyUi::ClockPicture(card, 120, Palette::Primary)->localPosition = {0, 80, 0};
    UiKit::MakeText(card, title, 42, Palette::Ink, true, {0, -20}, size.x - 40);
    HomeController::DailyCard out;
    out.ready =
        UiKit::MakeShape(card, "Ready", ImageShape::RoundedRect, {0, -100}, {400, 64}, Palette::Secondary, 32)
            ->GetNode();
    out.done =
        UiKit::MakeShape(card, "Done", ImageShape::RoundedRect, {0, -100}, {400, 64}, Palette::Neutral, 32)
            ->GetNode();
    out.status = UiKit::MakeText(card, "", 32, Palette::OnDark, true, {0, -98}, 380);
    out.status->GetNode()->name = "Status";
    // At most the two lines of the taller pill, at any text size: a larger size grows the letters only as
    // far as they fit there.
    out.status->GetNode()->size.y = (HomeController::kTwoLinePillHeight - 16) / engine::Text::kHeightSafety;
    return out;
}

// Spreads the title, the play button and the daily cards over the canvas height: on a short,
// wide window the title and the cards come closer and smaller, so that nothing overlaps.
class FitHome : public engine::Behaviour {
  public:
    Node* title = nullptr;
    Node* play = nullptr;
    Node* bottom = nullptr;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit() {
        const float H = engine::Engine::Current().CanvasHeight();
        if (!title || !play || !bottom || H == _fittedHeight)
            return;
        _fittedHeight = H;
        // 0 on the shortest canvas (4:5), 1 from a phone's 9:16 up.
        const float k = std::clamp((H - 1350) / 570, 0.f, 1.f);
        const float titleScale = 0.82f + 0.18f * k, titleY = -(310 + 80 * k);
        // The achievements button's foot stays above the banner's room.
        const float bottomScale = 0.84f + 0.16f * k;
        const float bottomY = DailyUi::kBannerRoom + kBottomDepth * bottomScale;
        title->SetLocalScale(titleScale);
        title->localPosition = {0, titleY, 0};
        bottom->SetLocalScale(bottomScale);
        bottom->localPosition = {0, bottomY, 0};
        // The play button in the middle of what is left between the subtitle and the cards.
        const float subtitleFoot = H / 2 + titleY - kTitleDepth * titleScale;
        const float cardsTop = -H / 2 + bottomY + kCardsHeight * bottomScale;
        play->localPosition = {0, (subtitleFoot + cardsTop) / 2, 0};
    }
    static constexpr float kTitleDepth = 175;   // the subtitle's foot below the title's centre
    static constexpr float kCardsHeight = 175;  // the cards' top above the bottom group's centre
    static constexpr float kBottomDepth = 360;  // the achievements button's foot below that centre
    float _fittedHeight = -1;
};

// The free-coins offer: a video button while one is ready, else the time until the next offer.
Node* FreeCoins(Node* parent) {
    Node* group = Node::Create("FreeCoins", parent);
    auto* offer = group->AddComponent<RewardedVideoGroup>();
    Node* buttons = Node::Create("FreeCoinsButtons", group);
    auto* video = buttons->AddComponent<RewardedVideoButton>();
    Node* button = UiKit::MakeIconButton(
        buttons, UiKit::Icon::Video, 112, UiKit::ButtonStyle::Secondary, [video] { video->OnClick(); },
        "FreeCoinsButton");
    UiKit::MakeShape(button, "Pill", ImageShape::RoundedRect, {0, -62}, {96, 40}, Palette::Coin, 20);
    UiKit::MakeText(button, "+" + std::to_string(ConfigController::Config().rewardedVideoAmount), 28,
                    Palette::Ink, true, {0, -60});
    Node* wait = Node::Create("FreeCoinsWait", group);
    UiKit::MakeShape(wait, "Pill", ImageShape::RoundedRect, {}, {150, 64}, Palette::Shadow, 32);
    // Not a button, but it says what it counts down to when the mouse rests on it.
    wait->size = {150, 64};
    wait->AddComponent<engine::Button>()->interactable = false;
    wait->AddComponent<UiKit::PressScale>()->hoverLabel = "Koin gratis berikutnya";
    engine::Text* clock = UiKit::MakeText(wait, "", 32, Palette::OnDark, true, {0, 2});
    auto* timer = clock->GetNode()->AddComponent<TimerText>();
    timer->countUp = false;
    wait->SetActive(false);
    offer->buttonGroup = buttons;
    offer->textGroup = wait;
    offer->timerText = timer;
    return group;
}

}  // namespace

void Build(Node* root, const std::function<void(Node*)>& startUp) {
    SceneKit::FitRoot(root);
    SceneKit::Begin(root);

    Node* controllers = Node::Create("Controllers", root);
    auto* home = controllers->AddComponent<HomeController>();
    // The first scene's start-up: the cookie and the referrer, then consent before ads and analytics.
    if (startUp)
        startUp(controllers);
    controllers->AddComponent<GdprHandler>();
    home->ratePrompt = controllers->AddComponent<ShowRateDialog>();

    // Top bar: rate and page on the left, the balance on the right.
    Node* top = Node::Create("TopBar", root);
    top->anchor = engine::EdgeAnchor::Top;
    top->localPosition = {0, -100, 0};
    top->AddComponent<UiKit::StretchWidth>();
    Node* rate =
        UiKit::MakeIconButton(top, UiKit::Icon::Star, 112, UiKit::ButtonStyle::Light, nullptr, "Rate");
    UiKit::PinToSide(rate, engine::SideAnchor::Left, 86);
    rate->AddComponent<ButtonRate>();
    Node* page = UiKit::MakeIconButton(
        top, UiKit::Icon::Share, 112, UiKit::ButtonStyle::Light,
        [home] { home->OnClick(HomeController::FACEBOOK); }, "Page");
    UiKit::PinToSide(page, engine::SideAnchor::Left, 216);
    Node* settings = UiKit::MakeIconButton(
        top, UiKit::Icon::Gear, 112, UiKit::ButtonStyle::Light, UiKit::WithClickSound([] {
            if (DialogController* dialogs = DialogController::Get())
                dialogs->ShowDialog(DialogType::Settings, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
        }),
        "Settings");
    UiKit::PinToSide(settings, engine::SideAnchor::Left, 346);
    UiKit::SetHoverLabel(settings, "Pengaturan");
    // Built after the left side's buttons, so that Tab goes along the bar from left to right.
    UiKit::PinToSide(UiKit::MakeCoinBadge(top), engine::SideAnchor::Right, 150)->tag = "RubyBalance";
    UiKit::PinToSide(FreeCoins(top), engine::SideAnchor::Right, 380);
    UiKit::SetHoverLabels(
        top, {{"Rate", "Beri nilai"}, {"Page", "Halaman kami"}, {"FreeCoinsButton", "Koin gratis"}});

    Node* title = Node::Create("TitleGroup", root);
    title->anchor = engine::EdgeAnchor::Top;
    title->localPosition = {0, -390, 0};
    Title(title);

    // The play button, the heart of the screen.
    Node* play = UiKit::MakeButton(
        root, "MAIN", {620, 190}, UiKit::ButtonStyle::Primary,
        [home] { home->OnClick(HomeController::PLAY); }, "Play");
    play->localPosition = {0, 40, 0};
    if (auto* label = UiKit::ButtonLabel(play)) {
        label->style.size = 84;
        label->GetNode()->localPosition = {40, 4, 0};
    }
    UiKit::MakeLabelIcon(play, UiKit::Icon::Play, 86, Palette::OnDark, -150);
    play->AddComponent<UiKit::PressScale>();

    // The two daily features and achievements, from the bottom edge.
    Node* bottom = Node::Create("BottomGroup", root);
    bottom->anchor = engine::EdgeAnchor::Bottom;
    bottom->localPosition = {0, 470, 0};
    home->challengeCard = Card(bottom, "DailyChallenge", "Tantangan Harian", {-250, 0}, false,
                               [home] { home->OnClickDailyChallenge(); });
    home->rewardCard =
        Card(bottom, "DailyReward", "Hadiah Harian", {250, 0}, true, [home] { home->OnClickDailyReward(); });

    Node* achievements =
        UiKit::MakeButton(bottom, "Prestasi", {620, 130}, UiKit::ButtonStyle::Secondary,
                          DailyUi::ScreenAction([home] { home->OnClickAchievement(); }), "Achievements");
    achievements->localPosition = {0, -290, 0};
    if (auto* label = UiKit::ButtonLabel(achievements))
        label->GetNode()->localPosition = {40, 2, 0};
    UiKit::MakeLabelIcon(achievements, UiKit::Icon::Star, 70, Palette::Coin, -150);
    Node* badge =
        UiKit::MakeShape(achievements, "Badge", ImageShape::Circle, {290, 50}, {64, 64}, Color::Hex(0xff4d4d))
            ->GetNode();
    UiKit::MakeShape(badge, "Ring", ImageShape::Ring, {}, {64, 64}, Color::White())->thickness = 5;
    UiKit::MakeText(badge, "!", 44, Color::White(), true, {0, 2});
    home->achievementBadge = badge;

    auto* fit = controllers->AddComponent<FitHome>();
    fit->title = title;
    fit->play = play;
    fit->bottom = bottom;

    // Reachable by keys alone: Tab, the arrows and Enter over the screen's buttons.
    root->AddComponent<ScreenKeyFocus>();
    SceneKit::End(root);
    if (DialogController* dialogs = DialogController::instance)
        dialogs->SetTemplate(DialogType::DailyRetryFailed, DailyRetryDialog::Build);
}

}  // namespace HomeScene
