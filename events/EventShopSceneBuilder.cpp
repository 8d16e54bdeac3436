/*
 * Builds the event shop's screen and the run screen's token counter in code, handing the parts to
 * their owners through reference fields. Build goes from the title strip to a scrolled list, which
 * holds a group of pets and poses above a group of items; small helpers make the repeated buttons,
 * pictures and pet panels. Positions share one screen space with y counting upward, also for
 * nested objects, so a child repeats its parent's centre instead of giving an offset. The shop's
 * prices, pet names and event pictures stay blank here.
 */
#include "events/EventShopSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "events/EventParticleEffectData.h"
#include "events/MenuSeasonalEvent.h"
#include "events/SeasonalEventEffect.h"
#include "frontend/ScreenParts.h"
#include "screens/MenuPlay.h"
#include "services/PlayPassTimer.h"

using namespace ScreenParts;

namespace {
// Width and height of a pose texture. A shop has four of them, poses 2 and 3 for two pets.
constexpr int PoseTextureSide = 256;

// A button with its price written on it.
Button* PriceButton(const char* name, GameObject* parent, Vector2 centre, Ref<Label>& price, Vector2 size = {300.0f, 120.0f}) {
    Button* button = MakeButton(name, parent, centre, size);
    // The caller's reference is filled here, so the shop can write the price later. The label is
    // 20 narrower than the button, which leaves a margin of 10 on either side.
    price = MakeLabel("Price", &button->gameObject(), centre, {size.x - 20.0f, 60.0f});
    return button;
}

// A price in tokens: the event's token picture beside it, re-skinned by the calendar.
Button* TokenButton(MenuSeasonalEvent& shop, const char* name, GameObject* parent, Vector2 centre, Ref<Label>& price,
                    Vector2 size = {300.0f, 120.0f}) {
    Button* button = PriceButton(name, parent, centre, price, size);
    // The icon's centre lies 40 in from the button's left edge: a 300 wide button at x 600 starts
    // at 450 and gets its icon at 490, covering 465 to 515.
    Image* icon = Picture("TokenIcon", &button->gameObject(), {centre.x - size.x / 2.0f + 40.0f, centre.y}, {50.0f, 50.0f});
    // The icon lies over the button and must not catch the tap meant for it.
    icon->raycastTarget = false;
    // One Build appends 11 icons: three for pets, four for poses and four for items. Building the
    // same shop again would append them again.
    shop.eventIcon.emplace_back(icon);
    return button;
}

// Makes the hidden "Owned" mark for the spot of a price button. The object is returned, not the
// label, because the mark is switched on and off while its text stays the same.
GameObject* Bought(const char* name, GameObject* parent, Vector2 centre) {
    Label* label = MakeLabel(name, parent, centre, {300.0f, 80.0f});
    label->text = "Owned";
    label->gameObject().SetActive(false);
    return &label->gameObject();
}

// For fixed text: no reference is kept, so the shop has no field through which to change it.
void Caption(const char* name, GameObject* parent, Vector2 centre, const char* text) {
    MakeLabel(name, parent, centre, {320.0f, 50.0f})->text = text;
}

// Shows a texture of its own instead of a sprite, so that one pose can be rendered without
// overwriting another.
RawImage* PosePicture(const char* name, GameObject* parent, Vector2 centre) {
    GameObject* box = Box(name, parent, centre, {200.0f, 200.0f});
    RawImage* picture = box->AddComponent<RawImage>();
    picture->color = Color(0.85f, 0.9f, 1.0f, 1.0f);
    picture->raycastTarget = false;
    picture->texture = std::make_shared<RenderTexture>(PoseTextureSide, PoseTextureSide);
    return picture;
}

// Builds one pet's row of poses 2 and 3, with `best` choosing which set of shop fields is filled.
// The row runs picture, button, picture, button at x 160, 380, 600 and 820; y must be the centre
// of the parent box.
void PosePanel(MenuSeasonalEvent& shop, GameObject* parent, float y, bool best) {
    Picture(best ? "BestPetPoseBack" : "SecondPetPoseBack", parent, {540.0f, y}, {1000.0f, 250.0f})->color = Color(0.0f, 0.0f, 0.0f, 0.25f);
    (best ? shop.bestPetPose2 : shop.secondPetPose2) = PosePicture(best ? "BestPetPose2" : "SecondPetPose2", parent, {160.0f, y});
    (best ? shop.bestPetPose3 : shop.secondPetPose3) = PosePicture(best ? "BestPetPose3" : "SecondPetPose3", parent, {600.0f, y});
    Caption(best ? "BestPose2Name" : "SecondPose2Name", parent, {160.0f, y + 110.0f}, "Pose 2");
    Caption(best ? "BestPose3Name" : "SecondPose3Name", parent, {600.0f, y + 110.0f}, "Pose 3");
    // The slots of purchasedText are fixed: 0 is the single-pet panel, 1 and 2 the two-pet panels,
    // 3 and 4 the best pet's poses, 5 and 6 the second pet's. A new mark must not shift them.
    shop.purchasedText[best ? 3 : 5] = Bought(best ? "BestPose2Owned" : "SecondPose2Owned", parent, {380.0f, y});
    shop.purchasedText[best ? 4 : 6] = Bought(best ? "BestPose3Owned" : "SecondPose3Owned", parent, {820.0f, y});
    (best ? shop.bestCharacterPose2Button : shop.secondCharacterPose2Button) =
        TokenButton(shop, best ? "BestCharacterPose2Button" : "SecondCharacterPose2Button", parent, {380.0f, y},
                    best ? shop.bestPetPose2Cost : shop.secondPetPose2Cost, {200.0f, 110.0f});
    (best ? shop.bestCharacterPose3Button : shop.secondCharacterPose3Button) =
        TokenButton(shop, best ? "BestCharacterPose3Button" : "SecondCharacterPose3Button", parent, {820.0f, y},
                    best ? shop.bestPetPose3Cost : shop.secondPetPose3Cost, {200.0f, 110.0f});
}

// One pet of a fixed-date event's two-pet layout: the best pet on the left, the second on the right.
void SeasonalPetPanel(MenuSeasonalEvent& shop, GameObject* parent, bool best) {
    // The panels are 490 wide, so these centres give 45 to 535 and 545 to 1035, side by side with
    // a gap of 10.
    const float x = best ? 290.0f : 790.0f;
    GameObject* panel = Box(best ? "CharacterSeasonalPanelOne" : "CharacterSeasonalPanelTwo", parent, {x, 1450.0f}, {490.0f, 280.0f});
    (best ? shop.characterSeasonalPanelOne : shop.characterSeasonalPanelTwo) = panel;
    (best ? shop.bestSeasonalCharacterIcon : shop.secondCharacterIcon) =
        Picture(best ? "BestSeasonalCharacterIcon" : "SecondCharacterIcon", panel, {x, 1500.0f}, {160.0f, 160.0f});
    (best ? shop.pet1SeasonalName : shop.pet2Name) = MakeLabel(best ? "Pet1SeasonalName" : "Pet2Name", panel, {x, 1400.0f}, {460.0f, 60.0f});
    (best ? shop.bestSeasonalCharacterButton : shop.secondCharacterButton) =
        TokenButton(shop, best ? "BestSeasonalCharacterButton" : "SecondCharacterButton", panel, {x, 1340.0f},
                    best ? shop.bestSeasonalCharacterText : shop.secondCharacterText);
    shop.purchasedText[best ? 1 : 2] = Bought(best ? "BestSeasonalCharacterOwned" : "SecondCharacterOwned", panel, {x, 1340.0f});
    // This layout covers the same strip as CharacterPanelOne, y 1310 to 1590, so the two must not
    // show together; the single-pet panel is the one left visible.
    panel->SetActive(false);
}
}  // namespace

