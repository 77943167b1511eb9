#pragma once
// One page of a level pager: the 30 level buttons of a chapter.
#include <vector>

#include "platform/scene/Behaviour.h"

class LevelButton;

namespace Orvane {

class LevelSlidePage : public engine::Behaviour {
  public:
    static constexpr int ITEM_PER_PAGE = 30;

    // The level buttons among the page's children, in child order; found when the page wakes.
    std::vector<LevelButton*> _levelButtons;

    void Awake() override;
    // Button i now stands for level page * 30 + i.
    void SetIndex(int page);
    engine::Node* GetPageObject() const { return GetNode(); }
};

}  // namespace Orvane
