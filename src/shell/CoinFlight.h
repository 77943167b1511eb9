#pragma once
// The coins of a claimed reward flying from where it was claimed to the coin badge (the node tagged
// "RubyBalance"), as the bonus-word claim's do. Only the look: the reward is credited before they
// fly, so nothing is lost when the screen goes while they are in the air.
namespace engine {
class Node;
}

namespace CoinFlight {

inline constexpr int kMaxCoins = 10;           // a big reward flies as this many
inline constexpr float kGap = 0.06f;           // between two coins
inline constexpr float kFlightSeconds = 0.6f;  // of one coin

// Sends up to kMaxCoins coins for `coins` from `from`; returns the seconds until the last has landed
// (0 when nothing flies: no badge, no coins).
float Launch(const engine::Node* from, int coins);

}  // namespace CoinFlight
