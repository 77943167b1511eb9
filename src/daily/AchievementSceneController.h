#pragma once
// The achievements screen (scene 6): seven rows, one per achievement in type order, each with its
// claim button, and the coin balance. Claiming credits the coins, raises the target and refills
// every row. The back key and the back button go home.
#include <vector>

#include "daily/AchievementReporter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/BaseController.h"

// One row of the screen.
class AchievementItemController : public engine::Behaviour {
  public:
    engine::Text* titleText = nullptr;
    engine::Text* descText = nullptr;
    engine::Text* coinNumberText = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Node* claimButtonImageBackground = nullptr;  // holds the two looks below
    engine::Node* disabled = nullptr;
    engine::Node* enabled = nullptr;
    engine::Text* progressText = nullptr;
    AchievementType _type = AchievementType::Level;
    int goldToBeClaimed = 0;

    void SetUIWithStruct(const AchievementListItem& item);
    void claimItem();
};

class AchievementSceneController : public BaseController {
  public:
    static constexpr const char* kCountMismatch = "Count Mismatch AchievementItemControllers ";
    static inline AchievementSceneController* Instance = nullptr;

    engine::Text* textCoin = nullptr;
    engine::Node* AchievementContainer = nullptr;
    std::vector<AchievementItemController*> _achievementItemControllers;

    AchievementSceneController();
    ~AchievementSceneController() override;
    void Start() override;
    void Update() override;
    // Fills the rows from the reporter; false (logged, rows untouched) when the counts differ.
    bool ReloadAchievements();
};
