/*
 * Writes the noted calls as "label.call" into a list the test owns, so recorders sharing one list
 * show their order across objects.
 */
#pragma once
// Shared pieces of the engine tests: a behaviour that records its lifecycle calls.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

namespace enginetest {

class Recorder : public engine::Behaviour {
  public:
    // Must outlive the recorder, which may still note OnDestroy; null turns the notes off.
    std::vector<std::string>* log = nullptr;
    std::string label = "r";
    // Counted, not noted, so that frames do not crowd the list.
    int updates = 0;
    int fixedUpdates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  private:
    void Note(const std::string& what) {
        if (log)
            log->push_back(label + "." + what);
    }
};

}  // namespace enginetest
