/*
 * Runs the screen where the player browses, buys and equips rugs, floors, walls and curtains for
 * the three rooms of the house. A type button opens the browser at the style now worn, the arrows
 * step through the styles, and each step paints the room as a preview and sets the buttons by
 * ownership. Ownership and worn styles live in SaveData under keys built from names, while
 * currentRoom, currentType and currentStylePos hold what is being looked at. Buying only unlocks a
 * style; equipping saves it. Start must bring the saved data into order before it paints the rooms
 * from it.
 */
#include "screens/MenuDecorations.h"

#include <algorithm>

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "services/FirebaseManager.h"

namespace {
using Type = MenuDecorations::DecorationType;

// Indexed by style, but the first three names also serve as room names in EquippedKey. Both kinds
// of save key are built from these strings, so renaming or reordering an entry cuts existing saves
// off from their decorations.
constexpr const char* StyleNames[MenuDecorations::TotalStyles] = {"LivingRoom", "Bathroom", "RecRoom", "Space",
                                                                  "Cubeland",   "Dinosaur", "Princess", "Rescuepup"};
// Prices in hammers, indexed in the order of StyleNames. Style 4, for instance, costs 10 as a rug
// but 30 as a floor, wall or curtain.
constexpr int RugPrices[MenuDecorations::TotalStyles] = {5, 5, 5, 10, 10, 10, 15, 15};
constexpr int SurfacePrices[MenuDecorations::TotalStyles] = {0, 0, 0, 10, 30, 15, 20, 10};

bool ValidStyle(int style) { return style >= 0 && style < MenuDecorations::TotalStyles; }

MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

// The decoration room of the house's room: living room 0, bathroom 1, recreation room 2.
int RoomOfHouse() {
    // The house numbers these rooms from 1, so CurrentRoom 3 becomes 2 here. The clamp turns a
    // value outside the three rooms into the nearest one, and without a house the answer is room
    // 0.
    const MenuPetCare* house = House();
    const int room = house ? static_cast<int>(house->CurrentRoom) - 1 : 0;
    return std::clamp(room, 0, MenuDecorations::RoomCount - 1);
}

void SetNavigation(bool on) {
    if (NMenuManager* manager = NMenuManager::Manager.Get()) {
        manager->canNavigate = on;
        manager->canUseBackButton = on;
    }
}
}  // namespace

const char* MenuDecorations::TypeName(DecorationType type) {
    switch (type) {
        case Type::Rug: return "Rug";
        case Type::Floor: return "Floor";
        case Type::Walls: return "Walls";
        case Type::Curtains: return "Curtains";
    }
    return "Rug";
}

const char* MenuDecorations::StyleName(int style) { return ValidStyle(style) ? StyleNames[style] : "Unknown"; }

// The room index is looked up in the style table, so room 1 with a rug gives "BathroomRug". The
// number saved under this key is the style worn there.
std::string MenuDecorations::EquippedKey(int room, DecorationType type) { return std::string(StyleName(room)) + TypeName(type); }

std::string MenuDecorations::UnlockedKey(int room, int style, DecorationType type) {
    // Rugs are owned per room; the other types once for all rooms.
    const std::string roomPart = type == Type::Rug ? std::to_string(room) : std::string();
    // Style 0 as a rug in room 1 gives "Unlocked1LivingRoomRug"; as a floor it gives
    // "UnlockedLivingRoomFloor" whichever room is passed.
    return "Unlocked" + roomPart + StyleName(style) + TypeName(type);
}

// Only room 0, the living room, has a Christmas version, and only while the event runs.
bool MenuDecorations::ActiveChristmasRoom() const { return SaveData::IsChristmasEvent() && currentRoom == 0; }

bool MenuDecorations::ChristmasDecorationOn() const { return ActiveChristmasRoom() && SaveData::ChristmasEnabled(); }

int MenuDecorations::GetPrice(DecorationType type, int style) {
    if (!ValidStyle(style)) return 0;
    return type == Type::Rug ? RugPrices[style] : SurfacePrices[style];
}

