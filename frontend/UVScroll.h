#pragma once
#include "engine/Component.h"

class Material;

// Scrolls a material's texture with its object: every frame the vector "_offset" is the object's local
// (x, y, 0, 0).
class UVScroll : public Component {
public:
    Material* material = nullptr;

protected:
    void Update() override;
};
