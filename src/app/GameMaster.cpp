/*
 * Starts the game's shared parts and keeps them running across screens. Boot comes first: it sets
 * the hooks between classes, loads the configuration, takes the data folder's lock, opens the
 * store under it, then refills the preference caches and pays rewards still owed. Build makes the
 * kept node, whose Awake reads the settings and starts the remote services, with their answer
 * handled on the main thread. Each frame Update retries a pending save and tells the player once
 * if progress was damaged or cannot be saved. The outcome of Boot is held in static fields that
 * these later notices read.
 */
#include "app/GameMaster.h"

#include <charconv>
#include <chrono>
#include <random>

#include "daily/AchievementReporter.h"
#include "daily/DailyPrizes.h"
#include "data/CPlayerPrefs.h"
#include "data/ClassicPrefs.h"
#include "data/ConfigController.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/scene/Node.h"
#include "platform/services/Analytics.h"
#include "platform/services/StartupServices.h"
#include "platform/store/BackgroundPrefStore.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/time/Time.h"
#include "services/AdmobController.h"
#include "services/AdmobControllerQueue.h"
#include "services/AnalyticsHelper.h"
#include "services/ConfigPrefs.h"
#include "services/GdprHandler.h"
#include "services/RmtCfg.h"
#include "shell/BaseController.h"
#include "shell/ConsentPelkDialog.h"
#include "shell/DialogController.h"
#include "shell/Music.h"
#include "shell/RewardedVideoButton.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "shell/Toast.h"

GameMaster::GameMaster() {
    // A second one (a screen started with one already alive) removes itself in Awake.
    if (!instance)
        instance = this;
}

GameMaster::~GameMaster() {
    // A surplus second object is destroyed while the first lives on, so only the registered one
    // may clear the pointer.
    if (instance == this)
        instance = nullptr;
}

void GameMaster::Awake() {
    if (instance != this) {
        // Returns before any setup, so the surplus object neither reads the settings again nor
        // starts the services twice.
        engine::Node::Destroy(GetNode());
        return;
    }
    ConfigPrefs::FetchFromPrefs();
    ClassicPrefs::FetchSavedDataToVariable();
    Prefs::FetchSavedDataToVariable();
    Settings::Apply();
    LoadInstallId();
    initializeFirebase();
    recordAppInstallOrActivateFb();
    // The engine here has no analytics of its own to switch off.
    engine::Node::DontDestroyOnLoad(GetNode());
}

void GameMaster::OnApplicationPause(bool paused) {
    if (!paused)
        recordAppInstallOrActivateFb();
}

void GameMaster::LoadInstallId() {
    deviceId = CPlayerPrefs::GetString(kInstallIdKey, "");
    installTime = CPlayerPrefs::GetDouble(kInstallTimeKey, 0);
    // The length is the test for a usable id: an empty one at the first start, or one of any other
    // length, is replaced together with the install time. Both are saved at once so that the next
    // start finds the same id.
    if (deviceId.size() == 32)
        return;
    std::random_device source;
    static const char* kHex = "0123456789abcdef";
    deviceId.clear();
    // 32 hexadecimal digits make 128 random bits.
    for (int i = 0; i < 32; ++i)
        deviceId += kHex[source() % 16];
    installTime = static_cast<double>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    CPlayerPrefs::SetString(kInstallIdKey, deviceId);
    CPlayerPrefs::SetDouble(kInstallTimeKey, installTime);
    CPlayerPrefs::Save();
}

namespace {

void OnServicesChecked(bool available, const std::string& status) {
    if (!available) {
        engine::Log::Error("Could not resolve all remote service dependencies: " + status);
        return;
    }
    RmtCfg::Initialize();
    GameMaster::isFirebaseReady = true;
    // Collection and personalised ads are switched off before InitializeAnalytics runs, so the
    // order of these steps must stay. Either service may be absent and is then passed over.
    if (engine::AnalyticsService* analytics = engine::AnalyticsService::Current()) {
        analytics->SetCollectionEnabled(false);
        analytics->SetUserProperty("allow_personalized_ads", "false");
    }
    if (engine::CrashReporter* crashes = engine::CrashReporter::Current())
        crashes->SetCollectionEnabled(false);
    AnalyticsHelper::InitializeAnalytics();
}

}  // namespace

void GameMaster::initializeFirebase() {
    engine::ServicesCheck* check = engine::ServicesCheck::Current();
    if (!check) {
        engine::Log::Info("No remote services here: stored settings and defaults only");
        return;
    }
    // The answer touches game state (settings, analytics): it runs on the main thread.
    check->CheckAndFixDependencies([](bool available, std::string status) {
        engine::MainThreadDispatcher::Enqueue(
            [available, status = std::move(status)] { OnServicesChecked(available, status); });
    });
}

