#include "services/RmtCfg.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/services/Browser.h"
#include "platform/services/RemoteConfig.h"
#include "services/ConfigPrefs.h"

namespace {
engine::RemoteConfigService* Service() {
    return engine::RemoteConfigService::Current();
}
// A server value takes effect only in the form its key holds; anything else (a number where an ad
// unit goes, say) is dropped with a warning and the stored or default value stays in force.
void Dropped(const char* key, const std::string& value) {
    std::string shown = value.size() > 60 ? value.substr(0, 60) + "..." : value;
    engine::Log::Warning(std::string("Remote config: ") + key + " ignored, not of its kind: \"" + shown +
                         "\"");
}

std::string Trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return "";
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The ad network's unit: a publisher number and a unit number, "[ca-app-pub-]1234/5678".
bool IsAdUnit(std::string text) {
    const std::string prefix = "ca-app-pub-";
    if (text.rfind(prefix, 0) == 0)
        text.erase(0, prefix.size());
    std::size_t slash = text.find('/');
    return slash != std::string::npos && AllDigits(text.substr(0, slash)) &&
           AllDigits(text.substr(slash + 1));
}

// The report buttons open these in the browser: web pages only. "" is a value too: no button.
bool IsReportAddress(const std::string& url) {
    return url.empty() || ((url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) &&
                           engine::Browser::IsAllowed(url));
}

void TakeAdUnit(const char* key, const std::string& fallback, void (*set)(const std::string&)) {
    std::string value = Trim(RmtCfg::GetString(key));
    // The built-in value comes back for a key the server does not set: a setting of the game's own.
    if (value == fallback || IsAdUnit(value))
        set(value);
    else
        Dropped(key, value);
}

void TakeReportAddress(const char* key, void (*set)(const std::string&)) {
    std::string value = RmtCfg::GetString(key);
    if (IsReportAddress(value))
        set(value);
    else
        Dropped(key, value);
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
    TakeAdUnit(kB_A, ConfigPrefs::DBA(), ConfigPrefs::SetB_A);
    TakeAdUnit(kB_C, ConfigPrefs::DBC(), ConfigPrefs::SetB_C);
    TakeAdUnit(kI_A, ConfigPrefs::DIA(), ConfigPrefs::SetI_A);
    TakeAdUnit(kI_C, ConfigPrefs::DIC(), ConfigPrefs::SetI_C);
    TakeAdUnit(kR_A, ConfigPrefs::DRA(), ConfigPrefs::SetR_A);
    TakeAdUnit(kR_C, ConfigPrefs::DRC(), ConfigPrefs::SetR_C);
    TakeReportAddress(kURL_REPORT, ConfigPrefs::SetURL_REPORT);
    TakeReportAddress(kURL_REPORT_CLASSIC, ConfigPrefs::SetURL_REPORT_CLASSIC);
    // No value from the server is false; a value is "true" or "false".
    std::string queue = GetString(kIS_USE_QUEUE);
    if (queue.empty() || queue == "true" || queue == "false")
        ConfigPrefs::SetIS_USE_QUEUE(queue == "true");
    else
        Dropped(kIS_USE_QUEUE, queue);
}

std::string RmtCfg::GetString(const std::string& key) {
    return Service() ? Service()->GetString(key) : "";
}

bool RmtCfg::GetBool(const std::string& key) {
    return Service() && Service()->GetBool(key);
}
