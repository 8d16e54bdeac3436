#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/FontAtlas.h"
#include "desktop/GlProgram.h"
#include "engine/UiDrawList.h"

class RenderTargets;

// Draws the engine's UI draw list over the scene in canvas pixels: images as coloured rectangles cut
// by their fill (a sprite as a stand-in colour of its own), a raw image as its camera's picture, labels
// in one font. GL thread (the main thread).
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // A missing font leaves labels out (logged) but the rectangles still draw.
    bool Init(const std::string& fontPath);
    // canvasWidth x canvasHeight is the viewport's extent in canvas units.
    void Draw(float canvasWidth, float canvasHeight);
    // Where raw images find their cameras' pictures; none draws them flat.
    void SetRenderTargets(const RenderTargets* value) { targets = value; }

    // The colour a rectangle without a camera picture is drawn in: its colour, and with a sprite the
    // sprite's stand-in under it.
    static Color FlatColour(const UiDrawItem& item);
    // The stand-in of a sprite by the role its name says, read from the whole words of the name
    // ("TryNowButton" is Try, Now, Button: no "No" in it).
    static Color RoleColour(const std::string& sprite, bool button);

private:
    void DrawRect(const UiDrawItem& item);
    void DrawText(const UiDrawItem& item);
    // A button without a label of its own shows its readable name.
    void DrawCaption(const UiDrawItem& button);

    GlProgram rects, flat, text;
    FontAtlas font;
    GLuint quadVao = 0, quadVbo = 0, textVao = 0, textVbo = 0, fontTexture = 0;
    GLint rCanvas = -1, rRect = -1, rColor = -1, rFill = -1, rFillKind = -1, rTextured = -1, rPicture = -1;
    GLint fCanvas = -1, fRect = -1, fColor = -1;
    const RenderTargets* targets = nullptr;
    GLint tCanvas = -1, tColor = -1, tAtlas = -1;
    std::vector<UiDrawItem> items;
    std::vector<FontAtlas::Quad> quads;
    std::vector<float> vertices;
    std::unordered_map<std::string, std::string> captions;  // by sprite
    std::string spriteTagged;  // a label's text with its sprite tags replaced, reused each draw
};