int MenuDecorations::GetPrice() const { return GetPrice(currentType, currentStylePos); }

// A key that was never saved reads as 0, which is a valid style, so the fallback serves only saved
// numbers outside the table. The bad number stays in the save and is logged again at each read.
int MenuDecorations::GetCurrentDeco(int room, DecorationType type) {
    const int fallback = FirstStartStyle(room, type);
    const int saved = SaveData::GetInt(EquippedKey(room, type), 0);
    if (ValidStyle(saved)) return saved;
    Log::Warning("decorations: saved style " + std::to_string(saved) + " under " + EquippedKey(room, type) +
                 " is not a style; wearing " + StyleName(fallback));
    return fallback;
}

void MenuDecorations::SetCurrentDeco() { SaveData::SetInt(EquippedKey(currentRoom, currentType), currentStylePos); }

bool MenuDecorations::GetDecoUnlocked(int room, int style, DecorationType type) {
    return SaveData::GetBool(UnlockedKey(room, style, type), false);
}

void MenuDecorations::SetDecoUnlocked(int room, int style, DecorationType type, bool unlocked) {
    SaveData::SetBool(UnlockedKey(room, style, type), unlocked);
}

// Rugs have a separate texture list for each room, while the other types ignore the room. The
// result points into this object's own lists and is null for a rug in an unknown room, so callers
// must test it.
const std::vector<std::string>* MenuDecorations::DecoTypeToTex(DecorationType type, int room) const {
    switch (type) {
        case Type::Curtains: return &curtainTextures;
        case Type::Floor:
        case Type::Walls: return &wallAndFloorTextures;
        case Type::Rug:
            if (room == 0) return &livingRoomRugTextures;
            if (room == 1) return &bathroomRugTextures;
            if (room == 2) return &recRoomRugTextures;
            return nullptr;
    }
    return nullptr;
}

// Changes only the look of the material, neither the save nor currentStyles, which is why previews
// can use it freely. A bad room or style, a missing material or a texture list that is too short
// leaves the room as it was.
void MenuDecorations::ApplyTexture(int room, DecorationType type, int style) {
    if (room < 0 || room >= RoomCount) return;
    const std::vector<std::string>* textures = DecoTypeToTex(type, room);
    Material* material = rooms[static_cast<std::size_t>(room)].decorationMaterials[static_cast<std::size_t>(type)];
    if (!textures || !material || !ValidStyle(style) || static_cast<std::size_t>(style) >= textures->size()) return;
    Paint(*material, (*textures)[static_cast<std::size_t>(style)]);
}

// The map may hold a colour for a texture name; if so, it goes into the material's colour property
// along with the texture. Without an entry that property is not touched.
void MenuDecorations::Paint(Material& material, const std::string& texture) const {
    material.mainTexture = texture;
    if (auto it = standIns.find(texture); it != standIns.end())
        material.SetVector(MeshShape::ColorProperty, {it->second.r, it->second.g, it->second.b, it->second.a});
}

// A fresh save gets each room's starting styles, worn and unlocked, and is marked as reordered at
// once because it is already written in the present order. An older save goes through
// DecorationOrderCheck a single time. Without the second flag, the next start would shuffle a
// fresh save's rugs.
void MenuDecorations::CheckForInitialDecorations() {
    if (!SaveData::HasInitialisedDecorations()) {
        for (int room = 0; room < RoomCount; ++room) {
            for (int t = 0; t < TypeCount; ++t) {
                const auto type = static_cast<Type>(t);
                const int style = FirstStartStyle(room, type);
                SaveData::SetInt(EquippedKey(room, type), style);
                SetDecoUnlocked(room, style, type, true);
            }
        }
        SaveData::SetHasInitialisedDecorations(true);
        SaveData::SetHasReorderedDecorations(true);
        return;
    }
    if (!SaveData::HasReorderedDecorations()) {
        DecorationOrderCheck();
        SaveData::SetHasReorderedDecorations(true);
    }
}

