/*
 * Drives the pet carousel of the main menu and checks prices, unlocking, order, paging, buying and
 * naming. A test prepares SaveData, TempData and EventData, opens the panel through the menu and
 * lets frames pass, then pages with the buttons or sets the centre pet directly and buys. Two
 * values must not be mixed up: prevCharSelected holds the id of the pet in the centre, while
 * IdCurrent is its position in the sorted list, which shifts as pets are unlocked.
 */
#include "screens/MenuCharacterSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Characters.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "events/EventData.h"
#include "events/Mission.h"
#include "runner/PoolingManager.h"
#include "platform/LocalStore.h"
#include "services/ProductData.h"
#include "tests/frontend/MenuWorld.h"
#include "tests/support/TestFolder.h"

namespace {
constexpr int Id(Characters pet) { return static_cast<int>(pet); }

// Adds to MenuWorld the managers the carousel needs, an event state of none, and helpers that pair
// each action with the frames it takes.
class MenuCharacterSelectTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        // Created only when missing, so a manager that already exists is not doubled.
        if (!PoolingManager::instance) SceneManager::PersistentScene()->CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
        if (!EventData::Instance) SceneManager::PersistentScene()->CreateGameObject("EventData")->AddComponent<EventData>();
        EventData::Instance->currentEvent = SeasonalEvent::None;
        EventData::Instance->spendWindowOpen = false;
        SaveData::SetCompletedPettingTutorial(true);
    }
    void TearDown() override {
        // The instance may already be gone at this point, hence the check before the event is put
        // back to none.
        if (EventData* events = EventData::Instance.Get()) events->currentEvent = SeasonalEvent::None;
        // Set only by StartStore; an empty path means that this test made no folder to remove.
        if (!storeRoot.empty()) std::filesystem::remove_all(storeRoot);
        MenuWorld::TearDown();
    }
    // Dereferences without a check, so it is valid only once Start has built the menu.
    MenuCharacterSelect& C() { return *M().menuCharacterSelect.Get(); }
    void Open() {
        M().DisplayCharSelectPrototype();
        // Time for the panel to open and its models to load, so that the first page press
        // afterwards is accepted.
        Frames(60);
    }
    // A press of the select button, as a tap makes it (two frames later).
    void Select() {
        C().selectCharButton->Press();
        // One frame more than the press needs to take effect.
        Frames(3);
    }
    // The default 40 frames let one move finish before the next press. A press that came too early
    // could be lost and leave the count of pages wrong.
    void Page(bool forward, int frames = 40) {
        (forward ? C().nextCharButton : C().previousCharButton)->Press();
        Frames(frames);
    }
    // Pages forward until the pet is in the centre; false when it never comes.
    bool PageTo(Characters pet) {
        // The centre is checked before each press, so a pet already there costs no paging. The
        // bound ends the search after at most CharacterCount presses, for a pet that paging passes
        // over.
        for (int i = 0; i < CharacterCount && C().prevCharSelected != Id(pet); ++i) Page(true);
        return C().prevCharSelected == Id(pet);
    }
    // A missing label reads as empty text. The type is written with a leading :: because this
    // method's name hides it inside the class.
    std::string Label(const Ref<::Label>& label) const { return label ? label->text : std::string(); }
    std::string PriceText() {
        // The panel has two select buttons, each with its own label. The text is read from
        // whichever is showing, since the other may hold the text of an earlier pet.
        const bool small = C().selectCharButtonSmall->gameObject().activeSelf();
        return Label(small ? C().selectCharButtonTextSmall : C().selectCharButtonText);
    }
    // A copy of the ids in their present order; take a new one after a re-sort. IdCurrent is an
    // index into this order.
    std::vector<int> Order() {
        std::vector<int> ids;
        for (const auto& pet : C().newCharIDSorted) ids.push_back(pet.id);
        return ids;
    }
    // The local store is made current before the billing manager is created, and the frames let
    // the manager start. The ledger lies under storeRoot, so TearDown removes it with the folder.
    void StartStore() {
        storeRoot = TestFolder::NewPath("carousel-store");
        LocalStore::SetCurrent(std::make_shared<LocalStore>(LocalStore::ReadSettings(nlohmann::json::object()), storeRoot / "ledger.json"));
        KVBillingManager::Create(ProductData::products());
        Frames(10);
    }
    std::filesystem::path storeRoot;
};
}  // namespace

