#pragma once
// A flying coin of the extra-word reward: when its flight ends it shrinks away and pays one coin.
#include <functional>

#include "platform/scene/Behaviour.h"

class RubyFly : public engine::Behaviour {
  public:
    // Pays the coin; set by whoever launches it (the claim dialog keeps its pending count with it).
    std::function<void()> onArrived;

    void OnMoveComplete();

  private:
    bool _arrived = false;
};
