/*
 * Builds the shop's object tree in one pass and stores the parts the shop works with in its
 * fields. A vertical list fills the panel, and its content holds the offer carousel, gem packs,
 * freebies, coin packs, upgrades, boosters and two last buttons from top to bottom. The
 * subscription window and the tutorial images hang on the panel instead, so they do not scroll.
 * Positions are written for the list scrolled to its top, which is why that position is set at the
 * end, just before the shop's own SetUp runs on the filled fields.
 */
#include "screens/ShopSceneBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/SnapPageCarousel.h"
#include "screens/MenuStoreNew.h"
#include "services/PlayPassTimer.h"

namespace {
using B = MenuSceneBuilder;

// These helpers take the centre in screen points with y growing upwards, for nested objects too: a
// label in the middle of a button is given the button's own coordinates, not an offset from it.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) { return B::ScreenBox(name, parent, centre, size); }

Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {300.0f, 110.0f}) {
    return B::ScreenButton(name, parent, centre, size);
}

Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {280.0f, 60.0f}) {
    return B::ScreenLabel(name, parent, centre, size);
}

Image* MakeImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) { return B::ScreenImage(name, parent, centre, size); }

// What a button sells, in small type along its top edge; the price label sits below it.
void Caption(Button* button, Vector2 at, float height, const char* text) {
    // On a button 110 high the caption's centre lies 33 above the middle, so its 36 points cover
    // 15 to 51. A price label 60 high, placed 15 below the middle, ends at 15, and the two texts
    // just meet.
    Label* caption = MakeLabel("Caption", &button->gameObject(), at + Vector2{0.0f, height * 0.5f - 22.0f}, {260.0f, 36.0f});
    caption->fontSize = 22.0f;
    caption->text = text;
}

// A discount badge drawn as a red tag, so it does not read as part of the button.
void TagColour(GameObject* badge) {
    if (Image* image = badge->GetComponent<Image>()) image->color = Color(0.85f, 0.15f, 0.2f, 1.0f);
}

// The list's viewport and content, in screen units at the top of the list (position 1).
constexpr Vector2 ViewportCentre{540.0f, 860.0f}, ViewportSize{1080.0f, 1500.0f};
// The content is 200 taller than the viewport, so the list can travel 200 points. The offers'
// upper edge at 1590 then rises to 1790 at most, still inside the canvas height of 1920.
constexpr float ContentHeight = 1700.0f;
// Centres of three columns for buttons 300 wide: 40 points lie between neighbours and 50 remain at
// either side of the 1080 canvas.
constexpr float Columns[3] = {200.0f, 540.0f, 880.0f};
}  // namespace

