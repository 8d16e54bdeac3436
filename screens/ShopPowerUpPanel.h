#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/ShopPowerupType.h"

class Button;
class Component;
class Image;
class Label;

// The upgrade row of one power-up: its price in coins, one bar per level (the shop shows five) and a
// buy button; a level lasts longer in the run, up to level 5. The shop and the run-end upgrade
// window each hold one. Main thread.
class ShopPowerUpPanel {
public:
    static constexpr int MaxLevel = 5;

    std::vector<Ref<Image>> bars;
    Ref<Label> costTxt;
    Ref<Button> buyBtn;
    ShopPowerupType powerupType = ShopPowerupType::Magnet;
    // The component the bar's fill routine runs on; without one a bar fills at once.
    Component* routineOwner = nullptr;

    // Wires the buy button to BuyClick, once.
    void Wire();
    // The saved level and its price (or "MAX"); with buyUpgrade the newest bar fills over time.
    void SetType(ShopPowerupType type, bool buyUpgrade);
    void SetLevel(int level, bool buyUpgrade);
    Routine IncrementLevel(int level);
    void BuyClick();

    // The saved level of the power-up, held to 0..MaxLevel.
    static int SavedLevel(ShopPowerupType type);
    // The price of the next level from `level` (the magnet's first level is free); 0 at MaxLevel.
    static int Price(ShopPowerupType type, int level);

private:
    bool wired = false;
};
