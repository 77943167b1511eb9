/*
 * Builds the sample ads as nodes under the engine's persistent root: a full-screen card and a
 * bottom strip. ShowCard takes the input for the card, builds its parts and passes the settings to
 * a StandInAdCard, whose Update then runs the clock, fills the progress bar and brings up the
 * close button when its time comes. Closing reports first and destroys the node after; OnDestroy
 * gives the input back and reports if nothing has yet.
 */
#include "desktop/StandInAd.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/Time.h"
#include "shell/BannerRoom.h"
#include "shell/UiKit.h"

namespace desktop {
namespace {

using engine::Node;
using UiKit::Palette::OnDark;

const engine::Color kCardBack = engine::Color::Hex(0x10132b, 0.97f);
const engine::Color kBadge = engine::Color::Hex(0xd9434f);
// What the card's parts span, from the close button's top to the status's second line, with a margin:
// a shorter canvas (a wide window, 1350 high) shrinks them to fit rather than cut the close button off.
constexpr float kContentHeight = 1560;

// Rounds up, so 4.2 seconds left reads 5 and 0 appears when the time is up; a negative rest also
// reads 0.
std::string Seconds(double value) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, value))));
}

// The red "sample" pill; its words shrink to stay on it with a larger text size.
void Badge(Node* parent, engine::Vec2 at, engine::Vec2 size, float fontSize) {
    UiKit::MakeShape(parent, "Badge", engine::ImageShape::RoundedRect, at, size, kBadge, size.y / 2);
    engine::Text* text = UiKit::MakeText(parent, "IKLAN CONTOH", fontSize, OnDark, true, at);
    text->GetNode()->AddComponent<UiKit::ShrinkToWidth>()->maxWidth = size.x - 40;
}

}  // namespace

void StandInAd::ShowCard(Card card) {
    // The callback still runs, so the caller gets its closing event though nothing was drawn.
    if (!engine::Engine::Exists()) {
        engine::Log::Warning("Stand-in ad: no engine to show it in");
        if (card.onClosed)
            card.onClosed(false);
        return;
    }
    engine::Engine& e = engine::Engine::Current();
    engine::Engine::BuildScope scope(e);
    Node* root = Node::Create(kCardName, e.GetPersistentRoot());
    root->size = e.GetPersistentRoot()->size;
    root->AddComponent<UiKit::StretchToParent>();
    auto* back = root->AddComponent<engine::Image>();
    back->color = kCardBack;
    back->raycastTarget = true;
    // On a phone the ad is a window of its own: the back key, taps and swipes are all its own until it
    // closes; nothing beneath sees them.
    e.input.Hold(root);

    Node* content = Node::Create("AdContent", root);
    Badge(content, {0, 700}, {430, 84}, UiKit::FontSize::Small);
    UiKit::MakeText(content, card.rewarded ? "Video berhadiah" : "Iklan layar penuh",
                    UiKit::FontSize::Heading, OnDark, true, {0, 560});

    Node* panel = UiKit::MakePanel(content, {880, 760}, "AdPanel");
    UiKit::MakeIcon(panel, card.rewarded ? UiKit::Icon::Video : UiKit::Icon::Star, 220,
                    UiKit::Palette::Primary)
        ->localPosition = {0, 180, 0};
    UiKit::MakeText(panel, "Ini bukan iklan sungguhan.\nDi sini nanti tampil iklan dari jaringan iklan.",
                    UiKit::FontSize::Body, UiKit::Palette::Ink, false, {0, -40}, 780);
    UiKit::MakeText(panel, "Unit " + card.unitId, UiKit::FontSize::Small, UiKit::Palette::InkSoft, false,
                    {0, -200}, 780);
    if (card.muted)
        UiKit::MakeText(panel, "Suara iklan mati", UiKit::FontSize::Small, UiKit::Palette::InkSoft, false,
                        {0, -290});

    auto* behaviour = root->AddComponent<StandInAdCard>();
    // The move leaves `card` unusable: reads of it belong above, and the code below goes through
    // behaviour->card.
    behaviour->card = std::move(card);
    behaviour->content = content;
    if (behaviour->card.rewarded) {
        behaviour->progressWidth = 760;
        UiKit::MakeShape(content, "ProgressBack", engine::ImageShape::RoundedRect, {0, -520}, {760, 36},
                         UiKit::Palette::NeutralDark, 18);
        // Starts with no width at the left end of the bar, 380 being half of 760; Update widens
        // it.
        behaviour->progressFill = UiKit::MakeShape(content, "ProgressFill", engine::ImageShape::RoundedRect,
                                                   {-380, -520}, {0, 36}, UiKit::Palette::Coin, 18)
                                      ->GetNode();
    }
    behaviour->status = UiKit::MakeText(content, "", UiKit::FontSize::Body, OnDark, false, {0, -620}, 900);
    behaviour->closeButton = UiKit::MakeIconButton(
        content, UiKit::Icon::Close, 120, UiKit::ButtonStyle::Light, [behaviour] { behaviour->Close(); },
        "CloseAdButton");
    behaviour->closeButton->localPosition = {430, 700, 0};
    behaviour->closeButton->SetActive(false);
    UiKit::SetHoverLabel(behaviour->closeButton, "Tutup (Esc)");
    // Fitted now, so that a short canvas is right even before the first Update.
    behaviour->FitContent();
}

