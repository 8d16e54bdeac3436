/*
 * Builds small scenes in code and checks what is handed on from them: shapes with world matrices,
 * UI rectangles and text with their final order and colour, and mixed sound frames. The tests
 * compare items by index, so the order in which objects are created and nested is part of what is
 * checked. The list collectors read the scene directly and can run without a frame; the button and
 * audio parts step the engine before they look at a result. A vector passed to a collector again
 * holds the new result alone, which lets one test collect many times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/AudioClipLibrary.h"
#include "engine/AudioLowPassFilter.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MeshShape.h"
#include "engine/RectTransform.h"
#include "engine/RenderList.h"
#include "engine/RawImage.h"
#include "engine/UiDrawList.h"
#include "tests/EmptyTestScene.h"

namespace {
// Google Test makes a new fixture object for each test, so each one has its own engine and starts
// from the empty scene.
class DrawListsTest : public ::testing::Test {
protected:
    void SetUp() override { LoadEmptyTestScene(engine); }

    // Returns the component rather than its object, since callers mostly set shape fields; they
    // reach the object through gameObject(). A null parent makes a root object.
    MeshShape* Shape(const char* name, GameObject* parent, PrimitiveShape shape) {
        auto* mesh = GameObject::Create(name, parent)->AddComponent<MeshShape>();
        mesh->shape = shape;
        return mesh;
    }
    // Turns a screen rectangle into the size and centre a rect transform needs. {0, 1800, 540,
    // 120} becomes size {540, 120} at position {270, 1860}. The position is set in world space, so
    // the rectangle means the same place however deep the parent sits.
    GameObject* Panel(const char* name, GameObject* parent, Rect screen, Color color) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = screen.size();
        go->GetTransform().SetPosition({screen.center().x, screen.center().y, 0});
        go->AddComponent<Image>()->color = color;
        return go;
    }
    // The canvas is centred on {540, 960} with size {1080, 1920}, so it spans 0 to 1080 and 0 to
    // 1920, and the rectangles given to Panel can be read directly as places on it.
    GameObject* RootCanvas(const char* name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
        go->GetTransform().localPosition = {540, 960, 0};
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    Engine engine;
};

// Compares each axis with a small tolerance, because a 90° turn leaves tiny float errors where the
// exact result would be zero.
bool Near(Vector3 a, Vector3 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f; }
}  // namespace

TEST_F(DrawListsTest, RenderListComposesTransformsCentreAndSizeAndSkipsWhatIsNotDrawn) {
    MeshShape* body = Shape("Body", nullptr, PrimitiveShape::Box);
    body->gameObject().GetTransform().localPosition = {10, 0, 0};
    body->gameObject().GetTransform().localScale = {2, 2, 2};
    MeshShape* head = Shape("Head", &body->gameObject(), PrimitiveShape::Sphere);
    head->gameObject().GetTransform().localPosition = {0, 1, 0};
    head->gameObject().GetTransform().SetLocalEulerAngles({0, 90, 0});
    head->center = {0, 0.5f, 0};
    head->size = {1, 1, 3};
    head->color = Color::red();
    MeshShape* floor = Shape("Floor", nullptr, PrimitiveShape::Plane);
    floor->size = {4, 9, 6};
    floor->gameObject().layer = 5;
    // From here to the end of the setup come four reasons to be left out: an inactive object, a
    // disabled component, an empty shape and an inactive parent. That leaves Body, Head and Floor,
    // hence three items.
    Shape("Hidden", nullptr, PrimitiveShape::Box)->gameObject().SetActive(false);
    Shape("Off", nullptr, PrimitiveShape::Box)->SetEnabled(false);
    Shape("Marker", nullptr, PrimitiveShape::Empty);
    // Children of an inactive parent are not drawn either.
    Shape("UnderHidden", SceneManager::FindByPath("Hidden"), PrimitiveShape::Box);

    std::vector<RenderItem> items;
    // With no camera there is no culling mask, so Floor is collected although it sits on layer 5.
    RenderList::Collect(nullptr, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].shape, PrimitiveShape::Box);
    // The edge of a unit box at 0.5 is doubled by the scale and moved by 10, which gives 11.
    EXPECT_TRUE(Near(items[0].world.MultiplyPoint3x4({0.5f, 0, 0}), {11, 0, 0}));
    // Head: body (x2 at x=10) then y+1, turned 90° about y, centre lifted, z size 3 ends up along x.
    EXPECT_EQ(items[1].shape, PrimitiveShape::Sphere);
    EXPECT_EQ(items[1].color.r, 1.0f);
    // The height is the head's own 1 plus the centre's 0.5, doubled by the body's scale: (1 + 0.5)
    // * 2 = 3.
    EXPECT_TRUE(Near(items[1].world.MultiplyPoint3x4({0, 0, 0}), {10, 3, 0}));
    // Half of z size 3 is 1.5; the turn puts it on x, the body doubles it to 3, and 10 + 3 = 13.
    EXPECT_TRUE(Near(items[1].world.MultiplyPoint3x4({0, 0, 0.5f}), {13, 3, 0}));
    // A plane keeps x and z and ignores y.
    EXPECT_TRUE(Near(items[2].world.MultiplyPoint3x4({0.5f, 1, 0.5f}), {2, 1, 3}));

    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // The mask has one bit for each layer, so 1 << 5 lets through layer 5 alone, where Floor is
    // the one shape.
    camera->cullingMask = 1 << 5;
    RenderList::Collect(camera, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].shape, PrimitiveShape::Plane);
}

TEST_F(DrawListsTest, UiDrawsCanvasesBySortOrderWithGroupAlphaAndTints) {
    GameObject* top = RootCanvas("Top", 5);
    GameObject* back = RootCanvas("Back", -1);
    Panel("BackPanel", back, {0, 0, 1080, 1920}, Color::blue());
    GameObject* bar = Panel("Bar", top, {0, 1800, 1080, 120}, Color::green());
    auto* fill = Panel("Fill", bar, {0, 1800, 540, 120}, Color::white())->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.25f);
    auto* label = GameObject::Create("Title", bar);
    label->AddComponent<RectTransform>()->sizeDelta = {400, 100};
    label->AddComponent<Label>()->text = "Coins";
    // A nested canvas overriding its sorting draws under everything of order 5.
    GameObject* nested = Panel("Nested", top, {0, 0, 10, 10}, Color::red());
    nested->AddComponent<Canvas>()->overrideSorting = true;
    nested->GetComponent<Canvas>()->sortingOrder = 0;
    // Alpha multiplies down the groups; a group ignoring its parents starts again.
    bar->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The bar's group gives 0.5 and this one another 0.5, so the expected alpha is 0.25.
    GameObject* faded = Panel("Faded", bar, {0, 0, 10, 10}, Color::white());
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* own = Panel("Own", bar, {0, 0, 10, 10}, Color::white());
    // This group keeps its default alpha, so ignoring the bar's 0.5 brings the panel back to 1.
    own->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    // An alpha of zero takes the panel off the list altogether instead of adding an invisible
    // item.
    Panel("Gone", bar, {0, 0, 10, 10}, Color::white())->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Panel("Outside", nullptr, {0, 0, 10, 10}, Color::white());  // not under a canvas

    std::vector<UiDrawItem> items;
    UiDrawList::Collect(items);
    // The expected order is BackPanel at -1, Nested at 0, then Bar, Fill, Title, Faded and Own at
    // 5, where parents come before their children and siblings follow creation order. The root
    // canvases have no image and add no item of their own.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].sortingOrder, -1);
    EXPECT_EQ(items[0].color.b, 1.0f);
    EXPECT_EQ(items[1].sortingOrder, 0);
    EXPECT_EQ(items[1].color.r, 1.0f);  // Nested
    // A group also fades the image on its own object, not just the children.
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);  // Bar
    EXPECT_FLOAT_EQ(items[2].rect.y, 1800.0f);
    EXPECT_TRUE(items[3].filled);  // Fill
    EXPECT_FLOAT_EQ(items[3].fillAmount, 0.25f);
    EXPECT_EQ(items[3].fillMethod, Image::FillMethod::Horizontal);
    ASSERT_EQ(items[4].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(*items[4].text, "Coins");
    // The test sets no font size, so this is the value a new Label brings with it.
    EXPECT_FLOAT_EQ(items[4].fontSize, 36.0f);
    EXPECT_FLOAT_EQ(items[5].color.a, 0.25f);  // Faded
    EXPECT_FLOAT_EQ(items[6].color.a, 1.0f);   // Own

    // Button tints: held down, then not interactable.
    GameObject::Create("Events")->AddComponent<EventSystem>();
    // Go is the last child of the highest canvas, so its item is the last one. Its image is white,
    // so the collected colour equals the button's tint.
    GameObject* go = Panel("Go", top, {100, 100, 200, 200}, Color::white());
    auto* button = go->AddComponent<Button>();
    // The frame lets the newly added event system and button start before the press is sent.
    engine.Step(1.0f / 60);
    ASSERT_TRUE(EventSystem::PointerDown(0, {200, 200}));
    UiDrawList::Collect(items);
    EXPECT_FLOAT_EQ(items.back().color.r, UiDrawList::PressedTint.r);
    EventSystem::PointerUp(0, {200, 200});
    // The pointer is released first, so the tint seen next comes from the button being disabled
    // and not from a press still held.
    button->interactable = false;
    UiDrawList::Collect(items);
    EXPECT_FLOAT_EQ(items.back().color.a, UiDrawList::DisabledTint.a);
    button->interactable = true;
    UiDrawList::Collect(items);
    EXPECT_FLOAT_EQ(items.back().color.r, 1.0f);

    // A raw image hands the front end its render texture; a plain image has none.
    GameObject* picture = GameObject::Create("Picture", top);
    picture->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    auto* raw = picture->AddComponent<RawImage>();
    raw->texture = std::make_shared<RenderTexture>(4, 4);
    UiDrawList::Collect(items);
    // Picture was created after Go and so takes over the last place. The item carries a plain
    // pointer to the texture, which the shared pointer in the raw image keeps alive.
    EXPECT_EQ(items.back().texture, raw->texture.get());
    EXPECT_EQ(items.front().texture, nullptr);
}

TEST_F(DrawListsTest, SeeThroughShapesDrawAfterOpaqueOnesFarthestFirst) {
    // Each row: a shape's name, its distance ahead of the eye and its alpha.
    struct Row {
        const char* name;
        float z;
        float alpha;
    };
    const Row rows[] = {{"NearGlass", 2, 0.5f}, {"Wall", 9, 1}, {"Shadow", 5, 0.4f}, {"Pet", 4, 1}, {"FarMist", 30, 0.1f}};
    for (const Row& row : rows) {
        MeshShape* mesh = Shape(row.name, nullptr, PrimitiveShape::Box);
        mesh->gameObject().GetTransform().localPosition = {0, 0, row.z};
        mesh->color = {1, 1, 1, row.alpha};
    }
    std::vector<RenderItem> items;
    RenderList::Collect(nullptr, items);
    ASSERT_EQ(items.size(), 5u);
    // The return value is the index of the first see-through item. Wall and Pet have alpha 1 and
    // fill places 0 and 1, so it is 2.
    const std::size_t first = RenderList::SortForDrawing(items, {0, 0, 0});
    ASSERT_EQ(first, 2u);
    // Opaque ones keep the scene's order; see-through ones go back to front.
    const float expectedZ[] = {9, 4, 30, 5, 2};
    // Row 2, column 3 of the matrix is the z translation, which identifies each shape here because
    // no two rows share a distance.
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_FLOAT_EQ(items[i].world.m[2][3], expectedZ[i]) << i;
    // Seen from the far side the see-through order turns round.
    RenderList::SortForDrawing(items, {0, 0, 40});
    // From z = 40 the distances are 38 for NearGlass, 35 for Shadow and 10 for FarMist, so the
    // nearest before is now the farthest and comes first.
    EXPECT_FLOAT_EQ(items[2].world.m[2][3], 2.0f);
    EXPECT_FLOAT_EQ(items[4].world.m[2][3], 30.0f);
    // All opaque: nothing is see-through.
    for (RenderItem& item : items) item.color.a = 1.0f;
    // With no see-through item the index equals the size, so the see-through range is empty.
    EXPECT_EQ(RenderList::SortForDrawing(items, {0, 0, 0}), items.size());
}

TEST_F(DrawListsTest, AMaskHoleCoversTheScreenAroundItAndButtonsWithoutLabelsAreMarked) {
    GameObject* canvas = RootCanvas("Canvas", 0);
    // Each row: a hole and the pieces of the screen it leaves covered.
    struct Row {
        const char* what;
        Rect hole;
        std::size_t pieces;
    };
    const Row rows[] = {
        {"in the middle", {390, 150, 300, 300}, 4},
        {"on the bottom edge", {390, 0, 300, 300}, 3},
        {"in a corner", {0, 0, 300, 300}, 2},
        {"past the screen", {-100, -100, 1300, 2200}, 0},
    };
    for (const Row& row : rows) {
        // The image's rectangle is the hole itself; coversOutside makes the list cover what lies
        // around it.
        GameObject* mask = Panel("Mask", canvas, row.hole, {0, 0, 0, 0.7f});
        mask->GetComponent<Image>()->coversOutside = true;
        std::vector<UiDrawItem> items;
        UiDrawList::Collect(items);
        // A hole in the middle leaves a piece on each of its four sides. Each screen edge it
        // reaches removes one, and a hole larger than the screen leaves none.
        EXPECT_EQ(items.size(), row.pieces) << row.what;
        float area = 0.0f;
        for (const UiDrawItem& item : items) {
            area += item.rect.width * item.rect.height;
            EXPECT_FLOAT_EQ(item.color.a, 0.7f) << row.what;
            // No piece overlaps the hole.
            const bool apart = item.rect.x + item.rect.width <= row.hole.x || item.rect.x >= row.hole.x + row.hole.width ||
                               item.rect.y + item.rect.height <= row.hole.y || item.rect.y >= row.hole.y + row.hole.height;
            // Sharing an edge counts as apart, hence the <= and >= in the test, since the pieces
            // meet the hole exactly.
            EXPECT_TRUE(apart) << row.what;
        }
        // The hole is clipped to the screen before its area is taken away. The middle one leaves
        // 2073600 - 90000 = 1983600; the one past the screen clips to the full 1080 by 1920 and
        // leaves 0.
        const float w0 = std::max(0.0f, row.hole.x), w1 = std::min(1080.0f, row.hole.x + row.hole.width);
        const float h0 = std::max(0.0f, row.hole.y), h1 = std::min(1920.0f, row.hole.y + row.hole.height);
        EXPECT_NEAR(area, 1080.0f * 1920.0f - (w1 - w0) * (h1 - h0), 1.0f) << row.what;
        // Switched off so that the next row, and the button checks after the loop, do not collect
        // this mask too.
        mask->SetActive(false);
    }

    GameObject* plain = Panel("Go", canvas, {100, 100, 200, 100}, Color::white());
    plain->AddComponent<Button>();
    GameObject* labelled = Panel("Shop", canvas, {400, 100, 200, 100}, Color::white());
    labelled->AddComponent<Button>();
    auto* text = GameObject::Create("Text", labelled);
    text->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    text->AddComponent<Label>()->text = "Shop";
    Panel("Picture", canvas, {700, 100, 100, 100}, Color::white());
    std::vector<UiDrawItem> items;
    UiDrawList::Collect(items);
    // Go, Shop, Shop's text and Picture, in that order; the text follows its button because it is
    // a child of it.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].uncaptionedButton);
    EXPECT_FALSE(items[1].uncaptionedButton);  // it has its own label
    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
    EXPECT_FALSE(items[3].uncaptionedButton);  // not a button
}

TEST_F(DrawListsTest, MixerPlaysEachClipAsItsOwnToneFromItsPlayhead) {
    // The library is shared by the whole process, so clips left by another test are cleared first.
    AudioClipLibrary::ResetForTests();
    const AudioClip* coin = AudioClipLibrary::Add("coin", 0.5f);
    AudioClipLibrary::Add("jump", 0.5f);
    EXPECT_NE(AudioMixer::ToneFrequency("coin"), AudioMixer::ToneFrequency("jump"));

    // At 8000 frames a second, 400 frames last 0.05 s and a clip of 0.5 s lasts 4000 frames.
    AudioMixer mixer(8000);
    mixer.PrepareTones();
    // Mixes the given number of frames and returns their energy. The buffer holds two samples for
    // each frame, and each sample must stay within -1 to 1. A call also moves the playheads
    // forward, so the order of calls matters.
    auto energy = [&](int frames) {
        std::vector<float> out(2 * frames);
        mixer.Mix(out.data(), frames);
        double sum = 0;
        for (float s : out) {
            EXPECT_LE(std::abs(s), 1.0f);
            sum += s * s;
        }
        return sum / frames;
    };
    EXPECT_EQ(energy(400), 0.0);  // nothing plays yet

    auto* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetClip(coin);
    source->Play();
    engine.Step(1.0f / 60);
    // Update follows the start of the source and each later change to it, before the next mix is
    // measured.
    mixer.Update();
    const double loud = energy(400);
    EXPECT_GT(loud, 0.001);
    // The clip runs out inside the mix when it does not loop.
    energy(8000);
    // 400 frames and then 8000 more go well past the clip's 4000, so nothing is left to hear.
    EXPECT_EQ(energy(400), 0.0);

    source->mute = true;
    mixer.Update();
    EXPECT_EQ(energy(400), 0.0);
    source->mute = false;
    source->Pause();
    mixer.Update();
    EXPECT_EQ(energy(400), 0.0);
    source->UnPause();
    speaker->AddComponent<AudioLowPassFilter>();
    mixer.Update();
    EXPECT_LT(energy(400), loud);  // the filter takes the edge off the tone
}
