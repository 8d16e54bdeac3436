/*
 * Creates the interface objects in code, places them, and stores references to them in the fields
 * of the menu components. Nearly all placement runs through ScreenBox, which turns a screen point
 * into an offset from the parent's centre, so a parent has to be in its final place before its
 * children are made. BuildPersistent makes the top bar, message box and advert labels; BuildMain
 * then makes the canvas, the manager and one hidden panel per menu, and reuses the persistent
 * event system if there is one. Separate scene builders fill in most panels once the menus they
 * take exist. BuildMain shows the first menu only as its last step.
 */
#include "frontend/MenuSceneBuilder.h"

#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "events/GallowinSceneBuilder.h"
#include "events/MenuGallowinEOL.h"
#include "events/MenuGallowinTrophy.h"
#include "events/MenuMissions.h"
#include "events/MissionsSceneBuilder.h"
#include "events/EventShopSceneBuilder.h"
#include "events/MenuSeasonalEvent.h"
#include "frontend/InGameNotification.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuMinigamePopUps.h"
#include "minigames/MenuPhotobooth.h"
#include "minigames/MenuPinata.h"
#include "minigames/MenuPinataMinigame.h"
#include "minigames/PhotoboothSceneBuilder.h"
#include "minigames/PinataSceneBuilder.h"
#include "frontend/CameraTouchArea.h"
#include "petcare/MenuPetCare.h"
#include "petcare/HouseOverlaySceneBuilder.h"
#include "petcare/HouseRooms.h"
#include "petcare/PetCareSceneBuilder.h"
#include "petcare/PetTitleCharacterManager.h"
#include "petcare/PettingDetector.h"
#include "petcare/MenuPetHealth.h"
#include "petcare/PetHealthSceneBuilder.h"
#include "screens/CharacterSelectSceneBuilder.h"
#include "screens/PortalTransitionOverlay.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuDeath.h"
#include "screens/MenuDecorations.h"
#include "screens/DecorationsSceneBuilder.h"
#include "screens/GiftBoxSceneBuilder.h"
#include "screens/MenuDeveloperOptions.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"
#include "screens/MenuOptions.h"
#include "screens/MenuPause.h"
#include "screens/MenuIAPOffer.h"
#include "screens/MenuPlay.h"
#include "screens/MenuResurrection.h"
#include "screens/MenuStoreNew.h"
#include "services/AdAdjuster.h"
#include "services/AdsUtility.h"
#include "screens/SettingsSceneBuilder.h"
#include "screens/RunScreensSceneBuilder.h"
#include "screens/ShopSceneBuilder.h"
#include "services/KVMsgBox.h"

