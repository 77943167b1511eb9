#pragma once
// The extra-word dialog: progress toward the reward and the claim, whose coins fly to the balance.
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "wordwheel/NewProgressBar.h"
#include "wordwheel/ShellLink.h"

class ExtraWordPelkDialog : public LevelDialog {
  public:
    engine::Node* claimTr = nullptr;
    NewProgressBar* extraProgress = nullptr;
    engine::Node* claimButton = nullptr;
    engine::Text* progressText = nullptr;
    int claimQuantity = 0;
    engine::Node* coinLayer = nullptr;  // the dialog's first child: the coins fly over it

    static constexpr float kCoinGap = 0.1f;
    static constexpr float kCoinFlight = 0.5f;

    void Start() override;
    void UpdateUI();
    void Claim();
    void OnDestroy() override;
    int CoinsInFlight() const { return _inFlight; }

  private:
    void StartCoinEffect();
    int _inFlight = 0;
};
