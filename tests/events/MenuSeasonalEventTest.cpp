/*
 * Drives the seasonal event shop inside a running menu and checks what each press does to the
 * saved tokens, gems, coins, pets and poses. Open puts the event and the token balance in place,
 * shows the shop and runs frames; the tests then mostly call its click handlers directly and read
 * the result back from SaveData. Balances, the current event and the pass state are static or
 * singleton state, so they must be set before the step that reads them. A derived fixture goes on
 * to the run screen, where tokens are counted as they fly in.
 */
#include "events/MenuSeasonalEvent.h"

#include <string>

#include "core/Characters.h"
#include "engine/TextResources.h"
#include "events/EventData.h"
#include "events/EventParticleEffectData.h"
#include "events/SeasonalEventEffect.h"
#include "frontend/MenuTopBarNew.h"
#include "screens/MenuPlay.h"
#include "minigames/PhotoboothPoses.h"
#include "tests/frontend/MenuWorld.h"

namespace {
constexpr int Pig = static_cast<int>(Characters::SpottedPig);
constexpr int Lioness = static_cast<int>(Characters::Lioness);

class MenuSeasonalEventTest : public MenuWorld {
protected:
    void SetUp() override { Start(); }
    // The shop opened during the event, its pose routine run to its end.
    MenuSeasonalEvent& Open(SeasonalEvent event, int tokens) {
        // An EventData already in the world is reused; otherwise one is created on the persistent
        // scene. The definitions are loaded only into an empty table, so a second Open does not
        // load them again.
        EventData* events = EventData::Instance.Get();
        if (!events) events = SceneManager::PersistentScene()->CreateGameObject("EventData")->AddComponent<EventData>();
        // The shipped definitions name each event's pets and pictures.
        if (events->eventPrefabs.empty()) events->LoadDefinitions(TextResources::Load("events.json").value_or(""));
        // The event, both flags and the balance go in before DisplaySeasonalEvent, so the shop is
        // first shown with these values.
        events->currentEvent = event;
        EventData::EventActive = true;
        SaveData::SetCompletedTutorial(true);
        SaveData::SetSeasonalEventTokensCollected(tokens);
        M().DisplaySeasonalEvent();
        // At 60 frames a second this is 2.5 s.
        Frames(150);
        return Shop();
    }
    static MenuSeasonalEvent& Shop() { return *M().menuSeasonalEvent.Get(); }
    static int Tokens() { return SaveData::SeasonalEventTokensCollected(); }
    // Position 1 is the top of the list and 0 the bottom; the small margin allows for float error.
    static bool AtBottom() { return Shop().scrollRectEvents->verticalNormalizedPosition() <= 0.01f; }
};

// The balances sit on or next to the prices: 69 tokens fail a boost costing 70 and stay 69, while
// 301 tokens pay 300 for the pinata and leave 1. A refused purchase also has to move the list to
// the bottom, and a successful one must leave it alone.
TEST_F(MenuSeasonalEventTest, TokenPurchasesChargeOnlyWhatTheyCanAndAFailedCheckScrollsToThePacks) {
    struct Case {
        const char* what;
        int tokens;
        void (*buy)(MenuSeasonalEvent&);
        int tokensAfter;
        bool scrolled;
    };
    const Case cases[] = {
        {"boost short by one", 69, [](MenuSeasonalEvent& s) { s.SuperBoostClick(); }, 69, true},
        {"boost exactly", 70, [](MenuSeasonalEvent& s) { s.SuperBoostClick(); }, 0, false},
        {"stack of coins", 30, [](MenuSeasonalEvent& s) { s.StackCoinsClick(); }, 0, false},
        {"small coins short", 9, [](MenuSeasonalEvent& s) { s.SmallCoinsClick(); }, 9, true},
        {"premium pinata", 301, [](MenuSeasonalEvent& s) { s.PremiumPinataClick(); }, 1, false},
    };
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 0);
    for (const Case& c : cases) {
        // All rows share one open shop, so the balance and the scroll position are reset before
        // each purchase. Without the scroll reset, the bottom position left by the first row would
        // make the second look scrolled.
        SaveData::SetSeasonalEventTokensCollected(c.tokens);
        shop.scrollRectEvents->SetVerticalNormalizedPosition(1.0f);
        // Boosts and coins carry over from row to row, so each row is checked by what it gains,
        // not by a total.
        const int boosts = SaveData::SuperBoost(), coins = SaveData::Coins();
        c.buy(shop);
        EXPECT_EQ(Tokens(), c.tokensAfter) << c.what;
        EXPECT_EQ(AtBottom(), c.scrolled) << c.what;
        // The expected gains hang on the row's name: renaming "boost exactly" or "stack of coins"
        // in the table means changing it here too.
        const int boostsGained = std::string(c.what) == "boost exactly" ? 1 : 0;
        const int coinsGained = std::string(c.what) == "stack of coins" ? 1000 : 0;
        EXPECT_EQ(SaveData::SuperBoost(), boosts + boostsGained) << c.what;
        EXPECT_EQ(SaveData::Coins(), coins + coinsGained) << c.what;
    }
}

