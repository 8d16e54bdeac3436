#include "minigames/MenuFruitHUD.h"

// The analytics event ("RindcutterButtons" {"Clicked": "X"}) and the scene load join here once the
// analytics service and the loading screen exist.
void MenuFruitHUD::Hide() {}
