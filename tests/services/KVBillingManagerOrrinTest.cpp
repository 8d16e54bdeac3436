/*
 * Buys products from a scripted store and checks that gems, the device's ledger of granted
 * transactions and the store's own transaction states agree afterwards. A JSON profile given to
 * Start, Restart or Reinstall sets how the store answers. Restart keeps the device's save, while
 * Reinstall loses it and leaves the store account under root in place. Buy takes an index into the
 * product table. The cases rest on one order: a purchase is delivered, granted, saved on the
 * device, and only then answered to the store, so an interruption can cause a second delivery but
 * not a second grant.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

#include "services/KVBillingManagerOrrin.h"
#include "tests/services/StoreWorld.h"

namespace {
using KVBillingManagerOrrinTest = StoreWorld;

// These are positions in KVBillingManager::Products, so reordering that table breaks the cases
// below. The store itself knows products by the quoted ids.
constexpr int kSmallGems = 6;      // 25 gems, "hoplarkgem1"
constexpr int kPileOfGems = 8;     // 125 gems, "hoplarkgem2"
constexpr int kResourcePack = 12;  // "hoplarkresource1"
constexpr int kReindeer = 13;      // "hoplarkreindeer"

// The account and the device are counted apart because they can differ. A deferred or unknown
// purchase leaves one transaction in the account and none granted on the device, while a failed or
// cancelled one leaves neither. The "delivered-twice" row must still give 125 gems, not 250, and
// one ledger entry.
TEST_F(KVBillingManagerOrrinTest, PurchaseOutcomesGrantOnlyWhatWasPaid) {
    struct Case {
        const char* outcome;
        int gems;           // gems gained
        int transactions;   // the account's transactions of the product
        int granted;        // transactions the device has granted
        bool deferredShown;
    };
    const Case cases[] = {
        {"complete", 125, 1, 1, false},
        {"delivered-twice", 125, 1, 1, false},
        {"deferred", 0, 1, 0, true},
        {"failed", 0, 0, 0, false},
        {"cancelled", 0, 0, 0, false},
        {"unavailable", 0, 0, 0, false},
        {"unknown", 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        Reinstall({{"outcomes", {{"hoplarkgem2", c.outcome}}}});
        int deferredShown = 0;
        KVBillingManager::Products[kPileOfGems].onPurchaseDeferred = [&] { ++deferredShown; };
        // Read after Reinstall, so that the difference below holds this purchase alone.
        const int gems = SaveData::Gems();
        Buy(kPileOfGems);
        EXPECT_EQ(SaveData::Gems() - gems, c.gems) << c.outcome;
        EXPECT_EQ(Transactions("hoplarkgem2"), c.transactions) << c.outcome;
        EXPECT_EQ(PurchaseLedger::Entries().size(), static_cast<std::size_t>(c.granted)) << c.outcome;
        EXPECT_EQ(deferredShown, c.deferredShown ? 1 : 0) << c.outcome;
        EXPECT_FALSE(blocker) << c.outcome;
        // The account outlives a Reinstall. Left in place, the first row's transaction would still
        // be there for the second, and Transactions("hoplarkgem2") would give 2 instead of 1.
        std::filesystem::remove_all(root / "account");
    }
}

// AnswerDeferred returns how many purchases it settled: 1 the first time, then 0 because nothing
// is pending any more. The restart at the end gives the store a chance to deliver again, and the
// balance must stay at one grant of 125.
TEST_F(KVBillingManagerOrrinTest, ADeferredPurchaseIsGrantedOnceWhenPaid) {
    Start({{"outcomes", {{"hoplarkgem2", "deferred"}}}});
    const int gems = SaveData::Gems();
    Buy(kPileOfGems);
    EXPECT_EQ(SaveData::Gems(), gems);
    EXPECT_EQ(store->AnswerDeferred(), 1);
    Run(5);
    EXPECT_EQ(SaveData::Gems(), gems + 125);
    EXPECT_EQ(store->AnswerDeferred(), 0);
    Restart();
    EXPECT_EQ(SaveData::Gems(), gems + 125);
}

// Duplicate protection goes by transaction, not by product: two purchases of the same id are two
// transactions, so 25 + 25 = 50 gems and two ledger entries.
TEST_F(KVBillingManagerOrrinTest, AConsumableBoughtTwiceGrantsTwice) {
    Start();
    const int gems = SaveData::Gems();
    Buy(kSmallGems);
    Buy(kSmallGems);
    EXPECT_EQ(SaveData::Gems(), gems + 50);
    EXPECT_EQ(PurchaseLedger::Entries().size(), 2u);
}

// The process dies after the grant reached the device but before the store heard Complete: the store
// delivers the transaction again at the next start.
TEST_F(KVBillingManagerOrrinTest, ARedeliveryAfterAKillBetweenFlushAndAnswerGrantsNothing) {
    // An ofstream does not create missing folders, so the account folder has to exist before the
    // ledger is written.
    std::filesystem::create_directories(root / "account");
    // The stream is a temporary that closes at the end of the statement, so the whole ledger is on
    // disk before Start brings up the store.
    std::ofstream(root / "account" / "ledger.json")
        << R"({"next": 2, "seeded": true, "transactions": [{"id": "T-000001", "product": "hoplarkgem1", "time": 0, "kind": "consumable", "state": "waiting"}]})";
    // The device already lists T-000001 as granted, and the 30 gems set next stand for a balance
    // that includes it. A second grant would make it 55.
    SaveData::SetGrantedTransactions("T-000001");
    SaveData::SetGems(30);
    Start();
    EXPECT_EQ(SaveData::Gems(), 30);
    ASSERT_EQ(store->Transactions().size(), 1u);
    // A repeated delivery is still answered. Without that answer the transaction would stay
    // "waiting" and come back at each start.
    EXPECT_EQ(store->Transactions()[0].state, "consumed");
}

// The store hears Complete only once the grant has been flushed. With a flush that fails, the
// transaction has to stay "waiting", because answering it would leave the player with nothing if
// the unsaved grant were lost.
TEST_F(KVBillingManagerOrrinTest, AFailedFlushLeavesThePurchaseOwedUntilTheDeviceHoldsIt) {
    PlayerPrefs::SetStore(std::make_unique<FailingFlushStore>());
    Start();
    Buy(kSmallGems);
    ASSERT_EQ(store->Transactions().size(), 1u);
    EXPECT_EQ(store->Transactions()[0].state, "waiting");
}

// A product the catalogue does not know must be left unanswered rather than consumed, since the
// player has paid for it. The transaction then waits in the account until a start that recognises
// the id.
TEST_F(KVBillingManagerOrrinTest, AnUnknownProductIsKeptAndComesAgainAtTheNextStart) {
    Start({{"outcomes", {{"hoplarkgem2", "unknown"}}}});
    Buy(kPileOfGems);
    ASSERT_EQ(store->Transactions().size(), 1u);
    EXPECT_EQ(store->Transactions()[0].state, "waiting");
    // The next version's catalogue knows it.
    const int gems = SaveData::Gems();
    // Started without the "unknown" outcome, the game now recognises the waiting transaction and
    // pays its 125 gems with no new purchase.
    Restart();
    EXPECT_EQ(SaveData::Gems(), gems + 125);
    EXPECT_EQ(store->Transactions()[0].state, "consumed");
}

// The store may return products in another order, or only some of them. Matching by position would
// put the price of hoplarkgem2, first in the shuffled list, on the product at index 0 instead of
// index 8.
TEST_F(KVBillingManagerOrrinTest, PricesFollowTheStoresIdsNotItsOrder) {
    struct Case {
        const char* name;
        nlohmann::json products;
    };
    const Case cases[] = {
        {"shuffled", {"hoplarkgem2", "hoplarkcoin1", "hoplarkgem1"}},
        {"partial", {"hoplarkgem1", "hoplarkgem2"}},
    };
    for (const Case& c : cases) {
        Restart({{"products", c.products}, {"prices", {{"hoplarkgem1", 1.49}, {"hoplarkgem2", 4.99}}}, {"currency", "EUR"}});
        const auto& p = KVBillingManager::Products;
        // The bytes are the UTF-8 euro sign. The literal is split because a hex escape takes in
        // every hex digit after it, so the 1 of "1.49" would otherwise become part of the last
        // byte.
        EXPECT_EQ(p[kSmallGems].price, "\xE2\x82\xAC" "1.49") << c.name;
        EXPECT_FLOAT_EQ(p[kPileOfGems].rawPrice, 4.99f) << c.name;
        EXPECT_EQ(p[kPileOfGems].currencyCode, "EUR") << c.name;
        // Not returned: "Buy", no price, and not for sale.
        EXPECT_EQ(p[kResourcePack].price, "Buy") << c.name;
        EXPECT_EQ(p[kResourcePack].rawPrice, 0.0f) << c.name;
        const int gems = SaveData::Gems();
        // This pack would add 100 gems if it were sold, so an unchanged balance shows the purchase
        // was refused. The blocker must not stay up after a refusal.
        Buy(kResourcePack);
        EXPECT_EQ(SaveData::Gems(), gems) << c.name;
        EXPECT_FALSE(blocker) << c.name;
    }
}

TEST_F(KVBillingManagerOrrinTest, APackWaitingAtStartIsGrantedAfterTheCloudRecordAndKeepsItsShields) {
    // While this is false, deliveries are held back. A grant made now would be overwritten when
    // the cloud record replaces the device's values.
    TempData::loadedCloudSave = false;
    Start({{"waiting", {"hoplarkresource1"}}});
    EXPECT_FALSE(SaveData::BoughtResourcePack());
    EXPECT_EQ(KVBillingManagerOrrin::Instance().HeldDeliveries().size(), 1u);
    // The cloud record arrives with its own shields and replaces the device's.
    SaveData::SetShields(9);
    TempData::loadedCloudSave = true;
    Run(3);
    EXPECT_TRUE(SaveData::BoughtResourcePack());
    // The pack's 5 shields are added to the record's 9. Granted before the record arrived, they
    // would have been lost and the count would be 9.
    EXPECT_EQ(SaveData::Shields(), 14);
    EXPECT_TRUE(KVBillingManagerOrrin::Instance().HeldDeliveries().empty());
    // A pack bought for good ends as "owned", where a consumable ends as "consumed".
    EXPECT_EQ(store->Transactions()[0].state, "owned");
}

TEST_F(KVBillingManagerOrrinTest, OfflineAtStartTheStoreStartsAtTheNextCheckAfterTheNetworkReturns) {
    Device::SetReachability(InternetReachability::NotReachable);
    Start({}, 0);
    int ran = 0;
    KVBillingManager::OnBillingInitialised([&] { ++ran; });
    // Long enough for two of the 2-second checks to pass without a connection, so the wait is
    // shown to go on past the first.
    Run(300);  // 5 s
    EXPECT_FALSE(KVBillingManager::IsInitialized());
    EXPECT_TRUE(KVBillingManagerOrrin::Instance().WaitingForNetwork());
    Device::SetReachability(InternetReachability::ViaLocalArea);
    // The next 2-second check finds the connection, then the store answers.
    EXPECT_TRUE(engine->RunUntil([] { return KVBillingManager::IsInitialized(); }, 130, Frame));
    // The extra frames would expose a second start or a callback run twice.
    Run(200);
    EXPECT_EQ(ran, 1);
}

// Each row retries a failed start in its own way: a purchase, a restore, or the network going and
// coming back. The outcome must be the same: one new start, the waiting callback run once, and no
// gems from the request that caused the retry.
TEST_F(KVBillingManagerOrrinTest, AFailedStartIsTriedAgainWithItsCallbacksStillWaiting) {
    struct Case {
        const char* name;
        void (*retry)();
        int gems;
    };
    const Case cases[] = {
        // The purchase that asked is refused, not bought later: the player asks again.
        {"purchase", [] { KVBillingManager::RequestPurchase(KVBillingManager::Products[kSmallGems]); }, 0},
        {"restore", [] { KVBillingManager::RestorePurchases([](bool ok) { EXPECT_FALSE(ok); }); }, 0},
        {"network", [] {
             Device::SetReachability(InternetReachability::NotReachable);
         }, 0},
    };
    for (const Case& c : cases) {
        Device::SetReachability(InternetReachability::ViaLocalArea);
        std::filesystem::remove_all(root / "account");
        // Only the first start fails, so the retry can succeed.
        Reinstall({{"start", "failure"}, {"failures", "first"}});
        int ran = 0;
        // Registered after the failure, this callback must survive the retry and run when the
        // store is finally up.
        KVBillingManager::OnBillingInitialised([&] { ++ran; });
        ASSERT_FALSE(KVBillingManager::IsInitialized()) << c.name;
        EXPECT_TRUE(KVBillingManagerOrrin::Instance().StartFailed()) << c.name;
        const int gems = SaveData::Gems();
        c.retry();
        Run(5);
        // Matters to the "network" row, which spent the last five frames offline; the return of
        // the connection leads to its retry. In the other rows the network was up already.
        Device::SetReachability(InternetReachability::ViaLocalArea);
        Run(20);
        EXPECT_TRUE(KVBillingManager::IsInitialized()) << c.name;
        // One failed start and one retry. A third would mean that a trigger had started the store
        // again needlessly.
        EXPECT_EQ(store->StartsAsked(), 2) << c.name;
        EXPECT_EQ(ran, 1) << c.name;
        EXPECT_EQ(SaveData::Gems() - gems, c.gems) << c.name;
        EXPECT_FALSE(blocker) << c.name;
    }
}

TEST_F(KVBillingManagerOrrinTest, APurchaseBeforeTheStoreHasStartedIsRefusedNotQueued) {
    LogCapture log;
    // With 0 here, Start returns before the store is up, as the next assertion confirms.
    Start({}, 0);
    ASSERT_FALSE(KVBillingManager::IsInitialized());
    const int gems = SaveData::Gems();
    // The store finishes starting during these 20 frames. A queued request would be carried out
    // then and add 25 gems, so the unchanged balance shows it was dropped.
    Buy(kSmallGems, 20);
    ASSERT_TRUE(KVBillingManager::IsInitialized());
    EXPECT_TRUE(log.Contains("KVBillingManager:: Orrin: BuyProductID FAIL. Not initialized."));
    EXPECT_EQ(SaveData::Gems(), gems);
    EXPECT_EQ(Transactions("hoplarkgem1"), 0);
    EXPECT_FALSE(blocker);
    Buy(kSmallGems);
    EXPECT_EQ(SaveData::Gems(), gems + 25);
}

// Device A grants a consumable and uploads, but its answer never reaches the store; the store delivers
// the transaction again on device B, a fresh install on the same accounts, once B has read the record.
TEST_F(KVBillingManagerOrrinTest, ARedeliveryToASecondDeviceGrantsNothingTheCloudRecordHolds) {
    Start({{"outcomes", {{"hoplarkgem1", "ack-lost"}}}});
    Buy(kSmallGems);
    const int gems = SaveData::Gems();
    ASSERT_EQ(store->Transactions()[0].state, "waiting");
    // Taken before the reset below wipes the device: this text is what device B will read as the
    // cloud record.
    const std::string uploaded = SaveData::cloudSaveData.Serialise();

    // Clearing the preferences and the game state makes this a fresh device. The store account
    // stays, so T-000001 is still waiting to be delivered.
    PlayerPrefs::ResetForTests();
    ResetGame();
    Start();
    EXPECT_EQ(KVBillingManagerOrrin::Instance().HeldDeliveries().size(), 1u);
    // The record brings both the gems and the list of granted transactions. The held delivery is
    // then found in that list, so it is answered without a grant.
    SaveData::OnSavedGameDataRead(GamesServiceStatus::Success, std::vector<std::uint8_t>(uploaded.begin(), uploaded.end()));
    Run(5);
    EXPECT_EQ(SaveData::Gems(), gems);
    EXPECT_EQ(PurchaseLedger::Entries(), std::vector<std::string>{"T-000001"});
    EXPECT_EQ(store->Transactions()[0].state, "consumed");
    EXPECT_TRUE(KVBillingManagerOrrin::Instance().HeldDeliveries().empty());
}

TEST_F(KVBillingManagerOrrinTest, TheBlockerLiftsAtTheOutcomeOrThreeSecondsAfterThePurchaseStarts) {
    // An outcome 600 frames away is 10 seconds off, so it is the time limit that lifts the blocker
    // here. The checks fall on both sides of 3 seconds: 170 frames are about 2.8 seconds and 190
    // about 3.2.
    Start({{"purchase", "pending"}, {"pendingFrames", 600}});
    KVBillingManager::RequestPurchase(KVBillingManager::Products[kSmallGems]);
    EXPECT_TRUE(blocker);
    Run(170);
    EXPECT_TRUE(blocker);
    Run(20);
    EXPECT_FALSE(blocker);
}

TEST_F(KVBillingManagerOrrinTest, AReinstallRestoresOwnedItemsButNoConsumable) {
    // Both settings of restoreTransactions must give the player the same result.
    for (bool restoreTransactions : {false, true}) {
        std::filesystem::remove_all(root / "account");
        Reinstall();
        Buy(kSmallGems);
        Buy(kReindeer);
        Buy(20);  // the no-adverts pack
        // Wipes the device and keeps the account, which leaves the store as the one source of what
        // was bought.
        Reinstall();
        KVBillingManagerOrrin::restoreTransactions = restoreTransactions;
        const int gems = SaveData::Gems();
        bool answered = false;
        KVBillingManager::RestorePurchases([&](bool ok) { answered = ok; });
        Run(10);
        EXPECT_TRUE(answered) << restoreTransactions;
        EXPECT_TRUE(SaveData::ReindeerUnlocked()) << restoreTransactions;
        EXPECT_TRUE(SaveData::PurchasedIAP()) << restoreTransactions;
        // Only the no-adverts pack's bonus: its flag went with the save.
        EXPECT_EQ(SaveData::Gems(), gems + 100) << restoreTransactions;
        // Restoring again pays nothing.
        KVBillingManager::RestorePurchases([](bool) {});
        Run(10);
        EXPECT_EQ(SaveData::Gems(), gems + 100) << restoreTransactions;
        // The two entries are the reindeer and the no-adverts pack. The gems bought earlier were
        // consumed and do not return.
        EXPECT_EQ(PurchaseLedger::Entries().size(), 2u) << restoreTransactions;
    }
}

TEST_F(KVBillingManagerOrrinTest, AnActiveSubscriptionCarriesItsExpiryAndALapsedOneNone) {
    struct Case {
        const char* subscription;
        bool active;
    };
    for (const Case& c : {Case{"active", true}, Case{"lapsed", false}, Case{"none", false}}) {
        std::filesystem::remove_all(root / "account");
        Reinstall({{"subscription", c.subscription}});
        const KVIAP& premium = KVBillingManager::Products[21];
        // MinDateTime marks the absence of an expiry, so a lapsed subscription must look the same
        // as one never bought.
        EXPECT_EQ(premium.subscriptionExpiryDate != TempData::MinDateTime(), c.active) << c.subscription;
        if (c.active) {
            EXPECT_GT(premium.subscriptionExpiryDate, Clock::UtcNow()) << c.subscription;
        }
    }
}
}  // namespace
