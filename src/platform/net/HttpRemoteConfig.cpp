/*
 * Moves server values through two sets: a fetch fills the fetched set, activation copies it over
 * the active set, and readers see the active set with the defaults behind it. Fetching, activating
 * and every callback run as jobs on the worker, so they happen in the order they were queued.
 * _mutex guards what those jobs share with readers on other threads; it is let go during the
 * request and before each callback. The stored file is read at construction and rewritten after a
 * successful download and at each activation.
 */
#include "platform/net/HttpRemoteConfig.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/store/DataFile.h"

namespace engine {
namespace {

using nlohmann::json;

// Serves the server's document and both halves of the stored one. {"a": 1.5, "b": true, "c": null}
// gives a = "1.5", b = "true" and no c. An empty object succeeds with no values.
Result<RemoteValues> ValuesOf(const json& object) {
    if (!object.is_object())
        return Result<RemoteValues>::Fail("not a JSON object");
    RemoteValues values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it->is_string())
            values[it.key()] = it->get<std::string>();
        else if (it->is_boolean())
            values[it.key()] = it->get<bool>() ? "true" : "false";
        else if (it->is_number())
            values[it.key()] = it->dump();
    }
    return Result<RemoteValues>::Ok(std::move(values));
}

json ToJson(const RemoteValues& values) {
    json object = json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    return object;
}

double SystemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

Result<RemoteValues> ParseRemoteConfigDocument(const std::string& text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the check below turns into a failure.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded())
        return Result<RemoteValues>::Fail("not JSON");
    return ValuesOf(document);
}

Result<StoredRemoteConfig> ParseStoredRemoteConfig(const std::string& text) {
    using R = Result<StoredRemoteConfig>;
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return R::Fail("not a JSON object");
    StoredRemoteConfig stored;
    auto at = document.find("fetchedAt");
    if (at == document.end() || !at->is_number())
        return R::Fail("no fetch time");
    stored.fetchedAt = at->get<double>();
    // Both sets must be there. They fill a local copy, so a bad second set leaves the caller with
    // a failure and nothing half loaded.
    for (const char* part : {"fetched", "active"}) {
        auto it = document.find(part);
        if (it == document.end())
            return R::Fail(std::string("no ") + part + " values");
        Result<RemoteValues> values = ValuesOf(*it);
        if (!values)
            return R::Fail(std::string(part) + ": " + values.error());
        (std::string(part) == "fetched" ? stored.fetched : stored.active) = values.value();
    }
    return R::Ok(std::move(stored));
}

// The values are strings by now: a number fetched as 1.5 is written as "1.5" and reads back the
// same.
std::string SerializeStoredRemoteConfig(const StoredRemoteConfig& stored) {
    json document = {{"fetchedAt", stored.fetchedAt},
                     {"fetched", ToJson(stored.fetched)},
                     {"active", ToJson(stored.active)}};
    return document.dump();
}

HttpRemoteConfig::HttpRemoteConfig(std::string url, std::string storeFile, HttpWorker& worker,
                                   double (*now)())
    : _url(std::move(url)), _storeFile(std::move(storeFile)), _worker(worker), _now(now) {
    // No job can refer to this object yet, so Load takes no lock.
    Load();
}

double HttpRemoteConfig::Now() const {
    return _now ? _now() : SystemNow();
}

void HttpRemoteConfig::Load() {
    if (_storeFile.empty())
        return;
    Result<std::string> text = DataFile::Read(_storeFile, kMaxStoredBytes);
    if (text && text.value().empty())
        return;  // nothing fetched yet
    Result<StoredRemoteConfig> stored =
        text ? ParseStoredRemoteConfig(text.value()) : Result<StoredRemoteConfig>::Fail(text.error());
    // _stored keeps its initial fetchedAt of 0 here, so the next Fetch is not held back by the
    // cache time.
    if (!stored) {
        // Only a cache: the next fetch writes a fresh one.
        Log::Warning("Remote config: stored document " + _storeFile + " unreadable (" + stored.error() +
                     "), starting from the defaults");
        return;
    }
    _stored = stored.value();
}