// Needs shop.Panel to be set, since the whole screen hangs under it.
void EventShopSceneBuilder::Build(MenuSeasonalEvent& shop) {
    GameObject* panel = shop.Panel.Get();
    // Below the top bar, which shows the tokens.
    shop.menuBackground = Picture("MenuBackground", panel, {540.0f, 890.0f}, {1080.0f, 1780.0f});
    shop.menuBackground->color = Color(0.35f, 0.25f, 0.5f, 1.0f);
    shop.backgroundImage = Picture("BackgroundImage", panel, {540.0f, 1690.0f}, {1080.0f, 120.0f});
    shop.backgroundImage->color = Color(0.25f, 0.15f, 0.4f, 1.0f);
    shop.titleText = MakeLabel("TitleText", panel, {540.0f, 1700.0f}, {900.0f, 80.0f});
    shop.titleText->text = "Event shop";
    shop.eventTimer = MakeLabel("EventTimer", panel, {540.0f, 1640.0f}, {500.0f, 60.0f});
    // Shares its place with EventTimer, so it starts hidden; the event countdown and the spend
    // window's countdown take turns there.
    shop.spendText = MakeLabel("SpendText", panel, {540.0f, 1640.0f}, {500.0f, 60.0f});
    shop.spendText->gameObject().SetActive(false);
    shop.exclamationShaker = &Picture("ExclamationShaker", panel, {840.0f, 1640.0f}, {60.0f, 60.0f})->gameObject();

    // The list runs 400 units past the viewport's foot, so the token packs can be scrolled up to.
    GameObject* view = Box("ScrollRectEvents", panel, {540.0f, 850.0f}, {1080.0f, 1500.0f});
    // The viewport spans y 100 to 1600 and the content -300 to 1600. Their tops meet, so the list
    // opens at the pets and the spare 400 lie below.
    GameObject* content = Box("Content", view, {540.0f, 650.0f}, {1080.0f, 1900.0f});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    // Clamped stops the list at its ends without letting it be dragged past them.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    shop.scrollRectEvents = scroll;

    // The pets and their poses.
    GameObject* upper = Box("UpperPanels", content, {540.0f, 1200.0f}, {1080.0f, 800.0f});
    // Kept as a transform because the group is moved as a whole. Heights in it are drawn before
    // the final shift of 90: CharacterPanelOne's top, 1590, ends at 1500, and a rise of 70 brings
    // it to 1570, still under the timer's foot at 1610.
    shop.upperPanels = upper->GetComponent<RectTransform>();
    GameObject* one = Box("CharacterPanelOne", upper, {540.0f, 1450.0f}, {1000.0f, 280.0f});
    shop.characterPanelOne = one;
    shop.bestCharacterIcon = Picture("BestCharacterIcon", one, {200.0f, 1450.0f}, {220.0f, 220.0f});
    shop.pet1Name = MakeLabel("Pet1Name", one, {600.0f, 1530.0f}, {500.0f, 70.0f});
    shop.breed1Name = MakeLabel("Breed1Name", one, {600.0f, 1460.0f}, {500.0f, 60.0f});
    shop.bestCharacterButton = TokenButton(shop, "BestCharacterButton", one, {600.0f, 1370.0f}, shop.bestCharacterText);
    shop.purchasedText[0] = Bought("BestCharacterOwned", one, {600.0f, 1370.0f});
    SeasonalPetPanel(shop, upper, true);
    SeasonalPetPanel(shop, upper, false);
    GameObject* bestPoses = Box("BestCharacterPosePanel", upper, {540.0f, 1160.0f}, {1000.0f, 260.0f});
    PosePanel(shop, bestPoses, 1160.0f, true);
    GameObject* secondPoses = Box("SecondCharacterPosePanel", upper, {540.0f, 890.0f}, {1000.0f, 260.0f});
    // The shop gets this row's box but not the best pet's, so through its fields only the second
    // row can be switched as a whole.
    shop.secondCharacterPosePanel = secondPoses;
    PosePanel(shop, secondPoses, 890.0f, false);

    // The items for tokens, the token packs for gems, the free tokens.
    GameObject* lower = Box("LowerPanels", content, {540.0f, 450.0f}, {1080.0f, 700.0f});
    shop.lowerPanels = lower->GetComponent<RectTransform>();
    GameObject* pass = Box("PlayPassPanel", lower, {540.0f, 710.0f}, {1000.0f, 70.0f});
    shop.playPassPanel = pass;
    shop.playPassTokensButton = MakeButton("PlayPassTokensButton", pass, {380.0f, 710.0f}, {300.0f, 66.0f});
    // The 35 here and on the ad button is plain caption text; a change of the granted amount has
    // to be carried into both.
    MakeLabel("Text", &shop.playPassTokensButton->gameObject(), {380.0f, 710.0f}, {280.0f, 60.0f})->text = "+35 free";
    auto* timer = pass->AddComponent<PlayPassTimer>();
    timer->saveStringIdentifier = "EventTokensPlayPass";
    timer->claimButton = &shop.playPassTokensButton->gameObject();
    timer->timerText = MakeLabel("PlayPassTimerText", pass, {760.0f, 710.0f}, {300.0f, 60.0f});
    shop.playPassTimer = timer;
    // Built in full and then hidden, so showing the pass offer takes no more than activating the
    // panel.
    pass->SetActive(false);
    Caption("PremiumPinataName", lower, {200.0f, 650.0f}, "Premium pinata");
    Caption("SuperBoostName", lower, {540.0f, 650.0f}, "Super boost");
    Caption("FreeTokensName", lower, {880.0f, 650.0f}, "Free tokens");
    shop.premiumPinataButton = TokenButton(shop, "PremiumPinataButton", lower, {200.0f, 570.0f}, shop.premiumPinataText);
    shop.superBoostButton = TokenButton(shop, "SuperBoostButton", lower, {540.0f, 570.0f}, shop.superBoostText);
    shop.watchAdButton = MakeButton("WatchAdButton", lower, {880.0f, 570.0f}, {300.0f, 120.0f});
    MakeLabel("Text", &shop.watchAdButton->gameObject(), {880.0f, 570.0f}, {280.0f, 60.0f})->text = "Watch: +35";
    shop.stackOfCoinsButton = TokenButton(shop, "StackOfCoinsButton", lower, {200.0f, 400.0f}, shop.stackOfCoinsText);
    shop.stackOfCoinsName = MakeLabel("StackOfCoinsName", lower, {200.0f, 480.0f}, {300.0f, 50.0f});
    shop.smallCoinsButton = TokenButton(shop, "SmallCoinsButton", lower, {540.0f, 400.0f}, shop.smallCoinsText);
    shop.smallCoinsName = MakeLabel("SmallCoinsName", lower, {540.0f, 480.0f}, {300.0f, 50.0f});
    // The two token packs are paid in gems, so they use PriceButton and get no token picture.
    shop.stackOfCollectablesButton = PriceButton("StackOfCollectablesButton", lower, {200.0f, 220.0f}, shop.stackOfCollectablesText);
    shop.stackOfCollectablesName = MakeLabel("StackOfCollectablesName", lower, {200.0f, 300.0f}, {300.0f, 50.0f});
    shop.smallCollectablesButton = PriceButton("SmallCollectablesButton", lower, {540.0f, 220.0f}, shop.smallCollectablesText);
    shop.smallCollectablesName = MakeLabel("SmallCollectablesName", lower, {540.0f, 300.0f}, {300.0f, 50.0f});
    Caption("CoinsForTokens", lower, {880.0f, 400.0f}, "Coins for tokens");
    Caption("TokensForGems", lower, {880.0f, 220.0f}, "Tokens for gems");
    shop.bigCollectableIcon = Picture("BigCollectableIcon", lower, {880.0f, 140.0f}, {80.0f, 80.0f});
    shop.smallCollectableIcon = Picture("SmallCollectableIcon", lower, {960.0f, 140.0f}, {60.0f, 60.0f});
    // Both groups sit one pass-panel height lower than drawn above, so a hunt without the pass (both
    // moved up by 70) still clears the title.
    for (RectTransform* group : {shop.upperPanels.Get(), shop.lowerPanels.Get()})
        group->SetAnchoredPosition(group->anchoredPosition() - Vector2{0.0f, 90.0f});
    GameObject* cam = Box("PoseCam", panel, {540.0f, 960.0f}, {10.0f, 10.0f});
    shop.poseCam = cam->AddComponent<Camera>();
    // Disabled at the start, so the camera renders nothing until it is switched on for the poses.
    shop.poseCam->SetEnabled(false);
}

