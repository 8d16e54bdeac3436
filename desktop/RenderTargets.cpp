/*
 * Keeps a framebuffer with colour and depth storage for each render texture a camera draws into.
 * Begin finds or builds the target, binds and clears it, and marks it drawn; TextureOf then hands
 * out its colour texture. Entries are keyed by raw address, which can be reused, so a weak pointer
 * beside each tells whether it still belongs to the same living texture.
 */
#include "desktop/RenderTargets.h"

#include "engine/Log.h"

RenderTargets::~RenderTargets() {
    for (auto& entry : targets) Free(entry.second);
}

// Resetting to an empty Target makes a second Free harmless and clears the drawn mark along with
// the names.
void RenderTargets::Free(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.colour) glDeleteTextures(1, &target.colour);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    target = Target{};
}

bool RenderTargets::Begin(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return false;
    const int width = texture->pixels.width(), height = texture->pixels.height();
    if (width <= 0 || height <= 0) return false;
    // Must precede the lookup: a dead entry at this same address may be erased here, which would
    // leave the reference dangling.
    Prune();
    // A new entry has an empty owner, which cannot equal the texture, so it takes the building
    // path below.
    Target& target = targets[texture.get()];
    // A texture at the address of one gone starts afresh.
    if (target.owner.lock() != texture || target.width != width || target.height != height) {
        Free(target);
        target.owner = texture;
        target.width = width;
        target.height = height;
        glGenTextures(1, &target.colour);
        glBindTexture(GL_TEXTURE_2D, target.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with this single level the texture would
        // be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("window: a camera's render target is refused by the driver; its picture stays flat");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Free(target);
            // Erasing ends the target reference's life and lets the next Begin try again.
            targets.erase(texture.get());
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, width, height);
    // A scissor left on would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.drawn = true;
    return true;
}

GLuint RenderTargets::TextureOf(const RenderTexture* texture) const {
    const auto found = targets.find(texture);
    if (found == targets.end() || !found->second.drawn || found->second.owner.expired()) return 0;
    return found->second.colour;
}

void RenderTargets::Prune() {
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = targets.erase(it);
        } else {
            ++it;
        }
    }
}
