/*
 * Brings up the stored progress before the first scene and keeps one node with the services that
 * outlive scenes. Boot goes in a fixed order: configuration, cipher, folder lock, store, then the
 * cached values read through them; an error that the game cannot start with ends it at that step.
 * Build makes the node, and the constructor, Build and Awake together see to it that a second
 * instance gets no services and is destroyed. Update and SavePrefs push out preferences not yet
 * saved.
 */
#include "shell/GameMaster.h"

#include "crossword/ClassicPrefs.h"
#include "daily/DailyPrizes.h"
#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/scene/Node.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/time/Time.h"
#include "services/AdmobController.h"
#include "services/AdmobControllerQueue.h"
#include "services/AnalyticsHelper.h"
#include "shell/Music.h"
#include "shell/Sound.h"

GameMaster::GameMaster() {
    // A second one (a screen started with one already alive) removes itself in Awake.
    if (!instance)
        instance = this;
}

// The check matters for a duplicate: its destruction must leave the surviving instance registered.
GameMaster::~GameMaster() {
    if (instance == this)
        instance = nullptr;
}

void GameMaster::Awake() {
    if (instance != this) {
        engine::Node::Destroy(GetNode());
        return;
    }
    ClassicPrefs::FetchSavedDataToVariable();
    Prefs::FetchSavedDataToVariable();
    engine::Node::DontDestroyOnLoad(GetNode());
}

engine::Node* GameMaster::Build(engine::Node* parent) {
    engine::Node* node = engine::Node::Create("GameMaster", parent);
    node->AddComponent<GameMaster>();
    // The constructor has already settled which instance counts, so a duplicate's node gets no
    // second set of players and ad components. That bare node is still returned to the caller.
    if (GameMaster::instance == node->GetComponent<GameMaster>()) {
        node->AddComponent<Sound>();
        node->AddComponent<Music>();
        node->AddComponent<engine::MainThreadDispatcher>();
        node->AddComponent<AdmobController>();
        node->AddComponent<AdmobControllerQueue>();
    }
    return node;
}

engine::Result<bool> GameMaster::Boot(const std::string& dataFolder) {
    using R = engine::Result<bool>;
    engine::Result<GameConfig> config = ConfigController::Load();
    if (!config)
        return R::Fail(config.error());
    auto salt = CPlayerPrefs::ParsePbkdf2Salt(config.value().prefsPbkdf2Salt);
    if (!salt)
        return R::Fail(std::string(ConfigController::kAssetName) + ": prefsPbkdf2Salt: " + salt.error());
    // The load and the salt check both come first, so a failure in either leaves the cipher and
    // the installed configuration as they were.
    CPlayerPrefs::Configure(config.value().prefsSalt, salt.value());
    ConfigController::Install(config.value());

    std::filesystem::path folder = engine::DataFolder::Resolve(dataFolder);
    alreadyRunning = false;
    if (folder.empty()) {
        engine::Log::Error("No data folder (no HOME): progress is kept in memory for this run only");
    } else {
        // A repeated Boot gives up its own lock before asking again, and a failed Acquire then
        // leaves none held.
        _folderLock.reset();
        auto lock = engine::DataFolderLock::Acquire(folder);
        if (lock) {
            _folderLock.emplace(std::move(lock.value()));
        } else if (engine::DataFolderLock::HeldElsewhere(folder)) {
            alreadyRunning = true;
            return R::Fail("another game is running on the data folder " + folder.string());
        } else {
            // A folder where no lock file can be made will not take the store either: memory it is.
            engine::Log::Warning(lock.error() + "; going on without the lock");
        }
        engine::PrefStore::Install(engine::SqlitePrefStore::OpenInFolder(folder));
    }
    // Values cached before this point are dropped first, so that the fetches below read through
    // the cipher and store just set.
    Prefs::ResetCache();
    ClassicPrefs::ResetCache();
    Prefs::FetchSavedDataToVariable();
    ClassicPrefs::FetchSavedDataToVariable();
    AnalyticsHelper::HookBalance();
    // A daily prize won and never claimed (the game was killed on its screen) is paid now, once.
    DailyPrizes::PayOwedAtStart();
    return R::Ok(true);
}

void GameMaster::Update() {
    engine::PrefStore::Main().RetryPendingSave(engine::Time::UnscaledTime());
}

void GameMaster::SavePrefs() {
    engine::PrefStore::Main().SaveBeforeExit();
}