// Needs play.Panel and play.shieldWindow to be set beforehand, because the counter copies the
// shield reference once, here.
void EventShopSceneBuilder::BuildRunCounter(MenuPlay& play) {
    GameObject* panel = play.Panel.Get();
    GameObject* window = Box("EventWindow", panel, {90.0f, 1450.0f}, {140.0f, 140.0f});
    GameObject* icon = Box("EventIcon", window, {90.0f, 1450.0f}, {100.0f, 100.0f});
    Image* iconImage = icon->AddComponent<Image>();
    iconImage->color = Color(1.0f, 0.8f, 0.2f, 1.0f);
    iconImage->raycastTarget = false;
    // Centred on the window's right edge, 90 + 70 = 160, so half of the label hangs outside the
    // window.
    Label* count = MakeLabel("TokenNumOnRun", window, {160.0f, 1410.0f}, {80.0f, 60.0f});
    // The flight: a token picture that shows while it flies into the counter.
    GameObject* flight = Box("EventTokenFlight", panel, {90.0f, 1450.0f}, {80.0f, 80.0f});
    // The flight is a sibling of the window, not its child, so hiding the window does not stop the
    // components on it.
    Image* flightImage = flight->AddComponent<Image>();
    flightImage->sprite = "EventTokenFlight";
    flightImage->raycastTarget = false;
    flight->AddComponent<SeasonalEventEffect>();
    // Added after the image, since Awake falls back to the Image on its own object when no
    // renderer is set.
    auto* counter = flight->AddComponent<EventParticleEffectData>();
    counter->particleRenderer = flightImage;
    // The same id as the sprite set above, so a landing puts back the picture built here.
    counter->particleEffectFirstImg = "EventTokenFlight";
    counter->tokenNumOnRun = count;
    counter->eventIcon = icon;
    counter->eventWindow = window;
    counter->shieldWindow = play.shieldWindow.Get();
    // Events not listed here have no colour of their own in the counter.
    counter->eventParticleColors = {{SeasonalEvent::Christmas, Color(0.9f, 0.2f, 0.2f, 1.0f)},
                                    {SeasonalEvent::Valentine, Color(1.0f, 0.4f, 0.7f, 1.0f)},
                                    {SeasonalEvent::Easter, Color(1.0f, 0.9f, 0.4f, 1.0f)},
                                    {SeasonalEvent::Pig, Color(1.0f, 0.6f, 0.7f, 1.0f)}};
    // The image is disabled, not the object: an inactive object would get no Update, and the
    // counter would not notice a new run.
    flightImage->SetEnabled(false);
    // Stays hidden until EventSetUp or StartNewRun finds an active event and a finished tutorial.
    window->SetActive(false);
}
