#include "app/FirstSceneController.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <ctime>

#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/Const.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Time.h"
#include "services/AnalyticsHelper.h"
#include "services/ServicesConfig.h"

namespace {

// The cookie's values and the processed flag go to the engine's plain store.
engine::PrefStore& Plain() {
    return engine::PrefStore::Main();
}

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (true) {
        std::size_t tab = text.find('\t', at);
        pieces.push_back(text.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos)
            return pieces;
        at = tab + 1;
    }
}

// key:value with exactly one ":" and a key; nothing else counts.
bool SplitEntry(const std::string& entry, std::string& key, std::string& value) {
    std::size_t colon = entry.find(':');
    if (colon == std::string::npos || colon == 0 || entry.find(':', colon + 1) != std::string::npos)
        return false;
    key = entry.substr(0, colon);
    value = entry.substr(colon + 1);
    return true;
}

bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool IsAlphanumeric(const std::string& text) {
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

}  // namespace

FirstSceneController::FirstSceneController() {
    instance = this;
}

FirstSceneController::~FirstSceneController() {
    if (instance == this)
        instance = nullptr;
}

void FirstSceneController::Awake() {
    engine::Time::SetTargetFrameRate(60);
}

void FirstSceneController::Start() {
    if (!Plain().HasKey(kCookieProcessedKey)) {
        // Marked first: a cookie that breaks the import is not read again at every start.
        Plain().SetInt(kCookieProcessedKey, 1);
        engine::InstantAppCookie* store = engine::InstantAppCookie::Current();
        std::string cookie = store ? store->Read() : "";
        if (!cookie.empty())
            ProcessCookie(cookie);
        CPlayerPrefs::Save();
    }
    if (!Prefs::ReferrerSent() && !_referrerAsked) {
        _referrerAsked = true;
        if (engine::InstallReferrer* referrer = engine::InstallReferrer::Current())
            referrer->Fetch([](engine::ReferrerInfo info) {
                engine::MainThreadDispatcher::Enqueue(
                    [info = std::move(info)] { Instance_ReferrerInformationCollected(info); });
            });
    }
}

std::vector<std::string> FirstSceneController::ProcessCookie(const std::string& cookie) {
    std::vector<std::string> skipped;
    std::string strings = cookie, integers;
    std::size_t split = cookie.find(kCookieSplit);
    if (split == std::string::npos) {
        engine::Log::Warning("Instant cookie: no separator; read as string entries only");
    } else {
        strings = cookie.substr(0, split);
        integers = cookie.substr(split + std::string(kCookieSplit).size());
    }
    for (const std::string& raw : SplitTabs(strings)) {
        std::string key, value, entry = Trim(raw);
        if (entry.empty())
            continue;
        if (SplitEntry(entry, key, value))
            Plain().SetString(key, value);
        else
            skipped.push_back(entry);
    }
    std::vector<std::pair<std::string, int>> numbers;
    for (const std::string& raw : SplitTabs(integers)) {
        std::string key, text, entry = Trim(raw);
        int value = 0;
        if (entry.empty())
            continue;
        if (SplitEntry(entry, key, text) && ParseInt(Trim(text), value))
            numbers.emplace_back(key, value);
        else
            skipped.push_back(entry);
    }
    // The levels must make sense together: the unlocked one exists, the current one is not past it.
    int unlocked = Prefs::UnlockedLevel();
    for (const auto& [key, value] : numbers)
        if (key == "unlocked_level" && value >= 0 && value <= Const::TOTAL_LEVEL)
            unlocked = value;
    for (const auto& [key, value] : numbers) {
        bool usable = true;
        if (key == "unlocked_level")
            usable = value >= 0 && value <= Const::TOTAL_LEVEL;
        else if (key == "current_level")
            usable = value >= 0 && value < Const::TOTAL_LEVEL && value <= unlocked;
        if (!usable) {
            skipped.push_back(key + ":" + std::to_string(value));
            continue;
        }
        Plain().SetInt(key, value);
        if (key == "current_level")
            Prefs::SetCurrentLevel(value);
        else if (key == "unlocked_level")
            Prefs::SetUnlockedLevel(value);
    }
    for (const std::string& entry : skipped)
        engine::Log::Warning("Instant cookie: entry skipped: " + entry);
    return skipped;
}

void FirstSceneController::Instance_ReferrerInformationCollected(const engine::ReferrerInfo& info) {
    if (!info.error.empty()) {
        engine::Log::Info("Deferred Deep Link Error!\n" + info.error +
                          "\nIsException: " + (info.isException ? "True" : "False"));
        return;
    }
    if (!Prefs::ReferrerSent())
        PostReferrer(info);
}

std::string FirstSceneController::FormatDateTime(double secondsSince1970) {
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts);
    return text;
}

std::vector<std::pair<std::string, std::string>> FirstSceneController::ReferrerForm(
    const engine::ReferrerInfo& info) {
    nlohmann::json arguments = nlohmann::json::object();
    for (const auto& [name, value] : info.arguments)
        arguments[name] = value;
    return {
        {"BundleId", ConfigController::Config().androidPackageID},
        {"InstallReferrer", info.installReferrer},
        {"ClickTime", FormatDateTime(info.clickTime)},
        {"InstallTime", FormatDateTime(info.installTime)},
        {"GooglePlayInstant", info.googlePlayInstant ? "True" : "False"},
        {"ReferrerArguments", arguments.dump()},
    };
}

void FirstSceneController::PostReferrer(const engine::ReferrerInfo& info) {
    std::string endpoint = ServicesConfig::Get().referrerEndpoint;
    std::string key = ServicesConfig::ReferrerKey();
    if (endpoint.empty() || key.empty()) {
        engine::Log::Info("Referrer report: no endpoint or no key set; nothing sent");
        return;
    }
    if (!IsAlphanumeric(key)) {
        engine::Log::Warning("Referrer report: the access key is not letters and digits; nothing sent");
        return;
    }
    if (!engine::HttpClient::SafeForSecret(endpoint)) {
        engine::Log::Warning("Referrer report: the endpoint is not https; the key is not sent in the clear");
        return;
    }
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    engine::HttpRequest request;
    request.method = "POST";
    request.url = endpoint + kReferrerPath;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"key", key}};
    request.body = engine::HttpClient::FormEncode(ReferrerForm(info));
    engine::HttpWorker& worker = httpWorker ? *httpWorker : engine::HttpWorker::Shared();
    worker.Send(std::move(request), [](engine::HttpResponse response) {
        engine::MainThreadDispatcher::Enqueue([response = std::move(response)] {
            if (!response.Ok()) {
                engine::Log::Info(
                    "Referrer report not accepted (" +
                    (response.status ? "status " + std::to_string(response.status) : response.error) +
                    "); tried again at the next start");
                return;
            }
            Prefs::SetReferrerSent(true);
            CPlayerPrefs::Save();
            AnalyticsHelper::TrackEvent("referrer_sent");
        });
    });
}
