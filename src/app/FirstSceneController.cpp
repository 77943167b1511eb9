/*
 * Brings outside data into a new install and sends one report out. Start marks the cookie as
 * processed in the plain store, then lets ProcessCookie check each entry and store the ones that
 * pass. The referrer takes a longer path: the fetched answer is queued to the main thread,
 * PostReferrer checks endpoint and key and hands the request to an HTTP worker, and the reply is
 * queued to the main thread again. The stored sent flag changes only on an accepted reply, while
 * _referrerAsked limits Start to one fetch per run. CPlayerPrefs must be configured before an
 * import, because the coin entry is deciphered to check it.
 */
#include "app/FirstSceneController.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <ctime>

#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/Const.h"
#include "data/CurrencyController.h"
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

// Empty pieces are kept, so "a\t\tb" gives "a", "" and "b", and an empty text gives one empty
// piece. ProcessCookie skips the empty ones without counting them as refused.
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
    // "a:" passes with an empty value, while ":5" and "a:b:c" are refused. On refusal key and
    // value stay untouched, which is why callers then report the whole entry.
    std::size_t colon = entry.find(':');
    if (colon == std::string::npos || colon == 0 || entry.find(':', colon + 1) != std::string::npos)
        return false;
    key = entry.substr(0, colon);
    value = entry.substr(colon + 1);
    return true;
}

bool ParseInt(const std::string& text, int& out) {
    // from_chars takes no leading space or plus sign and reports overflow through ec. "12x" stops
    // at the x, so the end check refuses it, yet out already holds 12: look at the result before
    // using out.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The cookie carries what the game itself keeps: the word-wheel levels as numbers, the coin balance
// as the enciphered text it is stored as (a whole number, not negative).
bool IsLevelKey(const std::string& key) {
    return key == "current_level" || key == "unlocked_level";
}

bool IsCoinText(const std::string& key, const std::string& value) {
    if (key != CurrencyController::kKey)
        return false;
    // The text is deciphered under its own key only to test it. ProcessCookie stores the
    // enciphered form as it came, not the number found here.
    engine::Result<std::string> text = CPlayerPrefs::decryptText(key, value);
    int coins = -1;
    return text && ParseInt(text.value(), coins) && coins >= 0;
}

// A key as a log line may show it: printable ASCII, at most 40 characters.
std::string Printable(const std::string& key) {
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (char c : key.substr(0, kLongest))
        out += c >= 0x20 && c < 0x7f ? c : '?';
    return key.size() > kLongest ? out + "..." : out;
}

// Limits what a long cookie can write to the log: with 25 skipped entries, ten are named and one
// last line says 15 more.
void LogSkipped(const std::vector<std::string>& skipped) {
    constexpr std::size_t kNamed = 10;
    for (std::size_t i = 0; i < skipped.size() && i < kNamed; ++i)
        engine::Log::Warning("Instant cookie: entry skipped: " + skipped[i]);
    if (skipped.size() > kNamed)
        engine::Log::Warning("Instant cookie: " + std::to_string(skipped.size() - kNamed) +
                             " more entries skipped");
}

// The access key goes into a request header, so a line break or other control character must not
// get through. The cast matters because isalnum is undefined for a negative char.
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
    // Another controller may have been made since and taken over the pointer; clearing it
    // regardless would lose the live one.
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
        // With no cookie store the cookie counts as empty, but the processed flag is already set,
        // so a store that turns up at a later start is not read.
        std::string cookie = store ? store->Read() : "";
        if (!cookie.empty())
            ProcessCookie(cookie);
        CPlayerPrefs::Save();
    }
    if (!Prefs::ReferrerSent() && !_referrerAsked) {
        // Set before the fetch and not cleared on failure, so a failed fetch or report is tried
        // again only in the next run.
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
    // Refused before anything is split or written. The one entry returned stands for the whole
    // cookie, so callers still see that something was skipped.
    if (cookie.size() > kMaxCookieBytes) {
        engine::Log::Warning("Instant cookie: longer than " + std::to_string(kMaxCookieBytes) +
                             " bytes; not imported");
        return {"(the whole cookie)"};
    }
    std::string strings = cookie, integers;
    // The first separator counts; a second one stays in the integer half and spoils the entry it
    // touches. Without a separator the integer half is empty and no level is imported.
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
        bool paired = SplitEntry(entry, key, value);
        if (paired && IsCoinText(key, value))
            Plain().SetString(key, value);
        else
            skipped.push_back(Printable(paired ? key : entry));
    }
    // Numbers are gathered before any is stored, so their order in the cookie does not matter.
    // With level 3 unlocked, "current_level:5" before "unlocked_level:7" passes: the limit is
    // first raised to 7, and 5 is within it.
    std::vector<std::pair<std::string, int>> numbers;
    for (const std::string& raw : SplitTabs(integers)) {
        std::string key, text, entry = Trim(raw);
        int value = 0;
        if (entry.empty())
            continue;
        bool paired = SplitEntry(entry, key, text);
        if (paired && IsLevelKey(key) && ParseInt(Trim(text), value))
            numbers.emplace_back(key, value);
        else
            skipped.push_back(Printable(paired ? key : entry));
    }
    // The levels must make sense together: the unlocked one exists, the current one is not past it.
    int unlocked = Prefs::UnlockedLevel();
    for (const auto& [key, value] : numbers)
        if (key == "unlocked_level" && value >= 0 && value <= Const::TOTAL_LEVEL)
            unlocked = value;
    for (const auto& [key, value] : numbers) {
        // The unlocked level may equal TOTAL_LEVEL, but the current one must stay below it as well
        // as within the unlocked one.
        bool usable = key == "unlocked_level" ? value >= 0 && value <= Const::TOTAL_LEVEL
                                              : value >= 0 && value < Const::TOTAL_LEVEL && value <= unlocked;
        if (!usable) {
            skipped.push_back(key);
            continue;
        }
        Plain().SetInt(key, value);
        if (key == "current_level")
            Prefs::SetCurrentLevel(value);
        else
            Prefs::SetUnlockedLevel(value);
    }
    LogSkipped(skipped);
    return skipped;
}