// Each case fills the panel with GetCharacterDetails and holder 0 with SetPodium, then compares
// price, icon and glow. The pass changes the currency: Reindeer has a store price on the small
// button and no icon without it, and costs 5 gems with it.
TEST_F(MenuCharacterSelectTest, PriceIconAndGlowOfEveryKindOfPet) {
    struct Case {
        Characters pet;
        bool pass;
        std::string price;  // empty: the store's price text (not yet known here)
        std::string icon;
        bool glow;  // with plenty of coins, gems and tokens
    };
    const std::string need = Localization::Get("SinglewordNeed");
    const Case cases[] = {
        {Characters::BlackKitten, false, "2000", "CoinIcon", true},
        {Characters::Pug, false, "5000", "CoinIcon", true},
        {Characters::GingerKitten, true, "10000", "CoinIcon", true},
        {Characters::Unicorn, false, "25000", "CoinIcon", true},
        {Characters::Dachshund, false, "150000", "CoinIcon", false},  // 100,000 coins are not enough
        {Characters::WhiteKitten, false, need + " 100", "FishIcon", false},
        {Characters::Husky, false, need + " 500", "BoneIcon", false},
        {Characters::Rabbit, true, need + " 25", "CarrotIcon", false},
        {Characters::Reindeer, false, "", "", false},
        {Characters::Reindeer, true, "5", "GemIcon", true},
        {Characters::Lion, true, "50", "GemIcon", true},
        {Characters::Duckling, false, "", "", false},
        {Characters::XmasCat, false, "1050", "", true},
    };
    // These balances decide the glow: 100,000 coins cover Unicorn's 25,000 but not Dachshund's
    // 150,000, and 5,000 event tokens cover XmasCat's 1,050. Fish, bones and carrots are not
    // given, so those pets show their full count and no glow.
    SaveData::SetCoins(100000);
    SaveData::SetGems(1000);
    SaveData::SetSeasonalEventTokensCollected(5000);
    Open();
    for (const Case& c : cases) {
        TempData::HasPlayPassOrSub = c.pass;
        C().GetCharacterDetails(Id(c.pet));
        C().SetPodium(Id(c.pet), 0);
        // Used only for the two cases with an empty price. Id 8 maps to button type 13, and
        // another id to 13 plus its distance from 9, so id 10 would give 14.
        const std::string price = c.price.empty() ? TempData::GetIAPPriceFromType(IAPButtonType(13 + (Id(c.pet) == 8 ? 0 : Id(c.pet) - 9)))
                                                  : c.price;
        EXPECT_EQ(PriceText(), price) << Id(c.pet) << " pass " << c.pass;
        EXPECT_EQ(C().currencyIcon1->sprite, c.icon) << Id(c.pet);
        EXPECT_EQ(C().currencyIcon1->gameObject().activeSelf(), !c.icon.empty()) << Id(c.pet);
        EXPECT_EQ(C().unlockGlows[0]->activeSelf(), c.glow) << Id(c.pet) << " pass " << c.pass;
        EXPECT_FALSE(C().ownedPodiums[0]->activeSelf()) << Id(c.pet);
        EXPECT_EQ(C().selectCharButtonSmall->gameObject().activeSelf(), !c.pass && (c.pet == Characters::Reindeer || c.pet == Characters::Duckling));
    }
    TempData::HasPlayPassOrSub = false;
    // Owned: the podium, the select word or the empty label with the "go" picture on the current pet.
    C().GetCharacterDetails(Id(Characters::Labrador));
    // Holder 2 has not been touched by the loop, so its podium and glow come from this call alone.
    C().SetPodium(Id(Characters::Labrador), 2);
    EXPECT_TRUE(C().ownedPodiums[2]->activeSelf());
    EXPECT_FALSE(C().unlockGlows[2]->activeSelf());
    EXPECT_TRUE(C().goImg->activeSelf());
    EXPECT_EQ(C().playButtonEvent, "DefaultEmptyReference");
    // Owned but not the current pet, so the button offers to select it and the "go" picture goes
    // away.
    SaveData::UnlockPetById(Id(Characters::Pug));
    C().GetCharacterDetails(Id(Characters::Pug));
    EXPECT_FALSE(C().goImg->activeSelf());
    EXPECT_EQ(C().playButtonEvent, "SinglewordSelect");
    C().GetCharacterDetails(25);  // logged; the panel keeps its reset state
    EXPECT_FALSE(C().goImg->activeSelf());
}

