#pragma once
// The coin balance: enciphered under "coins", 10 on a fresh install, flushed to disk on every write.
#include "platform/Result.h"
#include "platform/scene/Event.h"

class CurrencyController {
  public:
    static constexpr int kDefaultBalance = 10;
    static constexpr const char* kKey = "coins";
    // Where an undecodable "coins" text is kept for support; written once, never overwritten.
    static constexpr const char* kUnreadableKey = "coins_unreadable";

    // A stored balance that does not decode is logged, kept under kUnreadableKey and read as 10.
    static int GetBalance();
    // The stored balance or why it cannot be read; touches nothing (for tools).
    static engine::Result<int> TryGetBalance();
    // Writes and flushes; reports to onBalanceStored, raises no onBalanceChanged. False (logged) when
    // the value could not be enciphered, so nothing was written.
    static bool SetBalance(int value);
    // Adds and raises onBalanceChanged. Saturates at the int range instead of wrapping.
    static void CreditBalance(int value);
    // False and nothing changed when the balance would go below 0 or could not be written.
    static bool DebitBalance(int value);

    // The on-screen balances refresh on this.
    static inline engine::Event<> onBalanceChanged;
    // Every balance written, for analytics (user property "koin"); filled by the analytics module.
    static inline engine::Event<int> onBalanceStored;
};
