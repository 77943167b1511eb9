/*
 * Checks stored preference entries against a table of rules, each naming a key or key prefix, the
 * stored type and the values it may hold. Problems puts the entries into a temporary in-memory
 * store, installs it as the current one and runs Check on each. Check finds the rule, compares the
 * type, then tests an integer's range or hands text to CheckString. The swap is needed because
 * string arrays and the coin balance are read back by key from the installed store. The rule table
 * is built once, on first use, and shared by later calls.
 */
#include "app/SaveSchema.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>

#include "app/FirstSceneController.h"
#include "app/GameMaster.h"
#include "crossword/MapController.h"
#include "daily/AchievementPrefs.h"
#include "daily/AchievementReporter.h"
#include "daily/DailyChallengeSelection.h"
#include "daily/DailyPrizes.h"
#include "daily/rotaria/GameController.h"
#include "data/CPlayerPrefs.h"
#include "data/Const.h"
#include "data/CryptoPlayerPrefsX.h"
#include "data/CurrencyController.h"
#include "platform/store/MemoryPrefStore.h"
#include "services/GdprHandler.h"
#include "shell/Music.h"
#include "shell/RewardedVideoButton.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "wordwheel/ExtraWord.h"

namespace SaveSchema {
namespace {

using engine::PrefEntry;
using engine::PrefType;

// What follows a prefix key: a word-wheel level, a TTS level, or a plain name (a scene, a page).
enum class Suffix { None, Level, TtsLevel, Name };

// How a value is checked beyond its type.
enum class Value {
    Range,          // int in [low, high]
    Double,         // a stored double (seconds since 1970), finite
    IndexList,      // wheel letter order: "2|0|3|1", each index in [low, high]
    ProgressArray,  // string array of "0"/"1" strings, one per line of the board
    WordArray,      // string array of words
    Text,           // any text
    InstallId,      // 32 lowercase hex digits
    Coins,          // the balance, enciphered, in [low, high]
    SealedText,     // a remote setting, enciphered under its hashed key
};

// Both limits are inclusive. They are read for Range, IndexList and Coins only; for the other
// kinds they stay 0 and mean nothing.
struct Rule {
    std::string key;
    Suffix suffix;
    PrefType type;
    Value value;
    int low = 0, high = 0;
};

// The limit for numbers with no tighter one. With a low of 0 a rule then refuses only negative
// numbers; with INT_MIN, as for the window position, any int passes.
constexpr int kMax = INT_MAX;

// Integers are compared with their range in Check itself, so a rule made here does not reach
// CheckString.
Rule Int(std::string key, int low, int high, Suffix suffix = Suffix::None) {
    return {std::move(key), suffix, PrefType::Int, Value::Range, low, high};
}
// The limits come last because just the letter orders and the coin balance pass them.
Rule Str(std::string key, Value value, Suffix suffix = Suffix::None, int low = 0, int high = 0) {
    return {std::move(key), suffix, PrefType::String, value, low, high};
}

// A key the game starts to store needs a rule here as well: without one RuleFor finds nothing,
// Problems reports the key as unknown and a save holding it is refused whole.
std::vector<Rule> MakeRules() {
    // Levels count from 0, so a current level stops at the total minus 1 while an unlocked level
    // may equal the total. With 100 levels, 99 is the highest current level and 100 is still a
    // valid unlocked one.
    const int levels = Const::TOTAL_LEVEL, ttsLevels = Const::CLASSIC_TOTAL_LEVEL;
    // The age index runs to the last label. Should the list be empty, the max in its rule keeps
    // the range at 0..0 instead of 0..-1, which no number could meet.
    const int ageLabels = static_cast<int>(GdprHandler::AgeLabels().size());
    std::vector<Rule> rules = {
        // Word-wheel progress.
        Int("current_level", 0, levels - 1),
        Int("unlocked_level", 0, levels),
        Int("current_mode", 1, 2),
        Int("REFERRER_SENT", 0, 1),
        Int("numhint_used_", 0, kMax, Suffix::Level),
        Int("numpick_used_", 0, kMax, Suffix::Level),
        Str("pan_word_indexes_v2_", Value::IndexList, Suffix::Level, 0, 99),
        Str("level_progress", Value::ProgressArray),
        Str("extra_words_", Value::WordArray, Suffix::Level),
        Int("extra_progress", 0, kMax),
        Int("total_extra_added", 0, kMax),
        Int(ExtraWord::kPendingKey, 0, kMax),
        // TTS progress.
        Int("classic_current_level", 0, ttsLevels - 1),
        Int("classic_unlocked_level", 0, ttsLevels),
        Str("classic_level_progress", Value::ProgressArray),
        Int("classic_numhint_used_", 0, kMax, Suffix::TtsLevel),
        Str("classic_pan_word_indexes_v2_", Value::IndexList, Suffix::TtsLevel, 0, 99),
        Int(MapController::KEY_SELECT_MODE, 0, 1),
        // Coins.
        Str(CurrencyController::kKey, Value::Coins, Suffix::None, 0, kMax),
        Str(CurrencyController::kUnreadableKey, Value::Text),
        // Daily gates, prizes owed, achievements, the prize wheel's counters.
        Int(AchievementPrefs::kDailySpinKey, 0, kMax),
        Int(AchievementPrefs::kDailyChallengeKey, 0, kMax),
        Int(AchievementPrefs::kFreeCoinKey, 0, kMax),
        Int(DailyPrizes::kChallengeOwedKey, 0, kMax),
        Int(DailyPrizes::kWheelOwedKey, 0, kMax),
        Int(RewardedVideoButton::kOwedKey, 0, kMax),
        // Consent, settings, counters of the shell.
        Int(GdprHandler::kAdsAcceptedKey, GdprHandler::kNotAsked, GdprHandler::kDeclined),
        Int(GdprHandler::kAnalyticsAcceptedKey, GdprHandler::kNotAsked, GdprHandler::kDeclined),
        Int(GdprHandler::kAgeIndexKey, 0, std::max(ageLabels - 1, 0)),
        Str(GdprHandler::kAgeTextKey, Value::Text),
        Int(std::string(GdprHandler::kSectionKeyPrefix) + GdprHandler::ADS_PERSONALIZATION_CONSENT, 1, 2),
        Int(std::string(GdprHandler::kSectionKeyPrefix) + GdprHandler::ANALYTICS_PERSONALIZATION_CONSENT, 1,
            2),
        Int(Music::kEnabledKey, 0, 1),
        Int(Settings::kTextSizeKey, 100, 150),
        Int(Settings::kHighContrastKey, 0, 1),
        Int(Settings::kReducedMotionKey, 0, 1),
        Int(Sound::kEnabledKey, 0, 1),
        Int("rate_game", 0, 1),
        Int("like_page_", 0, 1, Suffix::Name),
        Int("numof_enter_scene_", 0, kMax, Suffix::Name),
        Int(FirstSceneController::kCookieProcessedKey, 0, 1),
        Str(GameMaster::kInstallIdKey, Value::InstallId),
        Str(GameMaster::kInstallTimeKey, Value::Double),
        Str("show_ads_time", Value::Double),
        Str(std::string(RewardedVideoButton::kAction) + "_time", Value::Double),
        // The desktop window as it was left (desktop/WindowPlace names the same keys).
        Int("window_width", 1, 16384),
        Int("window_height", 1, 16384),
        Int("window_x", INT_MIN, kMax),
        Int("window_y", INT_MIN, kMax),
        Int("window_fullscreen", 0, 1),
        // Remote settings kept from the last fetch.
        Int("IS_USE_QUEUE", 0, 1),
        Str("URL_REPORT", Value::Text),
        Str("URL_REPORT_CLASSIC", Value::Text),
    };
    // Each of these keys stands for two entries: a day number under the key itself and the year
    // under the key with the year suffix. Both need a rule of their own.
    for (const char* key : {DailyChallengeSelection::KEY_PLAYED_DAILY_DATESTAMP,
                            DailyChallengeSelection::KEY_PLAYED_DAILY_SUCCESS_DATESTAMP,
                            DailyChallengeSelection::KEY_CLAIMED_DAILY_REWARD}) {
        // 366 lets the last day of a leap year through.
        rules.push_back(Int(key, 1, 366));
        rules.push_back(Int(std::string(key) + DailyChallengeSelection::kYearSuffix, 1970, 9999));
    }
    for (const char* key : Rotaria::GameController::kCounterKeys)
        rules.push_back(Int(key, 0, kMax));
    // One target per listed type, under the prefix joined with the member's name. A type left out
    // of this list would have its stored target refused as an unknown key.
    for (AchievementType type :
         {AchievementType::Level, AchievementType::ClassicLevel, AchievementType::LevelMatch,
          AchievementType::KoinCount, AchievementType::DailyChallengeCleared, AchievementType::FreeCoinRedeem,
          AchievementType::DailySpin})
        rules.push_back(Int(AchievementReporter::kTargetKeyPrefix + MemberName(type), 0, kMax));
    // The remote ad units are kept enciphered under the hash of their names.
    for (const char* name : {"B_A", "B_C", "I_A", "I_C", "R_A", "R_C"})
        rules.push_back(Str(CPlayerPrefs::hashedKeyForce(name), Value::SealedText));
    return rules;
}

// Built inside the function at the first call rather than at program start, so the constants and
// labels of other modules that MakeRules reads are ready. RuleFor hands out pointers into this
// vector; they stay valid because it is const and lives to the end of the program.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = MakeRules();
    return rules;
}

// True only when the whole text is one int. "12a" stops at the a and fails the end test, "" fails
// at once, and a number too large for an int sets an error code. On failure `out` may already hold
// the leading digits, so use it only after true.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Decides whether what follows a rule's key is allowed for that kind of key. `rest` is the part
// after the prefix, empty when the key is the prefix alone.
bool SuffixFits(Suffix suffix, std::string_view rest) {
    int level = 0;
    switch (suffix) {
        case Suffix::None:
            return rest.empty();
        case Suffix::Level:
            // Writing the number back and comparing refuses other spellings of it: "07" parses to
            // 7 but is written "7", so it does not fit. Each level thus has exactly one key.
            return ParseInt(rest, level) && std::to_string(level) == rest && level >= 0 &&
                   level < Const::TOTAL_LEVEL;
        case Suffix::TtsLevel:
            return ParseInt(rest, level) && std::to_string(level) == rest && level >= 0 &&
                   level < Const::CLASSIC_TOTAL_LEVEL;
        case Suffix::Name:
            // A bare prefix with no name after it is not an entry.
            if (rest.empty())
                return false;
            // The bytes are taken as unsigned because isalnum is undefined for negative char
            // values.
            for (unsigned char c : rest)
                if (!std::isalnum(c) && c != '.' && c != '_' && c != '-')
                    return false;
            return true;
    }
    // Each kind listed above returns on its own; this is reached only by a value outside the enum.
    return false;
}

// Finds the first rule whose key begins the given key and whose suffix kind accepts the remainder,
// or null. For "numhint_used_12" the rule "numhint_used_" leaves "12", a level number, so it
// matches if that level exists. A rule without a suffix needs an empty remainder, which makes it
// an exact match.
const Rule* RuleFor(const std::string& key) {
    for (const Rule& rule : Rules()) {
        // The prefix test has to come first: it proves the key is at least as long as the rule's,
        // and substr throws when asked to start past the end.
        if (key.compare(0, rule.key.size(), rule.key) == 0 &&
            SuffixFits(rule.suffix, std::string_view(key).substr(rule.key.size())))
            return &rule;
    }
    return nullptr;
}

std::string OutOfRange(const std::string& key, const std::string& value, const Rule& rule) {
    return key + ": nilai " + value + " di luar batas " + std::to_string(rule.low) + ".." +
           std::to_string(rule.high);
}

// The entry is in the store being checked; it is read back through the facade, as the game reads it.
std::string CheckString(const std::string& key, const std::string& text, const Rule& rule) {
    switch (rule.value) {
        // Ranges are settled in Check and free text has nothing to fail, so both pass here.
        case Value::Range:
        case Value::Text:
            return "";
        // A text that parses must also be finite, so infinity and NaN are refused whatever the
        // parser accepts.
        case Value::Double: {
            auto value = CPlayerPrefs::ParseDouble(text);
            return value && std::isfinite(value.value()) ? ""
                                                         : key + ": \"" + text + "\" bukan waktu yang sah";
        }
        // Walks the text one number at a time. In "2|0|3" the bars are at 1 and 3, so the pieces
        // start at 0, 2 and 4; after the last one `at` is 6, past the size of 5, and the loop
        // ends. An empty text skips the loop and passes.
        case Value::IndexList: {
            std::size_t at = 0;
            // The test is <= so that a trailing bar is caught: in "2|" the second piece starts at
            // 2, equal to the size, is empty and fails ParseInt.
            while (at <= text.size() && !text.empty()) {
                // For the last number find returns npos, the largest size_t, and the minimum turns
                // it into the end of the text.
                std::size_t bar = std::min(text.find('|', at), text.size());
                int index = 0;
                if (!ParseInt(std::string_view(text).substr(at, bar - at), index) || index < rule.low ||
                    index > rule.high)
                    return key + ": \"" + text + "\" bukan urutan huruf";
                at = bar + 1;
            }
            return "";
        }
        // The array is decoded by key from the installed store, not from `text`. Words need only
        // decode; progress items must also consist of 0 and 1, so "0110" passes and "01x" is
        // refused.
        case Value::ProgressArray:
        case Value::WordArray: {
            auto array = CryptoPlayerPrefsX::TryGetStringArray(key);
            if (!array)
                return key + ": daftarnya tidak terbaca (" + array.error() + ")";
            for (const std::string& item : array.value())
                if (rule.value == Value::ProgressArray && item.find_first_not_of("01") != std::string::npos)
                    return key + ": \"" + item + "\" bukan progres kotak (hanya 0 dan 1)";
            return "";
        }
        case Value::InstallId:
            return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos
                       ? ""
                       : key + ": bukan 32 digit heksadesimal";
        // TryGetBalance takes no argument and reads the balance under its own key, so this answers
        // for the checked entry only while Problems has its store installed.
        case Value::Coins: {
            auto coins = CurrencyController::TryGetBalance();
            if (!coins)
                return key + ": jumlah koin tidak bisa dibaca (" + coins.error() + ")";
            return coins.value() >= rule.low && coins.value() <= rule.high
                       ? ""
                       : OutOfRange(key, std::to_string(coins.value()), rule);
        }
        // What counts is whether the text deciphers; the plain text is dropped and does not appear
        // in the message.
        case Value::SealedText: {
            auto opened = CPlayerPrefs::decryptText(key, text);
            return opened ? "" : key + ": teks sandinya tidak bisa dibuka (" + opened.error() + ")";
        }
    }
    return "";
}

// Returns an empty string for a good entry, otherwise one line for the player. The order is key,
// type, value, and the first failure ends the check, so an entry gives at most one line.
std::string Check(const PrefEntry& entry) {
    const Rule* rule = RuleFor(entry.key);
    if (!rule)
        return "kunci \"" + entry.key + "\" tidak dikenal oleh versi Sarumpa ini";
    PrefType type = engine::TypeOf(entry.value);
    // Must precede the value tests: an int stored under a text key would otherwise be measured
    // against that rule's unused 0..0 range.
    if (type != rule->type)
        return entry.key + ": nilainya " + engine::TypeName(type) + ", seharusnya " +
               engine::TypeName(rule->type);
    if (const int* value = std::get_if<int>(&entry.value))
        return *value >= rule->low && *value <= rule->high
                   ? ""
                   : OutOfRange(entry.key, std::to_string(*value), *rule);
    if (const std::string* text = std::get_if<std::string>(&entry.value))
        return CheckString(entry.key, *text, *rule);
    // No rule asks for anything but an int or a string, so the type test above has already turned
    // away other types.
    return "";
}

}  // namespace

std::vector<std::string> Problems(const std::vector<PrefEntry>& entries) {
    // The entries are read back through the game's own facade from a store of their own; the store the
    // game runs on is put back afterwards, untouched.
    auto checked = std::make_unique<engine::MemoryPrefStore>();
    // All entries go in before the first is checked, because the checks look values up by key in
    // this store.
    for (const PrefEntry& entry : entries)
        checked->Set(entry.key, entry.value);
    // Install hands back the store it replaces, and this pointer owns it until it is put back.
    // Between the two Install calls every preference read or write reaches the checked entries, so
    // nothing belonging to the running game may be done in between.
    std::unique_ptr<engine::PrefStore> previous = engine::PrefStore::Install(std::move(checked));
    std::vector<std::string> problems;
    for (const PrefEntry& entry : entries) {
        std::string problem = Check(entry);
        if (!problem.empty())
            problems.push_back(std::move(problem));
    }
    // The temporary store comes back from this call and is destroyed at once, as nothing keeps it.
    engine::PrefStore::Install(std::move(previous));
    return problems;
}

}  // namespace SaveSchema
