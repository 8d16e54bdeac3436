#pragma once
#include "engine/Texture2D.h"

// A picture a camera renders into (Camera::targetTexture) and a raw image shows. Headless, a render only
// counts; a front end that draws may fill the pixels. Main thread.
class RenderTexture {
public:
    RenderTexture(int width, int height) : pixels(width, height) {}
    Texture2D pixels;
    // Renders into this texture so far.
    int renders = 0;
};