TEST_F(MenuSeasonalEventTest, APetIsBoughtOnceAndBecomesTheCurrentPet) {
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 1000);
    ASSERT_EQ(MenuSeasonalEvent::bestCharacterId, Pig);
    Button* button = shop.BestCharacterButton();
    ASSERT_TRUE(button && button->gameObject().activeSelf());
    // Two presses in one frame: the second finds the pet owned and charges nothing.
    const int cost = EventData::GetCurrentEventPetCost(Pig);
    EXPECT_EQ(cost, 400);
    shop.CharacterClick(cost, Pig, button, shop.purchasedText[0].Get());
    shop.CharacterClick(cost, Pig, button, shop.purchasedText[0].Get());
    // 1000 less one charge of 400; a second charge would have left 200.
    EXPECT_EQ(Tokens(), 600);
    EXPECT_TRUE(SaveData::IsPetUnlocked(Pig));
    EXPECT_EQ(SaveData::CurrentCharacter(), Pig);
    // The buy button gives way to the purchased text.
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_TRUE(Active(shop.purchasedText[0]));
}

TEST_F(MenuSeasonalEventTest, PosesAreBoughtOnceByTheirFlagsAndAnOpenPoseChargesNothing) {
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 600);
    // Pose numbers and saved flags are offset by one: pose 2 sets SpottedPigPose1 and pose 3 sets
    // SpottedPigPose2. Pose 2 costs 250, taking 600 down to 350.
    shop.UnlockPose(Pig, 2, shop.bestCharacterPose2Button.Get(), shop.purchasedText[3].Get());
    EXPECT_EQ(Tokens(), 350);
    EXPECT_TRUE(SaveData::SpottedPigPose1());
    EXPECT_FALSE(SaveData::SpottedPigPose2());
    // Back to the top, so that the scroll seen below can only come from the repeated purchase. The
    // 350 tokens left would cover another 250, so it is the open pose, not a short balance, that
    // stops the charge.
    shop.scrollRectEvents->SetVerticalNormalizedPosition(1.0f);
    shop.UnlockPose(Pig, 2, shop.bestCharacterPose2Button.Get(), shop.purchasedText[3].Get());
    EXPECT_EQ(Tokens(), 350);
    EXPECT_TRUE(AtBottom());
    // Pose 3 takes exactly the 350 that remain, so a balance equal to the price is enough.
    shop.UnlockPose(Pig, 3, shop.bestCharacterPose3Button.Get(), shop.purchasedText[4].Get());
    EXPECT_EQ(Tokens(), 0);
    EXPECT_TRUE(SaveData::SpottedPigPose2());
}

TEST_F(MenuSeasonalEventTest, TheValentineShopSellsTheLionessAtItsHuntPrice) {
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Valentine, 0);
    // The fixed-date layout shows the two seasonal character panels in place of characterPanelOne,
    // which the Pig hunt uses.
    EXPECT_TRUE(MenuSeasonalEvent::FixedDateLayout());
    EXPECT_EQ(MenuSeasonalEvent::secondCharacterId, Lioness);
    EXPECT_EQ(shop.secondCharacterText->text, "800");
    EXPECT_TRUE(Active(shop.characterSeasonalPanelOne));
    EXPECT_TRUE(Active(shop.characterSeasonalPanelTwo));
    EXPECT_FALSE(Active(shop.characterPanelOne));
}

