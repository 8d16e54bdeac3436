#pragma once
#include <memory>
#include <unordered_map>

#include "desktop/GlProgram.h"
#include "engine/RenderTexture.h"

// The GL side of the engine's render textures: for each RenderTexture a camera has rendered into, a
// colour texture of its size with a depth buffer, as a framebuffer the camera's view is drawn into and
// a texture raw images show. A target lives while its RenderTexture does. GL thread (the main thread).
class RenderTargets {
public:
    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Binds the texture's framebuffer (made, or remade at a new size) with the viewport over it, cleared
    // to transparent; false (nothing bound) for an empty texture or a framebuffer the driver refuses.
    bool Begin(const std::shared_ptr<RenderTexture>& texture);
    // The GL texture a render has drawn into; 0 before the first render and once the texture is gone.
    GLuint TextureOf(const RenderTexture* texture) const;
    // Frees the targets of render textures no longer alive.
    void Prune();

private:
    struct Target {
        std::weak_ptr<RenderTexture> owner;
        GLuint framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
        bool drawn = false;
    };
    static void Free(Target& target);

    std::unordered_map<const RenderTexture*, Target> targets;
};
