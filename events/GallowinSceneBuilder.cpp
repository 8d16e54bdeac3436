/*
 * Creates the dog show's objects in code and stores references to them in the activity and its two
 * menus. Build makes the cabinet in the living room, puts the activity on it and fills its
 * trophies, then lays out the cabinet menu and the end screen. The cabinet object ties these
 * together: trophies, the trophy camera and the end screen's pet places are its children, so their
 * positions are relative to it. The Levels table feeds both the trophies and the camera stops,
 * which keeps each stop level with its trophy. Each menu's SetUp is called once its fields are
 * filled.
 */
#include "events/GallowinSceneBuilder.h"

#include <array>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MeshShape.h"
#include "engine/Outline.h"
#include "engine/Slider.h"
#include "engine/VirtualCamera.h"
#include "events/GallowinNeed.h"
#include "events/MenuGallowinEOL.h"
#include "events/MenuGallowinTrophy.h"
#include "events/TrophyCabinet.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetCareRoom.h"
#include "petcare/PetCareSceneBuilder.h"
#include "petcare/PetTitleCharacterManager.h"

namespace {

// One height serves as the trophy's y and as the camera's stop for that level, so moving a shelf
// here moves both.
struct LevelLook {
    const char* cupName;
    float cameraHeight;  // metres: the trophy's shelf
};
// Top shelf first: the camera starts high on level 1 and glides down the cabinet.
constexpr std::array<LevelLook, GallowinNeed::LevelCount> Levels{{
    {"Puppy Cup", 1.75f},
    {"Paw Cup", 1.45f},
    {"Champion Cup", 1.15f},
    {"Grand Cup", 0.85f},
    {"Best in Show Cup", 0.55f},
}};
// Above the cabinet's own camera (12).
constexpr int EndScreenCameraPriority = 20;
// Index is rank - 1, in the order that ChangeTexture reads: rank 3 gives "TrophyGold".
constexpr const char* RankTextures[] = {"TrophyBronze", "TrophySilver", "TrophyGold", "TrophyDiamond"};

// Centres are on one page-wide scale even for nested boxes: the coins' holder is centred at y 800
// and so are the coins inside it. Moving a parent's centre in this code therefore means moving its
// children's numbers too.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {240.0f, 120.0f}) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// The name doubles as the sprite name, so renaming a button also changes the picture it asks for.
GameObject* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {240.0f, 120.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    go->AddComponent<Button>();
    return go;
}

Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {600.0f, 80.0f}) {
    return Box(name, parent, centre, size)->AddComponent<Label>();
}

// A place for the end screen's pet in front of the cabinet (cabinet-local), hidden until its page
// shows, with a camera above the end screen's that frames the pet and the cup beside it.
GameObject* StagePlace(const std::string& name, GameObject* cabinet) {
    GameObject* place = GameObject::Create(name, cabinet);
    // Turned to face the room, so the pet looks at the camera; its cup stands towards the room.
    place->GetTransform().localPosition = {2.1f, 0.0f, -1.2f};
    place->GetTransform().localRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    GameObject* eye = GameObject::Create(name + "Camera", place);
    // Local to the place, whose half turn flips x and z. The camera thus stands at about (1.4,
    // 1.0, -4.6) in cabinet space, on the room side, and looks back with a slight downward tilt.
    // Both points have x 0.7, so it looks straight ahead at a spot beside the pet and leaves room
    // for the cup.
    const Vector3 from{0.7f, 1.0f, 3.4f}, at{0.7f, 0.55f, 0.0f};
    eye->GetTransform().localPosition = from;
    eye->GetTransform().localRotation = Quaternion::LookRotation(at - from);
    eye->AddComponent<VirtualCamera>()->SetPriority(EndScreenCameraPriority);
    // The camera is a child, so it is switched off along with the place. Left active, its priority
    // of 20 would beat the cabinet's camera.
    place->SetActive(false);
    return place;
}

