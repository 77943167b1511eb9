#pragma once
// The one object kept across scenes: it reads the cached progress when created and carries the music
// and sound players. Boot is the process start-up before the first scene: configuration, preference
// cipher and store.
#include <optional>
#include <string>

#include "platform/Result.h"
#include "platform/scene/Behaviour.h"
#include "platform/store/DataFolderLock.h"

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
    // Retries a failed save now and then, so a change never waits for the next save the game makes.
    void Update() override;

    // The GameMaster object: GameMaster, Music and Sound on one node kept across scene loads.
    static engine::Node* Build(engine::Node* parent);

    // Loads the configuration asset (a missing or malformed one fails, naming file and field), sets
    // the preference cipher, opens the store in the data folder (`dataFolder` or the default) and reads
    // the cached progress. A failure means the game cannot start; alreadyRunning then tells when the
    // reason is another game on the same data folder (it holds the folder's lock for its whole run).
    static engine::Result<bool> Boot(const std::string& dataFolder = "");
    static inline bool alreadyRunning = false;
    static constexpr const char* kAlreadyRunningMessage =
        "Sarumpa sudah berjalan dengan data pemain yang sama. Tutup dulu permainan yang terbuka.";
    // Flushes the preferences (pause, quit), waiting up to a second for a store that is busy.
    static void SavePrefs();
    // Lets the data folder go (tests, the end of the process).
    static void ReleaseDataFolder() { _folderLock.reset(); }

  private:
    static inline std::optional<engine::DataFolderLock> _folderLock;
};