void GameMaster::recordAppInstallOrActivateFb() {
    engine::SocialSdk& sdk = engine::SocialSdk::Current();
    // Once initialised, each return to the foreground only reports an activation. The first time,
    // the usage limit is set inside the callback before the activation, so that the activation
    // already falls under it.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init([] {
        engine::SocialSdk& initialised = engine::SocialSdk::Current();
        initialised.LimitEventUsage(true);
        initialised.ActivateApp();
    });
}

// The event is tracked even when the amount cannot be used. The whole text must be a number that
// fits an int: "50" goes on to the dialog, while "", "50x" and an overflowing number end here.
void GameMaster::giveOutCoinFromNotification(const std::string& amount) {
    AnalyticsHelper::TrackEvent("ReceivedCoinFromNotif", amount);
    int coins = 0;
    auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), coins);
    if (ec != std::errc() || end != amount.data() + amount.size() || !DialogController::instance)
        return;
    // The cast gives null both for no dialog and for one of another class, so one check covers the
    // two.
    auto* dialog = dynamic_cast<RewardedVideoPelkDialog*>(
        DialogController::instance->GetDialog(DialogType::RewardedVideo));
    if (!dialog)
        return;
    dialog->SetAmount(coins);
    DialogController::instance->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
}

engine::Node* GameMaster::Build(engine::Node* parent) {
    engine::Node* node = engine::Node::Create("GameMaster", parent);
    node->AddComponent<GameMaster>();
    // The constructor has already registered the first GameMaster, so for a second one this
    // comparison fails. Its node gets no sound, dispatcher or ad components, and Awake then
    // removes it.
    if (GameMaster::instance == node->GetComponent<GameMaster>()) {
        node->AddComponent<Sound>();
        node->AddComponent<Music>();
        node->AddComponent<engine::MainThreadDispatcher>();
        node->AddComponent<AdmobController>();
        node->AddComponent<AdmobControllerQueue>();
    }
    return node;
}

// These are plain assignments, so booting again replaces the hooks and does not pile them up. Boot
// calls this before loading the configuration, so they are set even when that fails.
void GameMaster::ConnectRooms() {
    BaseController::keptObject = Build;
    AdmobController::isGameSoundOn = [] { return Music::IsMusicEnabled() || Sound::IsSoundEnabled(); };
    AdmobController::tellPlayer = [](const std::string& message) { Toast::ShowMessage(message, 3); };
    GdprHandler::formShower = &ConsentPelkDialog::Shower();
    RewardedVideoButton::onRewardCounted = [] {
        AchievementReporter::Instance->IncreaseFreeCoinRedeemProgress();
    };
}

engine::Result<bool> GameMaster::LoadConfiguration() {
    using R = engine::Result<bool>;
    // Cleared first so that a successful second try does not leave the earlier message behind.
    cannotStartMessage.clear();
    engine::Result<GameConfig> config = ConfigController::Load();
    if (!config) {
        TellConfigProblem();
        return R::Fail(config.error());
    }
    auto salt = CPlayerPrefs::ParsePbkdf2Salt(config.value().prefsPbkdf2Salt);
    if (!salt) {
        TellConfigProblem();
        return R::Fail(std::string(ConfigController::kAssetName) + ": prefsPbkdf2Salt: " + salt.error());
    }
    // Reached only when both the configuration and its salt have been read, so a failure changes
    // neither the cipher setup nor the installed configuration. It must come before Boot reads
    // stored player data, which is deciphered with these values.
    CPlayerPrefs::Configure(config.value().prefsSalt, salt.value());
    ConfigController::Install(config.value());
    return R::Ok(true);
}

