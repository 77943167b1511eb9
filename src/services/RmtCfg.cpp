#include "services/RmtCfg.h"

#include "platform/Log.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/services/Browser.h"
#include "platform/services/RemoteConfig.h"
#include "services/ConfigPrefs.h"

namespace {
engine::RemoteConfigService* Service() {
    return engine::RemoteConfigService::Current();
}
// The report buttons open these in the browser: only web pages, whatever the server sends. Anything
// else counts as no address, which hides the button.
std::string WebAddressOrEmpty(const std::string& url) {
    if (url.empty() ||
        ((url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) && engine::Browser::IsAllowed(url)))
        return url;
    engine::Log::Warning("Remote config: report address ignored, not a web address");
    return "";
}

}  // namespace

void RmtCfg::Initialize() {
    engine::RemoteConfigService* service = Service();
    if (!service) {
        engine::Log::Info("Remote config: no service; stored values and defaults stay in force");
        return;
    }
    // "IS_USE_QUEUE" has no default: the service answers false without a server value.
    std::map<std::string, std::string> defaults = {
        {kB_A, ConfigPrefs::DBA()},
        {kB_C, ConfigPrefs::DBC()},
        {kI_A, ConfigPrefs::DIA()},
        {kI_C, ConfigPrefs::DIC()},
        {kR_A, ConfigPrefs::DRA()},
        {kR_C, ConfigPrefs::DRC()},
        {kURL_REPORT, ConfigPrefs::DEFAULT_URL_REPORT},
        {kURL_REPORT_CLASSIC, ConfigPrefs::DEFAULT_URL_REPORT_CLASSIC},
    };
    service->SetDefaults(std::move(defaults),
                         [] { engine::MainThreadDispatcher::Enqueue([] { FetchDataAsync(); }); });
}

void RmtCfg::FetchDataAsync() {
    if (engine::RemoteConfigService* service = Service())
        service->Fetch(cacheExpirationSeconds,
                       [] { engine::MainThreadDispatcher::Enqueue([] { FetchComplete(); }); });
}

void RmtCfg::FetchComplete() {
    engine::RemoteConfigService* service = Service();
    if (!service || !service->LastFetchSucceeded())
        return;
    service->Activate([](bool) { engine::MainThreadDispatcher::Enqueue([] { ProcessConfig(); }); });
}

void RmtCfg::ProcessConfig() {
    ConfigPrefs::SetB_A(GetString(kB_A));
    ConfigPrefs::SetB_C(GetString(kB_C));
    ConfigPrefs::SetI_A(GetString(kI_A));
    ConfigPrefs::SetI_C(GetString(kI_C));
    ConfigPrefs::SetR_A(GetString(kR_A));
    ConfigPrefs::SetR_C(GetString(kR_C));
    ConfigPrefs::SetURL_REPORT(WebAddressOrEmpty(GetString(kURL_REPORT)));
    ConfigPrefs::SetURL_REPORT_CLASSIC(WebAddressOrEmpty(GetString(kURL_REPORT_CLASSIC)));
    ConfigPrefs::SetIS_USE_QUEUE(GetBool(kIS_USE_QUEUE));
}

std::string RmtCfg::GetString(const std::string& key) {
    return Service() ? Service()->GetString(key) : "";
}

bool RmtCfg::GetBool(const std::string& key) {
    return Service() && Service()->GetBool(key);
}