namespace {
constexpr Vector2 Screen{1080.0f, 1920.0f};
constexpr Vector2 Centre{540.0f, 960.0f};
using Bar = MenuTopBarNew;

// Centres are screen points. Children anchor at their parent's centre, so the anchored position is the
// screen centre minus the parent's (the screen's for a screen-sized container or none).
GameObject* Box(const char* name, GameObject* parent, Vector2 centre = Centre, Vector2 size = Screen) {
    // With the default centre and size the box is a full-screen container: under a parent that is
    // also centred on the screen its offset is zero, so it can nest without shifting anything
    // below it.
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// A root canvas in the given scene, or in the scene being built when none is given.
GameObject* RootCanvas(const char* name, int sortingOrder, Scene* scene = nullptr) {
    GameObject* go = scene ? scene->CreateGameObject(name) : GameObject::Create(name);
    go->AddComponent<RectTransform>()->sizeDelta = Screen;
    // A root has no parent to be offset from, so its position is set directly. Placing it at (540,
    // 960) makes its rectangle cover the screen, and that centre is what ScreenBox subtracts for
    // the canvas's children.
    go->GetTransform().localPosition = {Centre.x, Centre.y, 0.0f};
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// The object's name doubles as its sprite name, so renaming a button also changes its picture. The
// Image is also what takes the touches: callers wanting an invisible button clear its colour and
// keep the component.
Button* MakeButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size = {240.0f, 120.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

Label* MakeLabel(const char* name, GameObject* parent, Vector2 centre, Vector2 size = {400.0f, 80.0f}) {
    return Box(name, parent, centre, size)->AddComponent<Label>();
}

CanvasGroup* Group(const char* name, GameObject* parent, Vector2 centre = Centre, Vector2 size = Screen) {
    return Box(name, parent, centre, size)->AddComponent<CanvasGroup>();
}

// The menu component sits on an outer object that stays active, while what the player sees hangs
// under a child called Panel. Hiding a menu therefore switches off the panel and not the
// component. T has to offer Panel, stateOfTopBar and showBanner; topBar is a set of MenuTopBarNew
// flags joined with OR.
template <typename T>
T* Menu(GameObject* canvas, const char* name, int topBar, bool showBanner = false) {
    GameObject* go = Box(name, canvas);
    T* menu = go->AddComponent<T>();
    GameObject* panel = Box("Panel", go);
#if defined(HOPLARK_DEV_BUILD)
    // The in-house build names each screen; players see no class names.
    MakeLabel("Title", panel, {540.0f, 1600.0f})->text = name;
#endif
    // Every menu starts hidden, so the builders that run later fill an inactive panel and nothing
    // shows until the manager displays a menu.
    panel->SetActive(false);
    menu->Panel = panel;
    menu->stateOfTopBar = topBar;
    menu->showBanner = showBanner;
    return menu;
}

// A pop-up window starts hidden and covers x 90 to 990 and y 410 to 1510 when centred on the
// screen. The callers choose the heights of their contents within that range.
GameObject* Window(const char* name, GameObject* panel) {
    GameObject* w = Box(name, panel, Centre, {900.0f, 1100.0f});
    w->AddComponent<Image>()->sprite = name;
    w->SetActive(false);
    return w;
}

// A window's title at its top and a line of what it offers at the height given, clear of its pictures.
void Titled(GameObject* window, std::string title, std::string content, float contentY) {
    // At 100 high, the title covers y 1390 to 1490, which leaves 20 below the window's top edge at
    // 1510.
    Label* head = MakeLabel("Title", window, {540.0f, 1440.0f}, {800.0f, 100.0f});
    head->text = std::move(title);
    head->fontSize = 64.0f;
    Label* line = MakeLabel("Content", window, {540.0f, contentY}, {800.0f, 90.0f});
    line->text = std::move(content);
}

// A button's caption of its own, in place of the one drawn from the object's name.
void Captioned(Button* button, std::string text) {
    // The rectangle is read once, so the button must already have its final place and size. The
    // caption gets the button's own centre, which gives it a zero offset, and as a child it then
    // moves and hides with the button.
    const Rect area = button->gameObject().GetComponent<RectTransform>()->worldRect();
    Label* caption = MakeLabel("Caption", &button->gameObject(), area.center(), area.size());
    caption->text = std::move(text);
    caption->fontSize = 44.0f;
}

// Expects a popup whose Panel was already made by Menu. Each window is a separate hidden child of
// that panel, and its controls are stored in the popup's fields, so the popup can switch between
// windows without looking anything up by name.
void BuildPopup(MenuPopupManager* popup) {
    GameObject* panel = popup->Panel.Get();
    // A canvas of its own puts the pop-up over every screen; the top bar comes to 13 above it.
    Canvas* canvas = panel->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 12;
    Button* background = MakeButton("BackgroundButton", panel, Centre, Screen);
    background->gameObject().GetComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    // In the in-house build the panel already holds a Title label, so the background is moved to
    // the front of the child list. The windows are added afterwards and follow it.
    background->gameObject().SetSiblingIndex(0);
    popup->backgroundButton = background;

    GameObject* cant = Window("CantAffordWindow", panel);
    popup->cantAffordWindow = cant;
    popup->notEnoughEvent = MakeLabel("Message", cant, {540.0f, 1350.0f}, {800.0f, 120.0f});
    const float rows[] = {1150.0f, 950.0f, 750.0f};
    // These arrays hold the addresses of the popup's numbered fields, so one loop can fill all
    // three packs. Index i must mean the same pack in every array, the rows and the names
    // included.
    Ref<Button>* packs[] = {&popup->caiapBuyButton1, &popup->caiapBuyButton2, &popup->caiapBuyButton3};
    Ref<Image>* icons[] = {&popup->caiapIcon1, &popup->caiapIcon2, &popup->caiapIcon3};
    Ref<Label>* amounts[] = {&popup->caiapAmount1, &popup->caiapAmount2, &popup->caiapAmount3};
    Ref<Label>* costs[] = {&popup->caiapCost1, &popup->caiapCost2, &popup->caiapCost3};
    const char* packNames[] = {"PackButton1", "PackButton2", "PackButton3"};
    for (int i = 0; i < 3; ++i) {
        // Rows lie 200 apart and buttons are 120 high, leaving gaps of 80: the first covers y 1090
        // to 1210 and the second 890 to 1010. The cost label is a child of the button but is still
        // given the button's screen point, which comes out as a zero offset.
        Button* b = MakeButton(packNames[i], cant, {700.0f, rows[i]});
        *packs[i] = b;
        *icons[i] = Box("Icon", cant, {250.0f, rows[i]}, {100.0f, 100.0f})->AddComponent<Image>();
        *amounts[i] = MakeLabel("Amount", cant, {420.0f, rows[i]}, {200.0f, 80.0f});
        *costs[i] = MakeLabel("Cost", &b->gameObject(), {700.0f, rows[i]}, {200.0f, 80.0f});
    }
    // This continues the column one step further, 200 below the third pack at 750. Only the first
    // pack has an advert button.
    popup->caiapBuyButton1Ad = MakeButton("AdButton", cant, {700.0f, 550.0f});
    popup->coins1 = "coins1";
    popup->coins2 = "coins2";
    popup->coins3 = "coins3";
    popup->gems1 = "gems1";
    popup->gems2 = "gems2";
    popup->gems3 = "gems3";

    GameObject* pet = Window("PetWindow", panel);
    popup->petWindow = pet;
    popup->petNameText = MakeLabel("PetName", pet, {540.0f, 1350.0f});
    popup->petCostText = MakeLabel("PetCost", pet, {540.0f, 1250.0f});
    popup->petBuyButton = MakeButton("PetBuyButton", pet, {540.0f, 700.0f});
    Captioned(popup->petBuyButton.Get(), Localization::Get("SinglewordBuy"));
    Button* passBuy = MakeButton("PlayPassBuyButton", pet, {540.0f, 550.0f});
    popup->playPassBuyButton = passBuy;
    // Made directly and not through Captioned, because Captioned returns nothing and the popup has
    // to keep this label to fill in the price.
    popup->playPassBuyLabel = MakeLabel("Price", &passBuy->gameObject(), {540.0f, 550.0f}, {200.0f, 80.0f});
    popup->prizeListButton = MakeButton("PrizeListButton", pet, {540.0f, 430.0f});
    Captioned(popup->prizeListButton.Get(), Localization::Get("StoreGiftBoxPrizeButton"));
    popup->petRenderParent = Box("PetRenderParent", pet);
    // Both boxes are full-screen and share a centre, so the holder starts at a zero offset inside
    // its parent.
    popup->petRenderHolder = Box("PetRenderHolder", popup->petRenderParent.Get());

    GameObject* iap = Window("IapWindow", panel);
    popup->iapWindow = iap;
    popup->resourcePackPanel = Box("ResourcePackPanel", iap);
    popup->iapCostText = MakeLabel("Cost", iap, {540.0f, 900.0f});
    popup->iapBuyButton = MakeButton("IapBuyButton", iap, {540.0f, 700.0f});
    Titled(iap, Localization::Get("PopupPetPackTitle"), Localization::Get("PopupPetPackContent"), 1100.0f);
    Captioned(popup->iapBuyButton.Get(), Localization::Get("SinglewordBuy"));

    GameObject* gift = Window("GiftBoxWindow", panel);
    popup->giftBoxWindow = gift;
    popup->giftBoxBuyButton = MakeButton("GiftBoxBuyButton", gift, {540.0f, 800.0f});
    popup->giftBoxVideoButton = MakeButton("GiftBoxVideoButton", gift, {540.0f, 600.0f});
    Titled(gift, Localization::Get("StoreGiftBoxTitle"), Localization::Get("StoreGiftBoxDescription"), 1050.0f);
    Captioned(popup->giftBoxBuyButton.Get(), Localization::Get("SinglewordBuy"));
    Captioned(popup->giftBoxVideoButton.Get(), Localization::Get("PopupWatchAdvert"));

    GameObject* claim = Window("ClaimPetWindow", panel);
    popup->claimPetWindow = claim;
    popup->txtPetTitle = MakeLabel("PetTitle", claim, {540.0f, 1350.0f});

    GameObject* upgrade = Window("UpgradeWindow", panel);
    popup->upgradeWindow = upgrade;
    popup->upgradeIconImage = Box("UpgradeIcon", upgrade, {540.0f, 1100.0f}, {200.0f, 200.0f})->AddComponent<Image>();
    popup->upgradeBuyButton = MakeButton("UpgradeBuyButton", upgrade, {540.0f, 700.0f});
    // The content line at 860 covers y 815 to 905. That keeps it between the icon, which ends at
    // 1000, and the buy button, whose top is at 760.
    Titled(upgrade, Localization::Get("PopupUpgradeTitle"), Localization::Get("PopupUpgradeContent"), 860.0f);
    Captioned(popup->upgradeBuyButton.Get(), Localization::Get("SinglewordBuy"));
    popup->powerupSprites = {"MagnetIcon", "DoubleJumpIcon", "DoubleScoreIcon", "CoinBoostIcon"};

    GameObject* clean = Window("CleanPetWindow", panel);
    popup->cleanPetWindow = clean;
    popup->dogImage = Box("DogImage", clean, {540.0f, 1100.0f}, {300.0f, 300.0f})->AddComponent<Image>();
    popup->cleanPetButton = MakeButton("CleanPetButton", clean, {540.0f, 700.0f});
    // The dog picture is 300 high and ends at y 950, so the same content height of 860 still
    // leaves 45 free beneath it.
    Titled(clean, Localization::Get("PopupCleanPetTitle"), Localization::Get("PopupCleanPetContent"), 860.0f);
    Captioned(popup->cleanPetButton.Get(), Localization::Get("PopupCleanPetButton"));
}

// The banner is not a menu: it has no top bar state and is not handed to the manager. Its panel
// stays active all the time and is hidden through its CanvasGroup instead.
void BuildNotification(GameObject* canvas) {
    GameObject* holder = Box("InGameNotification", canvas);
    auto* banner = holder->AddComponent<InGameNotification>();
    GameObject* panel = Box("NotificationPanel", holder, {540.0f, 1920.0f + 60.0f}, {1000.0f, 160.0f});
    auto* group = panel->AddComponent<CanvasGroup>();
    // Zero alpha makes the active panel invisible, and switching off raycasts keeps it from taking
    // touches meant for the screen beneath.
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    banner->notificationPanel = group;
    banner->recTransform = panel->GetComponent<RectTransform>();
    // The anchor moves to the middle of the top edge before the position is set, because an
    // anchored position is measured from the anchor. Swapping the two steps would leave the offset
    // measured from the wrong point.
    banner->recTransform->anchorMin = banner->recTransform->anchorMax = {0.5f, 1.0f};
    banner->recTransform->SetAnchoredPosition({banner->origNotificationPos.x, banner->origNotificationPos.y});
    // The labels and the icon are made after the panel has moved, since their offsets are worked
    // out from where it is now. Their boxes all start at or above y 1920, so they lie off the
    // screen while the panel rests there.
    banner->notificationTitle = MakeLabel("Title", panel, {540.0f, 2010.0f});
    banner->notificationDescription = MakeLabel("Description", panel, {540.0f, 1960.0f});
    banner->wordBlack = MakeLabel("WordBlack", panel, {540.0f, 1960.0f});
    banner->wordWhite = MakeLabel("WordWhite", panel, {540.0f, 1960.0f});
    banner->notificationImage = Box("Icon", panel, {120.0f, 1980.0f}, {100.0f, 100.0f})->AddComponent<Image>();
    banner->notificationSprite = {"StarIcon", "CoinIcon", "LadybirdIcon", "GiftBoxIcon"};
}
}  // namespace

namespace {
// The fashion-pack offer: over every screen of "Main", hidden until the advert controller shows it.
void BuildIAPOffer(GameObject* canvas) {
    // This one does not go through Menu, so it gets no top bar flags and never enters the
    // manager's fields. As with the menus, the component's object stays active while only the
    // panel is hidden.
    GameObject* root = Box("MenuIAPOffer", canvas);
    auto* offer = root->AddComponent<MenuIAPOffer>();
    GameObject* panel = Box("Panel", root);
    panel->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    GameObject* window = Box("Window", panel, Centre, {900.0f, 1100.0f});
    window->AddComponent<Image>()->sprite = "FashionPackOffer";
    // The window's top right corner is (990, 1510). The button covers x 840 to 960 and y 1360 to
    // 1480, which leaves a margin of 30 on both sides.
    offer->closeBtn = MakeButton("CloseButton", window, {900.0f, 1420.0f}, {120.0f, 120.0f});
    offer->getNowBtn = MakeButton("GetNowButton", window, {540.0f, 560.0f});
    panel->SetActive(false);
    offer->panel = panel;
}
}  // namespace

// Everything made here must be given the persistent scene explicitly at its root; children then
// follow their parent. The canvases are layered by sorting order, with the message box at 20 above
// the advert labels at 19.
void MenuSceneBuilder::BuildPersistent() {
    Scene* persistent = SceneManager::PersistentScene();
    // Taps reach the first-connection dialog during start-up, before "Main" exists.
    GameObject* eventSystem = persistent->CreateGameObject("EventSystem");
    eventSystem->AddComponent<EventSystem>();
    GameObject* canvasObject = RootCanvas("TopBarCanvas", Bar::BehindSortOrder, persistent);
    GameObject* barObject = Box("MenuTopBarNew", canvasObject);
    auto* bar = barObject->AddComponent<MenuTopBarNew>();
    // The bar keeps its canvas because the sorting order can be read, and changed, through it
    // while the game runs.
    bar->persistentCanvas = canvasObject->GetComponent<Canvas>();
    bar->mainPanel = Group("MainPanel", barObject);
    GameObject* main = &bar->mainPanel->gameObject();
    Image* background = Box("Background", main, {540.0f, 1840.0f}, {1080.0f, 160.0f})->AddComponent<Image>();
    // The strip starts fully transparent and takes no touches, so whatever lies beneath it along
    // the top of the screen stays usable.
    background->raycastTarget = false;
    background->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    bar->background = background;
    bar->headerPanel = Group("HeaderPanel", main);
    GameObject* header = &bar->headerPanel->gameObject();
    // One row describes one currency counter: the object names, the place, and the addresses of
    // the bar's fields that receive the finished parts. Adding a counter means adding a row plus
    // its three fields on the bar.
    struct Counter {
        const char* panel;
        const char* label;
        const char* plus;
        Vector2 centre;
        Ref<CanvasGroup>* group;
        Ref<Label>* text;
        Ref<Button>* button;
    };
    // The event and hammer counters share the place at x 450, so they are alternatives. None of
    // the Menu calls in BuildMain asks for ShowEvent and ShowHammers together, and a new screen
    // has to keep to that.
    const Counter counters[] = {
        {"CoinPanel", "CoinsText", "CoinPlusButton", {180.0f, 1850.0f}, &bar->coinPanel, &bar->coinsText, &bar->coinPlusButton},
        {"EventPanel", "EventText", "EventPlusButton", {450.0f, 1850.0f}, &bar->eventPanel, &bar->eventText, &bar->eventPlusButton},
        {"HammerPanel", "HammerText", "HammerPlusButton", {450.0f, 1850.0f}, &bar->hammerPanel, &bar->hammerText,
         &bar->hammerPlusButton},
        {"GemPanel", "GemsText", "GemsPlusButton", {720.0f, 1850.0f}, &bar->gemPanel, &bar->gemsText, &bar->gemsPlusButton},
    };
    for (const Counter& c : counters) {
        // Offsets are taken from the counter's centre. For coins at x 180 the icon is centred at
        // 60, the pill at 160, the text at 150 and the plus button at 275. The pill then covers 30
        // to 290, and the plus button, 245 to 305, overlaps its right end.
        CanvasGroup* group = Group(c.panel, header, c.centre, {250.0f, 100.0f});
        *c.group = group;
        // A dark pill keeps the white count readable over any room or sky, with the currency's icon.
        Image* pill = Box("Pill", &group->gameObject(), c.centre - Vector2{20.0f, 0.0f}, {260.0f, 76.0f})->AddComponent<Image>();
        pill->color = Color(0.0f, 0.0f, 0.0f, 0.4f);
        pill->raycastTarget = false;
        Image* icon = Box("Icon", &group->gameObject(), c.centre - Vector2{120.0f, 0.0f}, {56.0f, 56.0f})->AddComponent<Image>();
        // The last five letters, "Panel", are cut off and "Icon" is added, so "CoinPanel" gives
        // "CoinIcon" and "GemPanel" gives "GemIcon". A row whose panel name ends differently would
        // ask for a wrong sprite.
        icon->sprite = std::string(c.panel).substr(0, std::string(c.panel).size() - 5) + "Icon";
        icon->raycastTarget = false;
        *c.text = MakeLabel(c.label, &group->gameObject(), c.centre - Vector2{30.0f, 0.0f}, {180.0f, 80.0f});
        *c.button = MakeButton(c.plus, &group->gameObject(), c.centre + Vector2{95.0f, 0.0f}, {60.0f, 60.0f});
    }
    bar->eventIcon = Box("EventIcon", &bar->eventPanel->gameObject(), {350.0f, 1850.0f}, {60.0f, 60.0f})->AddComponent<Image>();
    bar->closeButton = MakeButton("CloseButton", header, {1000.0f, 1850.0f}, {100.0f, 100.0f});
    // The bottom bar's holder is anchored at the screen's bottom edge and kept above a bottom banner;
    // the bar slides inside it.
    GameObject* bottomHolder = Box("BottomBarHolder", main, {540.0f, 80.0f}, {1080.0f, 160.0f});
    if (auto* holderRect = bottomHolder->GetComponent<RectTransform>()) {
        // With anchor and pivot both on the bottom edge, a zero position makes the holder cover y
        // 0 to 160, the same place it was created in. This has to happen before BottomPanel is
        // made, so that its centre of (540, 80) still comes out as a zero offset.
        holderRect->anchorMin = holderRect->anchorMax = {0.5f, 0.0f};
        holderRect->pivot = {0.5f, 0.0f};
        holderRect->SetAnchoredPosition({0.0f, 0.0f});
    }
    bar->bottomPanel = Group("BottomPanel", bottomHolder, {540.0f, 80.0f}, {1080.0f, 160.0f});
    // The adjuster works on the holder and not on BottomPanel, so lifting the bar over a banner
    // and sliding it in and out change two different objects and do not overwrite each other.
    auto* bottomAdjuster = bottomHolder->AddComponent<AdAdjuster>();
    bottomAdjuster->objectType = AdAdjuster::ObjectType::BannerBottom;
    bottomAdjuster->canvasRect = canvasObject->GetComponent<RectTransform>();
    bar->adAdjuster = bottomAdjuster;
    // The mask and the hand are children of the bar's object and not of MainPanel, so they stand
    // outside that group. Their Image components are switched off while their objects stay active.
    Image* mask = Box("CloseButtonMask", barObject)->AddComponent<Image>();
    mask->raycastTarget = false;
    mask->SetEnabled(false);
    bar->closeButtonMask = mask;
    // The hand's centre is 60 to the left of the close button's and 90 below it.
    Image* hand = Box("CloseButtonHand", barObject, {940.0f, 1760.0f}, {120.0f, 120.0f})->AddComponent<Image>();
    hand->raycastTarget = false;
    hand->SetEnabled(false);
    bar->closeButtonHand = hand;
    // The bar's state is set last, when its panels, labels and buttons are all in place. It starts
    // hidden because no menu has asked for it yet.
    bar->SetShouldShow(Bar::ShouldHide);

    // Order 20 puts the message box above the pop-ups at 12, the top bar at its raised 13 and the
    // advert labels at 19.
    GameObject* boxCanvas = RootCanvas("MessageBoxCanvas", 20, persistent);
    GameObject* boxObject = Box("KVMsgBox", boxCanvas);
    auto* box = boxObject->AddComponent<KVMsgBox>();
    GameObject* boxPanel = Box("Panel", boxObject);
    boxPanel->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    GameObject* scale = Box("Box", boxPanel, Centre, {800.0f, 600.0f});
    box->panelParent = boxPanel;
    box->scaleParent = scale;
    box->mainTextLabel = MakeLabel("Text", scale, {540.0f, 1050.0f}, {700.0f, 300.0f});
    // Yes covers x 260 to 500 and No 580 to 820, while Ok covers 420 to 660 in the same row and
    // overlaps both. A dialog can therefore show either the pair or the single button.
    box->buttonYes = MakeButton("YesButton", scale, {380.0f, 800.0f});
    box->buttonNo = MakeButton("NoButton", scale, {700.0f, 800.0f});
    box->buttonOk = MakeButton("OkButton", scale, {540.0f, 800.0f});
    boxPanel->SetActive(false);

    // The advert labels beside a bottom or a top banner, shown by the banner's label callback.
    if (AdsUtility* ads = AdsUtility::Instance.Get()) {
        // The labels are made only if the advert service already exists at this point. Without it
        // no canvas is created and there is nothing to fill in.
        GameObject* adCanvas = RootCanvas("AdvertLabelCanvas", 19, persistent);
        GameObject* bottomIcon = Box("AdIconBottom", adCanvas, {60.0f, 180.0f}, {80.0f, 40.0f});
        GameObject* topIcon = Box("AdIconTop", adCanvas, {60.0f, 1740.0f}, {80.0f, 40.0f});
        for (GameObject* icon : {bottomIcon, topIcon}) {
            Image* image = icon->AddComponent<Image>();
            image->sprite = "AdvertLabel";
            image->raycastTarget = false;
            // The caption needs the same screen point as its icon to sit at a zero offset. Both
            // icons lie 180 from their edge of the screen: 180 from the bottom, and 1920 - 1740 =
            // 180 from the top.
            const Vector2 at = icon == bottomIcon ? Vector2{60.0f, 180.0f} : Vector2{60.0f, 1740.0f};
            Label* word = MakeLabel("Caption", icon, at, {80.0f, 40.0f});
            word->text = Localization::Get("SinglewordAd");
            word->fontSize = 28.0f;
            icon->SetActive(false);
        }
        ads->bannerAdIconBottom = bottomIcon;
        ads->bannerAdIconTop = topIcon;
    }
}

// The order of the steps matters throughout: the scene builders receive their menus as references,
// so each menu has to be created before the builder that takes it.
void MenuSceneBuilder::BuildMain(Scene& scene) {
    (void)scene;
    // One event system for the process: the persistent one when start-up made it, else Main's own.
    GameObject* eventSystem = EventSystem::current ? &EventSystem::current->gameObject() : nullptr;
    if (!eventSystem) {
        eventSystem = GameObject::Create("EventSystem");
        eventSystem->AddComponent<EventSystem>();
    }
    GameObject* canvas = RootCanvas("MainCanvas", 0);
    auto* manager = GameObject::Create("NMenuManager")->AddComponent<NMenuManager>();
    manager->EventSystem = eventSystem;

    // These are the flag sets most screens start from. shopping adds the plus buttons and closable
    // adds the close button; a screen that needs both, such as the character select, joins the
    // missing flag itself.
    const int money = Bar::ShowCoins | Bar::ShowGems;
    const int shopping = money | Bar::ShowPlusButtons;
    const int closable = money | Bar::ShowCloseButton;
    // The house is the only menu here that asks for the advert banner.
    MenuPetCare* house = Menu<MenuPetCare>(canvas, "MenuPetCare", shopping | Bar::ShowEvent | Bar::ShowBottomBar, true);
    manager->menuPetCare = house;
    // The handler captures a plain pointer to the house. The button lives under the house's own
    // panel, so this relies on the two being destroyed together.
    MakeButton("GoButton", house->Panel.Get(), {540.0f, 300.0f})->onClick.Connect([house] { house->OnPlayPress(); });
    // The house wires its own controls at its first Show.
    GameObject* pet = &MakeButton("PetButton", house->Panel.Get(), {540.0f, 900.0f}, {300.0f, 380.0f})->gameObject();
    pet->GetComponent<Image>()->color = Color::clear();  // over the pet: touches only
    // It follows the care model (given when the model arrives) around its middle.
    pet->AddComponent<CameraTouchArea>()->offset = Vector3{0.0f, MenuPetCare::PetTouchHeight, 0.0f};
    house->btnPet = pet;
    house->pettingDetector = pet->AddComponent<PettingDetector>();
    Image* hand = Box("PettingHand", house->Panel.Get(), {540.0f, 900.0f}, {160.0f, 160.0f})->AddComponent<Image>();
    // The hand is drawn at the pet button's own centre, so it must let touches through or it would
    // take the strokes meant for the pet.
    hand->raycastTarget = false;
    hand->gameObject().SetActive(false);
    house->pettingDetector->handSprite = &hand->gameObject();
    house->btnChangeRoomLeft = &MakeButton("LeftArrowButton", house->Panel.Get(), {90.0f, 960.0f}, {120.0f, 160.0f})
                                    ->gameObject();
    house->btnChangeRoomRight = &MakeButton("RightArrowButton", house->Panel.Get(), {990.0f, 960.0f}, {120.0f, 160.0f})
                                     ->gameObject();
    // The need bubble bobs inside a holder kept beside the care model's head, off its face.
    GameObject* bubbleHolder = Box("ThoughtBubbleHolder", house->Panel.Get(), {700.0f, 1200.0f}, {200.0f, 160.0f});
    bubbleHolder->AddComponent<CameraTouchArea>()->offset = MenuPetCare::NeedBubbleOffset;
    house->thoughtBubble = &MakeButton("ThoughtBubbleButton", bubbleHolder, {700.0f, 1200.0f}, {200.0f, 160.0f})
                                ->gameObject();
    // The picture of the current need is the Image that MakeButton already put on the bubble, so
    // changing the sprite changes the button itself.
    house->currentNeedSprite = house->thoughtBubble->GetComponent<Image>();
    house->thoughtBubble->SetActive(false);
    // Found by name, so the text must match the one given to MakeButton above.
    house->btnPlay = house->Panel->FindChild("GoButton");
    Button* nextRoom = MakeButton("TransitionHintButton", house->Panel.Get(), {150.0f, 700.0f});
    Captioned(nextRoom, Localization::Get("HouseNextRoomHint"));
    house->btnTransitionHint = &nextRoom->gameObject();
    house->btnTransitionHint->SetActive(false);
    // The brush's touch area sits on the hairbrush, beside the pet: over the pet it would take the strokes.
    house->btnBrush = &MakeButton("BrushArea", house->Panel.Get(), {220.0f, 700.0f}, {200.0f, 200.0f})->gameObject();
    house->btnBrush->GetComponent<Image>()->color = Color::clear();  // touches only
    house->brushingDetector = house->btnBrush->AddComponent<PettingDetector>();
    house->btnBrush->SetActive(false);
    house->btnBuildHairbrush = &MakeButton("BuildHairbrushButton", house->Panel.Get(), {300.0f, 700.0f})->gameObject();
    // The hint, the brush area and this button all sit at y 700 and overlap: they cover x 30 to
    // 270, 120 to 320 and 180 to 420. All three start hidden, so none of them blocks another until
    // the house shows it.
    house->btnBuildHairbrush->SetActive(false);
    house->highScoreWindow = Box("HighScoreWindow", house->Panel.Get(), {540.0f, 1750.0f}, {600.0f, 120.0f});
    // A dark pill under the white figures, which the rooms' light walls would swallow.
    Image* scorePill = house->highScoreWindow->AddComponent<Image>();
    scorePill->color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    scorePill->raycastTarget = false;
    // The score covers x 240 to 640 and the multiplier 660 to 820, so both fit on the pill, which
    // runs from 240 to 840.
    house->txtHighscore = MakeLabel("HighscoreText", house->highScoreWindow.Get(), {440.0f, 1750.0f});
    house->txtMultiplier = MakeLabel("MultiplierText", house->highScoreWindow.Get(), {740.0f, 1750.0f}, {160.0f, 80.0f});
    house->txtHighscore->fontSize = house->txtMultiplier->fontSize = 56.0f;
    house->characterBikeManager = &PetTitleCharacterManager::Standard();
    // The house's scene gets a root object of its own outside the canvas. The later builders for
    // the event, pet health, rooms and decorations take the same house, so they run after this
    // one.
    PetCareSceneBuilder::Build(*house, GameObject::Create("House"));
    HouseOverlaySceneBuilder::Build(*house);
    MenuCharacterSelect* select = Menu<MenuCharacterSelect>(canvas, "MenuCharacterSelect", shopping | Bar::ShowCloseButton);
    manager->menuCharacterSelect = select;
    CharacterSelectSceneBuilder::Build(*select);
    MenuStoreNew* store = Menu<MenuStoreNew>(canvas, "MenuStoreNew", closable | Bar::ShowBackground | Bar::PullForwardUI);
    manager->menuStoreNew = store;
    ShopSceneBuilder::Build(*store);
    manager->menuPlay = Menu<MenuPlay>(canvas, "MenuPlay", Bar::ShouldHide);
    // This adjuster is measured against the main canvas, unlike the bottom bar's, which uses the
    // persistent canvas. Each must be given the canvas its own object belongs to.
    auto* playAdjuster = manager->menuPlay->Panel->AddComponent<AdAdjuster>();
    playAdjuster->objectType = AdAdjuster::ObjectType::InGameObjects;
    playAdjuster->canvasRect = canvas->GetComponent<RectTransform>();
    manager->menuPlay->adAdjuster = playAdjuster;
    manager->menuPause = Menu<MenuPause>(canvas, "MenuPause", Bar::ShouldHide);
    manager->menuResurrection = Menu<MenuResurrection>(canvas, "MenuResurrection", Bar::ShowGems);
    manager->menuDeath = Menu<MenuDeath>(canvas, "MenuDeath", money);
    // Takes all four run screens at once, so they must have been created and stored in the manager
    // first.
    RunScreensSceneBuilder::Build(*manager->menuPlay, *manager->menuPause, *manager->menuResurrection, *manager->menuDeath);
    manager->menuMissions = Menu<MenuMissions>(canvas, "MenuMissions", closable);
    manager->menuSettings = Menu<MenuOptions>(canvas, "MenuOptions", Bar::ShowCloseButton);
    manager->menuGiftBox = Menu<MenuGiftBox>(canvas, "MenuGiftBox", money);
    manager->menuMegaGiftBox = Menu<MenuMegaGiftBox>(canvas, "MenuMegaGiftBox", money);
    GiftBoxSceneBuilder::Build(*manager->menuGiftBox, *manager->menuMegaGiftBox);
    manager->menuPinata = Menu<MenuPinata>(canvas, "MenuPinata", closable | Bar::ShowHammers);
    manager->menuPinataMinigame = Menu<MenuPinataMinigame>(canvas, "MenuPinataMinigame", Bar::ShowHammers);
    PinataSceneBuilder::Build(*manager->menuPinata, *manager->menuPinataMinigame);
    manager->menuSeasonalEvent = Menu<MenuSeasonalEvent>(canvas, "MenuSeasonalEvent", closable | Bar::ShowEvent);
    EventShopSceneBuilder::Build(*manager->menuSeasonalEvent);
    // Adds to the play screen and not to the event menu, so it comes after that screen has been
    // built.
    EventShopSceneBuilder::BuildRunCounter(*manager->menuPlay);
    manager->menuDeveloperOptions = Menu<MenuDeveloperOptions>(canvas, "MenuDeveloperOptions", Bar::ShowCloseButton);
    SettingsSceneBuilder::Build(*manager->menuSettings, *manager->menuDeveloperOptions, *canvas);
    manager->menuPhotobooth = Menu<MenuPhotobooth>(canvas, "MenuPhotobooth", Bar::ShowCloseButton);
    PhotoboothSceneBuilder::Build(*manager->menuPhotobooth);
    manager->menuGallowinTrophy = Menu<MenuGallowinTrophy>(canvas, "MenuGallowinTrophy", closable);
    manager->menuGallowinEOL = Menu<MenuGallowinEOL>(canvas, "MenuGallowinEOL", money);
    // This builder and the missions builder receive the whole manager, but the fields set further
    // down, such as menuPetHealth, menuDecorations and menuPopUpManager, are not filled yet at
    // this point.
    GallowinSceneBuilder::Build(*manager, *house);
    MissionsSceneBuilder::Build(*manager);
    manager->menuPetHealth = Menu<MenuPetHealth>(canvas, "MenuPetHealth", closable);
    PetHealthSceneBuilder::Build(*manager->menuPetHealth, *house);
    HouseRooms::Build(*house);
    MenuDecorations* decorations = Menu<MenuDecorations>(canvas, "MenuDecorations", closable);
    manager->menuDecorations = decorations;
    DecorationsSceneBuilder::Build(*decorations, *house);
    MenuMinigamePopUps* promo = Menu<MenuMinigamePopUps>(canvas, "MenuMinigamePopUps", money);
    promo->backgroundImage = Box("Background", promo->Panel.Get(), Centre, {900.0f, 1200.0f})->AddComponent<Image>();
    promo->titleImage = Box("Title", promo->Panel.Get(), {540.0f, 1400.0f}, {700.0f, 200.0f})->AddComponent<Image>();
    // The text shares the title picture's centre and is 40 smaller in each direction, which leaves
    // a border of 20 all round.
    promo->titleText = MakeLabel("TitleText", promo->Panel.Get(), {540.0f, 1400.0f}, {660.0f, 160.0f});
    promo->titleText->fontSize = 72.0f;
    promo->descriptionText = MakeLabel("DescriptionText", promo->Panel.Get(), {540.0f, 1000.0f}, {780.0f, 400.0f});
    // The promotion carries its own close button, because its top bar flags show only the coins
    // and gems.
    promo->closeButton = MakeButton("CloseButton", promo->Panel.Get(), {900.0f, 1500.0f}, {120.0f, 120.0f});
    promo->tryNowButton = MakeButton("TryNowButton", promo->Panel.Get(), {540.0f, 500.0f});
    manager->menuMinigamePopUps = promo;
    manager->portalOverlay = Menu<PortalTransitionOverlay>(canvas, "PortalTransitionOverlay", Bar::ShouldHide);
    MenuPopupManager* popup = Menu<MenuPopupManager>(canvas, "MenuPopupManager", money);
    BuildPopup(popup);
    manager->menuPopUpManager = popup;
    // Joins the death screen and the pop-ups, so it waits until BuildPopup has filled the second
    // of them.
    RunScreensSceneBuilder::BuildClaim(*manager->menuDeath, *popup);
    BuildNotification(canvas);
    BuildIAPOffer(canvas);

    // Comes last because it switches on a panel: by now the manager's menus are assigned and their
    // panels filled.
    manager->DisplayMainMenu();
}

// The parent may be null or may lack a RectTransform; the offset is then measured from the
// screen's centre.
GameObject* MenuSceneBuilder::ScreenBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // A title at (540, 1440) in a window centred at (540, 960) gets the offset (0, 480). The
    // parent's rectangle is read now, so moving the parent afterwards carries the child along and
    // its screen point no longer holds.
    rt->SetAnchoredPosition(centre - (parentRect ? parentRect->worldRect().center() : Centre));
    return go;
}

// Follows the same recipe as MakeButton, without a default size: the name is the sprite name, and
// the Image takes the touches.
Button* MenuSceneBuilder::ScreenButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = ScreenBox(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

Label* MenuSceneBuilder::ScreenLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    return ScreenBox(name, parent, centre, size)->AddComponent<Label>();
}

Image* MenuSceneBuilder::ScreenImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    Image* image = ScreenBox(name, parent, centre, size)->AddComponent<Image>();
    // Pictures made here are decoration, so they must not catch touches meant for a button beneath
    // them.
    image->raycastTarget = false;
    return image;
}
