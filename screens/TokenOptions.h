#pragma once
#include "engine/Object.h"
#include "screens/DeveloperOptionsPage.h"

class Button;

// The developer panel's tokens and gift boxes.
class TokenOptions : public DeveloperOptionsPage {
public:
    Ref<Button> addLadybirdTokens1, addLadybirdTokens10, addSeasonalTokens1, addSeasonalTokens10, addSeasonalTokens100, spawnGiftBox,
        spawn5GiftBox, spawnMegaGiftBox, spawn5MegaGiftBox;

    void Init(MenuDeveloperOptions& panel) override;
    // This week's hunt tokens and the all-time hunt total, each + tokens.
    static void CheckTreasureHuntWeek(int tokens);
    // Sets the waiting boxes (mega when `mega`), has the house open them and hides the panel.
    static void SpawnBoxes(MenuDeveloperOptions& panel, int count, bool mega);
};
