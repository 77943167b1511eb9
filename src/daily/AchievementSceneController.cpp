/*
 * Shows the achievements in their rows and pays out claims. Start collects the row components
 * under the container, and ReloadAchievements pairs them with the reporter's items by index, so
 * the rows must stand in the reporter's order. A claim ends by reloading the whole screen, since
 * the credited coins are themselves progress that an achievement reads and can change other rows.
 */
#include "daily/AchievementSceneController.h"

#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "services/AnalyticsHelper.h"
#include "shell/CUtilsShell.h"
#include "shell/CoinFlight.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/Sound.h"
#include "shell/UiKit.h"
#include "wordwheel/MainController.h"

void AchievementItemController::SetUIWithStruct(const AchievementListItem& item) {
    if (titleText)
        titleText->SetText(item.title);
    if (descText)
        descText->SetText(UiKit::KeepTogether(item.description));
    if (claimButton)
        claimButton->interactable = item.canClaim;
    if (enabled)
        enabled->SetActive(item.canClaim);
    if (disabled)
        disabled->SetActive(!item.canClaim);
    if (coinNumberText)
        coinNumberText->SetText(std::to_string(item.goldToBeClaimed));
    if (progressText)
        progressText->SetText(item.progressText);
    // claimItem pays and raises from these two fields, so the player gets the amount the row
    // showed.
    goldToBeClaimed = item.goldToBeClaimed;
    _type = item.type;
}

void AchievementItemController::claimItem() {
    // Only an enabled button claims (a tap in the frame the row turned off does nothing).
    if (claimButton && !claimButton->interactable)
        return;
    if (DialogController::IsDialogOnScreen())
        return;
    engine::Log::Info("Claimed: " + MemberName(_type) + " - " + std::to_string(goldToBeClaimed));
    Sound::PlayButton(Sound::Button::Default);
    // The new target first, so the coins and the raised target reach the disk in the same save.
    int target = AchievementReporter::IncreaseAchievementCurrentTarget(_type);
    // Raising the target does not touch goldToBeClaimed, which still holds the amount shown at the
    // tap; the reload below refills it, so that has to come last.
    CurrencyController::CreditBalance(goldToBeClaimed);
    if (claimButton)
        CoinFlight::Launch(claimButton->GetNode(), goldToBeClaimed);
    AnalyticsHelper::TrackEvent("achievement_claimed", MemberName(_type), std::to_string(target));
    if (AchievementSceneController::Instance)
        AchievementSceneController::Instance->ReloadAchievements();
}

AchievementSceneController::AchievementSceneController() {
    Instance = this;
    sceneName = "Achievements";
}

AchievementSceneController::~AchievementSceneController() {
    // A newer controller may have taken Instance already; clearing it then would cut that one off.
    if (Instance == this)
        Instance = nullptr;
}

void AchievementSceneController::Start() {
    Instance = this;
    BaseController::Start();
    _achievementItemControllers.clear();
    if (AchievementContainer)
        AchievementContainer->GetComponentsInChildren(_achievementItemControllers, true);
    ReloadAchievements();
}

void AchievementSceneController::Update() {
    if (!engine::Input::Get().GetBackDown())
        return;
    // A back press that a dialog has used, or that comes while one is up, must not also leave the
    // screen.
    DialogController* dialogs = DialogController::instance;
    if (dialogs && (dialogs->BackKeyUsed() || DialogController::IsDialogOnScreen()))
        return;
    CUtils::LoadScene(Scenes::kHome, true);
}

bool AchievementSceneController::ReloadAchievements() {
    std::vector<AchievementListItem> items = AchievementReporter::Instance->GetAchievementListItem();
    // The loop below indexes the rows by the item count, so unequal counts must stop here. A
    // missing container ends here too, with zero rows.
    if (items.size() != _achievementItemControllers.size()) {
        engine::Log::Error(kCountMismatch + std::to_string(items.size()) + "/" +
                           std::to_string(_achievementItemControllers.size()));
        return false;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        _achievementItemControllers[i]->SetUIWithStruct(items[i]);
    if (textCoin)
        textCoin->SetText(std::to_string(CurrencyController::GetBalance()));
    return true;
}