// The caller holds _mutex, so the file matches one consistent _stored. A failed write is only
// logged; the values in memory stay in use for this run.
void HttpRemoteConfig::Store() {
    if (_storeFile.empty())
        return;
    Result<bool> written = DataFile::Replace(_storeFile, SerializeStoredRemoteConfig(_stored));
    if (!written)
        Log::Error("Remote config: " + written.error());
}

// The defaults are readable as soon as this returns; only the callback waits its turn behind the
// jobs already queued.
void HttpRemoteConfig::SetDefaults(RemoteValues defaults, std::function<void()> done) {
    {
        std::lock_guard lock(_mutex);
        _defaults = std::move(defaults);
    }
    _worker.Run([done = std::move(done)] {
        if (done)
            done();
    });
}

// The job captures this, so the object must outlive the jobs it has queued. The callback gets no
// result; it asks LastFetchSucceeded.
void HttpRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void()> done) {
    _worker.Run([this, cacheExpirationSeconds, done = std::move(done)] {
        bool ok = false;
        std::string why;
        double fetchedAt;
        {
            std::lock_guard lock(_mutex);
            fetchedAt = _stored.fetchedAt;
        }
        // Read once, before the request, and used both for the age test and as the new fetch time.
        // With a cache time of 3600 and fetchedAt 1000, a now of 4000 is throttled and 4600
        // fetches. A clock set back to 900 gives a negative age and fetches too.
        double now = Now();
        if (_url.empty()) {
            why = "no address set";
        } else if (!HttpClient::IsProtected(_url)) {
            why = "not https: anyone on the way could change the values";
        } else if (fetchedAt > 0 && now - fetchedAt >= 0 && now - fetchedAt < cacheExpirationSeconds) {
            // The values fetched then are this fetch's answer, whether or not they were activated.
            Log::Info("Remote config: fetched less than the cache time ago; those values stand");
            ok = true;
        } else {
            HttpRequest request;
            request.url = _url;
            request.timeoutSeconds = timeoutSeconds;
            HttpResponse response = HttpClient::Perform(request);
            Result<RemoteValues> values = Result<RemoteValues>::Fail("");
            if (!response.Ok())
                why = response.status ? "status " + std::to_string(response.status) : response.error;
            else if (!(values = ParseRemoteConfigDocument(response.body)))
                why = "bad document: " + values.error();
            if (why.empty()) {
                // Values and fetch time change under one lock. The active set is untouched, so
                // readers notice nothing until Activate.
                std::lock_guard lock(_mutex);
                _stored.fetched = values.value();
                _stored.fetchedAt = now;
                Store();
                ok = true;
            }
        }
        if (!ok)
            Log::Info("Remote config: fetch not done (" + why + ")");
        {
            // Set before the callback, which may ask for it. The lock ends first because
            // LastFetchSucceeded takes the same mutex, which is not recursive.
            std::lock_guard lock(_mutex);
            _lastFetchOk = ok;
        }
        if (done)
            done();
    });
}

bool HttpRemoteConfig::LastFetchSucceeded() const {
    std::lock_guard lock(_mutex);
    return _lastFetchOk;
}

// Queued behind any Fetch asked for earlier, so calling both in a row activates that fetch's
// values.
void HttpRemoteConfig::Activate(std::function<void(bool changed)> done) {
    _worker.Run([this, done = std::move(done)] {
        bool changed;
        {
            std::lock_guard lock(_mutex);
            // Compared before the copy, which makes the two sets equal.
            changed = _stored.active != _stored.fetched;
            _stored.active = _stored.fetched;
            Store();
        }
        if (done)
            done(changed);
    });
}

// An active value wins even when it is an empty string. A key missing from the active set falls
// back to its default, and one unknown to both gives "".
std::string HttpRemoteConfig::GetString(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (auto it = _stored.active.find(key); it != _stored.active.end())
        return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end())
        return it->second;
    return "";
}

// Exact text only: a JSON true or 1 counts as true, while "True", "yes" and 1.0 (kept as "1.0")
// are false.
bool HttpRemoteConfig::GetBool(const std::string& key) const {
    std::string value = GetString(key);
    return value == "true" || value == "1";
}

}  // namespace engine
