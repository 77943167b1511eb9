#pragma once
// Shows the coins a video or a notification earned; closing it (claim, back key, anything) credits
// them, once.
#include <string>

#include "shell/PelkDialog.h"

class RewardedVideoPelkDialog : public PelkDialog {
  public:
    engine::Node* amountText = nullptr;
    engine::Node* messageText = nullptr;  // its text holds {0} for the amount
    int amount = 0;
    // Where the coins were recorded as owed (a watched video), cleared in the save of the credit.
    std::string owedKey;

    // Once per dialog: the message's {0} is replaced.
    void SetAmount(int value);
    void Claim();
    void Show() override;
    void Close() override;
    // A dialog torn down before it closed (its scene unloaded, also while hidden under a stacked
    // dialog) credits too.
    void OnDestroy() override;

  private:
    bool _credited = false;
    bool _shown = false;  // was on screen at least once: the player saw the reward
    void Credit();
};
