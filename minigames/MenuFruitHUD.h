#pragma once

// The fruit-slicing in-game display.
class MenuFruitHUD {
public:
    // Logs the button and loads "Main".
    void Hide();
};
