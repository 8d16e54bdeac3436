/*
 * Builds the layer of screen objects over the house and stores them in the fields that the house,
 * its controls, its calendar, its tutorials and its departure read later. Build runs one helper
 * for each group, and most of what they make starts hidden until the code that owns it shows it.
 * Buttons and objects placed through the Ensure helpers are made only where the scene left the
 * field empty; the panels, masks and curtain are made on every call. Button handlers are small
 * lambdas that pass the house on to its controls, pet actions or daily reward.
 */
#include "petcare/HouseOverlaySceneBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/NumberText.h"
#include "engine/RectTransform.h"
#include "frontend/ExclamationShaker.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/MenuTopBarNew.h"
#include "petcare/MenuPetCare.h"
#include "runner/SwipeInputButton.h"

namespace {
// The middle of a 1080 by 1920 screen. Heights grow upwards: the curtain's roof sits at 1760 and
// its door at 400.
constexpr Vector2 Centre{540.0f, 960.0f};

// Centres are screen points, as the menus' builder takes them.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// The name serves as the sprite's name too, so renaming a button also changes its picture.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {200.0f, 120.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

// A button the scene does not hold yet, wired to the handler.
template <typename Handler>
void EnsureButton(Ref<GameObject>& field, const char* name, GameObject* panel, Vector2 centre, Handler handler) {
    // An object the scene already holds keeps its place and its own wiring; connecting here as
    // well would run the handler twice for one press.
    if (field) return;
    Button* button = MakeButton(name, panel, centre);
    button->onClick.Connect(handler);
    field = &button->gameObject();
}

// For plain holders and marks: the box gets no image and no handler here.
void EnsureObject(Ref<GameObject>& field, const char* name, GameObject* panel, Vector2 centre, Vector2 size) {
    if (!field) field = Box(name, panel, centre, size);
}

void BuildButtons(MenuPetCare& house, GameObject* panel) {
    // The handlers copy this pointer and do not keep the house alive, so the buttons must not be
    // pressed after it is gone.
    MenuPetCare* h = &house;
    // The navigation buttons form two columns, at x 120 and 960, in steps of 150 from 1650 down to
    // 1200. At a height of 120 each leaves a gap of 30 to the next.
    EnsureButton(house.btnShop, "ShopButton", panel, {120.0f, 1650.0f}, [h] { HouseControls::OnShopPress(*h); });
    EnsureButton(house.btnPinata, "PinataButton", panel, {120.0f, 1500.0f}, [h] { HouseControls::OnPinataPress(*h); });
    EnsureButton(house.btnSettings, "SettingsButton", panel, {960.0f, 1650.0f}, [h] { HouseControls::OnSettingsPress(*h); });
    EnsureButton(house.btnMissions, "MissionsButton", panel, {960.0f, 1500.0f}, [h] { HouseControls::OnMissionPress(*h); });
    EnsureButton(house.btnGiftBox, "GiftBoxButton", panel, {960.0f, 1350.0f}, [h] { HouseControls::OnGiftBoxPress(*h); });
    EnsureButton(house.btnGiftBoxPlayPass, "GiftBoxPlayPassButton", panel, {960.0f, 1200.0f},
                 [h] { HouseControls::OnPlayPassGiftBoxPress(*h); });
    EnsureButton(house.btnDecoration, "DecorationButton", panel, {120.0f, 1350.0f}, [h] { HouseControls::OnDecorationPressed(*h); });
    EnsureButton(house.seasonalEvents, "SeasonalEventButton", panel, {120.0f, 1200.0f},
                 [h] { HouseControls::OnSeasonalEventPress(*h); });
    // The timer stands for the whole group: when it is missing, the spend text, shaker, caption
    // and icon are made with it, replacing whatever those fields held.
    if (GameObject* banner = house.seasonalEvents.Get(); banner && !house.eventTimer) {
        // The countdown under the banner's icon; the spend text takes its place in the spend window.
        house.eventTimer = Box("EventTimer", banner, {120.0f, 1120.0f}, {220.0f, 50.0f})->AddComponent<Label>();
        house.spendText = Box("SpendText", banner, {120.0f, 1120.0f}, {220.0f, 50.0f})->AddComponent<Label>();
        for (Label* label : {house.eventTimer.Get(), house.spendText.Get()}) label->fontSize = 32.0f;
        house.spendText->gameObject().SetActive(false);
        house.exclamationShaker = Box("ExclamationShaker", banner, {200.0f, 1250.0f}, {40.0f, 40.0f})->AddComponent<ExclamationShaker>();
        // Starts disabled, so the mark does not shake until other code enables it.
        house.exclamationShaker->SetEnabled(false);
        // The banner's name over the event's token picture.
        Label* caption = Box("EventCaption", banner, {120.0f, 1230.0f}, {200.0f, 40.0f})->AddComponent<Label>();
        caption->text = "Event";
        caption->fontSize = 32.0f;
        house.imgEventIcon = Box("EventIcon", banner, {120.0f, 1185.0f}, {50.0f, 50.0f})->AddComponent<Image>();
        // Keeps the icon from catching presses meant for the banner's button beneath it.
        house.imgEventIcon->raycastTarget = false;
    }
    // Made by hand because the field holds the swipe component and not the object, which
    // EnsureButton cannot fill. For the same reason it is hidden here and is absent from the list
    // at the end.
    if (!house.btnBall) {
        Button* ball = MakeButton("BallButton", panel, {300.0f, 500.0f});
        ball->onClick.Connect([h] { h->TriggerPetAction(PetCareActionType::Ball); });
        house.btnBall = ball->gameObject().AddComponent<SwipeInputButton>();
        ball->gameObject().SetActive(false);
    }
    // The bowl and the button below it stay in the house: they trigger a pet action and do not
    // touch the navigation latch.
    EnsureButton(house.btnFoodBowl, "FoodBowlButton", panel, {780.0f, 500.0f}, [h] { h->TriggerPetAction(PetCareActionType::Feed); });
    EnsureButton(house.btnPoop, "PoopButton", panel, {540.0f, 600.0f}, [h] { h->TriggerPetAction(PetCareActionType::Poop); });
    EnsureObject(house.highScoreWindow, "HighScoreWindow", panel, {540.0f, 1500.0f}, {400.0f, 120.0f});
    EnsureObject(house.gallowinTrophiesHolder, "GallowinTrophiesHolder", panel, {540.0f, 1380.0f}, {300.0f, 100.0f});
    EnsureObject(house.interactables, "Interactables", panel, Centre, {1080.0f, 1920.0f});
    // The marks are children of their buttons, so they vanish with them, and the buttons must be
    // made first. Each sits 50 right of and 50 above its button's centre: the pinata button at
    // (120, 1500) has its mark at (170, 1550).
    EnsureObject(house.pinataExclamationMark, "PinataExclamationMark", house.btnPinata.Get(), {170.0f, 1550.0f},
                 {40.0f, 40.0f});
    EnsureObject(house.shopExclamationMark, "ShopExclamationMark", house.btnShop.Get(), {170.0f, 1700.0f}, {40.0f, 40.0f});
    EnsureObject(house.awardsExclamationMark, "AwardsExclamationMark", house.btnMissions.Get(), {1010.0f, 1550.0f},
                 {40.0f, 40.0f});
    // Hidden until the tutorials or the button layer show them.
    for (const Ref<GameObject>* go : {&house.btnShop, &house.btnPinata, &house.btnSettings, &house.btnMissions, &house.btnGiftBox,
                                      &house.btnGiftBoxPlayPass, &house.btnDecoration, &house.seasonalEvents,
                                      &house.btnFoodBowl, &house.btnPoop, &house.pinataExclamationMark,
                                      &house.shopExclamationMark, &house.awardsExclamationMark})
        (*go)->SetActive(false);
}

// Fills the calendar's cells and buttons but leaves the panel closed; HouseDailyReward::SetUp
// opens it when a reward is due.
void BuildDailyReward(MenuPetCare& house, GameObject* panel) {
    HouseDailyReward& reward = house.dailyReward;
    GameObject* calendar = Box("DailyRewardPanel", panel, Centre, {1000.0f, 1400.0f});
    // Dark enough that the house's buttons behind it do not read as the panel's own.
    calendar->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.85f);
    reward.dailyRewardPanel = calendar;
    // The house keeps its own reference to the panel, and both must name the same object, since
    // HouseDailyReward::IsOpen looks only at the first.
    house.dailyRewardPanel = calendar;
    // Coins, gems, shields, coins, pinatas, super boosts; the seventh day's amounts are fixed.
    constexpr int amounts[HouseDailyReward::DayCount] = {250, 5, 2, 500, 2, 3, 0};
    constexpr const char* sprites[HouseDailyReward::DayCount] = {"CoinIcon",   "GemIcon",        "ShieldIcon", "CoinIcon",
                                                                 "PinataIcon", "SuperBoostIcon", "GiftBoxIcon"};
    constexpr const char* amountKeys[HouseDailyReward::DayCount] = {"DailyRewardCoins",   "DailyRewardGems",        "DailyRewardShields",
                                                                    "DailyRewardCoins",   "DailyRewardPinatas",     "DailyRewardSuperBoosts",
                                                                    "DailyRewardLastDay"};
    for (int d = 0; d < HouseDailyReward::DayCount; ++d) {
        DailyRewardDay& cell = reward.rewardDays[static_cast<std::size_t>(d)];
        // Four cells in the upper row and three in the lower. Index 5 gives 5 % 4 = 1, so it lands
        // at x = 420, y = 1050. Cells 220 wide at steps of 240 leave 20 between them.
        const Vector2 centre{180.0f + 240.0f * static_cast<float>(d % 4), d < 4 ? 1350.0f : 1050.0f};
        GameObject* box = Box("Day" + std::to_string(d + 1), calendar, centre, {220.0f, 260.0f});
        cell.alphaControl = box->AddComponent<CanvasGroup>();
        // Besides colouring the cell, this is where the day's reward burst starts.
        cell.blueRewardBackground = Box("Highlight", box, centre, {220.0f, 260.0f})->AddComponent<Image>();
        cell.rewardHolder = Box("Reward", box, centre, {120.0f, 120.0f});
        cell.rewardHolder->AddComponent<Image>()->sprite = sprites[d];
        cell.acceptedTick = Box("Tick", box, centre, {100.0f, 100.0f});
        // Hidden at first, so a cell does not look taken before its state is set.
        cell.acceptedTick->SetActive(false);
        // Days to come on a blue highlight, the day's label above the picture and its amount below.
        cell.blueRewardBackground->color = Color::FromBytes(0x2E, 0x5C, 0xA8);
        cell.dayText = Box("DayText", box, centre + Vector2{0.0f, 100.0f}, {200.0f, 50.0f})->AddComponent<Label>();
        cell.dayText->text = "Day " + std::to_string(d + 1);
        Label* amount = Box("Amount", box, centre - Vector2{0.0f, 95.0f}, {210.0f, 60.0f})->AddComponent<Label>();
        amount->fontSize = 28.0f;
        // The last day's text is built from the constants that Grant pays out, because its entry
        // in the amounts is 0. The other days show exactly the number stored in their cell.
        amount->text = d == HouseDailyReward::LastDay
                           ? Localization::Format("DailyRewardLastDay", {{"primaryArgument", NumberText::Format(HouseDailyReward::LastDayCoins)},
                                                                         {"secondaryArgument", std::to_string(HouseDailyReward::LastDayGems)}})
                           : Localization::Format(amountKeys[d], {{"primaryArgument", std::to_string(amounts[d])}});
        // The flying reward uses the same picture as the cell. The sprites of the first two cells
        // are used again for the last day's bursts, so they should stay coins and gems.
        cell.burstSprite = sprites[d];
        cell.day = d;
        // This is the amount that Take reads, before any doubling.
        cell.rewardAmount = amounts[d];
    }
    MenuPetCare* h = &house;
    // The single and the advert button stand side by side at 340 and 740. The pass button at 540
    // overlaps both, which works because SetUp shows either the pair or the pass button.
    Button* take = MakeButton("TakeButton", calendar, {340.0f, 600.0f}, {300.0f, 140.0f});
    take->onClick.Connect([h] { h->DailyRewardOnClick(false); });
    reward.btnDailyReward = &take->gameObject();
    Button* advert = MakeButton("TakeTwiceAdButton", calendar, {740.0f, 600.0f}, {300.0f, 140.0f});
    // Only asks for the advert; the doubled take follows when the video is completed, and a failed
    // one leaves the panel open for another choice.
    advert->onClick.Connect([h] { h->dailyReward.AskForAdvert(); });
    reward.btnDailyRewardAd = &advert->gameObject();
    Button* pass = MakeButton("TakeTwicePassButton", calendar, {540.0f, 600.0f}, {300.0f, 140.0f});
    pass->onClick.Connect([h] { h->DailyRewardOnClick(true); });
    reward.btnDailyRewardPlayPass = &pass->gameObject();
    pass->gameObject().SetActive(false);
    // Without a top bar or its coin panel, the burst's end is left as the scene set it.
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get())
        if (bar->coinPanel) reward.rewardBurstEnd = &bar->coinPanel->gameObject();
    calendar->SetActive(false);
}

