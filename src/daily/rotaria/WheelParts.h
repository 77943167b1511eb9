#pragma once
// The prize wheel's parts: a piece, the pointer that ticks on the pins, and the counter panel that
// shows only the reward kinds the wheel carries.
#include <string>
#include <utility>
#include <vector>

#include "daily/rotaria/GameController.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Text.h"
#include "platform/scene/Trigger2D.h"

namespace Rotaria {

class PieceObject : public engine::Behaviour {
  public:
    engine::Node* backgroundImage = nullptr;  // the slice: its strokes take the piece's colour
    engine::Node* rewardIcon = nullptr;       // holds the icon drawn for the category
    engine::Text* rewardAmount = nullptr;
    GameController::RewardEnum rewardCategory = GameController::RewardEnum::None;
    int index = 0;

    void SetValues(int pieceNo);
};

// The pointer: a trigger at the top of the wheel. A pin (tag "PinPoint") entering it sets the
// animator flag "isPlay" (the pointer kicks), ticks, and puts the pin's piece in the header.
class Stopper : public engine::Behaviour {
  public:
    static constexpr const char* kPinTag = "PinPoint";
    engine::Animator* anim = nullptr;
    std::string tickSound = "sounds/tick";
    int ticks = 0;  // pins passed since the screen opened

    void Start() override;
    void OnDestroy() override;

  private:
    void OnEnter(engine::Trigger2D* other);
    void OnExit(engine::Trigger2D* other);
    std::uint64_t _enterId = 0, _exitId = 0;
};

// Its own order of the kinds (energy and life swapped against the wheel's); matched by name.
class UIProfileController : public engine::Behaviour {
  public:
    enum class RewardType {
        None = 0,
        Gold = 1,
        Energy = 2,
        Life = 3,
        Gem1 = 4,
        Gem2 = 5,
        Gem3 = 6,
        Gem4 = 7,
        Money = 8
    };
    struct Element {
        RewardType rewardType = RewardType::None;
        engine::Node* UIElement = nullptr;
    };
    std::vector<Element> UIProfileElements;

    void Start() override;
    static std::string NameOf(RewardType type);
    static std::string NameOf(GameController::RewardEnum type);
};

}  // namespace Rotaria
