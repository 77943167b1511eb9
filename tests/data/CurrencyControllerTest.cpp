/*
 * Follows the coin balance through its whole path: CurrencyController enciphers it under "coins",
 * flushes the store and raises onBalanceStored with the new value. CreditBalance and DebitBalance
 * also raise onBalanceChanged, which makes each started CurrencyBallance show the balance anew.
 * The fixture listens to both events and counts saves, so tests can tell a refused change from a
 * completed one. Without a readable entry the balance is 10, and that default is also what credits
 * and debits start from.
 */
#include "data/CurrencyController.h"

#include "StoreFixture.h"
#include "data/CurrencyBallance.h"
#include "platform/Log.h"

namespace {

// Counts Save() calls on top of the in-memory store.
class CountingStore : public engine::MemoryPrefStore {
  public:
    // Reports success, so the controller treats every flush as completed.
    bool Save() override {
        ++saves;
        return true;
    }
    int saves = 0;
};

class CurrencyTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        auto counting = std::make_unique<CountingStore>();
        // The raw pointer is taken before the move, which hands ownership to PrefStore and leaves
        // the local pointer null. It is valid only while this store stays installed.
        store = counting.get();
        engine::PrefStore::Install(std::move(counting));
        changed = CurrencyController::onBalanceChanged.Add([this] { ++changes; });
        stored = CurrencyController::onBalanceStored.Add([this](int value) { reported.push_back(value); });
    }
    void TearDown() override {
        // The events are static and outlive the test, while the handlers capture this. Left
        // subscribed, they would run on a destroyed fixture in a later test.
        CurrencyController::onBalanceChanged.Remove(changed);
        CurrencyController::onBalanceStored.Remove(stored);
    }
    // Gives a test a known balance, then clears what that write itself caused, so later checks see
    // only the call under test.
    void StartWith(int balance) {
        CurrencyController::SetBalance(balance);
        reported.clear();
        store->saves = 0;
    }
    CountingStore* store = nullptr;
    int changes = 0;
    std::vector<int> reported;
    engine::Event<>::Id changed = 0;
    engine::Event<int>::Id stored = 0;
};

}  // namespace

TEST_F(CurrencyTest, FreshInstallHasTenWithoutAnEntry) {
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    EXPECT_FALSE(store->HasKey("coins"));
    // The credit is added to the default, 10 + 5 = 15, and creates the entry.
    CurrencyController::CreditBalance(5);
    EXPECT_EQ(CurrencyController::GetBalance(), 15);
    EXPECT_TRUE(store->HasKey("coins"));
}

TEST_F(CurrencyTest, WritesAreEncipheredFlushedAndReported) {
    CurrencyController::SetBalance(125);
    // Comparing with a fixed text works because the same value and settings give the same cipher
    // text. It also pins the format: if this text changes, balances already saved may no longer be
    // readable.
    EXPECT_EQ(store->GetString("coins"), "wy3MI80JdX8HfgkJzIwJmA==");
    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(reported, std::vector<int>{125});
    EXPECT_EQ(changes, 0);  // SetBalance alone does not refresh the on-screen balances
    CPlayerPrefs::SetInt("after", 1);
    EXPECT_EQ(store->Get("after"), engine::PrefValue(1));  // the cipher is off again
}

TEST_F(CurrencyTest, DebitEdgeCases) {
    struct Case {
        int balance;
        int debit;
        bool ok;
        int after;
    };
    const Case cases[] = {
        {5, 5, true, 0}, {5, 6, false, 5}, {5, 0, true, 5}, {0, 1, false, 0}, {30, 12, true, 18}};
    for (const auto& c : cases) {
        StartWith(c.balance);
        // StartWith does not reset this counter, so the events of the previous case would
        // otherwise be counted again.
        changes = 0;
        std::string before = store->GetString("coins");
        EXPECT_EQ(CurrencyController::DebitBalance(c.debit), c.ok);
        EXPECT_EQ(CurrencyController::GetBalance(), c.after);
        // A debit of 0 succeeds like any other, with a save and an event, although the balance
        // stays 5.
        EXPECT_EQ(changes, c.ok ? 1 : 0);
        EXPECT_EQ(store->saves, c.ok ? 1 : 0);
        if (!c.ok) {
            // Comparing the raw text shows that a refused debit did not even rewrite the same
            // balance.
            EXPECT_EQ(store->GetString("coins"), before);
            EXPECT_TRUE(reported.empty());
        }
    }
}

