/*
 * Paints the user interface as flat boxes, camera pictures and font text over whatever the
 * viewport already holds. Init builds three shader programs, a shared unit square, a text buffer
 * and the font texture, and has to succeed with a GL context current before Draw is called. Draw
 * collects the frame's items and paints them in list order, sending boxes to DrawRect and text to
 * DrawText, with DrawCaption adding a label made from the sprite name to buttons that have none.
 * Coordinates are canvas units with the origin at the bottom left and y growing upwards. The item,
 * quad and vertex lists are members refilled on use, so one renderer cannot draw from two threads
 * at once.
 */
#include "desktop/UiRenderer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "desktop/RenderTargets.h"
#include "engine/SpriteTagSheet.h"

namespace {
// Covers ASCII letters only, whatever the locale, so a digit, an underscore or a capital counts as
// the end of a word.
bool IsLower(char ch) { return ch >= 'a' && ch <= 'z'; }

// The name holds one of the words (each capitalised) whole, or with a plural "s": the match ends at
// the name's end or where the next word starts, not inside a longer word.
bool Has(const std::string& name, std::initializer_list<const char*> words) {
    // Only the end of a match is checked; the capital in the searched word marks its start. "Coin"
    // is found in "CoinsPanel": the match ends at 4, the "s" is skipped and "P" is no small
    // letter. "Back" is not found in "Background", because "g" follows it.
    for (const char* w : words) {
        const std::size_t n = std::char_traits<char>::length(w);
        // The search resumes one character after a rejected match, so a later whole word still
        // counts: for "Go" in "GoldGo" the match at 0 fails and the one at 4 succeeds.
        for (std::size_t at = name.find(w); at != std::string::npos; at = name.find(w, at + 1)) {
            std::size_t end = at + n;
            if (end < name.size() && name[end] == 's') ++end;
            if (end == name.size() || !IsLower(name[end])) return true;
        }
    }
    return false;
}
}  // namespace

// Art stand-ins by role: primary actions green, back and close red, coins gold, gems violet, hammers
// wood brown, stickers on cream, first-aid items in their own colours, needs orange, windows a dark panel that white text reads on; anything
// else a mid blue of its own shade.
Color UiRenderer::RoleColour(const std::string& sprite, bool button) {
    auto rgb = [](int r, int g, int b) { return Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)); };
    // The first matching test decides, so the order of these lines is part of the result. The two
    // action groups apply only to buttons: "ClosePanel" is red as a button, but otherwise falls
    // through to the dark panel colour.
    if (Has(sprite, {"Back", "Close", "Decline", "Cancel", "No"}) && button) return rgb(0xD0, 0x48, 0x48);
    if (Has(sprite, {"Go", "Play", "Select", "Buy", "Take", "Accept", "Yes", "Continue", "Revive", "Claim", "Try"}) && button)
        return rgb(0x2E, 0xA0, 0x4C);
    // Tested before the window words, so "CoinPanel" turns gold and not dark.
    if (Has(sprite, {"Coin"})) return rgb(0xE8, 0xB0, 0x20);
    if (Has(sprite, {"Gem"})) return rgb(0x8A, 0x4C, 0xD8);
    if (Has(sprite, {"Need", "Thought"})) return rgb(0xF0, 0x8A, 0x24);
    if (Has(sprite, {"Window", "Panel", "Screen", "Background", "Popup", "PopUp"})) return rgb(0x24, 0x30, 0x4C);
    if (Has(sprite, {"Hammer"})) return rgb(0xB8, 0x6E, 0x3C);
    if (Has(sprite, {"Sticker"})) return rgb(0xF4, 0xEE, 0xE0);
    if (Has(sprite, {"Item", "Bottle", "Water"})) return rgb(0xFF, 0xFF, 0xFF);  // first aid: the image's own colour
    // This is the 32-bit FNV-1a hash, which relies on unsigned wrap-around. It depends on nothing
    // but the name's bytes, so a sprite keeps its shade from run to run, unlike with std::hash,
    // whose values are left to the library.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : sprite) h = (h ^ ch) * 16777619u;
    // The low byte of the hash spreads the shade from 0.85 (byte 0) to 1.15 (byte 255). The
    // largest channel then reaches 0.78 * 1.15 = 0.897, so no channel exceeds 1.
    const float shade = 0.85f + 0.3f * static_cast<float>(h & 0xFF) / 255.0f;
    return {0.23f * shade, 0.48f * shade, 0.78f * shade, 1.0f};
}

