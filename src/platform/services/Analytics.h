#pragma once
// The analytics service and the crash reporter as the game uses them. Installed services are not
// owned; with none installed the calls do nothing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AnalyticsService {
  public:
    using Params = std::vector<std::pair<std::string, std::optional<std::string>>>;
    virtual ~AnalyticsService() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const Params& params) = 0;

    static AnalyticsService* Current();
    static void Set(AnalyticsService* service);
};

class CrashReporter {
  public:
    virtual ~CrashReporter() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void LogException(const std::string& what) = 0;

    static CrashReporter* Current();
    static void Set(CrashReporter* reporter);
};

}  // namespace engine