TEST_F(CurrencyTest, CreditRefreshesEveryOnScreenBalance) {
    std::string first, second;
    CurrencyBallance a([&](const std::string& text) { first = text; });
    CurrencyBallance b([&](const std::string& text) { second = text; });
    a.Start();
    b.Start();
    EXPECT_EQ(first, "10");
    CurrencyController::CreditBalance(20);
    EXPECT_EQ(first, "30");
    EXPECT_EQ(second, "30");
    CurrencyController::SetBalance(1000);  // the prize wheel's write: no event
    EXPECT_EQ(first, "30");
    // From here on b no longer hears the event, so it keeps "30" while a moves on to 1000 + 234.
    b.OnDestroy();
    CurrencyController::CreditBalance(234);
    EXPECT_EQ(first, "1234");  // plain digits, no grouping
    EXPECT_EQ(second, "30");
}

TEST_F(CurrencyTest, ABalanceDestroyedWithoutOnDestroyUnsubscribes) {
    size_t before = CurrencyController::onBalanceChanged.Count();
    {
        CurrencyBallance shown([](const std::string&) {});
        shown.Start();
        shown.Start();  // a second start does not subscribe twice
        EXPECT_EQ(CurrencyController::onBalanceChanged.Count(), before + 1);
    }
    EXPECT_EQ(CurrencyController::onBalanceChanged.Count(), before);
    // Raises the event once the balance is gone; a handler left behind would be called on a
    // destroyed object.
    CurrencyController::CreditBalance(1);
}

TEST_F(CurrencyTest, CreditSaturatesInsteadOfWrapping) {
    // Adding 100 would pass INT_MAX by 95, which is signed overflow, so the credit has to stop at
    // the limit.
    StartWith(INT_MAX - 5);
    CurrencyController::CreditBalance(100);
    EXPECT_EQ(CurrencyController::GetBalance(), INT_MAX);
}

TEST_F(CurrencyTest, UnreadableBalanceIsKeptAsideAndReadsTen) {
    store->SetString("coins", "not*base64");
    engine::LogCapture log;
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    EXPECT_TRUE(log.Contains("Coin balance unreadable"));
    EXPECT_EQ(store->GetString("coins"), "not*base64");  // reading destroys nothing
    EXPECT_EQ(store->GetString(CurrencyController::kUnreadableKey), "not*base64");
    EXPECT_EQ(store->saves, 1);  // the copy is durable at once
    // A later unreadable text does not replace the first copy.
    store->SetString("coins", "AAAA");
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    EXPECT_EQ(store->GetString(CurrencyController::kUnreadableKey), "not*base64");
    // The next change writes a fresh balance from the default.
    EXPECT_TRUE(CurrencyController::DebitBalance(4));
    // 10 - 4 = 6: the debit starts from the default and replaces the unreadable text, which is why
    // the first copy has to exist by then.
    EXPECT_EQ(CurrencyController::GetBalance(), 6);
    EXPECT_EQ(store->GetString(CurrencyController::kUnreadableKey), "not*base64");
}

TEST_F(CurrencyTest, WithoutCipherSettingsNothingIsWrittenOrBackedUp) {
    StartWith(50);
    std::string before = store->GetString("coins");
    // Missing settings make a good entry unreadable for now only. A copy or a fresh balance
    // written in this state would treat the player's 50 coins as lost.
    CPlayerPrefs::ResetCipher();
    engine::LogCapture log;
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    CurrencyController::CreditBalance(5);
    EXPECT_FALSE(CurrencyController::DebitBalance(5));  // nothing was taken, so nothing is bought
    EXPECT_EQ(changes, 0);
    // The settings have to be back before the last check, which deciphers the untouched entry and
    // finds 50 again.
    ConfigureTestCipher();
    EXPECT_TRUE(log.Contains("not configured"));
    EXPECT_EQ(store->GetString("coins"), before);
    EXPECT_FALSE(store->HasKey(CurrencyController::kUnreadableKey));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(CurrencyController::GetBalance(), 50);
}
