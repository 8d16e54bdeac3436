#pragma once
#include "engine/Texture2D.h"

// A picture a camera renders into (Camera::targetTexture) and a raw image shows. Headless, a render only
// counts and `pixels` only gives the size; the desktop front end draws the view into a texture of its
// own kept for this one (Camera::SetRenderer). Main thread.
class RenderTexture {
public:
    RenderTexture(int width, int height) : pixels(width, height) {}
    Texture2D pixels;
    // Renders into this texture so far.
    int renders = 0;
};