TEST_F(MenuCharacterSelectTest, CollectedTokensUnlockAtTheirCount) {
    // One short of the 100 fish needed. The text shows what is still missing, 100 - 99 = 1, and
    // not the full price.
    SaveData::SetFish(99);
    Open();
    C().GetCharacterDetails(Id(Characters::WhiteKitten));
    EXPECT_FALSE(SaveData::IsPetUnlocked(Id(Characters::WhiteKitten)));
    EXPECT_EQ(PriceText(), Localization::Get("SinglewordNeed") + " 1");
    SaveData::SetFish(100);
    // Showing the details is itself what unlocks the pet once the count is reached; no button is
    // pressed and no fish are spent.
    C().GetCharacterDetails(Id(Characters::WhiteKitten));
    EXPECT_TRUE(SaveData::IsPetUnlocked(Id(Characters::WhiteKitten)));
    EXPECT_EQ(SaveData::Fish(), 100);  // the count stays
    EXPECT_EQ(C().playButtonEvent, "SinglewordSelect");
    EXPECT_FALSE(C().currencyIcon1->gameObject().activeSelf());
}

TEST_F(MenuCharacterSelectTest, OwnedPetsComeFirstAndTheCentreFollowsItsPet) {
    Open();
    EXPECT_EQ(Order()[0], Id(Characters::Labrador));
    EXPECT_EQ(Order()[1], Id(Characters::BlackKitten));
    ASSERT_TRUE(PageTo(Characters::Pug));
    // Unlocking alone does not move anything; the Show call below sorts again. Husky then joins
    // the owned pets at position 1 and pushes BlackKitten to 2.
    SaveData::UnlockPetById(Id(Characters::Husky));
    C().Show();
    Frames(10);
    const std::vector<int> order = Order();
    EXPECT_EQ(order[0], Id(Characters::Labrador));
    EXPECT_EQ(order[1], Id(Characters::Husky));
    EXPECT_EQ(order[2], Id(Characters::BlackKitten));
    // The centre is still Pug, at its new position.
    EXPECT_EQ(C().prevCharSelected, Id(Characters::Pug));
    // An index kept from before the sort could now point at another pet, so IdCurrent must have
    // been looked up again from the id.
    EXPECT_EQ(order[static_cast<std::size_t>(C().IdCurrent)], Id(Characters::Pug));
}

TEST_F(MenuCharacterSelectTest, LockedPetsOfOtherEventsArePassedOver) {
    Open();
    std::vector<int> seen;
    for (int i = 0; i < CharacterCount; ++i) {
        seen.push_back(C().prevCharSelected);
        Page(true);
    }
    // Ids from XmasCat upward are the event pets here, and with no event running none of them may
    // reach the centre.
    for (int id : seen) EXPECT_TRUE(id < Id(Characters::XmasCat)) << id;
    // Forward from the last position comes round to Labrador.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Id(Characters::Lion)), seen.end());
    // There are CharacterCount presses but fewer pets to stop at, so the round closes early and
    // Labrador comes by a second time.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Id(Characters::Labrador)), 2);

    // Both the event and the static active flag are set for an event to count as running.
    EventData::Instance->currentEvent = SeasonalEvent::Easter;
    EventData::EventActive = true;
    int at = C().IndexOfPet(Id(Characters::EasterDuckling));
    // The skip methods take the position by reference and move it on. A pet of the running event
    // stays where it is; the XmasCat position moves forward to EasterDuckling, and the Dalmatian
    // position moves back to EasterRabbit.
    C().ForwardSkipCharacter(at);
    EXPECT_EQ(C().newCharIDSorted[static_cast<std::size_t>(at)].id, Id(Characters::EasterDuckling));
    at = C().IndexOfPet(Id(Characters::XmasCat));
    C().ForwardSkipCharacter(at);
    EXPECT_EQ(C().newCharIDSorted[static_cast<std::size_t>(at)].id, Id(Characters::EasterDuckling));
    at = C().IndexOfPet(Id(Characters::Dalmatian));
    C().BackwardSkipCharacter(at);
    EXPECT_EQ(C().newCharIDSorted[static_cast<std::size_t>(at)].id, Id(Characters::EasterRabbit));
}

TEST_F(MenuCharacterSelectTest, AModelThatFailsToLoadLeavesPagingUsable) {
    // Must be set before Open, which starts the loads. The count of 1 makes only the first load of
    // this model fail, so a later try can succeed.
    Assets::FailNextLoads("Assets/AdressableResources/Characters/Pet/TitleAnims/BlackCat.prefab", 1);
    Open();
    // A failed load has to end the wait just as a finished one does, or the arrows would stay
    // locked.
    EXPECT_TRUE(C().canScrollCharacters);
    EXPECT_FALSE(C().models[MenuCharacterSelect::Next]);  // BlackKitten's holder stays empty
    Page(true);
    EXPECT_EQ(C().prevCharSelected, Id(Characters::BlackKitten));
    EXPECT_TRUE(C().models[MenuCharacterSelect::Current]);  // its next load succeeds
    Page(true);
    EXPECT_EQ(C().prevCharSelected, Id(Characters::Piglet));
    EXPECT_TRUE(C().canScrollCharacters);
}

