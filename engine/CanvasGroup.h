#pragma once
#include "engine/Component.h"

class GameObject;

// Fades and locks a subtree of an interface: alpha multiplies down the tree, and a group that is not
// interactable (or does not block raycasts) switches that off for everything below it, up to a group
// that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on the object and its parents allow.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object);
};
