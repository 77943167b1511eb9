/*
 * Keeps settings in memory in front of the player prefs. Most getters load their value on first
 * use, with a trimmed ServicesConfig value as the default for the strings, and the setters write
 * both the cache and the store. FetchFromPrefs reloads everything at once. ResetCache forgets
 * everything, and a static initialiser at the end registers it to run when a new main store is
 * installed.
 */
#include "services/ConfigPrefs.h"

#include "data/CPlayerPrefs.h"
#include "platform/store/PrefStore.h"
#include "services/ServicesConfig.h"

namespace {

// Cuts both ends and keeps inner spaces: for " a b\n" begin is 1 and the last kept character is at
// 3, so 3 characters remain, "a b". Text with nothing but blanks must return early, because substr
// throws when it starts at npos.
std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string::npos)
        return "";
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

// An empty cache counts as not loaded, so an empty stored value is read again on each call. The
// getters build the fallback before calling, even when the cache already holds a value.
std::string ReadSecret(std::string& cache, const char* key, const std::string& fallback) {
    if (cache.empty())
        cache = CPlayerPrefs::GetStringRij(key, fallback);
    return cache;
}

// The value is kept exactly as given, without the trimming that the defaults get. What
// SetStringRij writes is read back with GetStringRij, so the two must stay paired.
void WriteSecret(std::string& cache, const char* key, const std::string& value) {
    cache = value;
    CPlayerPrefs::SetStringRij(key, value);
}

// Counterpart for values that FetchFromPrefs reads with plain GetString.
void WritePlain(std::string& cache, const char* key, const std::string& value) {
    cache = value;
    CPlayerPrefs::SetString(key, value);
}

}  // namespace

// The defaults are taken from ServicesConfig on each call and not cached here.
std::string ConfigPrefs::DBA() {
    return Trim(ServicesConfig::Get().bannerA);
}
std::string ConfigPrefs::DBC() {
    return Trim(ServicesConfig::Get().bannerC);
}
std::string ConfigPrefs::DIA() {
    return Trim(ServicesConfig::Get().interstitialA);
}
std::string ConfigPrefs::DIC() {
    return Trim(ServicesConfig::Get().interstitialC);
}
std::string ConfigPrefs::DRA() {
    return Trim(ServicesConfig::Get().rewardedA);
}
std::string ConfigPrefs::DRC() {
    return Trim(ServicesConfig::Get().rewardedC);
}

// The key must match the one in the setter and in FetchFromPrefs, or a written value would not be
// found after the cache is dropped.
std::string ConfigPrefs::B_A() {
    return ReadSecret(_B_A, "B_A", DBA());
}
std::string ConfigPrefs::B_C() {
    return ReadSecret(_B_C, "B_C", DBC());
}
std::string ConfigPrefs::I_A() {
    return ReadSecret(_I_A, "I_A", DIA());
}
std::string ConfigPrefs::I_C() {
    return ReadSecret(_I_C, "I_C", DIC());
}
std::string ConfigPrefs::R_A() {
    return ReadSecret(_R_A, "R_A", DRA());
}
std::string ConfigPrefs::R_C() {
    return ReadSecret(_R_C, "R_C", DRC());
}
// The report addresses start as "" rather than "not loaded": they take their stored values only from
// FetchFromPrefs (start-up) or a setter.
std::string ConfigPrefs::URL_REPORT() {
    return _URL_REPORT;
}
std::string ConfigPrefs::URL_REPORT_CLASSIC() {
    return _URL_REPORT_CLASSIC;
}

bool ConfigPrefs::IS_USE_QUEUE() {
    // The optional separates "not loaded" from a loaded false, so a switch that is off is also
    // read from the store just once. Only a stored 1 means on.
    if (!_IS_USE_QUEUE)
        _IS_USE_QUEUE = CPlayerPrefs::GetInt("IS_USE_QUEUE", 0) == 1;
    return *_IS_USE_QUEUE;
}

void ConfigPrefs::SetB_A(const std::string& value) {
    WriteSecret(_B_A, "B_A", value);
}
void ConfigPrefs::SetB_C(const std::string& value) {
    WriteSecret(_B_C, "B_C", value);
}
void ConfigPrefs::SetI_A(const std::string& value) {
    WriteSecret(_I_A, "I_A", value);
}
void ConfigPrefs::SetI_C(const std::string& value) {
    WriteSecret(_I_C, "I_C", value);
}
void ConfigPrefs::SetR_A(const std::string& value) {
    WriteSecret(_R_A, "R_A", value);
}
void ConfigPrefs::SetR_C(const std::string& value) {
    WriteSecret(_R_C, "R_C", value);
}
void ConfigPrefs::SetURL_REPORT(const std::string& value) {
    WritePlain(_URL_REPORT, "URL_REPORT", value);
}
void ConfigPrefs::SetURL_REPORT_CLASSIC(const std::string& value) {
    WritePlain(_URL_REPORT_CLASSIC, "URL_REPORT_CLASSIC", value);
}

void ConfigPrefs::SetIS_USE_QUEUE(bool value) {
    _IS_USE_QUEUE = value;
    CPlayerPrefs::SetInt("IS_USE_QUEUE", value ? 1 : 0);
}

// Overwrites the caches whether or not they were loaded, unlike the getters, which keep a value
// once they have it.
void ConfigPrefs::FetchFromPrefs() {
    _B_A = CPlayerPrefs::GetStringRij("B_A", DBA());
    _B_C = CPlayerPrefs::GetStringRij("B_C", DBC());
    _I_A = CPlayerPrefs::GetStringRij("I_A", DIA());
    _I_C = CPlayerPrefs::GetStringRij("I_C", DIC());
    _R_A = CPlayerPrefs::GetStringRij("R_A", DRA());
    _R_C = CPlayerPrefs::GetStringRij("R_C", DRC());
    _URL_REPORT = CPlayerPrefs::GetString("URL_REPORT", DEFAULT_URL_REPORT);
    _URL_REPORT_CLASSIC = CPlayerPrefs::GetString("URL_REPORT_CLASSIC", DEFAULT_URL_REPORT_CLASSIC);
    _IS_USE_QUEUE = CPlayerPrefs::GetInt("IS_USE_QUEUE", 0) == 1;
}

void ConfigPrefs::ResetCache() {
    _B_A = _B_C = _I_A = _I_C = _R_A = _R_C = "";
    _URL_REPORT = _URL_REPORT_CLASSIC = "";
    // Reset to no value rather than false, so the next IS_USE_QUEUE call reads the store again.
    _IS_USE_QUEUE.reset();
}

namespace {
// A new main store: the cached values were the old store's.
[[maybe_unused]] const bool kForgetsOnInstall =
    (engine::PrefStore::OnInstall(&ConfigPrefs::ResetCache), true);
}  // namespace
