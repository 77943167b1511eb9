#pragma once
// Registers the defaults of the remotely tuned values, fetches and activates the server's values and
// copies them into ConfigPrefs. The service's completions come on its own thread; every step after
// them runs on the main thread (through the dispatcher), so ConfigPrefs is only written there.
#include <string>

class RmtCfg {
  public:
    static constexpr const char* kB_A = "BA";
    static constexpr const char* kB_C = "BC";
    static constexpr const char* kI_A = "IA";
    static constexpr const char* kI_C = "IC";
    static constexpr const char* kR_A = "RA";
    static constexpr const char* kR_C = "RC";
    static constexpr const char* kURL_REPORT = "URL_REPORT";
    static constexpr const char* kURL_REPORT_CLASSIC = "URL_REPORT_CLASSIC";
    static constexpr const char* kIS_USE_QUEUE = "IS_USE_QUEUE";
    static inline double cacheExpirationSeconds = 12 * 3600;

    static void Initialize();
    static void FetchDataAsync();
    static void FetchComplete();
    static void ProcessConfig();
    static std::string GetString(const std::string& key);
    static bool GetBool(const std::string& key);
};