void MenuDecorations::DecorationOrderCheck() {
    // Bathroom and recreation room once wore their own rug at style 1 and 2; every room's first rug
    // is now style 0.
    {
        // The old flags are all read before the first write, since the writes go to the same keys.
        // With style 0 locked and style 1 owned, style 1 ends locked and style 0 owned, and a worn
        // rug 1 becomes 0.
        const bool had0 = GetDecoUnlocked(1, 0, Type::Rug);
        const bool had1 = GetDecoUnlocked(1, 1, Type::Rug);
        SetDecoUnlocked(1, 1, Type::Rug, had0 && had1);
        SetDecoUnlocked(1, 0, Type::Rug, true);
        if (SaveData::GetInt(EquippedKey(1, Type::Rug), 0) == 1) SaveData::SetInt(EquippedKey(1, Type::Rug), 0);
    }
    {
        // The same move over three styles. With only 1 and 2 owned before, 1 ends locked because 0
        // was, 2 stays owned, and 0 is unlocked; a worn rug 2 becomes 0.
        const bool had0 = GetDecoUnlocked(2, 0, Type::Rug);
        const bool had1 = GetDecoUnlocked(2, 1, Type::Rug);
        const bool had2 = GetDecoUnlocked(2, 2, Type::Rug);
        SetDecoUnlocked(2, 1, Type::Rug, had0 && had1);
        SetDecoUnlocked(2, 2, Type::Rug, had1 && had2);
        SetDecoUnlocked(2, 0, Type::Rug, true);
        if (SaveData::GetInt(EquippedKey(2, Type::Rug), 0) == 2) SaveData::SetInt(EquippedKey(2, Type::Rug), 0);
    }
}

void MenuDecorations::LoadDecorations() {
    for (int room = 0; room < RoomCount; ++room) {
        for (int t = 0; t < TypeCount; ++t) {
            const auto type = static_cast<Type>(t);
            const int style = GetCurrentDeco(room, type);
            ApplyTexture(room, type, style);
            rooms[static_cast<std::size_t>(room)].currentStyles[static_cast<std::size_t>(t)] = static_cast<DecorationStyle>(style);
        }
    }
}

void MenuDecorations::Start() {
    for (int t = 0; t < TypeCount; ++t)
        if (Button* b = chooseDecorationButtons[static_cast<std::size_t>(t)].Get())
            b->onClick.Connect([this, t] { OnDecorationButtonPressed(static_cast<Type>(t)); });
    // Buttons that are not set are skipped, so the screen also works with part of its controls.
    // Start must run once only, since each run would connect every action again.
    auto bind = [](const Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->onClick.Connect(std::move(action));
    };
    bind(leftArrowButton, [this] { OnLeftButtonPress(); });
    bind(rightArrowButton, [this] { OnRightButtonPress(); });
    bind(buyCoinsButton, [this] { OnBuyButtonPressed(); });
    bind(buyAdsButton, [this] { OnAdButtonPressed(); });
    bind(equipButton, [this] { OnEquipButtonPressed(); });
    bind(leftRoomButton, [this] { LeftRoomButtonOnPressed(); });
    bind(rightRoomButton, [this] { RightRoomButtonOnPressed(); });
    bind(christmasButton, [this] { ToggleChristmas(); });
    bind(closeButton, [this] { OnBackButtonPressed(); });
    unlockRequest.Listen([this](RewardedVideoType type) { OnAdComplete(type); });
    SetChristmasToggle();
    const float modifier = House() ? House()->cameraFovModifier : 0.0f;
    for (VirtualCamera* camera : {floorCam.Get(), wallCam.Get()})
        if (camera) camera->fieldOfView = 45.0f + modifier;
    // Must come before LoadDecorations: it can write or renumber the worn styles that are then
    // read and painted.
    CheckForInitialDecorations();
    LoadDecorations();
}

void MenuDecorations::Show() {
    IMenu::Show();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView("Decorations");
    // buyingDeco was recorded by the last Hide, so a browser that was open when the screen was
    // covered opens again.
    if (buyingDeco) Refs::SetActive(decorationSelectPanel, true);
    // Read afresh at each showing, as the house may have moved to another room since the last one.
    currentRoom = RoomOfHouse();
    Refs::SetActive(christmasButton, ActiveChristmasRoom());
    Refs::SetActive(roomSelectPanel, !buyingDeco && !ChristmasDecorationOn());
}

