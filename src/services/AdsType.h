/*
 * Tells apart the two ad kinds that the load queue handles.
 */
#pragma once
#include <cstdint>

enum class AdsType : std::int32_t { INTERSTITIAL = 0, REWARDED = 1 };
