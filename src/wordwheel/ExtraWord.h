#pragma once
// Extra words of a level: a valid word that is not an answer flies to the extra-word button, is
// remembered for the level and moves the reward counter; a repeat only shows a short message.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"

class ExtraWord : public engine::Behaviour {
  public:
    static inline ExtraWord* instance = nullptr;

    std::vector<std::string> extraWords;
    engine::Node* existMessage = nullptr;
    engine::Node* beginPoint = nullptr;
    engine::Node* endPoint = nullptr;
    engine::Node* lightEffect = nullptr;
    engine::Node* lightOpenEffect = nullptr;
    int level = 0;
    engine::CanvasGroup* existMessageCG = nullptr;
    bool isMessageShowing = false;
    engine::Node* flyText = nullptr;

    static constexpr float kLetterGap = 0.05f;
    static constexpr float kFlightSeconds = 0.4f;

    ExtraWord() { instance = this; }
    ~ExtraWord() override;

    void Start() override;
    void ProcessWorld(const std::string& word);
    void AddNewExtraWord(const std::string& word);
    void UpdateUI();
    void OnClaimed() { UpdateUI(); }
    void ShowMessage(const std::string& message);
    // Letters still in the air, for tests.
    int FlyingLetters() const;

    // The middle waypoint of a curved flight from b to e, pushed sideways by delta.
    static engine::Vec3 MiddlePoint(engine::Vec3 b, engine::Vec3 e, float delta);

    // Coins of a claim not yet landed in the balance. Kept in the store with the balance, so a claim
    // cut short (dialog closed, game killed) still pays in full, and never twice.
    static constexpr const char* kPendingKey = "extra_claim_pending";
    // At most one claim's coins (ClaimCoins): a new claim first lands what an earlier one still owes.
    static int PendingCoins();
    // What one claim pays: the configured award per word times the words of a full bar.
    static int ClaimCoins();
    // Moves `coins` from pending to the balance in one save.
    static void LandCoins(int coins);

  private:
    void FlightComplete(std::shared_ptr<std::vector<engine::Weak<engine::Node>>> letters);
};