TEST_F(MenuCharacterSelectTest, CoinPetsArePaidInFullOrNotAtAll) {
    // One coin short of the price, then exactly the price. The short pass runs first, so Pug is
    // still locked for the second.
    for (int coins : {4999, 5000}) {
        SaveData::SetCoins(coins);
        SaveData::SetCurrentCharacter(0);
        Open();
        ASSERT_TRUE(PageTo(Characters::Pug));
        // The spend-coins mission with the highest goal in slot A.
        auto& missions = Mission::MissionList();
        int row = -1;
        for (int i = 0; i < Mission::TableLength; ++i) {
            const Mission& m = missions[static_cast<std::size_t>(i)];
            // Takes the spend-coins mission with the highest goal among those that run over
            // several runs, as a high goal is the least likely to be completed by 5,000 coins.
            if (m.Type() == MissionType::SpendCoins && !m.oneRun && (row < 0 || m.Goal() > missions[static_cast<std::size_t>(row)].Goal())) row = i;
        }
        ASSERT_GE(row, 0);
        SaveData::SetCurrentMissionA(row);
        Mission& spending = missions[static_cast<std::size_t>(row)];
        spending.SetIsComplete(false);
        // The mission list outlives the pass, so progress starts again from zero and a reading of
        // 5,000 can only come from this purchase.
        spending.SetProgress(0.0f);
        Select();
        if (coins == 4999) {
            EXPECT_EQ(M().menuPopUpManager->currentPopUpType, PopupType::NotEnough);
            EXPECT_EQ(SaveData::Coins(), 4999);
            EXPECT_FALSE(SaveData::IsPetUnlocked(Id(Characters::Pug)));
            // Closes the popup and returns to the main menu, so that the second pass opens the
            // panel from the same place as the first.
            M().menuPopUpManager->OnBackButtonPressed();
            Frames(2);
            M().ClearToMainMenu();
            Frames(2);
        } else {
            // All 5,000 go; a mission that the spending completes pays its own coins back.
            EXPECT_TRUE(SaveData::Coins() == 0 || spending.IsComplete()) << SaveData::Coins();
            EXPECT_TRUE(SaveData::IsPetUnlocked(Id(Characters::Pug)));
            EXPECT_EQ(SaveData::CurrentCharacter(), Id(Characters::Pug));
            // A completed mission is accepted as well, because its progress need not then read
            // 5,000.
            EXPECT_TRUE(spending.IsComplete() || spending.Progress() == 5000.0f) << spending.Progress();
            Frames(10);
            EXPECT_TRUE(C().models[MenuCharacterSelect::Current]);
        }
    }
}

TEST_F(MenuCharacterSelectTest, GemAndStorePetsForEachKindOfPlayer) {
    StartStore();
    SaveData::SetGems(60);
    TempData::HasPlayPassOrSub = true;
    Open();
    // BuyClick acts on the pet in the centre, so setting the id stands in for paging there.
    C().prevCharSelected = Id(Characters::Lion);
    C().BuyClick();
    // With the pass Lion costs 50 gems, and 60 - 50 leaves 10.
    EXPECT_EQ(SaveData::Gems(), 10);
    EXPECT_TRUE(SaveData::IsPetUnlocked(Id(Characters::Lion)));
    // Buying this way unlocks the pet without making it the current one, unlike the coin and event
    // purchases in the other tests.
    EXPECT_EQ(SaveData::CurrentCharacter(), Id(Characters::Labrador));

    TempData::HasPlayPassOrSub = false;
    C().prevCharSelected = Id(Characters::Duckling);
    C().BuyClick();
    // Nothing changes until the store answers, which grants the pet.
    EXPECT_FALSE(SaveData::IsPetUnlocked(Id(Characters::Duckling)));
    EXPECT_EQ(SaveData::Gems(), 10);
    Frames(20);
    EXPECT_TRUE(SaveData::IsPetUnlocked(Id(Characters::Duckling)));
    // Only Duckling went through the store; the gem purchase left no transaction.
    EXPECT_EQ(LocalStore::Current()->Transactions().size(), 1u);
}