void BuildTutorial(MenuPetCare& house, GameObject* panel) {
    HouseTutorials& steps = house.tutorials;
    // The order must match the mask indices in HouseTutorials, which the tutorials use to find a
    // mask; PettingMask is used that way below.
    const char* names[HouseTutorials::MaskCount] = {"GoMask", "BallMask", "FoodMask", "PettingMask"};
    // The second and third holes lie on the centres of the ball and food bowl buttons, (300, 500)
    // and (780, 500). Moving one of those buttons means moving its hole too.
    const Vector2 holes[HouseTutorials::MaskCount] = {{540.0f, 300.0f}, {300.0f, 500.0f}, {780.0f, 500.0f}, {540.0f, 900.0f}};
    for (int i = 0; i < HouseTutorials::MaskCount; ++i) {
        GameObject* parent = Box(names[i], panel, Centre, {1080.0f, 1920.0f});
        GameObject* hole = Box("Hole", parent, holes[i], {300.0f, 300.0f});
        Image* mask = hole->AddComponent<Image>();
        // The hole is fully transparent and catches no presses, so what lies under it stays
        // visible and can be pressed.
        mask->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
        mask->raycastTarget = false;
        mask->coversOutside = true;
        steps.tutorialMaskParents[static_cast<std::size_t>(i)] = parent;
        steps.tutorialMasks[static_cast<std::size_t>(i)] = mask;
        parent->SetActive(false);
    }
    // A child of the petting mask, so it appears and disappears with that step. It has to follow
    // the loop, which fills the parent it is attached to.
    GameObject* hand = Box("PettingTutorialHand", steps.tutorialMaskParents[HouseTutorials::PettingMask].Get(),
                           {540.0f, 900.0f}, {120.0f, 120.0f});
    // The hand lies over the spot to be petted and must not catch the touch itself.
    hand->AddComponent<Image>()->raycastTarget = false;
    steps.pettingTutorialHand = hand;
}