void MenuDecorations::Hide() {
    const GameObject* browser = decorationSelectPanel.Get();
    // Must be read before the base class hides the screen, so that it records what the player had
    // open.
    buyingDeco = browser && browser->activeSelf();
    IMenu::Hide();
}

// The browser and the room choice exclude each other. This turns the room panel on whenever
// browsing ends, without regard to Christmas, so ShowTypeButtons corrects the panel afterwards.
void MenuDecorations::ChangeMenuState(bool browsing) {
    buyingDeco = browsing;
    Refs::SetActive(decorationSelectPanel, browsing);
    Refs::SetActive(roomSelectPanel, !browsing);
    Refs::SetActive(leftRoomButton, !browsing);
    Refs::SetActive(rightRoomButton, !browsing);
}

void MenuDecorations::OnDecorationButtonPressed(DecorationType type) {
    currentType = type;
    // Browsing starts from the worn style, so the first picture matches the room and the equip
    // button is hidden.
    currentStylePos = GetCurrentDeco(currentRoom, type);
    VirtualCamera* camera = type == Type::Rug || type == Type::Floor ? floorCam.Get() : wallCam.Get();
    if (camera) {
        Vector3 at = camera->gameObject().GetTransform().localPosition;
        // The rooms lie 15 units apart along negative x: room 0 puts the camera at -5, room 1 at
        // -20 and room 2 at -35. Only x changes, so height and depth stay as they were set.
        at.x = -15.0f * static_cast<float>(currentRoom) - 5.0f;
        camera->gameObject().GetTransform().localPosition = at;
        // Raises this camera for the close view; OnBackButtonPressed puts both cameras back to -1
        // when the browser closes.
        camera->SetPriority(11);
    }
    Refs::SetActive(christmasButton, false);
    ChangeMenuState(true);
    CheckOwnsDecoration();
}

void MenuDecorations::OnLeftButtonPress() {
    // Wraps round at the ends, so stepping left from style 0 shows the last style. currentStylePos
    // thus stays a valid index for the price and name tables.
    currentStylePos = currentStylePos <= 0 ? TotalStyles - 1 : currentStylePos - 1;
    CheckOwnsDecoration();
    GameAudioController::PlayPetCareSound(PetCareSound::PhotoboothEnter);
}

void MenuDecorations::OnRightButtonPress() {
    currentStylePos = currentStylePos >= TotalStyles - 1 ? 0 : currentStylePos + 1;
    CheckOwnsDecoration();
    GameAudioController::PlayPetCareSound(PetCareSound::PhotoboothEnter);
}

// Brings the buttons and the preview in line with the looked-at style, so it must run after each
// change of style, type or ownership. An owned style offers equipping unless already worn; a
// locked one offers hammers, and an advert only if TempData allows it.
void MenuDecorations::CheckOwnsDecoration() {
    if (GetDecoUnlocked(currentRoom, currentStylePos, currentType)) {
        Refs::SetActive(equipButton, currentStylePos != GetCurrentDeco(currentRoom, currentType));
        Refs::SetActive(buyCoinsButton, false);
        Refs::SetActive(buyAdsButton, false);
        Refs::SetActive(hammerIcon, false);
        Refs::SetActive(priceText, false);
    } else {
        Refs::SetActive(equipButton, false);
        Refs::SetActive(buyAdsButton, TempData::NotPlayPassOrPcUser());
        Refs::SetActive(buyCoinsButton, true);
        Refs::SetActive(hammerIcon, true);
        if (Label* price = priceText.Get()) {
            price->gameObject().SetActive(true);
            price->text = std::to_string(GetPrice());
        }
    }
    // A preview of the looked-at style until it is equipped or the browser closes.
    ApplyTexture(currentRoom, currentType, currentStylePos);
}

