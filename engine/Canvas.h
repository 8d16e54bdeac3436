#pragma once
#include "engine/Component.h"

class GameObject;

// The root of an interface tree. Canvases draw in ascending sort order; a nested canvas draws with
// its own order only when overrideSorting is set.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Canvas units per screen pixel.
    float scaleFactor = 1.0f;

    // The outermost canvas above (or on) the object; null when there is none.
    static Canvas* RootCanvas(const GameObject& object);
};
