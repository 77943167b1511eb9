#pragma once
// The desktop's remote services, made from the "services" settings and installed for the game:
// remote configuration over HTTP, the simulated ad network, analytics and crash lines in the data
// folder (with uploads when an address is set), the services check, the install referrer (a setting
// or --referrer) and the instant-app cookie (a file in the data folder). Uninstalled when it goes.
#include <filesystem>
#include <memory>
#include <string>

#include "services/ServicesConfig.h"

namespace engine {
class Engine;
class HttpRemoteConfig;
class JsonLinesAnalytics;
class FileCrashReporter;
class ServicesCheck;
class InstallReferrer;
class InstantAppCookie;
}  // namespace engine

namespace desktop {

class SimulatedAdNetwork;

class DesktopServices {
  public:
    // `referrer`: the command line's referrer text, "" for the setting's.
    DesktopServices(ServicesConfig settings, const std::filesystem::path& dataFolder,
                    const std::string& referrer);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Adds the upload clock to the engine's persistent objects (when an upload address is set).
    void Attach(engine::Engine& engine);

    SimulatedAdNetwork& Ads() { return *_ads; }
    engine::JsonLinesAnalytics& Analytics() { return *_analytics; }

    static constexpr double kUploadEverySeconds = 60;

  private:
    ServicesConfig _settings;
    std::unique_ptr<engine::HttpRemoteConfig> _remoteConfig;
    std::unique_ptr<SimulatedAdNetwork> _ads;
    std::unique_ptr<engine::JsonLinesAnalytics> _analytics;
    std::unique_ptr<engine::FileCrashReporter> _crashes;
    std::unique_ptr<engine::ServicesCheck> _check;
    std::unique_ptr<engine::InstallReferrer> _referrer;
    std::unique_ptr<engine::InstantAppCookie> _cookie;
};

}  // namespace desktop