void MenuDecorations::OnBuyButtonPressed() {
    const int price = GetPrice();
    // Having exactly the price is enough: 10 hammers buy a style for 10 and leave 0. Styles priced
    // 0 pass even with no hammers.
    if (SaveData::Hammers() < price) return;
    SaveData::SetHammers(SaveData::Hammers() - price);
    buyMethod = "Currency";
    BuyDecoration(currentRoom, currentType, currentStylePos);
}

void MenuDecorations::OnAdButtonPressed() {
    unlockRequest.Ask(RewardedVideoType::DecorationUnlock);
    // Remembers which decoration the advert is for, because the player may browse on before the
    // answer comes. If no request is pending after the call, nothing is remembered.
    asked = unlockRequest.Pending() ? std::optional<Asked>(Asked{currentRoom, currentType, currentStylePos}) : std::nullopt;
}

void MenuDecorations::OnAdComplete(RewardedVideoType type) {
    // Answers for other advert types, or with nothing remembered, are dropped before the request
    // itself is consulted.
    if (type != RewardedVideoType::DecorationUnlock || !asked || !unlockRequest.Answers(type)) return;
    // Copied before the reset and then used instead of the current selection. If the advert was
    // asked for style 3 and style 5 is now on view, style 3 is unlocked.
    const Asked what = *asked;
    asked.reset();
    buyMethod = "Ad";
    BuyDecoration(what.room, what.type, what.style);
}

// Shared end of both ways to buy; the caller has already taken the payment and set buyMethod,
// which the event reports. It unlocks without equipping.
void MenuDecorations::BuyDecoration(int room, DecorationType type, int style) {
    // Counted before the event is sent, so the event's "Count" includes this purchase. The sum
    // saturates rather than overflowing.
    SaveData::SetTotalDecorationsBought(SaturatingInt::Add(SaveData::TotalDecorationsBought(), 1));
    SendDecoEvent("RoomCosmeticPurchase", type, room, style);
    ParticleSystem* effect = type == Type::Rug || type == Type::Floor ? floorParticles.Get()
                             : type == Type::Walls                    ? wallParticles.Get()
                             : room == 1                              ? curtainCenteredParticles.Get()
                                                                      : curtainParticles.Get();
    if (effect) effect->Play();
    GameAudioController::PlayPetCareSound(PetCareSound::PaintSound);
    // Must precede CheckOwnsDecoration, which reads this flag to swap the buy buttons for the
    // equip button.
    SetDecoUnlocked(room, style, type, true);
    CheckOwnsDecoration();
}

// Relies on the equip button being shown only for owned styles, as ownership is not tested again
// here. No painting is needed because the preview has already put the style on the material.
void MenuDecorations::OnEquipButtonPressed() {
    SetCurrentDeco();
    GameAudioController::PlayPetCareSound(PetCareSound::PaintSound);
    rooms[static_cast<std::size_t>(currentRoom)].currentStyles[static_cast<std::size_t>(currentType)] =
        static_cast<DecorationStyle>(currentStylePos);
    Refs::SetActive(equipButton, false);
    SendDecoEvent("RoomCosmeticEquip", currentType, currentRoom, currentStylePos);
}

void MenuDecorations::SendDecoEvent(const std::string& eventName, DecorationType type, int room, int style) {
    FirebaseManager* firebase = FirebaseManager::FirebaseInstance();
    if (!firebase) return;
    std::string item = StyleName(style);
    if (type == Type::Rug) {
        const std::vector<std::string>* rugs = DecoTypeToTex(type, room);
        // The same style number can mean a different rug in each room, so the texture name
        // identifies the rug. Other types, or a rug without a texture entry, report the style
        // name.
        if (rugs && ValidStyle(style) && static_cast<std::size_t>(style) < rugs->size()) item = (*rugs)[static_cast<std::size_t>(style)];
    }
    firebase->LogEvent(eventName, {AnalyticsParameter("Type", TypeName(type)),
                                   AnalyticsParameter("Count", static_cast<std::int64_t>(SaveData::TotalDecorationsBought())),
                                   AnalyticsParameter("item_name", item), AnalyticsParameter("Method", buyMethod)});
}

