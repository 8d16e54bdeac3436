#pragma once
#include "frontend/IMenu.h"

// The room decorations screen; its panel selects the house camera.
class MenuDecorations : public IMenu {
public:
    // Closes the screen and gives the house back its pet, room and buttons.
    void Close();
};