// Multiplies the image's colour by the role colour, alpha included, so a white image shows the
// role colour itself and a tinted one darkens it. An item without a sprite name keeps its own
// colour.
Color UiRenderer::FlatColour(const UiDrawItem& item) {
    Color c = item.color;
    if (item.sprite && !item.sprite->empty()) {
        const Color role = RoleColour(*item.sprite, item.uncaptionedButton);
        c = {c.r * role.r, c.g * role.g, c.b * role.b, c.a * role.a};
    }
    return c;
}

namespace {

// "CoinPack40KButton" -> "Coin Pack 40K": the object's name without "Button", split at its words.
std::string Caption(const std::string& sprite) {
    // The room arrows read as arrows, not as words squeezed into a narrow button.
    if (Has(sprite, {"LeftArrow"})) return "<";
    if (Has(sprite, {"RightArrow"})) return ">";
    std::string name = sprite;
    for (const char* tail : {"Button", "Btn"}) {
        // The size test is strict, so a sprite called just "Button" keeps its name and does not
        // end up with an empty caption. The tails are tried in turn on the shortened name, so
        // "CloseBtnButton" loses both.
        const std::size_t n = std::char_traits<char>::length(tail);
        if (name.size() > n && name.compare(name.size() - n, n, tail) == 0) name.erase(name.size() - n);
    }
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        const bool upper = ch >= 'A' && ch <= 'Z';
        // A space goes in only where a capital follows a small letter: "BuyNow" gives "Buy Now",
        // while the "K" in "40K" stays attached to its digits. Underscores become spaces as they
        // are copied.
        const bool prevLower = i > 0 && name[i - 1] >= 'a' && name[i - 1] <= 'z';
        if (upper && prevLower) out += ' ';
        out += ch == '_' ? ' ' : ch;
    }
    return out;
}

// Weighs the channels by how bright the eye finds them, using the Rec. 601 factors. They add up to
// 1, so white gives 1 and black 0.
float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Stretches the unit square over rect, given as x, y, width and height, then maps the canvas to
// clip space. On a canvas 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. The untouched corner
// doubles as uv, which the fill tests and the picture lookup use, with (0, 0) at the bottom left.
const char* RectVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec2 canvas;
uniform vec4 rect;
out vec2 uv;
void main() {
    uv = corner;
    vec2 p = rect.xy + corner * rect.zw;
    gl_Position = vec4(p / canvas * 2.0 - 1.0, 0.0, 1.0);
}
)";
// fillKind: 0 none, 1 horizontal, 2 vertical, 3 radial 90, 4 radial 180, 5 radial 360.
// fill: amount, origin, clockwise (1 or 0).
const char* RectFragment = R"(#version 330 core
in vec2 uv;
uniform vec4 color;
uniform int fillKind;
uniform vec3 fill;
// 1: a camera's picture under the colour (a raw image's render texture).
uniform int textured;
uniform sampler2D picture;
out vec4 fragColor;
const float PI = 3.14159265;
// The angle swept from the start direction, as a fraction of the sweep.
float Swept(vec2 d, float start, float sweep, bool clockwise) {
    float a = atan(d.y, d.x) - start;
    if (clockwise) a = -a;
    a = mod(a + 4.0 * PI, 2.0 * PI);
    return a / sweep;
}
void main() {
    float amount = fill.x;
    int origin = int(fill.y);
    bool clockwise = fill.z > 0.5;
    bool keep = true;
    if (fillKind == 1) {
        keep = origin == 0 ? uv.x <= amount : uv.x >= 1.0 - amount;
    } else if (fillKind == 2) {
        keep = origin == 0 ? uv.y <= amount : uv.y >= 1.0 - amount;
    } else if (fillKind == 3) {
        // From a corner: bottom left, top left, top right, bottom right.
        vec2 corners[4] = vec2[4](vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0));
        float starts[4] = float[4](PI / 2.0, 0.0, -PI / 2.0, PI);
        float start = starts[origin];
        if (!clockwise) start -= PI / 2.0;
        keep = Swept(uv - corners[origin], start, PI / 2.0, clockwise) <= amount;
    } else if (fillKind == 4) {
        // From the middle of an edge: bottom, left, top, right.
        vec2 centres[4] = vec2[4](vec2(0.5, 0), vec2(0, 0.5), vec2(0.5, 1), vec2(1, 0.5));
        float starts[4] = float[4](PI, PI / 2.0, 0.0, -PI / 2.0);
        float start = starts[origin];
        if (!clockwise) start -= PI;
        keep = Swept(uv - centres[origin], start, PI, clockwise) <= amount;
    } else if (fillKind == 5) {
        // From the centre, starting at the bottom, right, top or left.
        float starts[4] = float[4](-PI / 2.0, 0.0, PI / 2.0, PI);
        keep = Swept(uv - vec2(0.5), starts[origin], 2.0 * PI, clockwise) <= amount;
    }
    if (!keep) discard;
    fragColor = textured == 1 ? color * texture(picture, uv) : color;
}
)";
// A plain box: its colour over every pixel, which the software rasteriser fills fastest.
const char* FlatFragment = R"(#version 330 core
uniform vec4 color;
out vec4 fragColor;
void main() { fragColor = color; }
)";
// Takes positions already laid out in canvas units by DrawText, so it needs no rectangle and many
// glyphs go out in one draw call.
const char* TextVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
uniform vec2 canvas;
out vec2 st;
void main() {
    st = texCoord;
    gl_Position = vec4(position / canvas * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The atlas has a single channel, the glyph's coverage. It scales only the alpha, so the edges of
// letters blend into the box beneath them.
const char* TextFragment = R"(#version 330 core
in vec2 st;
uniform sampler2D atlas;
uniform vec4 color;
out vec4 fragColor;
void main() {
    fragColor = vec4(color.rgb, color.a * texture(atlas, st).r);
}
)";
}  // namespace

