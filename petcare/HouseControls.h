#pragma once
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "services/RewardedVideoType.h"

class MenuPetCare;

// What the house's buttons do: the screens they open, the gift boxes for an advert or the pass, the
// hairbrush build panel and the answers of the rewarded adverts the house asked for. Every navigation
// takes the menu manager's latch first and is dropped while it is taken. Main thread.
class HouseControls {
public:
    static constexpr int HairbrushCost = 10;
    // Unopened boxes pushed by one opening at most; the rest stay saved for the next.
    static constexpr int MaxBoxesPerOpening = 50;

    // The hairbrush build panel: scene data.
    Ref<GameObject> purchaseBuildableScreen;
    Ref<Label> txtBuildableMoney;

    static void OnShopPress(MenuPetCare& house);
    static void OnPinataPress(MenuPetCare& house);
    static void OnSettingsPress(MenuPetCare& house);
    static void OnMissionPress(MenuPetCare& house);
    static void OnGiftBoxPress(MenuPetCare& house);
    static void OnSeasonalEventPress(MenuPetCare& house);
    static void OnDecorationPressed(MenuPetCare& house);
    static void OnPlayPassGiftBoxPress(MenuPetCare& house);
    void HairbrushBuildPress(MenuPetCare& house);
    void HairbrushBuyPress(MenuPetCare& house);
    void HairbrushClosePress(MenuPetCare& house);

    static void VideoCompleted(MenuPetCare& house, RewardedVideoType type);
    static void VideoFailed(RewardedVideoType type);
    static void GiftBoxAdClick(MenuPetCare& house);
    // The menu stack for the saved boxes and the one just won, the house at the bottom; the saved boxes
    // stay in the save until their screens grant them.
    static void ShowGiftBoxMenu();
    // A saved count as the gift boxes read it: a negative count is repaired to 0 in the save.
    static int SavedBoxes();
    static int SavedMegaBoxes();
};