// Fills the activity's trophy slots in level order, so slot 0 holds "Trophy1" on the top shelf.
// Mesh, outline and sparkle all start off, and TrophyCheck later shows and highlights them from
// the save.
void BuildTrophies(GallowinNeed& need, GameObject* cabinet) {
    for (int level = 0; level < GallowinNeed::LevelCount; ++level) {
        const LevelLook& look = Levels[static_cast<std::size_t>(level)];
        GallowinNeed::Trophy& cup = need.trophies[static_cast<std::size_t>(level)];
        GameObject* mesh = GameObject::Create("Trophy" + std::to_string(level + 1), cabinet);
        mesh->GetTransform().localPosition = {0.0f, look.cameraHeight, -0.35f};  // in front of the cabinet's face
        MeshShape* shape = mesh->AddComponent<MeshShape>();
        shape->shape = PrimitiveShape::Cylinder;
        shape->size = {0.18f, 0.22f, 0.18f};
        shape->color = Color::FromBytes(0xF0, 0xC0, 0x30);
        mesh->SetActive(false);  // shown once its level has a cup
        Outline* outline = mesh->AddComponent<Outline>();
        outline->SetEnabled(false);
        GameObject* sparkle = GameObject::Create("Sparkle", mesh);
        sparkle->SetActive(false);
        cup.trophy = mesh;
        cup.outline = outline;
        cup.sparkle = sparkle;
        cup.trophyMaterial.name = "Trophy" + std::to_string(level + 1);
        // Each trophy gets the same four names; only the cup name and the shelf differ between
        // levels.
        for (std::size_t i = 0; i < cup.trophyTextures.size(); ++i) cup.trophyTextures[i] = RankTextures[i];
        cup.gallowinSegmnentName = "Gallowin Level " + std::to_string(level + 1);
        cup.gallowinCupName = look.cupName;
    }
}

void BuildCabinetMenu(MenuGallowinTrophy& menu, GallowinNeed& need, GameObject* cabinet) {
    menu.gallowinNeed = &need;
    for (int level = 0; level < GallowinNeed::LevelCount; ++level)
        menu.trophyPositions[static_cast<std::size_t>(level)] = Levels[static_cast<std::size_t>(level)].cameraHeight;
    GameObject* cameraObject = GameObject::Create("TrophyCamera", cabinet);
    // Starts at the first level's height, straight in front of the trophy and 1.25 metres away
    // from it (z -1.6 against -0.35).
    cameraObject->GetTransform().localPosition = {0.0f, Levels[0].cameraHeight, -1.6f};
    menu.trophyCamera = cameraObject->AddComponent<VirtualCamera>();
    // Starts below the end screen's cameras and below the cabinet's own working priority, so
    // building the scene does not bring this view forward.
    menu.trophyCamera->SetPriority(-1);

    GameObject* panel = menu.Panel.Get();
    menu.lockedBackgroundOverlay = Box("LockedBackgroundOverlay", panel, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    GameObject* info = Box("TrophyInfoPanel", panel, {540.0f, 500.0f}, {900.0f, 500.0f});
    info->AddComponent<CanvasGroup>();
    menu.trophyInfoPanel = info;
    menu.titleText = MakeLabel("TitleText", info, {540.0f, 680.0f});
    menu.tokenCount = MakeLabel("TokenCount", info, {540.0f, 600.0f}, {300.0f, 80.0f});
    menu.tokenBarFill = Box("TokenBar", info, {540.0f, 530.0f}, {600.0f, 40.0f})->AddComponent<Slider>();
    // The unlocked and locked panels take up the same area, so they are meant to be shown one at a
    // time.
    GameObject* unlocked = Box("UnlockedPanel", info, {540.0f, 380.0f}, {800.0f, 160.0f});
    menu.unlockedPanel = unlocked;
    menu.btnGo = MakeButton("GoButton", unlocked, {540.0f, 380.0f});
    // Hangs on the page and not on the unlocked panel, so hiding that panel hides the Go button
    // but not this one.
    menu.btnGoTrophy = MakeButton("GoTrophyButton", panel, {540.0f, 1100.0f}, {300.0f, 300.0f});
    GameObject* locked = Box("LockedPanel", info, {540.0f, 380.0f}, {800.0f, 160.0f});
    menu.lockedPanel = locked;
    MakeLabel("LockedText", locked, {540.0f, 420.0f});
    // A child of the info panel, so it can be shown with either the locked or the unlocked panel.
    menu.btnGoAd = MakeButton("GoAdButton", info, {540.0f, 330.0f});
    menu.btnMoveUp = MakeButton("MoveUpButton", panel, {960.0f, 1300.0f}, {140.0f, 140.0f});
    menu.btnMoveDown = MakeButton("MoveDownButton", panel, {960.0f, 900.0f}, {140.0f, 140.0f});
    // Comes last, when the fields assigned above already point at their objects.
    menu.SetUp();
}

void BuildEndScreen(MenuGallowinEOL& menu, GameObject* stage) {
    GameObject* panel = menu.Panel.Get();
    menu.characterBikeManager = &PetTitleCharacterManager::Standard();
    menu.cupName = MakeLabel("CupName", panel, {540.0f, 1600.0f});
    // The pet and its cup stand in front of the cabinet; each place holds the camera that films it
    // while the place shows.
    menu.petDanceHolder = StagePlace("PetDanceHolder", stage);
    menu.petSadHolder = StagePlace("PetSadHolder", stage);
    GameObject* bag = Box("MoneyBag", panel, {540.0f, 1000.0f}, {300.0f, 300.0f});
    MeshShape* bagShape = bag->AddComponent<MeshShape>();
    bagShape->shape = PrimitiveShape::Sphere;
    bagShape->color = Color::FromBytes(0xA0, 0x70, 0x30);
    menu.moneyBag = bag;
    GameObject* coins = Box("CoinObjectsHolder", panel, {540.0f, 800.0f}, {600.0f, 200.0f});
    // The centres are x 400, 540 and 680, symmetrical about the middle of the page.
    for (int i = 0; i < 3; ++i) Box("Coin" + std::to_string(i + 1), coins, {400.0f + 140.0f * i, 800.0f}, {80.0f, 80.0f});
    coins->SetActive(false);
    menu.coinObjectsHolder = coins;
    // Sits inside the coins' holder, so coins and amount appear and disappear together.
    menu.rewardText = MakeLabel("RewardText", coins, {540.0f, 700.0f}, {300.0f, 80.0f});
    // Keeps the label's object instead of the label, because this field is used to switch the text
    // on and off.
    menu.doublePrizeText = &MakeLabel("DoublePrizeText", panel, {540.0f, 600.0f})->gameObject();
    menu.doublePrizeText->SetActive(false);
    menu.continueText = MakeLabel("ContinueText", panel, {540.0f, 300.0f});
    menu.continueButton = MakeButton("ContinueButton", panel, {540.0f, 200.0f}, {600.0f, 140.0f});
    menu.playAgainButton = MakeButton("PlayAgainButton", panel, {340.0f, 450.0f});
    menu.closeButton = MakeButton("CloseButton", panel, {740.0f, 450.0f});
    // Both advert buttons have the same spot, and at 240 wide they also overlap the play-again and
    // close buttons at 340 and 740. All four therefore start hidden, and which of them show has to
    // be chosen per page.
    menu.watchAdToPlayAgainButton = MakeButton("WatchAdToPlayAgainButton", panel, {540.0f, 450.0f});
    menu.doubleUpAdButton = MakeButton("DoubleUpAdButton", panel, {540.0f, 450.0f});
    for (const Ref<GameObject>* go : {&menu.playAgainButton, &menu.closeButton, &menu.watchAdToPlayAgainButton,
                                      &menu.doubleUpAdButton})
        (*go)->SetActive(false);
    menu.SetUp();
}

}  // namespace

