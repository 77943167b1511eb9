#pragma once
// Remote configuration from one JSON document (an object of keys to strings, numbers or booleans)
// fetched over https (plain http to this machine only). The fetched document, its fetch time and the
// active values are kept in a file, so a fetch inside the cache expiration of the last one is
// throttled also across runs (it answers with the values fetched then, which a run that ended before
// activating them activates next time), and a failed fetch leaves what was there. An empty address
// never fetches.
#include <map>
#include <mutex>
#include <string>

#include "platform/Result.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfig.h"

namespace engine {

using RemoteValues = std::map<std::string, std::string>;

// The server's document: a JSON object; strings as they are, booleans "true"/"false", numbers in
// their JSON form; other values are skipped.
Result<RemoteValues> ParseRemoteConfigDocument(const std::string& text);

struct StoredRemoteConfig {
    double fetchedAt = 0;  // seconds since 1970 (UTC) of the last successful fetch, 0 = never
    RemoteValues fetched;
    RemoteValues active;
};
Result<StoredRemoteConfig> ParseStoredRemoteConfig(const std::string& text);
std::string SerializeStoredRemoteConfig(const StoredRemoteConfig& stored);

class HttpRemoteConfig : public RemoteConfigService {
  public:
    // `storeFile` empty: nothing kept between runs. `now` gives seconds since 1970 (UTC).
    HttpRemoteConfig(std::string url, std::string storeFile, HttpWorker& worker, double (*now)() = nullptr);

    void SetDefaults(RemoteValues defaults, std::function<void()> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void()> done) override;
    bool LastFetchSucceeded() const override;
    void Activate(std::function<void(bool changed)> done) override;
    std::string GetString(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;

    double timeoutSeconds = 5;
    // Room for two copies (fetched and active) of the longest answer; a longer file is not ours.
    static constexpr std::size_t kMaxStoredBytes = 4 * HttpRequest::kMaxBodyBytes;

  private:
    void Load();
    void Store();
    double Now() const;

    std::string _url, _storeFile;
    HttpWorker& _worker;
    double (*_now)();
    mutable std::mutex _mutex;
    RemoteValues _defaults;
    StoredRemoteConfig _stored;
    bool _lastFetchOk = false;
};

}  // namespace engine