TEST_F(MenuSeasonalEventTest, AHuntHidesTheSecondPosePanelAndMovesTheLowerPanelsUp) {
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 0);
    EXPECT_TRUE(Active(shop.characterPanelOne));
    EXPECT_FALSE(Active(shop.secondCharacterPosePanel));
    EXPECT_EQ(shop.poseRenders, 1);
    // No pass: both groups up by 70, the lower by 277 more.
    EXPECT_FLOAT_EQ(shop.lowerPanels->anchoredPosition().y - shop.LowerStart().y, 347.0f);
    // The shop counts a single pose render, yet the camera behind it must have drawn at least
    // twice.
    EXPECT_GE(shop.poseCam->renderCount, 2);
}

TEST_F(MenuSeasonalEventTest, GemPacksGoThroughThePurchaseAndTheAdvertPaysOnlyForItsOwnType) {
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 0);
    // 45 gems cover one stack at 40 and one small pack at 5, with nothing over.
    SaveData::SetGems(45);
    shop.StackCollectablesClick();
    EXPECT_EQ(SaveData::Gems(), 5);
    EXPECT_EQ(Tokens(), 500);
    // With 5 gems left the stack is refused. That the small pack can still be paid for afterwards
    // shows the refusal took no gems.
    shop.StackCollectablesClick();
    EXPECT_EQ(Tokens(), 500);
    shop.SmallCollectablesClick();
    EXPECT_EQ(SaveData::Gems(), 0);
    EXPECT_EQ(Tokens(), 550);
    shop.VideoComplete(RewardedVideoType::EventCollectable);
    EXPECT_EQ(Tokens(), 585);
    // Tries the other advert types from 0 through GallowinRevive; a type numbered after that one
    // would not be covered.
    for (int type = 0; type <= static_cast<int>(RewardedVideoType::GallowinRevive); ++type)
        if (type != static_cast<int>(RewardedVideoType::EventCollectable)) shop.VideoComplete(static_cast<RewardedVideoType>(type));
    EXPECT_EQ(Tokens(), 585);
}

TEST_F(MenuSeasonalEventTest, ThePassClaimPaysOnceUntilItsTimerRunsOut) {
    // The pass and the cached time are set before the shop opens, since the claim depends on both.
    TempData::HasPlayPassOrSub = true;
    TempData::cachedNow = Clock::UtcNow();
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 0);
    ASSERT_TRUE(shop.PassClaimOpen());
    shop.PlayPassClick();
    // The second press falls inside the waiting time and pays nothing, so the total stays at one
    // claim of 35.
    shop.PlayPassClick();
    EXPECT_EQ(Tokens(), 35);
    EXPECT_FALSE(shop.PassClaimOpen());
    // Moves the cached clock instead of waiting; the extra second puts it clearly past the time
    // span.
    TempData::cachedNow += RemoteConfigData::PlayPassTimeSpan() + std::chrono::seconds{1};
    shop.PlayPassClick();
    EXPECT_EQ(Tokens(), 70);
}

class RunTokenCounterTest : public MenuSeasonalEventTest {
protected:
    // Both accessors dereference a singleton without a check, so call ShowRunScreen first.
    static EventParticleEffectData& Counter() { return *EventParticleEffectData::Instance.Get(); }
    static SeasonalEventEffect& Flight() { return *SeasonalEventEffect::Instance.Get(); }
    void ShowRunScreen() {
        M().PushMenu(M().menuPlay.Get(), true);
        Frames(2);
    }
};

TEST_F(RunTokenCounterTest, TokensPickedUpDuringAFlightStartNoFlightOfTheirOwn) {
    Open(SeasonalEvent::Pig, 0);
    ShowRunScreen();
    ASSERT_NE(EventParticleEffectData::Instance.Get(), nullptr);
    Counter().EventSetUp();
    EXPECT_TRUE(Active(Counter().eventWindow));
    Flight().ShowEventEffect();
    Frames(6);  // 0.1 s
    // This call lands while the first token is still in flight. After another second there is one
    // flight and a count of 1, not 2.
    Flight().ShowEventEffect();
    Frames(60);
    EXPECT_EQ(Flight().flights, 1);
    EXPECT_EQ(Counter().tokensCollected, 1);
    EXPECT_EQ(Counter().tokenNumOnRun->text, "1");
    EXPECT_TRUE(SeasonalEventEffect::isAnimationFinished);
    // The flag is a one-shot request: the next frame clears the count and its text, then the flag
    // itself.
    EventParticleEffectData::newRun = true;
    Frames(1);
    EXPECT_EQ(Counter().tokensCollected, 0);
    EXPECT_EQ(Counter().tokenNumOnRun->text, "0");
    EXPECT_FALSE(EventParticleEffectData::newRun);
}

