/*
 * Reads and writes the enciphered coin balance and tells listeners about it. Credit and debit both
 * read through GetBalance, compute in 64 bits, store through SetBalance and raise onBalanceChanged
 * only after the write succeeded. SetBalance itself reports only to onBalanceStored, so a direct
 * caller has to refresh the displays.
 */
#include "data/CurrencyController.h"

#include <algorithm>
#include <climits>

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"

namespace {

// The cipher is on for exactly one store access.
template <class Access>
auto Enciphered(Access access) {
    // The switch is shared by all CPlayerPrefs access, so the result is held in a local and the
    // cipher turned off before returning; left on, it would encipher the next plain value.
    CPlayerPrefs::useRijndael(true);
    auto result = access();
    CPlayerPrefs::useRijndael(false);
    return result;
}

// Keeps the undecodable text so the player's coins can still be recovered by support.
void KeepUnreadable(const std::string& error) {
    engine::PrefStore& store = CPlayerPrefs::Store();
    // The first copy wins: a later failure must not replace the text that support may need.
    if (store.HasKey(CurrencyController::kUnreadableKey)) {
        engine::Log::Error("Coin balance unreadable (" + error + "); reading " +
                           std::to_string(CurrencyController::kDefaultBalance) +
                           ", the earlier text is kept under " + CurrencyController::kUnreadableKey);
        return;
    }
    auto raw = store.Get(CurrencyController::kKey);
    if (raw)
        store.Set(CurrencyController::kUnreadableKey, *raw);
    store.Save();
    engine::Log::Error("Coin balance unreadable (" + error + "); the stored text was copied to " +
                       CurrencyController::kUnreadableKey + " and the balance reads " +
                       std::to_string(CurrencyController::kDefaultBalance));
}

int Clamp(long long value) {
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

engine::Result<int> CurrencyController::TryGetBalance() {
    return Enciphered([] { return CPlayerPrefs::TryGetInt(kKey, kDefaultBalance); });
}

int CurrencyController::GetBalance() {
    auto balance = TryGetBalance();
    if (balance)
        return balance.value();
    // Without the cipher's settings a failed read says nothing about the stored text, so no copy
    // is made.
    if (!CPlayerPrefs::IsConfigured()) {
        engine::Log::Error("Coin balance unreadable: " + balance.error());
        return kDefaultBalance;
    }
    KeepUnreadable(balance.error());
    return kDefaultBalance;
}

bool CurrencyController::SetBalance(int value) {
    bool written = Enciphered([value] { return CPlayerPrefs::SetInt(kKey, value); });
    if (!written)
        return false;
    // Inside a SaveTogether this save waits until the group ends.
    CPlayerPrefs::Save();
    onBalanceStored.Invoke(value);
    return true;
}

void CurrencyController::CreditBalance(int value) {
    // Widened first, so INT_MAX + 5 is a real sum that Clamp brings back to INT_MAX. An unreadable
    // balance counts as 10, so crediting 5 stores 15 over the old text; GetBalance has copied that
    // text by then.
    long long total = (long long)GetBalance() + value;
    if (total > INT_MAX || total < INT_MIN)
        engine::Log::Warning("Coin balance capped at the integer range");
    if (SetBalance(Clamp(total)))
        onBalanceChanged.Invoke();
}

bool CurrencyController::DebitBalance(int value) {
    long long rest = (long long)GetBalance() - value;
    // With 10 coins a debit of 10 passes and leaves 0, while 11 is refused before anything is
    // written.
    if (rest < 0)
        return false;
    // A hint must not be handed out for coins that were never taken.
    if (!SetBalance(Clamp(rest)))
        return false;
    onBalanceChanged.Invoke();
    return true;
}
