#pragma once
// A remote configuration service: defaults, a fetch with a cache expiration, activation of what was
// fetched, typed reads of the active values. Completions run on the service's own thread.
#include <functional>
#include <map>
#include <string>

namespace engine {

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
    // Not a success when throttled (a fetch within `cacheExpirationSeconds` of the last one), refused,
    // timed out, answered with an error status or with a document that is not a JSON object.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual bool LastFetchSucceeded() const = 0;
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    // The active value, else the default, else "" / false.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;

    static RemoteConfigService* Current();
    static void Set(RemoteConfigService* service);
};

}  // namespace engine
