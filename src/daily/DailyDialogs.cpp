/*
 * Builds the daily challenge's dialogs from the shared templates and turns their buttons into
 * prize payments, rewarded videos and scene changes. A Build attaches the dialog component to a
 * new root and, except for the pause, fills a panel with widgets whose lambdas hold the plain
 * dialog pointer. Choices that need a video go through DailyVideo::ShowOrToast, so the dialog
 * stays open when none can be shown. The win and failed dialogs override Close to turn a bare
 * close into a real choice; _given and _leaving mark that choice as made and are set before
 * PelkDialog::Close runs.
 */
#include "daily/DailyDialogs.h"

#include "daily/DailyChallengeController.h"
#include "daily/DailyPrizes.h"
#include "daily/DailyUi.h"
#include "daily/DailyVideo.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "services/AnalyticsHelper.h"
#include "shell/CUtilsShell.h"
#include "shell/CoinFlight.h"
#include "shell/DialogController.h"
#include "shell/DialogTemplates.h"
#include "shell/Scenes.h"
#include "shell/Timer.h"
#include "shell/UiKit.h"

using engine::Node;
using engine::Vec2;
namespace Palette = UiKit::Palette;

namespace {

constexpr float kButtonHeight = 124;

Node* Place(Node* node, Vec2 at) {
    node->localPosition = {at.x, at.y, 0};
    return node;
}

engine::Text* Body(Node* panel, const std::string& text, Vec2 at) {
    engine::Text* t =
        UiKit::MakeText(panel, text, UiKit::FontSize::Body, Palette::Ink, false, at, panel->size.x - 120);
    t->GetNode()->name = "Message";
    return t;
}

// Two buttons side by side at the panel's foot: the quiet one left, the main one right.
void TwoButtons(Node* panel, const std::string& no, std::function<void()> onNo, const char* noName,
                const std::string& yes, std::function<void()> onYes, const char* yesName, bool yesIsVideo) {
    // On an 860 wide panel w is 360 and the centres lie at -200 and 200, which leaves 40 between
    // the buttons and 50 outside them. On a 920 high panel y is -340.
    float y = -panel->size.y / 2 + 120;
    float w = (panel->size.x - 140) / 2;
    Place(UiKit::MakeButton(panel, no, {w, kButtonHeight}, UiKit::ButtonStyle::Neutral, std::move(onNo),
                            noName),
          {-(w / 2 + 20), y});
    Node* main = Place(UiKit::MakeButton(panel, yes, {w, kButtonHeight}, UiKit::ButtonStyle::Primary,
                                         std::move(onYes), yesName),
                       {w / 2 + 20, y});
    // The icon is centred 56 in from the button's left edge, at -124 for a width of 360, so the
    // label moves 30 right to make room.
    if (yesIsVideo) {
        if (auto* label = UiKit::ButtonLabel(main))
            label->GetNode()->localPosition = {30, 2, 0};
        UiKit::MakeLabelIcon(main, UiKit::Icon::Video, 56, Palette::OnDark, -w / 2 + 56);
    }
}

// Fills the first {0} only: with 20, "{0} koin" becomes "20 koin". A text without the mark comes
// back unchanged.
std::string Format(std::string format, int value) {
    std::size_t at = format.find("{0}");
    if (at != std::string::npos)
        format.replace(at, 3, std::to_string(value));
    return format;
}

}  // namespace

// --- how-to ---

void DailyHowToDialog::StartButtonClicked() {}

Node* DailyHowToDialog::Build(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "DailyHowToDialog");
    auto* dialog = root->AddComponent<DailyHowToDialog>();
    Node* panel = DialogTemplates::Frame(root, dialog, "Tantangan Harian", {860, 900});
    // From the top, the clock spans 330 to 130, the text box 128 to -52 and the coin -94 to -166.
    DailyUi::ClockPicture(panel, 200, Palette::Primary)->localPosition = {0, 230, 0};
    // Boxed between the clock and the prize: a larger text size shrinks it there.
    Body(panel, "Temukan semua kata sebelum waktu habis.\nKamu punya 5 menit!", {0, 38})->GetNode()->size.y =
        180;
    UiKit::MakeIcon(panel, UiKit::Icon::Coin, 72, Palette::Coin)->localPosition = {-120, -130, 0};
    UiKit::MakeText(panel, "20 Koin", UiKit::FontSize::Heading, Palette::CoinDark, true, {56, -128})
        ->GetNode()
        ->AddComponent<UiKit::ShrinkToWidth>()
        ->maxWidth = 270;  // beside the coin at any text size
    Place(UiKit::MakeButton(
              panel, "Mulai", {560, kButtonHeight}, UiKit::ButtonStyle::Primary,
              [dialog] {
                  dialog->StartButtonClicked();
                  dialog->Close();
              },
              "StartButton"),
          {0, -panel->size.y / 2 + 120});
    return root;
}