void MenuDecorations::ShowTypeButtons() {
    Refs::SetActive(christmasButton, ActiveChristmasRoom());
    ChangeMenuState(false);
    // Comes after ChangeMenuState, which has just turned the panel on; in the living room with
    // Christmas decoration on it must be off.
    Refs::SetActive(roomSelectPanel, !ChristmasDecorationOn());
}

void MenuDecorations::OnBackButtonPressed() {
    const GameObject* browser = decorationSelectPanel.Get();
    if (browser && browser->activeSelf()) {
        ShowTypeButtons();
        for (VirtualCamera* camera : {floorCam.Get(), wallCam.Get()})
            if (camera) camera->SetPriority(-1);
        // Takes back the preview. If style 0 is worn and style 3 was on view, style 0 is painted
        // again; after equipping 3, the saved value is already 3 and it stays.
        ApplyTexture(currentRoom, currentType, GetCurrentDeco(currentRoom, currentType));
        return;
    }
    // Back to the house, which gets its pet, room and buttons back once it shows again.
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!manager) return;
    manager->PopMenu(true);
    MenuPetCare* house = manager->menuPetCare.Get();
    if (!house) return;
    if (GameObject* pet = house->PetObject.Get()) pet->SetActive(true);
    // Indexed by the house's own room number, not by the number from RoomOfHouse, which is one
    // lower.
    if (GameObject* holder = house->petRoomHolder[static_cast<std::size_t>(house->CurrentRoom)].Get()) holder->SetActive(true);
    if (GameObject* things = house->interactables.Get()) things->SetActive(true);
    house->ResetUI();
}

void MenuDecorations::LeftRoomButtonOnPressed() { StartRoutine(ChangeRoom(false)); }
void MenuDecorations::RightRoomButtonOnPressed() { StartRoutine(ChangeRoom(true)); }

// Navigation and the back button stay off until the wait is over, so the screen cannot be left by
// them halfway through the move. The last step turns both on again, so a new early exit would have
// to do the same.
Routine MenuDecorations::ChangeRoom(bool right) {
    Refs::SetActive(christmasButton, false);
    Refs::SetActive(roomSelectPanel, false);
    SetNavigation(false);
    if (MenuPetCare* house = House()) house->ChangeCameraAndRoomOnly(right);
    co_await Seconds(RoomChangeSeconds);
    // The house decides which room comes next, so the result is read back from it instead of being
    // worked out from the direction.
    currentRoom = RoomOfHouse();
    Refs::SetActive(christmasButton, ActiveChristmasRoom());
    Refs::SetActive(roomSelectPanel, !ChristmasDecorationOn());
    SetNavigation(true);
}

void MenuDecorations::ToggleChristmas() {
    // The wish is saved first because the listeners of onMenuChange and SetChristmasToggle should
    // meet the new value.
    SaveData::SetChristmasEnabled(!SaveData::ChristmasEnabled());
    Refs::SetActive(roomSelectPanel, !SaveData::ChristmasEnabled());
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->onMenuChange.Raise();
    SetChristmasToggle();
}

void MenuDecorations::SetChristmasToggle() {
    const bool event = SaveData::IsChristmasEvent();
    // The saved wish counts only during the event, so a setting left on shows as off once the
    // event is over.
    const bool on = event && SaveData::ChristmasEnabled();
    // Picks the shader and texture pair for the ground: index 0 for the normal look, 1 for
    // Christmas. The label and image arrays run the other way, with "on" at index 0.
    const std::size_t side = on ? 1 : 0;
    if (christmasGroundMaterial) {
        christmasGroundMaterial->shader = christmasShaders[side];
        Paint(*christmasGroundMaterial, christmasTextures[side]);
    }
    if (Label* text = onOffTextChristmas[0].Get()) text->color.a = on ? 1.0f : 0.3f;
    if (Label* text = onOffTextChristmas[1].Get()) text->color.a = on ? 0.3f : 1.0f;
    Refs::SetActive(onOffImageChristmass[0], on);
    Refs::SetActive(onOffImageChristmass[1], !on);
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayAmbientStreet();
}
