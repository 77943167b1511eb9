#pragma once
// The one object kept across scenes: it reads the cached progress when created and carries the music
// and sound players. Boot is the process start-up before the first scene: configuration, preference
// cipher and store.
#include <string>

#include "platform/Result.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Node;
}

class GameMaster : public engine::Behaviour {
  public:
    static inline GameMaster* instance = nullptr;
    static inline bool isFirebaseReady = false;  // the remote services passed their check (later)
    static inline std::string deviceId;

    GameMaster();
    ~GameMaster() override;
    void Awake() override;

    // The GameMaster object: GameMaster, Music and Sound on one node kept across scene loads.
    static engine::Node* Build(engine::Node* parent);

    // Loads the configuration asset (a missing or malformed one fails, naming file and field), sets
    // the preference cipher, opens the store in the data folder (`dataFolder` or the default) and reads
    // the cached progress. A failure means the game cannot start.
    static engine::Result<bool> Boot(const std::string& dataFolder = "");
    // Flushes the preferences (pause, quit).
    static void SavePrefs();
};
