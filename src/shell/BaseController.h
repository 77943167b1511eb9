#pragma once
// Base of every screen's main controller: makes sure the object kept across scenes exists (the
// GameMaster, whose template the boot installs), counts the visits of the screen and saves the preferences
// before the first frame and when the app pauses or resumes. Subclasses that override Awake, Start or
// OnApplicationPause call the base first.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"

class BaseController : public engine::Behaviour {
  public:
    // The object kept across scenes, made by the first screen that finds none; the boot installs
    // GameMaster::Build. Screens made before it is installed make none.
    static inline engine::Template keptObject;
    engine::Template gameMaster;  // keptObject unless changed
    std::string sceneName;
    int numofEnterScene = 0;

    BaseController();
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    static inline engine::Weak<engine::Node> _kept;
};