bool StandInAd::ShowBanner(const std::string& unitId) {
    if (!engine::Engine::Exists())
        return false;
    engine::Engine& e = engine::Engine::Current();
    Node* persistent = e.GetPersistentRoot();
    // One strip at a time: a second call keeps the strip already there and counts as shown.
    if (persistent->Find(kBannerName))
        return true;
    engine::Engine::BuildScope scope(e);
    Node* strip = Node::Create(kBannerName, persistent);
    strip->anchor = engine::EdgeAnchor::Bottom;
    strip->size = {1080, BannerRoom::kBannerHeight};
    strip->localPosition = {0, BannerRoom::kBannerHeight / 2, 0};
    auto* image = strip->AddComponent<engine::Image>();
    image->color = kCardBack;
    image->raycastTarget = true;
    Badge(strip, {-330, 0}, {300, 70}, 30);
    UiKit::MakeText(strip, "Tempat iklan", UiKit::FontSize::Small, OnDark, false, {170, 0});
    engine::Log::Debug("Stand-in banner shown for " + unitId);
    return true;
}

void StandInAd::RemoveBanner() {
    if (!engine::Engine::Exists())
        return;
    // The banner's ad goes with the game's objects when the engine shuts down, after its root.
    Node* persistent = engine::Engine::Current().GetPersistentRoot();
    if (Node* strip = persistent ? persistent->Find(kBannerName) : nullptr)
        Node::Destroy(strip);
}

void StandInAdCard::FitContent() {
    // A canvas 1350 high gives 1350 / 1560, about 0.87; at 1920 the ratio passes 1 and is held
    // there, so the parts are not enlarged.
    if (content)
        content->SetLocalScale(std::min(1.f, engine::Engine::Current().CanvasHeight() / kContentHeight));
}

void StandInAdCard::Update() {
    FitContent();
    _elapsed += engine::Time::UnscaledDeltaTime();
    if (progressFill) {
        // Four seconds into a 10 second video the share is 0.4: the fill is 304 wide and centred
        // at -228, which keeps its left end at -380. A length of 0 gives a full bar and avoids the
        // division.
        float share =
            card.videoSeconds > 0 ? static_cast<float>(std::min(1.0, _elapsed / card.videoSeconds)) : 1;
        progressFill->size.x = progressWidth * share;
        progressFill->localPosition.x = -progressWidth / 2 + progressFill->size.x / 2;
    }
    std::string text;
    if (card.rewarded)
        text = Watched()
                   ? "Hadiah didapat! Tutup iklan untuk lanjut."
                   : "Tonton sampai habis untuk hadiah: " + Seconds(card.videoSeconds - _elapsed) + " detik";
    // The two countdowns are independent: with 5 seconds to close and 15 of video, the button
    // comes at 5 while the reward still has 10 to run. The line break goes in only below a reward
    // line.
    if (!CanClose())
        text += std::string(text.empty() ? "" : "\n") + "Bisa ditutup dalam " +
                Seconds(card.closeAfterSeconds - _elapsed) + " detik";
    text = UiKit::KeepTogether(text);
    // Compared after KeepTogether, as that is the form passed to SetText; whole seconds keep the
    // text the same between ticks.
    if (status && status->GetText() != text)
        status->SetText(text);
    // The close button shows with the focus ring: Enter presses it, as Escape does.
    if (closeButton && CanClose() && !closeButton->IsActiveSelf()) {
        // Once active the button fails the test above, so the focus is given here a single time.
        closeButton->SetActive(true);
        if (auto* press = closeButton->GetComponent<UiKit::PressScale>())
            press->focused = true;
    }
    const engine::Input::Raw held = engine::Engine::Current().input.Held();
    // Keys pressed before the closing time are ignored.
    if (CanClose() && (held.backDown || held.enterDown))
        Close();
}

void StandInAdCard::Close() {
    // The button and a key can both ask in one frame; `_reported` stops the second.
    if (_reported || !CanClose())
        return;
    Report();
    engine::Node::Destroy(GetNode());
}

// Also reached when the card is removed without Close, so the caller hears of the closing either
// way; after Close the Report here does nothing.
void StandInAdCard::OnDestroy() {
    // The press that closed the card was the card's; the game has the input again from the next frame.
    if (engine::Engine::Exists())
        engine::Engine::Current().input.Release(GetNode());
    Report();
}

void StandInAdCard::Report() {
    if (_reported)
        return;
    // Set before the callback, so that a callback leading back here can't report twice.
    _reported = true;
    if (card.onClosed)
        card.onClosed(Watched());
}

}  // namespace desktop
