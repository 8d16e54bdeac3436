#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Signal.h"
#include "engine/VirtualCamera.h"
#include "frontend/IMenu.h"
#include "services/RewardedRequest.h"
#include "services/RewardedVideoType.h"

// The room decorations screen: restyles the rug, floor, walls and curtains of the house's three rooms.
// Styles are bought with hammers or a rewarded advert, then equipped; the equipped style of every room
// and type is saved and applied to the room's materials. Works on the house's rooms (it turns the house
// to the next room) and looks at the surface through two cameras of its own. Main thread.
class MenuDecorations : public IMenu {
public:
    enum class DecorationType { Rug = 0, Floor = 1, Walls = 2, Curtains = 3 };
    enum class DecorationStyle { LivingRoom = 0, Bathroom = 1, RecRoom = 2, Space = 3, Cubeland = 4, Dinosaur = 5, Princess = 6, Rescuepup = 7 };
    static constexpr int TotalStyles = 8;
    static constexpr int TypeCount = 4;
    static constexpr int RoomCount = 3;
    // Seconds of game time the house takes to turn to the next room.
    static constexpr float RoomChangeSeconds = 0.6f;

    struct Room {
        // One per DecorationType; owned by the screen's scene data.
        std::array<Material*, TypeCount> decorationMaterials{};
        std::array<DecorationStyle, TypeCount> currentStyles{};
    };

    // Panels and controls (scene data).
    Ref<GameObject> roomSelectPanel, decorationSelectPanel, hammerIcon;
    std::array<Ref<Button>, TypeCount> chooseDecorationButtons;
    Ref<Button> leftArrowButton, rightArrowButton, buyCoinsButton, buyAdsButton, equipButton, leftRoomButton, rightRoomButton,
        christmasButton, closeButton;
    Ref<Label> priceText;
    // Index 0 the on side, 1 the off side.
    std::array<Ref<Label>, 2> onOffTextChristmas;
    std::array<Ref<Image>, 2> onOffImageChristmass;
    Ref<ParticleSystem> wallParticles, floorParticles, curtainParticles, curtainCenteredParticles;
    std::array<Room, RoomCount> rooms;
    // Texture names, one per style.
    std::vector<std::string> wallAndFloorTextures, curtainTextures, livingRoomRugTextures, bathroomRugTextures, recRoomRugTextures;
    // Where no art exists, the colour each texture stands for: set on the material as its tint.
    std::map<std::string, Color, std::less<>> standIns;
    Material* christmasGroundMaterial = nullptr;
    std::array<std::string, 2> christmasShaders, christmasTextures;  // index 0 off, 1 on
    Ref<VirtualCamera> floorCam, wallCam;
    // The materials above, owned here.
    std::vector<std::unique_ptr<Material>> ownedMaterials;

    DecorationType currentType = DecorationType::Rug;
    int currentStylePos = 0;
    int currentRoom = 0;
    std::string unlockKey = "Unlocked";
    std::string buyMethod;
    bool buyingDeco = false;

    bool CurrentDecoIsRug() const { return currentType == DecorationType::Rug; }
    bool ActiveChristmasRoom() const;

    void Show() override;
    void Hide() override;
    void OnBackButtonPressed() override;
    void OnDecorationButtonPressed(DecorationType type);
    void OnLeftButtonPress();
    void OnRightButtonPress();
    void OnBuyButtonPressed();
    void OnAdButtonPressed();
    void OnAdComplete(RewardedVideoType type);
    void OnEquipButtonPressed();
    void ToggleChristmas();
    void LeftRoomButtonOnPressed();
    void RightRoomButtonOnPressed();

    int GetPrice() const;
    static int GetPrice(DecorationType type, int style);
    // The equipped style of a room and type; a saved value outside the styles gives the first-start one.
    static int GetCurrentDeco(int room, DecorationType type);
    void SetCurrentDeco();
    static bool GetDecoUnlocked(int room, int style, DecorationType type);
    static void SetDecoUnlocked(int room, int style, DecorationType type, bool unlocked);
    // The texture list of a type in a room; null for a rug of a room outside 0..2.
    const std::vector<std::string>* DecoTypeToTex(DecorationType type, int room) const;
    void CheckOwnsDecoration();
    void BuyDecoration(int room, DecorationType type, int style);
    void SendDecoEvent(const std::string& eventName, DecorationType type, int room, int style);
    void ChangeMenuState(bool browsing);
    void SetChristmasToggle();
    void LoadDecorations();
    static void CheckForInitialDecorations();
    static void DecorationOrderCheck();

    // Save keys.
    static std::string EquippedKey(int room, DecorationType type);
    static std::string UnlockedKey(int room, int style, DecorationType type);
    static const char* TypeName(DecorationType type);
    static const char* StyleName(int style);
    // The style a new player wears: the first rug, and each room's own floor, walls and curtains.
    static int FirstStartStyle(int room, DecorationType type) { return type == DecorationType::Rug ? 0 : room; }

protected:
    void Start() override;

private:
    Routine ChangeRoom(bool right);
    void ApplyTexture(int room, DecorationType type, int style);
    // The texture on the material, with its stand-in colour when it has one.
    void Paint(Material& material, const std::string& texture) const;
    void ShowTypeButtons();
    bool ChristmasDecorationOn() const;

    RewardedRequest unlockRequest;
    // What the advert was asked for: the completion unlocks this, whatever is on view by then.
    struct Asked {
        int room;
        DecorationType type;
        int style;
    };
    std::optional<Asked> asked;
};
