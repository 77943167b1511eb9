#pragma once
// One button of the level map. By the mode's unlocked level it is the current level (pressable, the
// number, a halo), a passed one (pressable, the number, a tick) or a locked one (a lock, no number;
// a tap says which level opens it). ClassicLevelButton is the TTS mode's.
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class LevelButton : public engine::Behaviour {
  public:
    enum class State { Current, Passed, Locked };
    // The face of a state: a vertical gradient.
    struct Look {
        engine::Color top, bottom;
    };

    std::vector<engine::Node*> currentObjects, lockedObjects, passedObjects;
    Look current, locked, passed;
    engine::Image* image = nullptr;  // the face
    engine::Text* text = nullptr;    // the level number
    engine::Button* interactableButton = nullptr;
    // True while the finger that ends on the button is sliding the page, which is not a press.
    std::function<bool()> isSliding;

    static State StateOf(int level, int unlocked);
    // What a tap on a locked level says: the newest open level (zero-based `unlocked`) comes first.
    static std::string LockedMessage(bool classic, int unlocked);

    // The button now stands for level `index`; its look follows a frame later.
    void SetIndexAndUpdateUI(int index);
    void EnableObjectOnIndexUpdate(int index);
    virtual int GetUnlockedLevel();
    virtual void OnButtonClick();
    int GetIndex() const { return _currentIndex; }
    State GetState() { return StateOf(_currentIndex, GetUnlockedLevel()); }

  protected:
    engine::Routine UpdateUI(int index);
    // Sets the mode's current level and opens its level screen.
    void Open(int sceneIndex);
    int _currentIndex = 0;
};

class ClassicLevelButton : public LevelButton {
  public:
    int GetUnlockedLevel() override;
    void OnButtonClick() override;
};
