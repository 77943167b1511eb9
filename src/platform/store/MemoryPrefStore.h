#pragma once
// A preference store that lives in memory only: for tests, and the fallback when no file can be used.
#include <map>

#include "platform/store/PrefStore.h"

namespace engine {

class MemoryPrefStore : public PrefStore {
  public:
    bool HasKey(const std::string& key) const override { return _entries.count(key) > 0; }
    std::optional<PrefValue> Get(const std::string& key) const override { return FindEntry(_entries, key); }
    void Set(const std::string& key, PrefValue value) override { _entries[key] = std::move(value); }
    void DeleteKey(const std::string& key) override { _entries.erase(key); }
    std::vector<PrefEntry> Entries() const override { return ListEntries(_entries); }
    bool Save() override { return true; }

  private:
    PrefEntries _entries;
};

}  // namespace engine
