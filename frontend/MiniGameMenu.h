#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// Base panel of the treatment minigames and the fruit-slicing screens; never on the menu stack, the
// owning minigame calls it directly. Main thread.
class MiniGameMenu : public Component {
public:
    Ref<GameObject> Panel;

    virtual void Initialise() {}
    virtual void Show();
    virtual void Hide();
    // helperHand: the pointing hand of a tutorial.
    virtual void ShowHelp(GameObject* helperHand) { (void)helperHand; }
};
