/*
 * Runs the home screen: Start pays owed prizes, settles the badge, draws the daily cards and may
 * raise the rating prompt. Update asks the daily gates again each frame, and a card is redrawn
 * only when its state number differs from the one last shown. The click handlers and the back key
 * do nothing while a dialog is on screen, so a tap cannot change the scene beneath it.
 */
#include "daily/HomeController.h"

#include "daily/AchievementReporter.h"
#include "daily/DailyChallengeSelection.h"
#include "daily/DailyPrizes.h"
#include "data/ConfigController.h"
#include "platform/input/Input.h"
#include "services/AnalyticsHelper.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/ShowRateDialog.h"
#include "shell/Sound.h"
#include "wordwheel/MainController.h"

namespace {

void ShowCard(HomeController::DailyCard& card, bool ready, const char* text) {
    if (card.status)
        card.status->SetText(text);
    if (card.ready)
        card.ready->SetActive(ready);
    if (card.done)
        card.done->SetActive(!ready);
    // A status of two lines gets a pill of two lines, between the card's name and its foot.
    const bool twoLines = card.status && card.status->GetWrappedLineCount() > 1;
    // The text must be set before this, since the wrapped lines are counted from it. One line
    // gives a pill from -68 down to -132, two give -62 down to -158, so it grows mostly towards
    // the card's foot.
    const float height = twoLines ? HomeController::kTwoLinePillHeight : HomeController::kPillHeight;
    const float y = twoLines ? HomeController::kTwoLinePillY : HomeController::kPillY;
    for (engine::Node* pill : {card.ready, card.done}) {
        if (pill) {
            pill->size.y = height;
            pill->localPosition.y = y;
        }
    }
    // Keeps the text 2 above the pill's centre in both sizes: -98 or -108.
    if (card.status)
        card.status->GetNode()->localPosition.y = y + 2;
}

}  // namespace

HomeController::HomeController() {
    instance = this;
    sceneName = "Home";
}

HomeController::~HomeController() {
    // Another home controller may already have registered itself; its pointer must survive this
    // one's end.
    if (instance == this)
        instance = nullptr;
}

void HomeController::Start() {
    BaseController::Start();
    // Prizes left owed by a daily screen that went before its claim.
    DailyPrizes::PayOwedAtStart();
    if (achievementBadge)
        achievementBadge->SetActive(AchievementReporter::Instance->ShouldShowAchievementBadge());
    RefreshDailyCards();
    if (ratePrompt && !ratePromptAsked && ShowRateDialog::ShouldShow()) {
        // Static, so it outlasts the scene: once asked, later visits in the run skip the prompt,
        // while a visit where ShouldShow said no leaves the question open.
        ratePromptAsked = true;
        ratePrompt->Show();
    }
}

void HomeController::RefreshDailyCards() {
    const DailyChallengeSelection& daily = DailyChallengeSelection::GetInstance();
    // 0 ready, 1 entered but not won, 2 won today.
    int challenge = daily.isCanDoDaily() ? 0 : daily.isCanRetryDaily() ? 1 : 2;
    int reward = daily.isCanDoDailyReward() ? 0 : 1;
    // Both shown states begin at -1, which no gate yields, so the first call draws both cards. A
    // retry (1) keeps the ready look and differs only in its text.
    if (challenge != _shownChallenge) {
        _shownChallenge = challenge;
        const char* texts[] = {kChallengeReady, kChallengeRetry, kChallengeDone};
        ShowCard(challengeCard, challenge < 2, texts[challenge]);
    }
    if (reward != _shownReward) {
        _shownReward = reward;
        ShowCard(rewardCard, reward == 0, reward == 0 ? kRewardReady : kRewardDone);
    }
}

void HomeController::Update() {
    RefreshDailyCards();
    if (!engine::Input::Get().GetBackDown())
        return;
    DialogController* dialogs = DialogController::instance;
    // The back key closes the open dialog first (the dialog does that itself).
    if (!dialogs || dialogs->BackKeyUsed() || DialogController::IsDialogOnScreen())
        return;
    dialogs->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
}

void HomeController::OnClick(int index) {
    if (DialogController::IsDialogOnScreen())
        return;
    // Any other index only plays the click sound.
    if (index == PLAY) {
        CUtils::LoadScene(Scenes::kLevelSelection, true);
        AnalyticsHelper::TrackEvent("PlayButtonPressed");
    } else if (index == FACEBOOK) {
        CUtils::LikeFacebookPage(ConfigController::Config().facebookPageID);
        AnalyticsHelper::TrackEvent("FacebookButtonPressed");
    }
    Sound::PlayButton(Sound::Button::Default);
}

void HomeController::OnClickDailyChallenge() {
    if (DialogController::IsDialogOnScreen())
        return;
    Sound::PlayButton(Sound::Button::Default);
    DailyChallengeSelection::GetInstance().StartDaily();
}

void HomeController::OnClickDailyReward() {
    if (DialogController::IsDialogOnScreen())
        return;
    Sound::PlayButton(Sound::Button::Default);
    DailyChallengeSelection::GetInstance().StartDailyReward();
}

void HomeController::OnClickAchievement() {
    if (DialogController::IsDialogOnScreen())
        return;
    CUtils::LoadScene(Scenes::kAchievements, true);
    AnalyticsHelper::TrackEvent("AchievementButtonPressed");
}
