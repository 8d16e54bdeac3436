#pragma once
#include <vector>

#include "engine/Component.h"

class GameObject;

// Makes one page dot per page of a carousel: at start, the scene's dot is cloned under its parent
// until max(number of screens, minScreens) dots exist.
class WhatsNewScroller : public Component {
public:
    std::vector<GameObject*> screens;
    GameObject* navigationDotToDuplicate = nullptr;
    int minScreens = 3;

protected:
    void Start() override;
};
