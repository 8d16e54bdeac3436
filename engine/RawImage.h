#pragma once
#include <memory>

#include "engine/Image.h"
#include "engine/RenderTexture.h"

// An interface picture showing a render texture rather than a sprite; drawn as its image colour where
// the front end does not draw the texture.
class RawImage : public Image {
public:
    std::shared_ptr<RenderTexture> texture;
};
