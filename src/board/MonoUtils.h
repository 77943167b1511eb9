#pragma once
// The screen's templates: wheel letter, grid box, answer line, flying letters' parent and the coin.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class MonoUtils : public engine::Behaviour {
  public:
    static inline MonoUtils* instance = nullptr;

    engine::Template letter;  // wheel letter: a node whose Text (on it or a child) shows the letter
    engine::Template cell;    // grid box with a Cell behaviour
    // The shown letter of a box, built under the box's node the first time it is shown (most boxes
    // of a level are never shown before it is won, so they never pay for it). A cell template that
    // sets Cell::letterText itself needs none.
    engine::Template cellLetter;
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
