#pragma once
// The coin balance: enciphered under "coins", 10 on a fresh install, flushed to disk on every write.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A list of listeners; subscribers keep the id from Add and remove themselves with it.
template <class... Args>
class BalanceListeners {
  public:
    using Id = std::uint64_t;
    Id Add(std::function<void(Args...)> listener) {
        _listeners.push_back({++_lastId, std::move(listener)});
        return _lastId;
    }
    bool Remove(Id id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (it->first == id) {
                _listeners.erase(it);
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const { return _listeners.size(); }
    // Runs over a copy, so a listener may remove itself.
    void Invoke(Args... args) const {
        auto snapshot = _listeners;
        for (const auto& entry : snapshot)
            entry.second(args...);
    }

  private:
    std::vector<std::pair<Id, std::function<void(Args...)>>> _listeners;
    Id _lastId = 0;
};

class CurrencyController {
  public:
    static constexpr int kDefaultBalance = 10;
    static constexpr const char* kKey = "coins";
    // Where an undecodable "coins" text is kept for support; written once, never overwritten.
    static constexpr const char* kUnreadableKey = "coins_unreadable";

    // A stored balance that does not decode is logged, kept under kUnreadableKey and read as 10.
    static int GetBalance();
    // Writes and flushes; reports to onBalanceStored, raises no onBalanceChanged.
    static void SetBalance(int value);
    // Adds and raises onBalanceChanged. Saturates at the int range instead of wrapping.
    static void CreditBalance(int value);
    // False and nothing changed when the balance would go below 0.
    static bool DebitBalance(int value);

    // The on-screen balances refresh on this.
    static inline BalanceListeners<> onBalanceChanged;
    // Every balance written, for analytics (user property "koin"); filled by the analytics module.
    static inline BalanceListeners<int> onBalanceStored;
};