engine::Result<bool> GameMaster::Boot(const std::string& dataFolder) {
    using R = engine::Result<bool>;
    ConnectRooms();
    engine::Result<bool> configured = LoadConfiguration();
    if (!configured)
        return configured;

    std::filesystem::path folder = engine::DataFolder::Resolve(dataFolder);
    // Boot can run more than once, so the results of an earlier run are cleared before the folder
    // is looked at.
    alreadyRunning = false;
    damagedStoreCopy.clear();
    storeReadOnly = false;
    if (folder.empty()) {
        engine::Log::Error("No data folder (no HOME): progress is kept in memory for this run only");
    } else {
        // The store before (a boot again) is written and its writer gone before its folder's lock is.
        engine::PrefStore::Install(nullptr);
        _folderLock.reset();
        auto lock = engine::DataFolderLock::Acquire(folder);
        // There are three outcomes: the lock is taken and held in _folderLock, another game holds
        // it and Boot stops before opening the store, or no lock can be made and the boot goes on
        // without one.
        if (lock) {
            _folderLock.emplace(std::move(lock.value()));
        } else if (engine::DataFolderLock::HeldElsewhere(folder)) {
            alreadyRunning = true;
            return R::Fail("another game is running on the data folder " + folder.string());
        } else {
            // A folder where no lock file can be made will not take the store either: memory it is.
            engine::Log::Warning(lock.error() + "; going on without the lock");
        }
        engine::SqlitePrefStore::OpenReport report;
        std::unique_ptr<engine::PrefStore> store = engine::SqlitePrefStore::OpenInFolder(folder, &report);
        // Only a SQLite store is wrapped for background saving. A memory store is installed as it
        // is, which lets the cast further down recognise it.
        if (auto* sqlite = dynamic_cast<engine::SqlitePrefStore*>(store.get())) {
            // The folder is captured by value because the store keeps this function after Boot has
            // returned.
            sqlite->beforeRemake = [folder](std::string& error) {
                return LockDataFolderAgain(folder, error);
            };
            // A save waits for the disk; the frame that found a word does not.
            store = std::make_unique<engine::BackgroundPrefStore>(std::move(store));
        }
        engine::PrefStore::Install(std::move(store));
        damagedStoreCopy = report.keptAside.string();
        storeReadOnly = report.readOnly;
    }
    storeInMemoryOnly = dynamic_cast<engine::MemoryPrefStore*>(&engine::PrefStore::Main()) != nullptr;
    // The caches may still hold values from the store used before, so they are emptied before
    // being filled from the new one. The owed rewards come after this, so that they are added to
    // the balance just loaded.
    Prefs::ResetCache();
    ClassicPrefs::ResetCache();
    Prefs::FetchSavedDataToVariable();
    ClassicPrefs::FetchSavedDataToVariable();
    AnalyticsHelper::HookBalance();
    // A daily prize won and never claimed (the game was killed on its screen) is paid now, once.
    DailyPrizes::PayOwedAtStart();
    RewardedVideoButton::PayOwedAtStart();
    return R::Ok(true);
}

void GameMaster::Update() {
    engine::PrefStore& store = engine::PrefStore::Main();
    // Retried before the notice, so the failure count looked at below includes this frame's
    // attempt. Unscaled time keeps the retries going when game time is slowed or stopped.
    store.RetryPendingSave(engine::Time::UnscaledTime());
    TellWhenProgressCannotBeSaved(store);
}

void GameMaster::TellConfigProblem() {
    // Existence alone decides the wording: a file that is there but has a bad salt is told as
    // damaged, like one that cannot be read.
    const bool missing = !engine::Assets::Exists(ConfigController::kAssetName);
    auto path = engine::Assets::PathOf(ConfigController::kAssetName);
    cannotStartMessage = std::string(missing ? kConfigMissingMessage : kConfigDamagedMessage) + "\n" +
                         (path ? path.value() : std::string(ConfigController::kAssetName));
}

bool GameMaster::LockDataFolderAgain(const std::filesystem::path& folder, std::string& error) {
    // A lock still in place is kept as it is. Otherwise a new one is taken, and if that fails the
    // reason goes into error and the old lock object stays.
    if (_folderLock && _folderLock->StillInPlace())
        return true;
    // The folder was made anew: without its lock a second game could start on it.
    auto lock = engine::DataFolderLock::Acquire(folder);
    if (!lock) {
        error = lock.error();
        return false;
    }
    _folderLock.emplace(std::move(lock.value()));
    engine::Log::Info("Took the lock of the data folder " + folder.string() + " again");
    return true;
}

std::string GameMaster::DamagedNotice(const std::string& copy) {
    // Only the file name is shown, without the folders before it.
    return std::string(kDamagedMessage) + "\n" + std::filesystem::path(copy).filename().string();
}

void GameMaster::TellWhenProgressCannotBeSaved(const engine::PrefStore& store) {
    // The told flags are set only when a box is really shown, so a notice held back by a missing
    // or busy dialog controller comes up again on the next frame. If both are due, the damaged
    // store is told first and the other follows once that box is closed.
    const bool damaged = !toldDamaged && !damagedStoreCopy.empty();
    const bool cannotSave =
        !toldCannotSave && (storeInMemoryOnly || store.FailedSaves() >= kFailedSavesBeforeNotice);
    if (!damaged && !cannotSave)
        return;
    // A screen without message boxes would only reach the log; the next screen tells it. One box at
    // a time: the other waits until this one is closed.
    DialogController* dialogs = DialogController::instance;
    if (!dialogs || dialogs->IsDialogShowing(DialogType::Ok))
        return;
    if (damaged) {
        toldDamaged = true;
        dialogs->ShowOkDialog(kDamagedTitle, DamagedNotice(damagedStoreCopy), nullptr, DialogShow::STACK);
        return;
    }
    toldCannotSave = true;
    // The first match wins: a read-only store gets its own message even if it is also held in
    // memory, and the general one is left for repeated failed saves.
    const char* message = storeReadOnly       ? kReadOnlyMessage
                          : storeInMemoryOnly ? kMemoryOnlyMessage
                                              : kCannotSaveMessage;
    dialogs->ShowOkDialog(kCannotSaveTitle, message, nullptr, DialogShow::STACK);
}

void GameMaster::SavePrefs() {
    engine::PrefStore::Main().SaveBeforeExit();
}