void GallowinSceneBuilder::Build(NMenuManager& menus, MenuPetCare& house) {
    MenuGallowinTrophy* cabinetMenu = menus.menuGallowinTrophy.Get();
    MenuGallowinEOL* endScreen = menus.menuGallowinEOL.Get();
    GameObject* room = house.perRoomInteractables[static_cast<std::size_t>(PetCareRoom::LivingRoom)].Get();
    // Checked before anything is created, so a missing menu or room leaves no half-built cabinet
    // behind.
    if (!cabinetMenu || !endScreen || !room) return;
    GameObject* cabinet = GameObject::Create("TrophyCabinet", room);
    Animator* drop = cabinet->AddComponent<Animator>();
    // The animator gets its controller before the cabinet starts to listen to it.
    drop->SetController(TrophyCabinet::LandAndOpenController());
    cabinet->AddComponent<TrophyCabinet>()->Listen(*drop);
    GallowinNeed* need = cabinet->AddComponent<GallowinNeed>();
    BuildTrophies(*need, cabinet);
    // The activity connects the click in OnSystemStart and skips it when this field is empty, so
    // the button is made before the activity is placed in the house. Without a holder the rest of
    // the show is still built.
    if (GameObject* holder = house.gallowinTrophiesHolder.Get())
        need->btnTrophyCase = MakeButton("TrophyCaseButton", holder, {540.0f, 1380.0f}, {300.0f, 100.0f});
    PetCareSceneBuilder::PlaceAction(house, need);
    BuildCabinetMenu(*cabinetMenu, *need, cabinet);
    BuildEndScreen(*endScreen, cabinet);
}
