/*
 * Builds the pet carousel's objects and stores pointers to them in the MenuCharacterSelect it is
 * given. The work falls into two trees: the screen part hangs under the carousel's Panel and is
 * laid out in points, while the model holders form a separate tree in the 3D room. Parts that must
 * not show at first are switched off here, after their children and links are in place. Panel has
 * to be set before the call, because the screen part takes it as its parent.
 */
#include "screens/CharacterSelectSceneBuilder.h"

#include <string>

#include "core/GameConstants.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/MeshShape.h"
#include "frontend/MenuSceneBuilder.h"
#include "petcare/PetTitleCharacterManager.h"
#include "screens/MenuCharacterSelect.h"
#include "services/RewardedAdsBuy.h"

namespace {
using B = MenuSceneBuilder;

// Positions here and in the helpers below count in whole-screen points, even for children: the
// text inside NameField repeats its box's centre (540, 1550) instead of using (0, 0).
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) { return B::ScreenBox(name, parent, centre, size); }

Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {240.0f, 120.0f}) {
    return B::ScreenButton(name, parent, centre, size);
}

Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {400.0f, 80.0f}) {
    return B::ScreenLabel(name, parent, centre, size);
}

Image* MakeImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) { return B::ScreenImage(name, parent, centre, size); }

// The size goes into the mesh and not into the transform's scale, so an object parented to the
// shape would not be stretched by it.
GameObject* Shape(const std::string& name, GameObject* parent, PrimitiveShape shape, Vector3 at, Vector3 size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().localPosition = at;
    auto* mesh = go->AddComponent<MeshShape>();
    mesh->shape = shape;
    mesh->size = size;
    mesh->color = color;
    return go;
}

// The centre of the pet-select room's view (the room's camera looks 0.4 right of the pet's spot); the
// holders spread across the room from there, the outer two set back.
constexpr Vector3 RoomCentre{-7.6f, 0.0f, -3.2f};
constexpr Vector3 HolderOffsets[MenuCharacterSelect::SlotCount] = {
    {-2.7f, 0.0f, 1.0f}, {-1.5f, 0.0f, 0.4f}, {0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.4f}, {2.7f, 0.0f, 1.0f}};
// Indexed by the same slot as HolderOffsets, so both lists must keep one order. A slot added
// without a name would leave a null pointer here, which cannot serve as an object name.
constexpr const char* HolderNames[MenuCharacterSelect::SlotCount] = {"Previous2CharHolder", "PrevCharHolder", "CurrentCharHolder",
                                                                      "NextCharHolder", "Next2CharHolder"};
}  // namespace