void FirstSceneController::Instance_ReferrerInformationCollected(const engine::ReferrerInfo& info) {
    if (!info.error.empty()) {
        engine::Log::Info("Deferred Deep Link Error!\n" + info.error +
                          "\nIsException: " + (info.isException ? "True" : "False"));
        return;
    }
    // Asked again here because the answer arrives some time after Start looked at the flag.
    if (!Prefs::ReferrerSent())
        PostReferrer(info);
}

std::string FirstSceneController::FormatDateTime(double secondsSince1970) {
    // Fractions of a second are dropped, and 0 gives "01/01/1970 00:00:00". A four-digit year
    // makes 19 characters, well within the buffer.
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts);
    return text;
}

std::vector<std::pair<std::string, std::string>> FirstSceneController::ReferrerForm(
    const engine::ReferrerInfo& info) {
    // Begun as an object so that a referrer without arguments is sent as {} and not as null.
    nlohmann::json arguments = nlohmann::json::object();
    for (const auto& [name, value] : info.arguments)
        arguments[name] = value;
    return {
        {"BundleId", ConfigController::Config().androidPackageID},
        {"InstallReferrer", info.installReferrer},
        {"ClickTime", FormatDateTime(info.clickTime)},
        {"InstallTime", FormatDateTime(info.installTime)},
        {"GooglePlayInstant", info.googlePlayInstant ? "True" : "False"},
        // The referrer comes from an install link anyone can make: bytes that are not UTF-8 are
        // replaced, never a reason to stop.
        {"ReferrerArguments", arguments.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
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
        engine::Log::Warning(
            "Referrer report: the endpoint is not https (or names a user); the key is not sent there");
        return;
    }
    // kReferrerPath brings its own slash, so an endpoint ending in "//" still gives a single one
    // before the path.
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    engine::HttpRequest request;
    request.method = "POST";
    request.url = endpoint + kReferrerPath;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"key", key}};
    request.carriesSecret = true;
    request.body = engine::HttpClient::FormEncode(ReferrerForm(info));
    engine::HttpWorker& worker = httpWorker ? *httpWorker : engine::HttpWorker::Shared();
    // The callbacks capture nothing of the controller, so the first scene may be gone by the time
    // the reply arrives.
    worker.Send(std::move(request), [](engine::HttpResponse response) {
        engine::MainThreadDispatcher::Enqueue([response = std::move(response)] {
            if (!response.Ok()) {
                engine::Log::Info(
                    "Referrer report not accepted (" +
                    (response.status ? "status " + std::to_string(response.status) : response.error) +
                    "); tried again at the next start");
                return;
            }
            // Saved at once, so that a game killed soon after does not report the same install
            // again.
            Prefs::SetReferrerSent(true);
            CPlayerPrefs::Save();
            AnalyticsHelper::TrackEvent("referrer_sent");
        });
    });
}
