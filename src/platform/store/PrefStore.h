#pragma once
// The engine's preference store: typed values (int, float, string) under string keys. Changes are
// visible at once and become durable together at the next Save().
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

enum class PrefType { Int, Float, String };

PrefType TypeOf(const PrefValue& value);
const char* TypeName(PrefType type);  // "int", "float", "string"

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// What a store holds in memory, by key; the stores read from it alike.
using PrefEntries = std::map<std::string, PrefValue>;
std::optional<PrefValue> FindEntry(const PrefEntries& entries, const std::string& key);
std::vector<PrefEntry> ListEntries(const PrefEntries& entries);

class PrefStore {
  public:
    virtual ~PrefStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The entry under `key`, whatever its type; nothing when absent.
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefValue value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every entry, sorted by key.
    virtual std::vector<PrefEntry> Entries() const = 0;
    // Makes every change since the last save durable at once (one transaction). It never waits long
    // for another process: when the save cannot be made now (a lock held elsewhere, a full disk, a
    // folder gone) it returns false (logged once per failing spell) and every change stays pending, to
    // go with the next save that succeeds. Nothing that was set is dropped by a failed save.
    virtual bool Save() = 0;
    // Saves and returns once the changes are written (or the attempt failed): for a quit, a pause,
    // and what must be kept before the game goes on. The same as Save() for a store that writes at
    // once.
    virtual bool SaveNow() { return Save(); }
    // Changes made since the last save that succeeded.
    virtual bool HasPendingChanges() const { return false; }
    // Save attempts that failed since the last one that succeeded (0 when the last save went through).
    // A caller that tells the player about lost saves watches this.
    virtual int FailedSaves() const { return 0; }
    // The one retry of the store: after a failed save, tries again once `retrySeconds` have passed
    // since the last attempt, on the caller's clock `now` in seconds (the game calls this every frame
    // with its unscaled time; it costs nothing while nothing is pending). True when nothing is
    // pending afterwards.
    bool RetryPendingSave(double now, double retrySeconds = kRetrySeconds);
    static constexpr double kRetrySeconds = 0.5;
    // A last save before the process ends (or the game is paused): waits for the write, and retries
    // for up to `maxWaitMs` while the store is busy.
    bool SaveBeforeExit(int maxWaitMs = kExitWaitMs);
    static constexpr int kExitWaitMs = 1000;

    // Typed reads: the default when the key is absent or holds another type.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }

    // The store the game runs on. Until one is installed an in-memory store stands in.
    static PrefStore& Main();
    // Makes `store` the main store and hands back the previous one, then runs every OnInstall.
    static std::unique_ptr<PrefStore> Install(std::unique_ptr<PrefStore> store);
    // `forget` runs after every Install: what caches values read from the main store registers here
    // (the record classes do, when loaded), so a new store never shows the old one's values.
    static void OnInstall(std::function<void()> forget);

  private:
    double _lastAttempt = -1;  // the caller's clock at the last retried save
};

}  // namespace engine