void BuildHairbrushPanel(MenuPetCare& house, GameObject* panel) {
    GameObject* screen = Box("PurchaseBuildableScreen", panel, Centre, {900.0f, 900.0f});
    screen->AddComponent<Image>()->sprite = "PurchaseBuildableScreen";
    // Stored in the controls, which open and close the panel, and in the house as well; both must
    // refer to the same object.
    house.controls.purchaseBuildableScreen = screen;
    house.purchaseBuildableScreen = screen;
    // Left without text until HairbrushBuildPress writes the current coins into it.
    house.controls.txtBuildableMoney = Box("Money", screen, {540.0f, 1200.0f}, {400.0f, 80.0f})->AddComponent<Label>();
    MenuPetCare* h = &house;
    MakeButton("BuyBuildableButton", screen, {540.0f, 800.0f})->onClick.Connect([h] { h->controls.HairbrushBuyPress(*h); });
    MakeButton("CloseBuildableButton", screen, {880.0f, 1350.0f}, {100.0f, 100.0f})->onClick.Connect([h] {
        h->controls.HairbrushClosePress(*h);
    });
    screen->SetActive(false);
}

void BuildSceneGiftBox(MenuPetCare& house, GameObject* panel) {
    // Anchors 0 and 1 in the living room, 2 and 3 in the bathroom, 4 in the recreation room.
    constexpr PetCareRoom rooms[GiftBoxInScene::Anchors] = {PetCareRoom::LivingRoom, PetCareRoom::LivingRoom, PetCareRoom::Bathroom,
                                                            PetCareRoom::Bathroom, PetCareRoom::RecRoom};
    GameObject* holder = GameObject::Create("SceneGiftBox", &house.gameObject());
    auto* box = holder->AddComponent<GiftBoxInScene>();
    for (int i = 0; i < GiftBoxInScene::Anchors; ++i) {
        // The rooms' interactables must be in place before Build is called, since the anchors are
        // attached to them here.
        GameObject* room = house.perRoomInteractables[static_cast<std::size_t>(rooms[i])].Get();
        GameObject* anchor = GameObject::Create("GiftBoxAnchor" + std::to_string(i), room);
        // On the floor beside the pet, left or right of it, in the room's frame.
        anchor->GetTransform().localPosition = Vector3{i % 2 == 0 ? -1.6f : 1.6f, 0.0f, 1.2f};
        box->giftboxPositions.push_back(anchor);
    }
    // The box in the room starts at the first anchor. The button pressed to open it is a separate
    // object on the screen's panel.
    box->giftbox = GameObject::Create("GiftBox", box->giftboxPositions[0].Get());
    Button* button = MakeButton("SceneGiftBoxButton", panel, {540.0f, 700.0f}, {160.0f, 160.0f});
    box->giftboxButton = &button->gameObject();
    // MakeButton has already added this image, so the icon can be changed without a second
    // component.
    box->iconImage = button->gameObject().GetComponent<Image>();
    button->gameObject().SetActive(false);
    house.sceneGiftBox = box;
}

