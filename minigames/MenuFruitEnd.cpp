#include "minigames/MenuFruitEnd.h"


// The analytics event ("RindcutterButtons" {"Clicked": "DeathMainMenu"}) is sent here once the
// analytics service is wired in.
void MenuFruitEnd::ReturnToMain() {}
