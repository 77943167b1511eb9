#pragma once
// Stored level numbers are outside input: a damaged store or an old build may hold any integer.
namespace LevelRange {

// The stored int under `key` clamped to [low, high]; an entry outside is logged with both values and
// the clamped value is written back (saved with the next save). An absent entry reads `low`.
int ClampStored(const char* key, int low, int high);

}  // namespace LevelRange
