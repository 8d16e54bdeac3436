#pragma once

class MenuPinata;
class MenuPinataMinigame;

// The scene data of the pinata vault and the bashing screen under their panels: the three slots with
// their buttons, timers and prices, the stock images, the pinata, the bat and the three cards. Layout in
// screen points (1080 x 1920).
class PinataSceneBuilder {
public:
    static void Build(MenuPinata& vault, MenuPinataMinigame& minigame);
};