// --- win ---

void DailyWinDialog::Start() {
    PelkDialog::Start();
    // Build leaves the message empty, because its wording depends on whether a video is offered,
    // which is asked here as the dialog starts.
    if (displayMessage)
        displayMessage->SetText(
            Format(DailyVideo::IsOffered() ? kMessage : kMessageWithoutVideo, _challengeReward));
    // These names must match the ones Build gives its two buttons.
    DailyVideo::KeepOnlyTheClaim(GetNode()->FindDescendant("DoubleButton"),
                                 GetNode()->FindDescendant("ClaimButton"));
}

void DailyWinDialog::ClaimReward() {
    GiveRewardAndGoHome(1);
}

void DailyWinDialog::DoubleReward() {
    if (_given || !IsShowing())
        return;
    // The reward can arrive well after the check above, so GiveRewardAndGoHome tests _given again:
    // whichever claim comes first pays and the other does nothing.
    DailyVideo::ShowOrToast(this, [this] { GiveRewardAndGoHome(2); });
}

void DailyWinDialog::GiveRewardAndGoHome(int multiplier) {
    if (_given)
        return;
    // Set before anything else, so that neither a second claim nor OnDestroy pays again while the
    // dialog goes.
    _given = true;
    // The amount comes from the owed record; _challengeReward only feeds the message and the coin
    // flight in this dialog. With 20 owed, a multiplier of 2 pays 40.
    DailyPrizes::PayChallengePrize(multiplier);
    // The doubled prize flies to the balance before the screen goes; it is paid already.
    const float landing = multiplier > 1 ? CoinFlight::Launch(GetNode()->FindDescendant("DoubleButton"),
                                                              multiplier * _challengeReward)
                                         : 0;
    PelkDialog::Close();
    DailyChallengeController* screen = DailyChallengeController::instance;
    // The timer is given the screen, not this closing dialog. Without a flight or a screen, home
    // loads at once.
    if (landing > 0 && screen)
        Timer::Schedule(screen, landing, [] { CUtils::LoadScene(Scenes::kHome, true); });
    else
        CUtils::LoadScene(Scenes::kHome, true);
}

void DailyWinDialog::Close() {
    // The back key (or anything else closing it) takes the single prize home.
    if (!_given && IsShowing()) {
        GiveRewardAndGoHome(1);
        return;
    }
    PelkDialog::Close();
}

void DailyWinDialog::OnDestroy() {
    // Gone with its screen before a claim: the prize is paid all the same, once.
    if (!_given) {
        _given = true;
        DailyPrizes::PayChallengePrize(1);
    }
}

Node* DailyWinDialog::Build(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "DailyWinDialog");
    auto* dialog = root->AddComponent<DailyWinDialog>();
    Node* panel = DialogTemplates::Frame(root, dialog, "Hebat!", {860, 920});
    const float top = panel->size.y / 2;
    Node* glow = Place(Node::Create("Glow", panel), {0, top - 220});
    // Diameters 320, 260 and 200 with alpha 0.14, 0.22 and 0.30: the circles overlap into a glow
    // that grows denser toward the coin.
    for (int i = 0; i < 3; ++i) {
        float d = 320 - i * 60.f;
        UiKit::MakeShape(glow, "Halo", engine::ImageShape::Circle, {}, {d, d},
                         Palette::Coin.WithAlpha(0.14f + i * 0.08f));
    }
    UiKit::MakeIcon(glow, UiKit::Icon::Coin, 190, Palette::Coin);
    dialog->displayMessage = Body(panel, "", {0, -60});
    TwoButtons(
        panel, "Ambil", [dialog] { dialog->ClaimReward(); }, "ClaimButton", "x2",
        [dialog] { dialog->DoubleReward(); }, "DoubleButton", true);
    return root;
}

// --- failed ---

void DailyFailedDialog::CloseOnly() {
    // Set before closing, so that a later Close goes straight to the base and both buttons ignore
    // further presses.
    _leaving = true;
    PelkDialog::Close();
}

