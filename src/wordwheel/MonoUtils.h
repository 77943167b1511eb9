#pragma once
// The screen's templates: wheel letter, grid box, answer line, flying letters' parent and the coin.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class MonoUtils : public engine::Behaviour {
  public:
    static inline MonoUtils* instance = nullptr;

    engine::Template letter;    // wheel letter: a node whose Text (on it or a child) shows the letter
    engine::Template cell;      // grid box with a Cell behaviour
    engine::Template lineWord;  // answer line with a LineWord behaviour
    engine::Node* textFlyTransform = nullptr;
    engine::Template rubyFly;      // flying coin with a RubyFly behaviour
    engine::Template levelButton;  // level-selection button (the selection screen fills it)

    MonoUtils() { instance = this; }
    ~MonoUtils() override {
        if (instance == this)
            instance = nullptr;
    }
};