TEST_F(MenuCharacterSelectTest, EventPetsCostTheirTokens) {
    Open();
    EventData::Instance->currentEvent = SeasonalEvent::Christmas;
    EventData::EventActive = true;
    const int cost = EventData::GetCurrentEventPetCost(Id(Characters::XmasCat));
    // A cost of zero would make the balance below negative and the test meaningless.
    ASSERT_GT(cost, 0);
    // One token short: the purchase must leave the tokens alone and lead to the seasonal event
    // menu instead.
    SaveData::SetSeasonalEventTokensCollected(cost - 1);
    C().prevCharSelected = Id(Characters::XmasCat);
    C().BuyClick();
    EXPECT_FALSE(SaveData::IsPetUnlocked(Id(Characters::XmasCat)));
    EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), cost - 1);
    EXPECT_EQ(Stack().find("MenuSeasonalEvent") != std::string::npos, true) << Stack();

    // Leaves the event menu before the panel is opened a second time.
    M().ClearToMainMenu();
    Frames(2);
    Open();
    SaveData::SetSeasonalEventTokensCollected(cost);
    C().prevCharSelected = Id(Characters::XmasCat);
    C().BuyClick();
    EXPECT_TRUE(SaveData::IsPetUnlocked(Id(Characters::XmasCat)));
    EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), 0);
    EXPECT_EQ(SaveData::CurrentCharacter(), Id(Characters::XmasCat));
}

TEST_F(MenuCharacterSelectTest, AnEventPetPricedAtNothingIsNotGivenAway) {
    // Starts the menu again with a price list whose first entry, XmasCat's, is 0. SetUp has
    // already run, so the event manager and the event must be put in place once more.
    Start({{"EventCharactersPrice", "0,820,875,690,875,690"}});
    if (!EventData::Instance) SceneManager::PersistentScene()->CreateGameObject("EventData")->AddComponent<EventData>();
    EventData::Instance->currentEvent = SeasonalEvent::Christmas;
    EventData::EventActive = true;
    Open();
    // Ten tokens would pass a plain check against a price of 0, so the refusal has to come from
    // the price itself.
    SaveData::SetSeasonalEventTokensCollected(10);
    C().prevCharSelected = Id(Characters::XmasCat);
    LogCapture log;
    C().BuyClick();
    EXPECT_FALSE(SaveData::IsPetUnlocked(Id(Characters::XmasCat)));
    EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), 10);
    EXPECT_TRUE(log.Contains("not sold"));
}

TEST_F(MenuCharacterSelectTest, NamesAreCheckedAndKeptOnTheirPet) {
    SaveData::UnlockPetById(Id(Characters::Pug));
    Open();
    ASSERT_TRUE(PageTo(Characters::Pug));
    struct Case {
        std::string name;
        bool stored;
    };
    const Case cases[] = {
        {"Bis,cuit", false},
        {"<b>Rex</b>", false},
        {"Two\nlines", false},
        {"Tab\tbed", false},
        {"Elevenchars", false},                                              // 11 code points
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},  // 10 letters, 20 bytes
        {"\xC3", false},                                                     // not UTF-8
        {"5h1t", false},
        {"Tenletters", true},                                                // 10
    };
    // A name may have up to 10 code points, not bytes: ten accented letters in 20 bytes are
    // stored, while 11 plain letters are refused. Commas, tags, control characters, broken UTF-8
    // and the disguised swear word are refused too.
    for (const Case& c : cases) {
        // A known label text, so that a refused name which still reached the label would show.
        C().petName->text = "Paws";
        C().inputField->Select();
        C().inputField->text = c.name;
        // Ending the edit is what starts the check, so the text has to be in the field before it.
        C().inputField->EndEdit();
        // Names are indexed by pet id and not by carousel position, which keeps them with their
        // pet when the order changes.
        const std::string saved = SaveData::CustomNames()[static_cast<std::size_t>(Id(Characters::Pug))];
        if (c.stored) {
            EXPECT_EQ(saved, c.name);
        } else {
            EXPECT_NE(saved, c.name) << c.name;
            EXPECT_EQ(C().inputField->text, "") << c.name;
            EXPECT_EQ(C().petName->text, "Paws");
        }
    }
    // After a re-sort that moves Pug, the name stays on Pug and shows with it.
    SaveData::UnlockPetById(Id(Characters::Lion));
    C().Show();
    Frames(10);
    Page(true);
    Page(false);
    EXPECT_EQ(C().prevCharSelected, Id(Characters::Pug));
    EXPECT_EQ(C().inputField->text, "Tenletters");
    EXPECT_EQ(SaveData::CustomNames()[static_cast<std::size_t>(Id(Characters::Lion))], "");
}