void DailyFailedDialog::Close() {
    // A closed failed dialog would leave a board with no clock to be won at leisure: closing it
    // (the back key) is quitting.
    if (!_leaving && IsShowing()) {
        // This does not loop: OnQuitClicked closes through CloseOnly, which calls the base Close
        // directly.
        OnQuitClicked();
        return;
    }
    PelkDialog::Close();
}

void DailyFailedDialog::OnRetryClicked() {
    if (_leaving || !IsShowing())
        return;
    DailyVideo::ShowOrToast(this, [this] {
        // Close would count as quitting here and load the home screen instead of resuming the
        // board.
        CloseOnly();
        if (DailyChallengeController::instance) {
            DailyChallengeController::instance->RestartTimerAndResumeGame();
        } else {
            // Without a controller there is no clock to restart, so the whole scene is reloaded
            // instead.
            engine::Log::Error(kNoControllerLog);
            CUtils::ReloadScene(true);
        }
    });
}

void DailyFailedDialog::OnQuitClicked() {
    if (_leaving || !IsShowing())
        return;
    CloseOnly();
    CUtils::LoadScene(Scenes::kHome, true);
}

Node* DailyFailedDialog::Build(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "DailyFailedDialog");
    auto* dialog = root->AddComponent<DailyFailedDialog>();
    Node* panel = DialogTemplates::Frame(root, dialog, "Waktu Habis", {860, 760});
    DailyUi::ClockPicture(panel, 180, Palette::Neutral)->localPosition = {0, 170, 0};
    Body(panel, "Waktumu habis!\nTonton video untuk menambah waktu?", {0, -40});
    TwoButtons(
        panel, "Keluar", [dialog] { dialog->OnQuitClicked(); }, "QuitButton", "Lanjut",
        [dialog] { dialog->OnRetryClicked(); }, "RetryButton", true);
    return root;
}

// --- retry (home screen) ---

void DailyRetryDialog::OnRetryClicked() {
    if (!IsShowing())
        return;
    DailyVideo::ShowOrToast(this, [this] {
        // Unlike in the win and failed dialogs, Close has no override here, so it chooses nothing
        // by itself.
        Close();
        CUtils::LoadScene(Scenes::kDailyChallenge, true);
    });
}

void DailyRetryDialog::OnQuitClicked() {
    Close();
}

Node* DailyRetryDialog::Build(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "DailyRetryDialog");
    auto* dialog = root->AddComponent<DailyRetryDialog>();
    Node* panel = DialogTemplates::Frame(root, dialog, "Tantangan Harian", {860, 700});
    DailyUi::ClockPicture(panel, 160, Palette::Primary)->localPosition = {0, 150, 0};
    Body(panel, "Tantangan hari ini belum selesai.\nTonton video untuk mencoba lagi?", {0, -40});
    TwoButtons(
        panel, "Nanti", [dialog] { dialog->OnQuitClicked(); }, "QuitButton", "Coba Lagi",
        [dialog] { dialog->OnRetryClicked(); }, "RetryButton", true);
    return root;
}

// --- pause ---

void DailyPausePelkDialog::Start() {
    AnalyticsHelper::TrackEvent("DailyPauseDialogShown");
    PelkDialog::Start();
}

void DailyPausePelkDialog::OnMenuClick() {
    // Ignores taps once the dialog is no longer showing, which would count the event and load home
    // again.
    if (!IsShowing())
        return;
    AnalyticsHelper::TrackEvent("DailyPauseMenuClicked");
    CUtils::LoadScene(Scenes::kHome, true);
    PlayButton();
    Close();
}

void DailyPausePelkDialog::OnShareClick() {
    AnalyticsHelper::TrackEvent("DailyPauseShareClicked");
    PlayButton();
    Close();
}

void DailyPausePelkDialog::OnHowToPlayClick() {
    if (!IsShowing())
        return;
    AnalyticsHelper::TrackEvent("PauseHowToClicked");
    PlayButton();
    // The how-to takes this dialog's place, so no Close follows as it does in the other handlers.
    if (DialogController* dialogs = DialogController::Get())
        dialogs->ShowDialog(DialogType::DailyHowTo, DialogShow::REPLACE_CURRENT);
}

Node* DailyPausePelkDialog::Build(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "DailyPauseDialog");
    DialogTemplates::PausePanel(root, root->AddComponent<DailyPausePelkDialog>());
    return root;
}
