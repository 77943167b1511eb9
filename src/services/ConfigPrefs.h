#pragma once
// The remotely tuned values: the six ad unit identifiers (encrypted in the store), the two report
// addresses and the load-queue switch (plain). Each read returns the cached value, loading it from the
// store (or its default) the first time; each write caches and stores at once. Main thread only.
#include <optional>
#include <string>

class ConfigPrefs {
  public:
    static std::string B_A();
    static std::string B_C();
    static std::string I_A();
    static std::string I_C();
    static std::string R_A();
    static std::string R_C();
    static std::string URL_REPORT();
    static std::string URL_REPORT_CLASSIC();
    static bool IS_USE_QUEUE();

    static void SetB_A(const std::string& value);
    static void SetB_C(const std::string& value);
    static void SetI_A(const std::string& value);
    static void SetI_C(const std::string& value);
    static void SetR_A(const std::string& value);
    static void SetR_C(const std::string& value);
    static void SetURL_REPORT(const std::string& value);
    static void SetURL_REPORT_CLASSIC(const std::string& value);
    static void SetIS_USE_QUEUE(bool value);

    // Loads all nine from the store into the cache (start-up, before any ad is requested).
    static void FetchFromPrefs();

    // Built-in defaults: the ad units are settings (ServicesConfig), trimmed; the addresses are "".
    static std::string DBA();
    static std::string DBC();
    static std::string DIA();
    static std::string DIC();
    static std::string DRA();
    static std::string DRC();
    static inline const std::string DEFAULT_URL_REPORT = "";
    static inline const std::string DEFAULT_URL_REPORT_CLASSIC = "";

    // Back to the state of a fresh process (tests).
    static void ResetCache();

    static inline std::string _B_A, _B_C, _I_A, _I_C, _R_A, _R_C;
    static inline std::string _URL_REPORT = "", _URL_REPORT_CLASSIC = "";
    static inline std::optional<bool> _IS_USE_QUEUE;
};
