#pragma once
// String arrays in the preference store: Base64 of a header (kind code, then each entry's length in
// UTF-16 code units) + "|" + the entries joined with nothing between them. ["ab", "", "xyz"] is
// stored as AwIAAw==|abxyz.
#include <string>
#include <vector>

#include "platform/Result.h"

class CryptoPlayerPrefsX {
  public:
    enum class ArrayType {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7
    };

    static constexpr size_t kMaxEntryLength = 255;  // UTF-16 code units, one header byte each

    // Refuses (logged, false, old entry kept) an empty array and an entry longer than 255 code units.
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& stringArray);

    // Absent: empty. Unreadable: logged, empty, and the entry is left as it is until its owner writes
    // a new array over it.
    static std::vector<std::string> GetStringArray(const std::string& key);
    // The same read, with an unreadable entry as an error instead.
    static engine::Result<std::vector<std::string>> TryGetStringArray(const std::string& key);

  private:
    static inline int idx = 0;  // cursor into the header of the array being coded
};
