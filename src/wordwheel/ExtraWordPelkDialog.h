#pragma once
// The extra-word dialog: progress toward the reward and the claim, whose coins fly to the balance.
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/PelkDialog.h"
#include "wordwheel/NewProgressBar.h"

class ExtraWordPelkDialog : public PelkDialog {
  public:
    engine::Node* claimTr = nullptr;
    NewProgressBar* extraProgress = nullptr;
    engine::Node* claimButton = nullptr;
    engine::Text* progressText = nullptr;
    engine::Text* remainingText = nullptr;  // in the claim button's place until the target is reached
    int claimQuantity = 0;
    engine::Node* coinLayer = nullptr;  // over the panel: the coins fly above it

    static constexpr float kCoinGap = 0.1f;
    static constexpr float kCoinFlight = 0.5f;

    void Start() override;
    void UpdateUI();
    void Claim();
    void OnDestroy() override;
    int CoinsInFlight() const { return _inFlight; }

    // The dialog's template (registered as DialogType::ExtraWord by the level screen).
    static engine::Node* Build(engine::Node* parent);

  private:
    void StartCoinEffect();
    int _inFlight = 0;
};
