#pragma once
// Base of every screen's main controller: makes sure the GameMaster exists, counts the visits of the
// screen and saves the preferences before the first frame and when the app pauses or resumes.
// Subclasses that override Awake, Start or OnApplicationPause call the base first.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class BaseController : public engine::Behaviour {
  public:
    engine::Template gameMaster;  // the GameMaster template (GameMaster::Build unless changed)
    std::string sceneName;
    int numofEnterScene = 0;

    BaseController();
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
};