TEST_F(RunTokenCounterTest, WithoutAnEventTheShieldWindowShows) {
    ShowRunScreen();
    // Switched off before EventSetUp, which chooses between the event and shield windows. The
    // token text ends up empty, not "0".
    EventData::EventActive = false;
    Counter().EventSetUp();
    EXPECT_FALSE(Active(Counter().eventWindow));
    EXPECT_TRUE(Active(Counter().shieldWindow));
    EXPECT_TRUE(Counter().tokenNumOnRun->text.empty());
}
}  // namespace

TEST_F(MenuSeasonalEventTest, TheShopWearsTheEventsPicturesAndChangesThemWithTheEvent) {
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 0);
    EXPECT_EQ(shop.backgroundImage->sprite, "EventHeaders/Pig");
    EXPECT_EQ(shop.menuBackground->sprite, "EventGradients/Pig");
    EXPECT_EQ(shop.smallCollectableIcon->sprite, "EventTokenPacks/PigSmall");
    EXPECT_EQ(shop.bestCharacterIcon->sprite, "EventPets/SpottedPig");
    // An empty list would let the loop below pass without checking a single icon.
    ASSERT_FALSE(shop.eventIcon.empty());
    for (const Ref<Image>& icon : shop.eventIcon) EXPECT_EQ(icon->sprite, "EventIcons/Pig");
    // A new event re-skins every picture that asked, and brings its two pets.
    EventData& events = *EventData::Instance.Get();
    events.currentEvent = SeasonalEvent::Christmas;
    events.ApplyEventIcons();
    shop.SetEvent();
    EXPECT_EQ(shop.backgroundImage->sprite, "EventHeaders/Christmas");
    EXPECT_EQ(shop.bigCollectableIcon->sprite, "EventTokenPacks/ChristmasBig");
    // Christmas shows its first pet in the seasonal icon, whereas the Pig event used
    // bestCharacterIcon.
    EXPECT_EQ(shop.bestSeasonalCharacterIcon->sprite, "EventPets/XmasCat");
    EXPECT_EQ(shop.secondCharacterIcon->sprite, "EventPets/ElfCat");
    for (const Ref<Image>& icon : shop.eventIcon) EXPECT_EQ(icon->sprite, "EventIcons/Christmas");
    EXPECT_EQ(MenuSeasonalEvent::bestCharacterId, static_cast<int>(Characters::XmasCat));
    EXPECT_EQ(MenuSeasonalEvent::secondCharacterId, static_cast<int>(Characters::ElfCat));
    EXPECT_EQ(shop.secondCharacterText->text, "820");
}

TEST_F(MenuSeasonalEventTest, TheTopBarsTokenPanelMarksTheShopAsOpenedFromItUntilTheShopHides) {
    MenuSeasonalEvent& shop = Open(SeasonalEvent::Pig, 0);
    MenuTopBarNew* bar = MenuTopBarNew::instance.Get();
    ASSERT_TRUE(bar && bar->eventPlusButton);
    // The shop that Open showed is closed first, so the panel seen after the press must come from
    // the top bar's button.
    shop.OnBackButtonPressed();
    Frames(5);
    EXPECT_FALSE(shop.IsPanelShowing());
    bar->eventPlusButton->onClick.Raise();
    Frames(5);
    EXPECT_TRUE(shop.IsPanelShowing());
    EXPECT_TRUE(bar->hasPushedFromHeader);
    // Hiding the shop has to clear the mark, or a later opening from elsewhere would still count
    // as coming from the top bar.
    shop.OnBackButtonPressed();
    Frames(5);
    EXPECT_FALSE(bar->hasPushedFromHeader);
}
