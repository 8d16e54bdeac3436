/*
 * Checks what the rows of the product table give when Purchase is called on them directly, with no
 * store involved. A purchase adds to the balances or unlocks something, sets a purchase flag in
 * the preferences and tells the services host what the screens should do. The tests compare
 * balances before and after, repeat grants to see what is guarded, and record the host's calls in
 * order. Each case starts from reset saves, since an earlier grant would change a later one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Characters.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/PlayerPrefs.h"
#include "services/ProductData.h"
#include "tests/services/RecordingServicesHost.h"

namespace {
class ProductGrantsTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        SaveData::ResetForTests();
        TempData::ResetForTests();
        PlayerPrefs::ResetForTests();
    }
    // Clears the save, the session values and the preferences, where the purchase flags live. The
    // cloud record is marked as loaded after the reset, which could otherwise undo it.
    static void Fresh() {
        SaveData::ResetForTests();
        TempData::ResetForTests();
        PlayerPrefs::ResetForTests();
        TempData::loadedCloudSave = true;
    }
};

// The cases fill this by position, so the order of coins, gems, shields and boosts has to stay as
// it is.
struct Wallet {
    int coins, gems, shields, boosts;
    static Wallet Now() { return {SaveData::Coins(), SaveData::Gems(), SaveData::Shields(), SaveData::SuperBoost()}; }
};

// The row is the product's index in the table. Where a row unlocks something, its own flag is
// checked besides the purchase flag, and row 19 needs two: the fashion pack and the white kitten.
TEST_F(ProductGrantsTest, EveryRowGrantsWhatItSaysAndSetsItsPurchaseFlag) {
    struct Case {
        int row;
        Wallet gain;
        // The ownership flag the row sets, if any; checked after the grant.
        bool (*owned)();
    };
    const Case cases[] = {
        {0, {6000, 0, 0, 0}, nullptr},
        {1, {40000, 0, 0, 0}, nullptr},
        {2, {85000, 0, 0, 0}, nullptr},
        {3, {175000, 0, 0, 0}, nullptr},
        {4, {495000, 0, 0, 0}, nullptr},
        {5, {1100000, 0, 0, 0}, nullptr},
        {6, {0, 25, 0, 0}, nullptr},
        {7, {0, 50, 0, 0}, nullptr},
        {8, {0, 125, 0, 0}, nullptr},
        {9, {0, 350, 0, 0}, nullptr},
        {10, {0, 750, 0, 0}, nullptr},
        {11, {0, 1250, 0, 0}, nullptr},
        {12, {100000, 100, 5, 5}, [] { return SaveData::BoughtResourcePack(); }},
        {13, {0, 0, 0, 0}, [] { return SaveData::ReindeerUnlocked(); }},
        {14, {0, 0, 0, 0}, [] { return SaveData::DonkeyUnlocked(); }},
        {15, {0, 0, 0, 0}, [] { return SaveData::PigletUnlocked(); }},
        {16, {0, 0, 0, 0}, [] { return SaveData::DucklingUnlocked(); }},
        {17, {0, 0, 0, 0}, [] { return SaveData::LambUnlocked(); }},
        {18, {0, 0, 0, 0}, [] { return SaveData::LionUnlocked(); }},
        {19, {15000, 50, 0, 0}, [] { return SaveData::BoughtFashionPack() && SaveData::WhiteKittenUnlocked(); }},
        {20, {0, 100, 5, 5}, [] { return SaveData::PurchasedIAP(); }},
        {21, {0, 0, 0, 0}, [] { return SaveData::OwnsSubscription(); }},
        {22, {0, 50, 0, 0}, nullptr},
        {23, {0, 125, 0, 0}, nullptr},
        {24, {0, 1250, 0, 0}, nullptr},
    };
    // A product added to the table without a row here stops the test, so no grant goes unchecked.
    ASSERT_EQ(ProductData::products().size(), std::size(cases));
    for (const Case& c : cases) {
        Fresh();
        const KVIAP& product = ProductData::products()[static_cast<std::size_t>(c.row)];
        const Wallet before = Wallet::Now();
        // Checked before the purchase, so that the flag found afterwards must come from this
        // grant.
        EXPECT_FALSE(product.HasBeenPurchased()) << product.name;
        product.Purchase();
        const Wallet after = Wallet::Now();
        EXPECT_EQ(after.coins - before.coins, c.gain.coins) << product.name;
        EXPECT_EQ(after.gems - before.gems, c.gain.gems) << product.name;
        EXPECT_EQ(after.shields - before.shields, c.gain.shields) << product.name;
        EXPECT_EQ(after.boosts - before.boosts, c.gain.boosts) << product.name;
        if (c.owned) {
            EXPECT_TRUE(c.owned()) << product.name;
        }
        EXPECT_TRUE(product.HasBeenPurchased()) << product.name;
        // The key is spelled out on purpose. Changing how it is built would make purchases already
        // saved on devices look as if they had not been made.
        EXPECT_EQ(PlayerPrefs::GetInt("Purchase" + product.androidSKU), 1) << product.name;
    }
}

// A second grant of the same row, as a restore without the purchase flag would make.
TEST_F(ProductGrantsTest, ConsumablesPayEveryTimeAndOwnedItemsOnlyOnce) {
    struct Case {
        int row;
        int secondGems;  // gems the second grant adds
        int secondPets;  // pets the second grant unlocks
    };
    const Case cases[] = {
        {6, 25, 0},   // a consumable bought twice grants twice
        {12, 0, 0},   // the resource pack guards itself
        {13, 0, 0},   // a pet already owned
        {19, 0, 0},   // the fashion pack
        {20, 0, 0},   // the no-adverts pack, guarded by its flag
    };
    for (const Case& c : cases) {
        Fresh();
        const KVIAP& product = ProductData::products()[static_cast<std::size_t>(c.row)];
        product.Purchase();
        // With the purchase flag gone, only the item's own state can stop a second payment. For
        // row 12 that is the resource pack flag; row 6 has no such state and pays its 25 gems
        // again.
        PlayerPrefs::DeleteKey(product.PurchaseFlagKey());
        const int gems = SaveData::Gems();
        const int pets = SaveData::TotalPetsUnlocked();
        const int shields = SaveData::Shields();
        product.Purchase();
        EXPECT_EQ(SaveData::Gems() - gems, c.secondGems) << product.name;
        EXPECT_EQ(SaveData::TotalPetsUnlocked() - pets, c.secondPets) << product.name;
        // The first grant of rows 12 and 20 gave 5 shields each, so a second payment would show
        // here as well as in the gems.
        EXPECT_EQ(SaveData::Shields(), shields) << product.name;
        // A grant that pays nothing still sets the flag again, so the product counts as bought
        // from then on.
        EXPECT_TRUE(product.HasBeenPurchased()) << product.name;
    }
}

// The pet comes from elsewhere than the purchase. The count must not rise, yet the purchase has to
// be remembered as made.
TEST_F(ProductGrantsTest, APetOwnedBeforeThePurchaseGrantsNothingButSetsItsFlag) {
    SaveData::UnlockPetById(static_cast<int>(Characters::Reindeer));
    const int pets = SaveData::TotalPetsUnlocked();
    const KVIAP& reindeer = ProductData::products()[13];
    reindeer.Purchase();
    EXPECT_EQ(SaveData::TotalPetsUnlocked(), pets);
    EXPECT_TRUE(reindeer.HasBeenPurchased());
}

// With no menus: what a grant asked the screens to do, and the current pet it left.
TEST_F(ProductGrantsTest, TheGrantsTellTheScreensWhatWasBought) {
    constexpr int Reindeer = static_cast<int>(Characters::Reindeer);
    using Lines = std::vector<std::string>;
    // The lines are compared in order and in full. Without a carousel the host is not asked
    // whether a pop-up is open, and the pet becomes current only when it is bought from the pop-up
    // over the run's end.
    struct Case {
        const char* what;
        int row;
        bool carousel, popUpOverRunEnd, owned;
        Lines lines;
        bool becomesCurrent;
    };
    const Case cases[] = {
        {"coins", 0, false, false, false, {"purchase sound"}, false},
        {"the fashion pack", 19, false, false, false, {"close offer"}, false},
        {"a pet with no carousel", 13, false, false, false, {"purchase sound", "carousel shows bought pet 8"}, false},
        {"a pet from the carousel", 13, true, false, false, {"purchase sound", "carousel shows bought pet 8", "pop-up open?"}, false},
        {"a pet from the run-end pop-up",
         13,
         true,
         true,
         false,
         {"purchase sound", "carousel shows bought pet 8", "pop-up open?", "run end pet changed", "close pop-ups"},
         true},
        {"a pet owned before", 13, true, true, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // A new recorder for each case starts with no lines. The test shares ownership of it, so
        // the lines can still be read after the purchase.
        auto host = std::make_shared<RecordingServicesHost>();
        host->carousel = c.carousel;
        host->popUpOverRunEnd = c.popUpOverRunEnd;
        ServicesHost::Install(host);
        if (c.owned) SaveData::UnlockPetById(Reindeer);
        // Read after the reset and before the purchase, as the value that must remain in the cases
        // where the pet does not become current.
        const int current = SaveData::CurrentCharacter();
        ProductData::products()[static_cast<std::size_t>(c.row)].Purchase();
        EXPECT_EQ(host->lines, c.lines);
        EXPECT_EQ(SaveData::CurrentCharacter(), c.becomesCurrent ? Reindeer : current);
    }
    // The do-nothing door: the pet is still granted and stays where it was chosen.
    ServicesHost::Install(nullptr);
    Fresh();
    const int current = SaveData::CurrentCharacter();
    ProductData::products()[13].Purchase();
    EXPECT_TRUE(SaveData::IsPetUnlocked(Reindeer));
    EXPECT_EQ(SaveData::CurrentCharacter(), current);
}

}  // namespace
