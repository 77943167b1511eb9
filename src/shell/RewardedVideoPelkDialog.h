#pragma once
// Shows the coins a video or a notification earned; closing it (claim, back key, anything) credits
// them, once.
#include "shell/PelkDialog.h"

class RewardedVideoPelkDialog : public PelkDialog {
  public:
    engine::Node* amountText = nullptr;
    engine::Node* messageText = nullptr;  // its text holds {0} for the amount
    int amount = 0;

    // Once per dialog: the message's {0} is replaced.
    void SetAmount(int value);
    void Claim();
    void Close() override;
    // A dialog torn down while still showing (its scene unloaded) credits too.
    void OnDestroy() override;

  private:
    bool _credited = false;
    void Credit();
};
