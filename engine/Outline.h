#pragma once
#include "engine/Component.h"

// An outline drawn around the object's meshes: enabled() is its on/off switch, width its thickness
// in pixels. Headless it only records both, which the renderer and the checks read.
class Outline : public Component {
public:
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float width) { outlineWidth = width < 0.0f ? 0.0f : width; }

private:
    float outlineWidth = 2.0f;
};
