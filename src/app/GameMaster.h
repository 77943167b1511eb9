#pragma once
// The one object kept across scenes: it reads the cached progress when created and carries the music
// and sound players. Boot is the process start-up before the first scene: configuration, preference
// cipher and store.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Result.h"
#include "platform/scene/Behaviour.h"
#include "platform/store/DataFolderLock.h"
#include "services/AnalyticsHelper.h"

namespace engine {
class Node;
class PrefStore;
}  // namespace engine

class GameMaster : public engine::Behaviour {
  public:
    static inline GameMaster* instance = nullptr;
    // The remote services passed their check (analytics waits for it).
    static inline bool& isFirebaseReady = AnalyticsHelper::servicesReady;
    // The install identifier: random, made once and stored; never a hardware identifier.
    static inline std::string& deviceId = AnalyticsHelper::installId;
    static inline double installTime = 0;  // seconds since 1970 (UTC) the identifier was made
    static constexpr const char* kInstallIdKey = "INSTALL_ID";
    static constexpr const char* kInstallTimeKey = "INSTALL_TIME";

    GameMaster();
    ~GameMaster() override;
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // Retries a failed save now and then, so a change never waits for the next save the game makes,
    // and tells the player when progress cannot be saved.
    void Update() override;

    // Checks that the remote services can run; when they can, remote configuration starts and
    // analytics may (once consent is known). The check answers on its own thread; the rest runs on the
    // main thread through the dispatcher. No check installed: the game runs without them.
    static void initializeFirebase();
    static void recordAppInstallOrActivateFb();
    // A coin-granting notification: the reward dialog with `amount` coins, credited when claimed.
    static void giveOutCoinFromNotification(const std::string& amount);
    // Reads the install identifier, making and storing it on the first start.
    static void LoadInstallId();

    // The GameMaster object: GameMaster, Music and Sound on one node kept across scene loads.
    static engine::Node* Build(engine::Node* parent);
    // What the rooms below ask of the ones above, installed in one place: the kept object every
    // screen makes sure of, the ads' sound and messages, the consent form's dialog, the achievement a
    // watched video counts. Boot runs it; tests that start without Boot run it too.
    static void ConnectRooms();

    // Loads the configuration asset (a missing or malformed one fails, naming file and field), sets
    // the preference cipher, opens the store in the data folder (`dataFolder` or the default) and reads
    // the cached progress. A failure means the game cannot start; alreadyRunning then tells when the
    // reason is another game on the same data folder (it holds the folder's lock for its whole run).
    static engine::Result<bool> Boot(const std::string& dataFolder = "");
    // When Boot failed on the configuration asset: what the player is told (in a message box), the
    // file named; empty otherwise.
    static inline std::string cannotStartMessage;
    static constexpr const char* kConfigMissingMessage =
        "Sarumpa tidak bisa dimulai karena berkas pengaturannya tidak ditemukan:";
    static constexpr const char* kConfigDamagedMessage =
        "Sarumpa tidak bisa dimulai karena berkas pengaturannya rusak:";
    // Boot's first step alone: the configuration asset and the preference cipher (the save tools).
    static engine::Result<bool> LoadConfiguration();
    static inline bool alreadyRunning = false;
    static constexpr const char* kAlreadyRunningMessage =
        "Sarumpa sudah berjalan dengan data pemain yang sama. Tutup dulu permainan yang terbuka.";
    // The player is told once a run, in a message box on the first screen that has one (it stays until
    // closed): when saves fail (a full disk, the data folder gone, the store held elsewhere) the game
    // plays on and keeps retrying; when the store could not be opened at all the run is kept in memory
    // only; when it could only be read, play goes on from it and this run keeps nothing; when it was
    // damaged, it was kept aside and the game starts afresh.
    static constexpr const char* kCannotSaveTitle = "Progres Tidak Tersimpan";
    static constexpr const char* kCannotSaveMessage =
        "Progres belum bisa disimpan. Permainan tetap berjalan dan terus mencoba menyimpan.";
    static constexpr const char* kMemoryOnlyMessage =
        "Progres tidak bisa disimpan di perangkat ini. Permainan tetap berjalan tanpa menyimpan.";
    static constexpr const char* kReadOnlyMessage =
        "Folder data hanya bisa dibaca. Progres tersimpan dimuat, tetapi progres baru tidak disimpan.";
    static constexpr const char* kDamagedTitle = "Data Rusak";
    static constexpr const char* kDamagedMessage =
        "Data tersimpan rusak, jadi permainan dimulai dari awal. Salinannya ada di folder data:";
    // The message box's text about a damaged store: the message, then the copy's file name on its own
    // line (the whole path goes to the log).
    static std::string DamagedNotice(const std::string& copy);
    static inline bool storeInMemoryOnly = false;  // Boot fell back to a store in memory
    static inline bool storeReadOnly = false;      // ... holding what the store held, which it cannot write
    static inline std::string damagedStoreCopy;    // where Boot's store moved an unreadable file, or empty
    // A store held for a moment by another program fails a save or two and the retry goes through: the
    // box (which stops play) waits until saves have failed for about two seconds of retries.
    static constexpr int kFailedSavesBeforeNotice = 5;
    static inline bool toldCannotSave = false;
    static inline bool toldDamaged = false;
    static void TellWhenProgressCannotBeSaved(const engine::PrefStore& store);
    // Flushes the preferences (pause, quit), waiting up to a second for a store that is busy.
    static void SavePrefs();
    // Lets the data folder go (tests, the end of the process).
    static void ReleaseDataFolder() { _folderLock.reset(); }

  private:
    static void TellConfigProblem();
    // Before the store is made again in a folder made again: its lock, taken again.
    static bool LockDataFolderAgain(const std::filesystem::path& folder, std::string& error);
    static inline std::optional<engine::DataFolderLock> _folderLock;
};