void CharacterSelectSceneBuilder::Build(MenuCharacterSelect& carousel) {
    GameObject* panel = carousel.Panel.Get();
    GameObject* header = Box("HeaderHolder", panel, {540.0f, 1550.0f}, {1080.0f, 300.0f});
    carousel.headerHolder = header;
    GameObject* nameBox = Box("NameField", header, {540.0f, 1550.0f}, {600.0f, 110.0f});
    nameBox->AddComponent<Image>()->sprite = "NameField";
    // The field and the button that selects it are components of one object, so the raw pointer
    // captured by the click handler refers to a neighbour on that object.
    auto* field = nameBox->AddComponent<InputField>();
    field->textComponent = MakeLabel("Text", nameBox, {540.0f, 1550.0f}, {560.0f, 90.0f});
    // A tap on the field selects it for typing.
    nameBox->AddComponent<Button>()->onClick.Connect([field] { field->Select(); });
    carousel.inputField = field;
    // The pet's given name, shown by the field while it holds no custom name.
    Label* name = MakeLabel("PetName", header, {540.0f, 1450.0f}, {560.0f, 60.0f});
    name->fontSize = 28.0f;
    carousel.petName = name;

    carousel.previousCharButton = MakeButton("PreviousCharButton", panel, {110.0f, 800.0f}, {160.0f, 160.0f});
    carousel.nextCharButton = MakeButton("NextCharButton", panel, {970.0f, 800.0f}, {160.0f, 160.0f});
    carousel.leftArrowButton = MakeButton("LeftArrowButton", panel, {90.0f, 1150.0f}, {120.0f, 160.0f});
    carousel.rightArrowButton = MakeButton("RightArrowButton", panel, {990.0f, 1150.0f}, {120.0f, 160.0f});

    GameObject* bottom = Box("BottomHolder", panel, {540.0f, 330.0f}, {1080.0f, 420.0f});
    carousel.bottomHolder = bottom;
    Button* select = MakeButton("SelectButton", bottom, {540.0f, 300.0f}, {420.0f, 140.0f});
    carousel.selectCharButton = select;
    // The label's centre lies 20 points right of the button's, since the first currency icon takes
    // the left end, from x 345 to 415.
    carousel.selectCharButtonText = MakeLabel("Text", &select->gameObject(), {560.0f, 300.0f}, {300.0f, 80.0f});
    Image* go = MakeImage("Go", &select->gameObject(), {540.0f, 300.0f}, {160.0f, 100.0f});
    go->color = Color(0.2f, 0.7f, 0.3f, 1.0f);
    MakeLabel("Text", &go->gameObject(), {540.0f, 300.0f}, {150.0f, 80.0f})->text = "GO";
    carousel.goImg = &go->gameObject();
    // Shares its centre with SelectButton, so the two would overlap if both were shown; this one
    // starts hidden.
    Button* small = MakeButton("SelectButtonSmall", bottom, {540.0f, 300.0f}, {300.0f, 110.0f});
    carousel.selectCharButtonSmall = small;
    carousel.selectCharButtonTextSmall = MakeLabel("Text", &small->gameObject(), {540.0f, 300.0f}, {260.0f, 70.0f});
    small->gameObject().SetActive(false);
    // As a child of the button this icon disappears with it, while the second icon hangs under the
    // bottom holder and does not depend on the button.
    carousel.currencyIcon1 = MakeImage("CurrencyIcon1", &select->gameObject(), {380.0f, 300.0f}, {70.0f, 70.0f});
    carousel.currencyIcon2 = MakeImage("CurrencyIcon2", bottom, {330.0f, 450.0f}, {50.0f, 50.0f});
    GameObject* banner = Box("FreeReviveBanner", bottom, {540.0f, 460.0f}, {600.0f, 70.0f});
    carousel.freeReviveBanner = banner;
    carousel.freeReviveText = MakeLabel("Text", banner, {540.0f, 460.0f}, {580.0f, 60.0f});
    banner->SetActive(false);

    // The watch-adverts offer of the store pets.
    GameObject* ads = Box("WatchAds", bottom, {540.0f, 130.0f}, {600.0f, 120.0f});
    auto* adverts = ads->AddComponent<RewardedAdsBuy>();
    adverts->isCharacterSelectMenu = true;
    // The offer's visible parts sit in a child, so hiding them leaves the object that carries
    // RewardedAdsBuy active.
    GameObject* adPanel = Box("Panel", ads, {540.0f, 130.0f}, {600.0f, 120.0f});
    adverts->panel = adPanel;
    adverts->adButton = MakeButton("AdButton", adPanel, {640.0f, 130.0f}, {260.0f, 100.0f});
    adverts->adText = MakeLabel("AdText", adPanel, {380.0f, 130.0f}, {200.0f, 60.0f});
    adPanel->SetActive(false);
    carousel.rewardedAdsBuy = adverts;

    // A toy ball on the floor beside the pets, not a white patch over them.
    Image* ball = MakeImage("BallTransition", panel, {780.0f, 690.0f}, {70.0f, 70.0f});
    ball->color = Color(0.9f, 0.3f, 0.2f, 1.0f);
    carousel.ballTransition = &ball->gameObject();
    // Covers the full 1080 x 1920 screen. Both masks are its children, so switching off this one
    // object hides all three.
    Image* tutorial = MakeImage("PetTutorialImage", panel, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    carousel.petTutImage = &tutorial->gameObject();
    carousel.mask1 = &MakeImage("Mask1", &tutorial->gameObject(), {540.0f, 300.0f}, {440.0f, 160.0f})->gameObject();
    carousel.mask2 = &MakeImage("Mask2", &tutorial->gameObject(), {540.0f, 960.0f}, {500.0f, 500.0f})->gameObject();
    tutorial->gameObject().SetActive(false);
    // Only the address of the shared standard manager is kept; the carousel gets no copy of its
    // own.
    carousel.characterBikeManager = &PetTitleCharacterManager::Standard();
    carousel.playButtonEvent = std::string(GameConstants::LocalizationKeys::select);

    // The model holders in the pet-select room, with the podiums and glows of the three front pets.
    GameObject* stand = GameObject::Create("CharacterSelectHolders");
    stand->GetTransform().localPosition = RoomCentre;
    for (int slot = 0; slot < MenuCharacterSelect::SlotCount; ++slot) {
        GameObject* holder = GameObject::Create(HolderNames[slot], stand);
        holder->GetTransform().localPosition = HolderOffsets[slot];
        carousel.holders[static_cast<std::size_t>(slot)] = holder;
        // Turns the slot into an index from 0 to 2 for the podium arrays: slot Previous gives 0
        // and Previous + 2 gives 2. The other slots fall outside that range and are skipped, but
        // only after their holder has been stored.
        const int podium = slot - MenuCharacterSelect::Previous;
        if (podium < 0 || podium > 2) continue;
        GameObject* owned = Shape("OwnedPodium", stand, PrimitiveShape::Cylinder, HolderOffsets[slot] - Vector3{0.0f, 0.08f, 0.0f},
                                  {1.2f, 0.16f, 1.2f}, Color::FromBytes(0xE8, 0xC0, 0x60));
        // The glow is 1.4 across against the podium's 1.2, so it reaches past the podium's edge,
        // and its alpha of 0xA0 makes it partly see-through.
        GameObject* glow = Shape("UnlockGlow", stand, PrimitiveShape::Cylinder, HolderOffsets[slot] - Vector3{0.0f, 0.07f, 0.0f},
                                 {1.4f, 0.02f, 1.4f}, Color::FromBytes(0x80, 0xFF, 0x80, 0xA0));
        owned->SetActive(false);
        glow->SetActive(false);
        carousel.ownedPodiums[static_cast<std::size_t>(podium)] = owned;
        carousel.unlockGlows[static_cast<std::size_t>(podium)] = glow;
    }
}
