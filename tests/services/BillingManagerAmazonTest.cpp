/*
 * Tests purchases on the second store's path, from KVBillingManager through BillingManagerAmazon
 * to the report each receipt gets. SetUp() switches the build type before the store starts,
 * because the start settles which billing instance serves. The tests then buy by index in the
 * product list and compare gems, ledger entries and reports. The store's account folder survives
 * Reinstall(), so cases that need a new customer delete it first.
 */
#include <gtest/gtest.h>

#include <map>

#include "services/BillingManagerAmazon.h"
#include "tests/services/StoreWorld.h"

namespace {
class BillingManagerAmazonTest : public StoreWorld {
protected:
    void SetUp() override {
        StoreWorld::SetUp();
        AmazonSwitcheroo::amazonSwitch = AmazonSwitchType::AMAZON_FREE;
    }
    // Reports per receipt: how many FULFILLED and how many UNAVAILABLE.
    std::map<std::string, std::pair<int, int>> Reports() const {
        std::map<std::string, std::pair<int, int>> reports;
        for (const auto& [id, result] : store->Fulfilments()) {
            // The first use of an id creates a 0, 0 entry. Any result other than FULFILLED goes
            // into the second number.
            auto& r = reports[id];
            (result == "FULFILLED" ? r.first : r.second) += 1;
        }
        return reports;
    }
};

TEST_F(BillingManagerAmazonTest, TheFacadeRoutesASecondStoreBuildToThePluginPath) {
    Start({{"products", {"hoplarkgem1", "hoplarkreindeer"}}});
    EXPECT_EQ(KVBillingManager::billingInstance, &BillingManagerAmazon::Instance());
    EXPECT_TRUE(KVBillingManager::IsInitialized());
    const auto& p = KVBillingManager::Products;
    // The literal is split because a hex escape takes in all hex digits after it, so the 0 of the
    // price would become part of it.
    EXPECT_EQ(p[6].price, "\xC2\xA3" "0.99");
    EXPECT_EQ(p[13].price, "\xC2\xA3" "0.99");
    // Sold there but not returned, and not sold there at all.
    EXPECT_EQ(p[7].price, "Buy");
    EXPECT_EQ(p[20].price, "Buy");
}

TEST_F(BillingManagerAmazonTest, EachReceiptIsReportedOnceFulfilledWhenItMatchesElseUnavailable) {
    struct Case {
        const char* outcome;
        int gems;
        int fulfilled;
        int unavailable;
    };
    const Case cases[] = {
        {"complete", 25, 1, 0},
        {"unknown", 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Removes the purchases of the case before, which the new installation would otherwise
        // find again.
        std::filesystem::remove_all(root / "account");
        Reinstall({{"outcomes", {{"hoplarkgem1", c.outcome}}}});
        // Read after the reinstall, so only the purchase itself can change the difference.
        const int gems = SaveData::Gems();
        Buy(6);
        EXPECT_EQ(SaveData::Gems() - gems, c.gems) << c.outcome;
        const auto reports = Reports();
        // Has to stop the test on failure, since begin() of an empty map must not be read below.
        ASSERT_EQ(reports.size(), 1u) << c.outcome;
        EXPECT_EQ(reports.begin()->second, std::make_pair(c.fulfilled, c.unavailable)) << c.outcome;
        EXPECT_FALSE(blocker) << c.outcome;
    }
}

TEST_F(BillingManagerAmazonTest, AFailedPurchaseGrantsNothingAndReportsNothing) {
    // A deferred purchase belongs here too: until it completes it gives no gems and its receipt
    // gets no report.
    for (const char* outcome : {"failed", "cancelled", "unavailable", "deferred"}) {
        std::filesystem::remove_all(root / "account");
        Reinstall({{"outcomes", {{"hoplarkgem1", outcome}}}});
        const int gems = SaveData::Gems();
        Buy(6);
        EXPECT_EQ(SaveData::Gems(), gems) << outcome;
        EXPECT_TRUE(store->Fulfilments().empty()) << outcome;
        EXPECT_FALSE(blocker) << outcome;
    }
}

TEST_F(BillingManagerAmazonTest, AReinstallRestoresOwnedItemsOnceAndNoConsumable) {
    Start();
    Buy(6);
    Buy(13);
    // The account folder is kept this time, so the store still knows both purchases while the game
    // has lost its own record.
    Reinstall();
    // The start's own restore has brought the pet back; the gem pack was consumed.
    EXPECT_TRUE(SaveData::ReindeerUnlocked());
    const int gems = SaveData::Gems();
    bool answered = false;
    KVBillingManager::RestorePurchases([&](bool ok) { answered = ok; });
    Run(10);
    EXPECT_TRUE(answered);
    EXPECT_EQ(SaveData::Gems(), gems);
    // One entry, for the pet: the second restore adds no duplicate and the used-up gem pack does
    // not come back.
    EXPECT_EQ(PurchaseLedger::Entries().size(), 1u);
    for (const auto& [id, counts] : Reports()) EXPECT_EQ(counts.second, 0) << id;
}

TEST_F(BillingManagerAmazonTest, AMainStoreBuildLeavesThePluginPathIdle) {
    // Overrides the choice made in SetUp() and has to come before Start().
    AmazonSwitcheroo::amazonSwitch = AmazonSwitchType::NOT_AMAZON;
    Start();
    BillingManagerAmazon& amazon = BillingManagerAmazon::Instance();
    // Called directly, past the facade, so it is the plugin path itself that has to ignore both
    // calls.
    amazon.Create(KVBillingManager::Products);
    amazon.RequestPurchase(KVBillingManager::Products[6]);
    Run(10);
    EXPECT_FALSE(amazon.IsInitialised());
    EXPECT_TRUE(store->Fulfilments().empty());
}
}  // namespace