void ShopSceneBuilder::Build(MenuStoreNew& shop) {
    GameObject* panel = shop.Panel.Get();
    GameObject* viewport = Box("List", panel, ViewportCentre, ViewportSize);
    shop.viewport = viewport;
    // The viewport's upper edge is 860 + 750 = 1610. Hanging the content from it puts the
    // content's centre at 1610 - 850 = 760 and its lower edge at -90, below the viewport's own at
    // 110.
    const float top = ViewportCentre.y + ViewportSize.y / 2.0f;
    GameObject* content = Box("Content", viewport, {540.0f, top - ContentHeight / 2.0f}, {1080.0f, ContentHeight});
    auto* list = viewport->AddComponent<ScrollRect>();
    list->content = content->GetComponent<RectTransform>();
    list->horizontal = false;
    list->movementType = ScrollRect::MovementType::Clamped;
    shop.verticalScrollRect = list;

    // The offers: three pages side by side in a carousel of their own.
    GameObject* offers = Box("Offers", content, {540.0f, 1480.0f}, {1080.0f, 220.0f});
    // The strip is three screens wide, and its centre at 1620 puts its left edge at 0, so the
    // first page starts in the middle of the screen.
    GameObject* pages = Box("Pages", offers, {540.0f + 1080.0f, 1480.0f}, {3240.0f, 220.0f});
    auto* offerScroll = offers->AddComponent<ScrollRect>();
    offerScroll->content = pages->GetComponent<RectTransform>();
    offerScroll->vertical = false;
    offerScroll->movementType = ScrollRect::MovementType::Clamped;
    // Clear, but under the finger: a drag anywhere on the offers moves the pages.
    offers->AddComponent<Image>()->color = Color::clear();
    auto* carousel = offers->AddComponent<SnapPageCarousel>();
    carousel->scrollRect = offerScroll;
    shop.offerScrollRect = carousel;
    const char* pageNames[3] = {"NoAdsPage", "FashionPage", "SubscriptionPage"};
    for (int i = 0; i < 3; ++i) {
        // The page centres are 540, 1620 and 2700, one screen width apart.
        const float x = 540.0f + 1080.0f * static_cast<float>(i);
        GameObject* page = Box(pageNames[i], pages, {x, 1480.0f}, {1000.0f, 200.0f});
        shop.iapOffers[static_cast<std::size_t>(i)] = page;
        // Pages and dots are added in the same pass, so the carousel's page i and indicator i
        // belong together.
        carousel->pages.emplace_back(page);
        // The dots belong to the fixed offers box and not to the moving strip, so they stay in
        // place during a drag. Their centres at 480, 540 and 600 are balanced around the screen's
        // middle.
        GameObject* dot = Box(std::string("PageDot") + std::to_string(i), offers, {480.0f + 60.0f * static_cast<float>(i), 1385.0f}, {40.0f, 40.0f});
        MakeImage("Highlight", dot, {480.0f + 60.0f * static_cast<float>(i), 1385.0f}, {30.0f, 30.0f});
        shop.iapToggles[static_cast<std::size_t>(i)] = dot;
        carousel->indicators.emplace_back(dot);
    }
    // Each offer button repeats the x of its page, because children are placed in screen points as
    // well. Moving a page means moving its button and price label with it.
    shop.buyNoAdsButton = MakeButton("BuyNoAdsButton", shop.iapOffers[0].Get(), {540.0f, 1480.0f});
    shop.buyNoAdsPrice = MakeLabel("Price", &shop.buyNoAdsButton->gameObject(), {540.0f, 1480.0f});
    shop.buyFashionButton = MakeButton("BuyFashionButton", shop.iapOffers[1].Get(), {1620.0f, 1480.0f});
    shop.buyFashionPackPrice = MakeLabel("Price", &shop.buyFashionButton->gameObject(), {1620.0f, 1480.0f});
    shop.openSubButton = MakeButton("OpenSubscriptionButton", shop.iapOffers[2].Get(), {2700.0f, 1480.0f});
    // Parented to the panel, this window keeps its place while the list scrolls. It is hidden
    // again below once its buttons are in.
    GameObject* subscription = Box("SubscriptionPanel", panel, {540.0f, 960.0f}, {900.0f, 1000.0f});
    subscription->AddComponent<Image>()->sprite = "SubscriptionPanel";
    shop.subscriptionPanel = subscription;
    shop.buySubButton = MakeButton("BuySubscriptionButton", subscription, {540.0f, 800.0f});
    shop.closeSubButton = MakeButton("CloseSubscriptionButton", subscription, {880.0f, 1400.0f}, {100.0f, 100.0f});
    subscription->SetActive(false);
    // The carousel can go to its first page only now that its pages and indicators are filled.
    carousel->GoToScreen(0);

    // Gem packs: two rows of three, with the discount badges of the 50, 125 and 1250 packs.
    const char* gemNames[6] = {"Gems25Button", "Gems50Button", "Gems125Button", "Gems350Button", "Gems750Button", "Gems1250Button"};
    const char* gemCaptions[6] = {"25 Gems", "50 Gems", "125 Gems", "350 Gems", "750 Gems", "1,250 Gems"};
    // The name and caption tables hold six entries in pack order, so PackCount must not go above
    // six without new entries in both.
    for (int i = 0; i < MenuStoreNew::PackCount; ++i) {
        // Packs 0 to 2 form the upper row and 3 to 5 the lower one: pack 4 lands at 540, 1170.
        const Vector2 at{Columns[i % 3], i < 3 ? 1300.0f : 1170.0f};
        Button* b = MakeButton(gemNames[i], content, at);
        shop.gemIaps[static_cast<std::size_t>(i)] = b;
        shop.gemIapText[static_cast<std::size_t>(i)] = MakeLabel("Price", &b->gameObject(), at - Vector2{0.0f, 15.0f});
        Caption(b, at, 110.0f, gemCaptions[i]);
    }
    const int gemBadgeOn[3] = {1, 2, 5};
    for (int k = 0; k < 3; ++k) {
        // The badge sits on the button's upper right corner. For pack 5 the centre is 1000, 1215,
        // so it sticks out 15 points to the right of the button and 20 above it.
        const Vector2 at{Columns[gemBadgeOn[k] % 3] + 120.0f, (gemBadgeOn[k] < 3 ? 1300.0f : 1170.0f) + 45.0f};
        GameObject* badge = &MakeImage("OfferBadge", &shop.gemIaps[static_cast<std::size_t>(gemBadgeOn[k])]->gameObject(), at, {90.0f, 60.0f})->gameObject();
        // Badge slots are numbered apart from the packs: gemOffers[2] is the badge of pack 5. Code
        // that shows a badge has to use the same mapping.
        shop.gemOffers[static_cast<std::size_t>(k)] = badge;
        TagColour(badge);
        Label* text = MakeLabel("Text", badge, at, {90.0f, 60.0f});
        text->fontSize = 18.0f;
        shop.gemOfferText[static_cast<std::size_t>(k)] = text;
        // Badges start hidden, so a pack shows no discount until one is switched on.
        badge->SetActive(false);
    }

    // The freebies: the claim button while ready, the countdown while cooling down, an advert to skip it.
    struct Side {
        const char* name;
        float x;
        // These point at the shop's own fields, so that one loop can build and store both sides.
        Ref<Button>* claim;
        Ref<Button>* advert;
        Ref<Image>* picture;
        Ref<Label>* amount;
        Ref<PlayPassTimer>* timer;
        const char* key;
    };
    const Side sides[2] = {
        {"Left", 270.0f, &shop.leftClaimButton, &shop.leftClaimAdButton, &shop.leftClaimImg, &shop.leftFreebieAmount, &shop.leftFreebie,
         "LeftFreebieTimer"},
        {"Right", 810.0f, &shop.rightClaimButton, &shop.rightClaimAdButton, &shop.rightClaimImg, &shop.rightFreebieAmount,
         &shop.rightFreebie, "RightFreebieTimer"},
    };
    for (const Side& side : sides) {
        const std::string name = side.name;
        Button* claim = MakeButton(name + "ClaimButton", content, {side.x, 1020.0f}, {400.0f, 120.0f});
        *side.claim = claim;
        *side.picture = MakeImage("Picture", &claim->gameObject(), {side.x - 130.0f, 1020.0f}, {90.0f, 90.0f});
        *side.amount = MakeLabel("Amount", &claim->gameObject(), {side.x + 40.0f, 1020.0f}, {200.0f, 60.0f});
        // The countdown box has the same place and size as the claim button and starts hidden, so
        // the two do not cover each other at first.
        GameObject* counting = Box(name + "FreebieTimer", content, {side.x, 1020.0f}, {400.0f, 120.0f});
        auto* timer = counting->AddComponent<PlayPassTimer>();
        // Each side gives its timer a different identifier; a shared one would leave the two
        // countdowns with nothing to tell them apart.
        timer->saveStringIdentifier = side.key;
        // The claim button has to exist before the timer, which is given its object here.
        timer->claimButton = &claim->gameObject();
        timer->timerText = MakeLabel("Countdown", counting, {side.x, 1020.0f}, {300.0f, 60.0f});
        counting->SetActive(false);
        *side.timer = timer;
        *side.advert = MakeButton(name + "ClaimAdButton", content, {side.x, 910.0f}, {300.0f, 90.0f});
    }
    shop.leftClaimSprites = {"FreebieCoins", "FreebieGems", "FreebieShield", "FreebieHeadStart", "FreebieCoins"};
    shop.rightClaimSprites = {"FreebieGems", "FreebieGiftBox", "FreebieCoins", "FreebieGems", "FreebiePinata"};

    // Coin packs for gems, with the badges of packs 0, 1, 2 and 5.
    const char* coinNames[6] = {"Coins6KButton", "Coins40KButton", "Coins85KButton", "Coins175KButton", "Coins495KButton", "Coins1MButton"};
    const char* coinCaptions[6] = {"6,000 Coins", "40,000 Coins", "85,000 Coins", "175,000 Coins", "495,000 Coins", "1M Coins"};
    // The same grid as the gem packs, 520 points lower. The order of the names has to match
    // PackNames in the script hooks, which numbers the coin packs in the same way.
    for (int i = 0; i < MenuStoreNew::PackCount; ++i) {
        const Vector2 at{Columns[i % 3], i < 3 ? 780.0f : 650.0f};
        Button* b = MakeButton(coinNames[i], content, at);
        shop.coinBuys[static_cast<std::size_t>(i)] = b;
        shop.coinBuyText[static_cast<std::size_t>(i)] = MakeLabel("Price", &b->gameObject(), at - Vector2{0.0f, 15.0f});
        Caption(b, at, 110.0f, coinCaptions[i]);
    }
    const int coinBadgeOn[4] = {0, 1, 2, 5};
    for (int k = 0; k < 4; ++k) {
        const int i = coinBadgeOn[k];
        const Vector2 at{Columns[i % 3] + 120.0f, (i < 3 ? 780.0f : 650.0f) + 45.0f};
        // Parented to its button, the badge moves and hides with it. Unlike the gem badges it gets
        // no text label.
        GameObject* badge = &MakeImage("OfferBadge", &shop.coinBuys[static_cast<std::size_t>(i)]->gameObject(), at, {90.0f, 60.0f})->gameObject();
        shop.coinOffers[static_cast<std::size_t>(k)] = badge;
        TagColour(badge);
        badge->SetActive(false);
    }

    // The four upgrades, each a column of five bars over its buy button.
    const char* upgradeNames[4] = {"MagnetUpgrade", "DoubleJumpUpgrade", "DoubleScoreUpgrade", "CoinBoostUpgrade"};
    const char* upgradeCaptions[4] = {"Magnet", "Double Jump", "Double Score", "Coin Boost"};
    for (int i = 0; i < 4; ++i) {
        // Four columns of 270 fill the width of 1080, with centres at 135, 405, 675 and 945. Their
        // order is that of ShopPowerupType, and the script hooks read the costs by the same index.
        const float x = 135.0f + 270.0f * static_cast<float>(i);
        GameObject* row = Box(upgradeNames[i], content, {x, 500.0f}, {260.0f, 200.0f});
        ShopPowerUpPanel& upgrade = shop.powerups[static_cast<std::size_t>(i)];
        // Bars are added from level 1 upwards because the panel fills bars[level - 1]. Their
        // number has to be MaxLevel, since the panel shows "MAX" once the level reaches the bar
        // count.
        for (int bar = 0; bar < ShopPowerUpPanel::MaxLevel; ++bar) {
            // In the first column the bars stand at 35, 85, 135, 185 and 235, each 40 wide with a
            // gap of 10.
            upgrade.bars.emplace_back(MakeImage("Bar" + std::to_string(bar + 1), row, {x - 100.0f + 50.0f * static_cast<float>(bar), 570.0f}, {40.0f, 30.0f}));
        }
        Button* buy = MakeButton("BuyButton", row, {x, 470.0f}, {240.0f, 100.0f});
        upgrade.buyBtn = buy;
        upgrade.costTxt = MakeLabel("Cost", &buy->gameObject(), {x, 455.0f}, {220.0f, 60.0f});
        Caption(buy, {x, 470.0f}, 100.0f, upgradeCaptions[i]);
    }
    // The tutorial darkens the screen around the magnet's buy button (the cutout, placed on it when the
    // shop opens) and points at it; none of the three catches a touch.
    shop.magnetTutMask = MakeImage("MagnetTutorialMask", panel, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    shop.magnetTutMask->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // This position is only a starting value, as the cutout is moved onto the button later.
    shop.magnetTutCutout = MakeImage("MagnetTutorialCutout", panel, {135.0f, 610.0f}, {260.0f, 200.0f});
    // The darkening is on the cutout, 60 per cent black and applied outside its rectangle, while
    // the mask itself starts fully transparent.
    shop.magnetTutCutout->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    shop.magnetTutCutout->coversOutside = true;
    shop.magnetTutHand = MakeImage("MagnetTutorialHand", panel, {200.0f, 420.0f}, {120.0f, 120.0f});
    for (Image* part : {shop.magnetTutMask.Get(), shop.magnetTutCutout.Get(), shop.magnetTutHand.Get()}) part->raycastTarget = false;

    // Boosters: gift box, shield, head start.
    const char* boosterNames[3] = {"GiftBoxBooster", "ShieldBooster", "HeadStartBooster"};
    const char* boosterCaptions[3] = {"Gift Box", "Shield", "Head Start"};
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{Columns[i], 300.0f};
        GameObject* row = Box(boosterNames[i], content, at, {320.0f, 160.0f});
        auto* booster = row->AddComponent<ShopBoosterPanel>();
        Button* buy = MakeButton("BuyButton", row, at, {300.0f, 110.0f});
        // The button has to be set before the booster's Start runs, because Start connects nothing
        // when it finds none.
        booster->buyBtn = buy;
        booster->costTxt = MakeLabel("Cost", &buy->gameObject(), at - Vector2{0.0f, 15.0f});
        Caption(buy, at, 110.0f, boosterCaptions[i]);
        // A gift box is opened at once and has no kept count, so its amount label stays empty; the
        // booster panel checks for that.
        if (i != 0) booster->amountTxt = MakeLabel("Amount", row, at + Vector2{0.0f, 70.0f}, {200.0f, 40.0f});
        shop.booster[static_cast<std::size_t>(i)] = booster;
    }
    shop.prizeListButton = MakeButton("PrizeListButton", content, {300.0f, 170.0f});
    shop.restorePurchaseButton = MakeButton("RestorePurchaseButton", content, {780.0f, 170.0f});
    // 1 is the top of the list, the position the coordinates above assume.
    list->SetVerticalNormalizedPosition(1.0f);
    // This stays last, so that SetUp finds the references filled above.
    shop.SetUp();
}
