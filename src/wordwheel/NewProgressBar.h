#pragma once
// A horizontal bar filled to current / target.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class NewProgressBar : public engine::Behaviour {
  public:
    engine::Node* mainProgressBar = nullptr;  // scaled in x; its pivot is its left edge's parent
    float target = 0;
    float current = 0;

    float Current() const { return current; }
    void SetCurrent(float value) {
        current = value;
        UpdateUI();
    }
    void UpdateUI();
};