// GL calls need a current context, so the renderer has to be destroyed before its context is.
// Names still at 0 were never created, as when Init was not run or a shader failed to build.
UiRenderer::~UiRenderer() {
    if (quadVao) glDeleteVertexArrays(1, &quadVao);
    if (quadVbo) glDeleteBuffers(1, &quadVbo);
    if (textVao) glDeleteVertexArrays(1, &textVao);
    if (textVbo) glDeleteBuffers(1, &textVbo);
    if (fontTexture) glDeleteTextures(1, &fontTexture);
}

bool UiRenderer::Init(const std::string& fontPath) {
    // Building stops at the first program that fails, before any buffer or texture is created.
    if (!rects.Build(RectVertex, RectFragment, "ui rectangles") || !flat.Build(RectVertex, FlatFragment, "ui boxes") ||
        !text.Build(TextVertex, TextFragment, "ui text")) {
        return false;
    }
    rCanvas = rects.Uniform("canvas");
    rRect = rects.Uniform("rect");
    rColor = rects.Uniform("color");
    rFill = rects.Uniform("fill");
    rFillKind = rects.Uniform("fillKind");
    rTextured = rects.Uniform("textured");
    rPicture = rects.Uniform("picture");
    fCanvas = flat.Uniform("canvas");
    fRect = flat.Uniform("rect");
    fColor = flat.Uniform("color");
    tCanvas = text.Uniform("canvas");
    tColor = text.Uniform("color");
    tAtlas = text.Uniform("atlas");

    // Two triangles make up the square, six corners in all, which is the vertex count passed to
    // the draw calls in DrawRect.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound to GL_ARRAY_BUFFER at this call, so both binds
    // must come first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &textVao);
    glBindVertexArray(textVao);
    glGenBuffers(1, &textVbo);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    glEnableVertexAttribArray(0);
    // A text vertex is four floats, x, y, s, t: the stride is 16 bytes and the texture coordinates
    // start at byte 8. DrawText builds its vertices in this layout, and the two must change
    // together. The buffer gets its storage there too.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);

    // A font that fails to load does not fail Init. fontTexture stays 0, DrawText returns at once,
    // and the boxes still draw.
    if (font.Load(fontPath)) {
        glGenTextures(1, &fontTexture);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        // Rows are Side single bytes with no padding. The default alignment of 4 would misread
        // them for a width not divisible by four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::Side, FontAtlas::Side, 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.Bitmap().data());
        // The default minifying filter expects mipmaps. None are uploaded, so without this line
        // the texture would be incomplete and the glyphs would not show.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return true;
}

void UiRenderer::Draw(float canvasWidth, float canvasHeight) {
    UiDrawList::Collect(items);
    // With the depth test off, list order alone decides what covers what: a later item paints over
    // an earlier one.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to the program in use and keep their values, so the canvas size and texture
    // unit 0 are set once here for each program and not per item.
    glUseProgram(rects.id());
    glUniform2f(rCanvas, canvasWidth, canvasHeight);
    glUniform1i(rPicture, 0);
    glUseProgram(flat.id());
    glUniform2f(fCanvas, canvasWidth, canvasHeight);
    glUseProgram(text.id());
    glUniform2f(tCanvas, canvasWidth, canvasHeight);
    glUniform1i(tAtlas, 0);
    for (const UiDrawItem& item : items) {
        if (item.kind == UiDrawItem::Kind::Rect) {
            DrawRect(item);
            // The caption is drawn straight after its box, so items later in the list cover both
            // together.
            if (item.uncaptionedButton && item.sprite && !item.sprite->empty()) DrawCaption(item);
        } else {
            DrawText(item);
        }
    }
    glBindVertexArray(0);
}

void UiRenderer::DrawRect(const UiDrawItem& item) {
    // An empty fill shows nothing, so it is dropped before any texture lookup or GL call.
    if (item.filled && item.fillAmount <= 0.0f) return;
    // A raw image shows its camera's picture once one is drawn, before that its flat colour.
    const GLuint picture = item.texture && targets ? targets->TextureOf(item.texture) : 0;
    // No art is loaded: a sprite shows in the colour of its role under the image's colour.
    const Color c = picture ? item.color : FlatColour(item);
    if (c.a <= 0.0f) return;  // a see-through box only takes hits
    // Fill methods count from 0 while the shader keeps 0 for no fill, hence the + 1: method 0 at
    // amount 0.4 becomes kind 1, horizontal. A fill of 1 or more is a whole box and gets kind 0,
    // which lets it take the cheaper path below.
    const int fillKind = item.filled && item.fillAmount < 1.0f ? static_cast<int>(item.fillMethod) + 1 : 0;
    glBindVertexArray(quadVao);
    if (!picture && fillKind == 0) {
        // An opaque box needs no blending.
        if (c.a >= 1.0f) glDisable(GL_BLEND);
        glUseProgram(flat.id());
        glUniform4f(fRect, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
        glUniform4f(fColor, c.r, c.g, c.b, c.a);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // Draw enables blending only once, before its loop, so it has to be on again for the next
        // item, text included.
        glEnable(GL_BLEND);
        return;
    }
    glUseProgram(rects.id());
    // The uniform keeps the value of the previous box, so it is written for untextured boxes too.
    glUniform1i(rTextured, picture ? 1 : 0);
    if (picture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
    }
    glUniform4f(rRect, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
    glUniform4f(rColor, c.r, c.g, c.b, c.a);
    glUniform1i(rFillKind, fillKind);
    // The shader uses the origin to index arrays of four, where an index outside 0 to 3 would be
    // undefined; hence the clamp.
    glUniform3f(rFill, item.fillAmount, static_cast<float>(std::clamp(item.fillOrigin, 0, 3)),
                item.fillClockwise ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiRenderer::DrawCaption(const UiDrawItem& button) {
    // Captions are kept by sprite name, so the string is split once and not on each frame. The
    // text item below only points at the stored string.
    auto found = captions.find(*button.sprite);
    if (found == captions.end()) found = captions.emplace(*button.sprite, Caption(*button.sprite)).first;
    UiDrawItem text = button;
    text.kind = UiDrawItem::Kind::Text;
    text.text = &found->second;
    // The text takes 42% of the button's height, up to 48: a button 100 high gets 42, and one 200
    // high gets 48 in place of 84. DrawText may shrink it further to fit the width.
    text.fontSize = std::min(48.0f, button.rect.height * 0.42f);
    // Dark text on light buttons, white on the rest.
    const Color role = RoleColour(*button.sprite, true);
    // Repeats the colour product DrawRect used for this button, so the contrast is judged against
    // what is on screen. Alpha is left out, and the text takes over the button's alpha below.
    const Color under{button.color.r * role.r, button.color.g * role.g, button.color.b * role.b, 1.0f};
    // The default blue on a white image has a luminance of about 0.44 at shade 1 and 0.51 at its
    // brightest, so it gets white text.
    text.color = Luminance(under) > 0.6f ? Color{0.1f, 0.1f, 0.12f, button.color.a} : Color{1.0f, 1.0f, 1.0f, button.color.a};
    DrawText(text);
}

void UiRenderer::DrawText(const UiDrawItem& item) {
    if (!fontTexture || !item.text || item.color.a <= 0.0f) return;
    // Sprite tags of a named sheet draw as the characters their sprites stand for.
    const std::string* shown = item.text;
    // The substituted text goes into a member that the next tagged item overwrites, so shown is
    // good only for this call.
    if (item.spriteSheet && !item.spriteSheet->empty()) {
        SpriteTagSheet::Substitute(*item.spriteSheet, *item.text, spriteTagged);
        shown = &spriteTagged;
    }
    const std::vector<std::string> lines = FontAtlas::Lines(*shown);
    // Glyphs are measured at the baked size, and the scale brings them to the font size. Widths
    // and quads stay in baked units until the vertices are made.
    float scale = item.fontSize / FontAtlas::BakeHeight;
    // Lines are centred in the rectangle; a text wider than its rectangle shrinks to fit.
    vertices.clear();
    const float lineHeight = FontAtlas::BakeHeight * 1.15f;
    std::vector<float> widths;
    float widest = 0.0f;
    // Quads of all lines share one list, and starts marks where each line begins. Lines of 3 and 2
    // glyphs give 0, 3, 5; the last entry, pushed after the loop, closes the final line so that l
    // + 1 is a valid index.
    std::vector<std::size_t> starts;
    quads.clear();
    for (const std::string& line : lines) {
        starts.push_back(quads.size());
        widths.push_back(font.Layout(line, quads));
        widest = std::max(widest, widths.back());
    }
    starts.push_back(quads.size());
    if (widest * scale > item.rect.width && widest > 0.0f && item.rect.width > 0.0f) scale = item.rect.width / widest;
    const float blockHeight = lineHeight * scale * static_cast<float>(lines.size());
    // y grows upwards, so the block's top is the rectangle's middle plus half the block height,
    // and lines step down from there.
    const float top = item.rect.y + item.rect.height * 0.5f + blockHeight * 0.5f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // The baseline lies 0.8 of the baked height below the top of its line. At scale 1 the
        // first is 0.8 baked heights under the block's top and the second 1.15 + 0.8 = 1.95.
        const float baseline = top - (static_cast<float>(l) * lineHeight + FontAtlas::BakeHeight * 0.8f) * scale;
        const float left = item.rect.x + (item.rect.width - widths[l] * scale) * 0.5f;
        for (std::size_t q = starts[l]; q < starts[l + 1]; ++q) {
            const FontAtlas::Quad& g = quads[q];
            const float x0 = left + g.x0 * scale, x1 = left + g.x1 * scale;
            const float y0 = baseline - g.y0 * scale, y1 = baseline - g.y1 * scale;  // glyph y grows down
            // Six vertices per glyph, as two triangles that share the diagonal from (x0, y0) to
            // (x1, y1).
            vertices.insert(vertices.end(), {x0, y0, g.s0, g.t0, x1, y0, g.s1, g.t0, x1, y1, g.s1, g.t1,
                                             x0, y0, g.s0, g.t0, x1, y1, g.s1, g.t1, x0, y1, g.s0, g.t1});
        }
    }
    // Text that yields no quads, such as an empty string, ends here before any GL state changes.
    if (vertices.empty()) return;
    glUseProgram(text.id());
    glUniform4f(tColor, item.color.r, item.color.g, item.color.b, item.color.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    // Replaces the whole buffer for each text, so its size may vary freely and the driver can hand
    // out fresh storage while an earlier draw still reads the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    // Four floats make a vertex, so one glyph's 24 floats count as 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
}
