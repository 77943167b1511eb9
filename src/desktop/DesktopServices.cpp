#include "desktop/DesktopServices.h"

#include "app/FirstSceneController.h"
#include "app/GameMaster.h"
#include "desktop/SimulatedAdNetwork.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRemoteConfig.h"
#include "platform/net/JsonLinesAnalytics.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/StartupServices.h"
#include "platform/store/DataFile.h"
#include "platform/time/Time.h"
#include "services/AdmobController.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Everything the remote services need is in the process; the answer comes from the worker's thread
// as it would from a real check.
class DesktopServicesCheck : public engine::ServicesCheck {
  public:
    void CheckAndFixDependencies(std::function<void(bool, std::string)> done) override {
        engine::HttpWorker::Shared().Run([done = std::move(done)] { done(true, "Available"); });
    }
};

// The referrer text comes from the settings or the command line; the install is when the game first
// made its install identifier.
class DesktopInstallReferrer : public engine::InstallReferrer {
  public:
    explicit DesktopInstallReferrer(std::string text) : _text(std::move(text)) {}
    void Fetch(std::function<void(engine::ReferrerInfo)> onInformation) override {
        engine::ReferrerInfo info;
        info.installReferrer = _text;
        info.arguments = engine::ParseReferrerArguments(_text);
        info.installTime = info.clickTime = GameMaster::installTime;
        engine::HttpWorker::Shared().Run(
            [info = std::move(info), onInformation = std::move(onInformation)] { onInformation(info); });
    }

  private:
    std::string _text;
};

class FileInstantAppCookie : public engine::InstantAppCookie {
  public:
    explicit FileInstantAppCookie(fs::path file) : _file(std::move(file)) {}
    std::string Read() override {
        if (_file.empty())
            return "";  // no cookie left by an instant version
        engine::Result<std::string> text =
            engine::DataFile::Read(_file, FirstSceneController::kMaxCookieBytes);
        if (!text) {
            engine::Log::Warning("Instant cookie: " + text.error() + "; not imported");
            return "";
        }
        return text.value();
    }

  private:
    fs::path _file;
};

// Sends the oldest events now and then; one upload at a time.
class AnalyticsUploadClock : public engine::Behaviour {
  public:
    engine::JsonLinesAnalytics* analytics = nullptr;
    std::string url, key;
    void Update() override {
        if (*_busy || engine::Time::UnscaledTime() < _next)
            return;
        _next = engine::Time::UnscaledTime() + DesktopServices::kUploadEverySeconds;
        *_busy = true;
        auto busy = _busy;
        analytics->Upload(engine::HttpWorker::Shared(), url, key, [busy](bool) { *busy = false; });
    }

  private:
    double _next = 5;  // not in the busy first seconds of the game
    std::shared_ptr<std::atomic<bool>> _busy = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace

DesktopServices::DesktopServices(ServicesConfig settings, const fs::path& dataFolder,
                                 const std::string& referrer)
    : _settings(std::move(settings)) {
    engine::HttpClient::AllowTransfers();  // a run of services after an earlier one ended (tests, benches)
    fs::path folder = dataFolder;
    _remoteConfig = std::make_unique<engine::HttpRemoteConfig>(
        _settings.remoteConfigUrl, folder.empty() ? "" : (folder / "remote_config.json").string(),
        engine::HttpWorker::Shared());
    _ads = std::make_unique<SimulatedAdNetwork>(_settings.simulatedAds);
    _check = std::make_unique<DesktopServicesCheck>();
    _referrer =
        std::make_unique<DesktopInstallReferrer>(referrer.empty() ? _settings.referrerText : referrer);
    fs::path cookie = _settings.instantCookieFile;
    if (!cookie.empty() && cookie.is_relative())
        cookie = folder.empty() ? fs::path() : folder / cookie;
    _cookie = std::make_unique<FileInstantAppCookie>(cookie);
    if (!folder.empty()) {
        _analytics = std::make_unique<engine::JsonLinesAnalytics>(folder, _settings.analyticsFileCap);
        _crashes = std::make_unique<engine::FileCrashReporter>(folder, _settings.analyticsFileCap);
    } else {
        engine::Log::Warning("No data folder: analytics and crash lines are not kept");
    }

    ServicesConfig::Install(_settings);
    AdmobController::rewardedInterstitialUnitId = _settings.rewardedInterstitial;
    engine::RemoteConfigService::Set(_remoteConfig.get());
    engine::AdNetwork::Set(_ads.get());
    engine::AnalyticsService::Set(_analytics.get());
    engine::CrashReporter::Set(_crashes.get());
    engine::ServicesCheck::Set(_check.get());
    engine::InstallReferrer::Set(_referrer.get());
    engine::InstantAppCookie::Set(_cookie.get());
}

DesktopServices::~DesktopServices() {
    engine::InstantAppCookie::Set(nullptr);
    engine::InstallReferrer::Set(nullptr);
    engine::ServicesCheck::Set(nullptr);
    engine::CrashReporter::Set(nullptr);
    engine::AnalyticsService::Set(nullptr);
    engine::AdNetwork::Set(nullptr);
    engine::RemoteConfigService::Set(nullptr);
    // The game has saved and is going: no dead server may hold it. Transfers under way end now (what
    // they carried is sent next time); jobs under way use the services, so they finish before those go.
    engine::HttpClient::AbortTransfers();
    engine::HttpWorker::Shared().Drain();
}

void DesktopServices::Attach(engine::Engine& engine) {
    if (_settings.analyticsUploadUrl.empty() || !_analytics)
        return;
    engine::Engine::BuildScope scope(engine);
    auto* clock = engine::Node::Create("AnalyticsUpload", engine.GetPersistentRoot())
                      ->AddComponent<AnalyticsUploadClock>();
    clock->analytics = _analytics.get();
    clock->url = _settings.analyticsUploadUrl;
    clock->key = ServicesConfig::UploadKey();
}

}  // namespace desktop