void BuildCurtain(MenuPetCare& house) {
    // Over every panel of the house, outside them, so it stays while the menus change behind it.
    // No art: the house's front as flat shapes, a wall under its roof with two windows and the door.
    GameObject* curtain = Box("HouseFrontTransition", &house.gameObject(), Centre, {1080.0f, 1920.0f});
    curtain->AddComponent<Image>()->color = Color::FromBytes(0xEE, 0xCC, 0x9E);
    // The parts are children of the curtain and travel with it. They catch no presses of their
    // own.
    auto part = [curtain](const char* name, Vector2 centre, Vector2 size, Color colour) {
        Image* image = Box(name, curtain, centre, size)->AddComponent<Image>();
        image->color = colour;
        image->raycastTarget = false;
    };
    part("Roof", {540.0f, 1760.0f}, {1080.0f, 320.0f}, Color::FromBytes(0x9E, 0x38, 0x2E));
    part("RoofEdge", {540.0f, 1590.0f}, {1080.0f, 40.0f}, Color::FromBytes(0x6E, 0x24, 0x1E));
    for (float x : {270.0f, 810.0f}) {
        // The frame is 330 wide and the pane 290, which leaves a white border of 20 all round. The
        // frame is made first so that the pane lies over it.
        part("WindowFrame", {x, 1180.0f}, {330.0f, 330.0f}, Color::white());
        part("WindowPane", {x, 1180.0f}, {290.0f, 290.0f}, Color::FromBytes(0x9C, 0xCF, 0xEE));
    }
    // The door reaches from 90 to 710, so its lower edge meets the top of the step, which ends at
    // 60 + 30 = 90.
    part("Door", {540.0f, 400.0f}, {330.0f, 620.0f}, Color::FromBytes(0x74, 0x46, 0x28));
    part("DoorKnob", {650.0f, 400.0f}, {40.0f, 40.0f}, Color::FromBytes(0xE8, 0xB0, 0x20));
    part("Step", {540.0f, 60.0f}, {520.0f, 60.0f}, Color::FromBytes(0x8A, 0x8A, 0x8A));
    // Moved to its starting point only after the parts are placed, so their screen points could be
    // given for a centred curtain.
    curtain->GetTransform().localPosition = house.departure.houseFrontTransitionOrigPos;
    house.departure.houseFrontTransition = curtain;
    // Stays hidden until HouseDeparture::HouseTransitionToGame switches it on.
    curtain->SetActive(false);
}
}  // namespace

void HouseOverlaySceneBuilder::Build(MenuPetCare& house) {
    GameObject* panel = house.Panel.Get();
    // Without a panel nothing is built, not even the curtain and the gift box's anchors, which
    // hang elsewhere. The references then stay as the scene left them.
    if (!panel) return;
    BuildButtons(house, panel);
    BuildTutorial(house, panel);
    BuildHairbrushPanel(house, panel);
    BuildDailyReward(house, panel);
    BuildSceneGiftBox(house, panel);
    BuildCurtain(house);
}
