#pragma once
// The praise banner shown when a level ends. The praise images are drawn as styled words here.
#include <string>
#include <vector>

#include "platform/scene/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Text.h"

class Compliment : public engine::Behaviour {
  public:
    enum class Type { Threehit, Fourhit, GoodJob, Great, Welldone, Excellent, Awesome };

    engine::Animator* anim = nullptr;
    engine::Text* sRenderer = nullptr;  // shows the chosen praise
    std::vector<std::string> sprites;   // one per Type

    static inline Compliment* instance = nullptr;
    Compliment() { instance = this; }
    ~Compliment() override;

    void ShowRandom();
    // The praise words, in Type order.
    static std::vector<std::string> DefaultSprites();
};
