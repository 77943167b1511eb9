/*
 * Assembles the daily screen from the shared word-wheel board: the daily controller is added while
 * the board is built, then receives the board's texts, grid and background, and the daily dialogs
 * are registered.
 */
#include "daily/DailyChallengeScene.h"

#include "daily/DailyChallengeController.h"
#include "daily/DailyChallengeSelection.h"
#include "daily/DailyDialogs.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/DialogController.h"
#include "wordwheel/LevelScene.h"

namespace DailyChallengeScene {

void Build(engine::Node* root) {
    DailyChallengeController* daily = nullptr;
    const int level = DailyChallengeSelection::GetInstance().GetLevelRef();
    // The callback fills the local pointer by reference, and the lines below use it unchecked, so
    // BuildBoard has to run the callback before it returns.
    LevelScene::Board board = LevelScene::BuildBoard(root, level, [&daily](engine::Node* controllers) {
        daily = controllers->AddComponent<DailyChallengeController>();
    });
    daily->levelText = board.levelText;
    daily->hintCostText = board.hintCostText;
    daily->pickBoxCostText = board.pickBoxCostText;
    daily->gridFit = board.gridFit;
    if (engine::Node* background = root->Find("Background"))
        daily->background = background->GetComponent<engine::Image>();
    if (board.levelText)
        board.levelText->style.size = 60;
    if (DialogController* dialogs = DialogController::instance) {
        // Both pause types get the daily dialog, so a pause requested under the general type shows
        // it as well.
        dialogs->SetTemplate(DialogType::Pause, DailyPausePelkDialog::Build);
        dialogs->SetTemplate(DialogType::DailyPause, DailyPausePelkDialog::Build);
        dialogs->SetTemplate(DialogType::DailyHowTo, DailyHowToDialog::Build);
        dialogs->SetTemplate(DialogType::DailyWin, DailyWinDialog::Build);
        dialogs->SetTemplate(DialogType::DailyFailed, DailyFailedDialog::Build);
    }
}

}  // namespace DailyChallengeScene
