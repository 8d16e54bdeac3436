#pragma once
#include "engine/Component.h"

class Material;
class Texture2D;

// A camera image effect that turns the picture grey through its material. The renderer calls
// OnRenderImage after the camera has rendered each frame; headless there is no renderer.
class BlackAndWhite : public Component {
public:
    Material* BlackWhiteMaterial = nullptr;

    // Without the material the image is copied through unchanged; with it the output is the image's
    // luminance (Rec. 601 weights), alpha kept.
    void OnRenderImage(const Texture2D& source, Texture2D& destination) const;
};
