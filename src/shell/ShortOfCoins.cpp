#include "shell/ShortOfCoins.h"

#include <cstdio>

#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/Text.h"
#include "services/AdmobController.h"
#include "shell/CExtension.h"
#include "shell/DialogController.h"
#include "shell/DialogTemplates.h"
#include "shell/OkPelkDialog.h"
#include "shell/PelkDialog.h"
#include "shell/RewardedVideoButton.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"

namespace ShortOfCoins {
namespace {

constexpr const char* kDialogName = "ShortOfCoinsDialog";

std::string Shortfall(int price, int balance) {
    return "Perlu " + std::to_string(price) + " koin, koinmu baru " + std::to_string(balance) + ".";
}

// Neither box brings an interstitial: a player short of coins is asked to watch a video, not made to.

// The message box with the video on offer: the video button above a quiet "Nanti" that closes it.
// The dialog stays while the video plays; the reward dialog takes its place.
engine::Node* BuildOffer(engine::Node* dialogRoot, int price) {
    engine::Node* root = DialogTemplates::Root(dialogRoot, kDialogName);
    auto* dialog = root->AddComponent<OkPelkDialog>();
    dialog->enableAd = false;
    engine::Node* panel = DialogTemplates::Frame(root, dialog, kTitle, {860, 760});
    dialog->title = panel->FindDescendant("Title");
    const int coins = ConfigController::Config().rewardedVideoAmount;
    engine::Text* text =
        UiKit::MakeText(panel, OfferMessage(price, CurrencyController::GetBalance(), coins),
                        UiKit::FontSize::Body, UiKit::Palette::Ink, false, {0, 130}, panel->size.x - 120);
    text->GetNode()->name = "Message";
    dialog->message = text->GetNode();
    engine::Node* video = UiKit::MakeButton(panel, kVideoLabel, {560, 124}, UiKit::ButtonStyle::Primary,
                                            nullptr, "VideoButton");
    video->localPosition = {0, -90, 0};
    auto* button = video->AddComponent<RewardedVideoButton>();
    video->GetComponent<engine::Button>()->onClick.Add([dialog, button] {
        if (dialog->IsShowing())
            button->OnClick();
    });
    UiKit::MakeButton(
        panel, kLaterLabel, {420, 124}, UiKit::ButtonStyle::Neutral, [dialog] { dialog->OnOkClick(); },
        "OkButton")
        ->localPosition = {0, -255, 0};
    dialog->dialogType = DialogType::Ok;
    return root;
}

}  // namespace

std::string Message(int price, int balance) {
    // The TTS mode has no bonus words: point its players to the daily features instead.
    const char* where = Scenes::currentGameMode == 2
                            ? "Mainkan Tantangan Harian dan putar roda Hadiah Harian untuk mendapat koin!"
                            : "Kumpulkan kata bonus untuk mendapat koin!";
    return Shortfall(price, balance) + "\n" + where;
}

std::string NextVideoIn(int seconds) {
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
    return std::string("Video berikutnya dalam ") + clock;
}

std::string OfferMessage(int price, int balance, int videoCoins) {
    return Shortfall(price, balance) + "\nTonton video untuk mendapat " + std::to_string(videoCoins) +
           " koin gratis!";
}

void Show(int price) {
    DialogController* dialogs = DialogController::Get();
    if (!dialogs)
        return;
    engine::Node* dialogRoot = engine::Node::FindWithTag(DialogController::kDialogRootTag);
    if (dialogRoot && RewardedVideoButton::IsOfferAvailable()) {
        // Built as a template is, so that its parts wake once they are all in place.
        engine::Node* offer = engine::Instantiate(
            [price](engine::Node* parent) { return BuildOffer(parent, price); }, dialogRoot);
        dialogs->ShowDialog(offer->GetComponent<OkPelkDialog>(), DialogShow::REPLACE_CURRENT);
        return;
    }
    std::string message = Message(price, CurrencyController::GetBalance());
    // The free video was used a moment ago: say when the next one comes.
    const int wait = AdmobController::instance ? RewardedVideoButton::SecondsUntilNextVideo() : 0;
    if (wait > 0)
        message += "\n" + NextVideoIn(wait);
    auto* dialog = dynamic_cast<OkPelkDialog*>(dialogs->GetDialog(DialogType::Ok));
    if (!dialog)
        return;
    dialog->GetNode()->name = kDialogName;
    dialog->enableAd = false;
    if (dialog->title)
        CExtension::SetText(dialog->title, kTitle);
    if (dialog->message)
        CExtension::SetText(dialog->message, message);
    dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
}

bool IsShowing() {
    DialogController* dialogs = DialogController::instance;
    return dialogs && dialogs->IsDialogShowing() && dialogs->current.Get()->GetNode()->name == kDialogName;
}

}  // namespace ShortOfCoins
