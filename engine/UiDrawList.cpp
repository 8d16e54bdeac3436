/*
 * Turns the active interface objects of the scenes into a flat list of draw items. Collect walks
 * each scene's roots with Walk, which passes canvas order and group alpha down by value, so one
 * branch can't affect its siblings. Items are appended parent first, and a final stable sort by
 * canvas order keeps that sequence within equal orders. Items point into the Image and Label
 * components instead of copying their strings.
 */
#include "engine/UiDrawList.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
// Looks at direct children only. A label counts even if it is disabled or its object inactive.
bool HasLabelChild(const GameObject& go) {
    const Transform& t = go.GetTransform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().GetComponent<Label>()) return true;
    return false;
}

// The screen around the hole, as bands below and above it and pieces left and right of it.
void PushOutside(UiDrawItem item, std::vector<UiDrawItem>& out) {
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    const Rect hole = item.rect;
    // Clamping to the screen makes a piece beyond the edge come out with no size, and the loop
    // below skips it. On a 100 x 50 screen, a hole at (20, 10) of 30 x 20 gives 100 x 10 below,
    // 100 x 20 above, 20 x 20 left and 50 x 20 right.
    const float x0 = std::clamp(hole.x, 0.0f, w), x1 = std::clamp(hole.x + hole.width, 0.0f, w);
    const float y0 = std::clamp(hole.y, 0.0f, h), y1 = std::clamp(hole.y + hole.height, 0.0f, h);
    const Rect pieces[] = {{0.0f, 0.0f, w, y0}, {0.0f, y1, w, h - y1}, {0.0f, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
    // Fill and sprite belong to the image's own rectangle, not to the pieces around it.
    item.filled = false;
    item.sprite = nullptr;
    for (const Rect& piece : pieces) {
        if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
        item.rect = piece;
        out.push_back(item);
    }
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// order: the sort order of the canvas the object draws in, or none yet outside any canvas.
void Walk(const GameObject& go, bool inCanvas, int order, float alpha, std::vector<UiDrawItem>& out) {
    // Leaves out the whole subtree, which is why checking each object's own flag is enough.
    if (!go.activeSelf()) return;
    if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        // The outermost canvas sets the order. A nested canvas with order 9 inside one with order
        // 5 stays at 5 unless it overrides sorting.
        if (!inCanvas || canvas->overrideSorting) order = canvas->sortingOrder;
        inCanvas = true;
    }
    if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; a group that ignores its parents
        // starts afresh.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    auto* rt = go.GetComponent<RectTransform>();
    // Zero alpha skips this object's items but not its children, since a group further down may
    // ignore its parents and be visible.
    if (inCanvas && rt && alpha > 0.0f) {
        if (auto* image = go.GetComponent<Image>(); image && image->enabled()) {
            Color color = image->color;
            if (auto* button = go.GetComponent<Button>(); button && button->enabled()) {
                // The disabled tint takes precedence over the pressed one.
                if (!button->IsInteractable()) color = Times(color, UiDrawList::DisabledTint);
                else if (EventSystem::IsPressed(go)) color = Times(color, UiDrawList::PressedTint);
            }
            color.a *= alpha;
            if (color.a > 0.0f) {
                UiDrawItem item;
                item.rect = rt->worldRect();
                item.color = color;
                item.sortingOrder = order;
                item.sprite = &image->sprite;
                item.filled = image->type == Image::Type::Filled;
                item.fillMethod = image->fillMethod;
                item.fillAmount = image->fillAmount();
                item.fillOrigin = image->fillOrigin;
                item.fillClockwise = image->fillClockwise;
                // RawImage is found through the Image lookup above, so the cast tells the two
                // apart.
                if (const auto* raw = dynamic_cast<const RawImage*>(image)) item.texture = raw->texture.get();
                const Button* button = go.GetComponent<Button>();
                item.uncaptionedButton = button && button->enabled() && !HasLabelChild(go);
                if (image->coversOutside) {
                    PushOutside(item, out);
                } else {
                    out.push_back(item);
                }
            }
        }
        // Comes after the image, so that a label on the same object is drawn over it.
        if (auto* label = go.GetComponent<Label>(); label && label->enabled() && !label->text.empty()) {
            Color color = label->color;
            color.a *= alpha;
            if (color.a > 0.0f) {
                UiDrawItem item;
                item.kind = UiDrawItem::Kind::Text;
                item.rect = rt->worldRect();
                item.color = color;
                item.sortingOrder = order;
                item.text = &label->text;
                item.spriteSheet = &label->spriteSheet;
                // The object's vertical world scale converts the font size: 20 at scale 1.5 gives
                // 30.
                item.fontSize = label->fontSize * go.GetTransform().GetLossyScale().y;
                out.push_back(item);
            }
        }
    }
    const Transform& t = go.GetTransform();
    const int count = t.childCount();
    for (int i = 0; i < count; ++i) Walk(t.GetChild(i)->gameObject(), inCanvas, order, alpha, out);
}

void WalkScene(const Scene* scene, std::vector<UiDrawItem>& out) {
    if (!scene || !scene->isLoaded()) return;
    for (const GameObject* root : scene->GetRootGameObjects()) Walk(*root, false, 0, 1.0f, out);
}
}  // namespace

void UiDrawList::Collect(std::vector<UiDrawItem>& out) {
    out.clear();
    for (const Scene* scene : SceneManager::GetLoadedScenes()) WalkScene(scene, out);
    // Added last, so at equal sort orders its items are drawn over those added before.
    WalkScene(SceneManager::PersistentScene(), out);
    // An unstable sort could put a parent over its children when their orders are equal.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiDrawItem& a, const UiDrawItem& b) { return a.sortingOrder < b.sortingOrder; });
}
