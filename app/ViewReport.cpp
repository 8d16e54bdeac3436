/*
 * Measures what the live camera shows by projecting the render list's shapes into screen
 * fractions, and answers script commands from the result. Take gathers one View: it picks the pet,
 * sorts each shape into a kind, counts those on screen and joins the pet's shapes into one box.
 * Print and Expect only read such a View, while Locate does its own projection for a single
 * object. Nothing is kept between calls except the pickup layer number, so each answer describes
 * the scene at the moment of asking.
 */
#include "app/ViewReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/EventSystem.h"
#include "engine/Layers.h"
#include "engine/RenderList.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "engine/Transform.h"
#include "engine/UiDrawList.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "runner/Coin.h"
#include "runner/CollisionLayers.h"
#include "runner/GamePlayer.h"

namespace {
// Inclusive limit: a rectangle with alpha 0.9 hides what is behind it, one with 0.89 does not.
constexpr float OpaqueAlpha = 0.9f;

// An object counts as under itself, so shapes on the root object are included; a null go gives
// false.
bool Under(const GameObject* go, const GameObject* root) {
    for (; go; go = go->GetParent())
        if (go == root) return true;
    return false;
}

// An inactive pet is reported as none, which lets Take fall back to the house's pet.
const GameObject* RunPet() {
    GamePlayer* player = GamePlayer::Manager.Get();
    GameObject* pet = player ? player->playerObject.Get() : nullptr;
    return pet && pet->activeInHierarchy() ? pet : nullptr;
}

const GameObject* HousePet() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr;
    GameObject* pet = house ? house->PetObject.Get() : nullptr;
    return pet && pet->activeInHierarchy() ? pet : nullptr;
}

// The house on top of the menus: its pet is the one shown, though a run's pet may linger.
bool HouseOnTop() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager && manager->menuPetCare && manager->Top() == manager->menuPetCare.Get();
}

// By what the shape belongs to: the house's rooms are props; coins and pickups by their component and
// layer; otherwise the nearest object with a collider says whether it is ground (course) or in the way.
ViewReport::Kind KindOf(const GameObject* go, const GameObject* pet) {
    // Tested first, since a pet's own collider would otherwise make it an obstacle or course.
    if (pet && Under(go, pet)) return ViewReport::Pet;
    static const int pickup = Layers::NameToLayer("Pickup");
    // Walks from the shape up to its root, so the nearest match wins; on one object the coin
    // component outranks the pickup layer and tag. "House" counts only as the name of a root
    // object.
    for (const GameObject* at = go; at; at = at->GetParent()) {
        if (at->GetComponent<Coin>()) return ViewReport::Coin;
        if (at->layer == pickup || at->CompareTag("Pickup")) return ViewReport::PowerUp;
        if (!at->GetParent() && at->GetName() == "House") return ViewReport::Prop;
    }
    // A second walk, because a collider near the shape must not hide a coin or pickup marker
    // higher up. The first collider found decides alone: a non-walkable one under a walkable
    // parent gives Obstacle.
    for (const GameObject* at = go; at; at = at->GetParent()) {
        if (!at->GetComponent<Collider>()) continue;
        return at->layer == CollisionLayers::WalkableLayer ? ViewReport::Course : ViewReport::Obstacle;
    }
    return ViewReport::Other;
}

struct ScreenBox {
    bool inFront = false;
    // The limits start inside out so that the first point or box added replaces them all. They
    // mean nothing while inFront is false.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    void Add(const ScreenBox& o) {
        if (!o.inFront) return;
        inFront = true;
        left = std::min(left, o.left);
        right = std::max(right, o.right);
        bottom = std::min(bottom, o.bottom);
        top = std::max(top, o.top);
    }
    // The comparisons are strict: a box that ends exactly at 0 or starts exactly at 1 is off
    // screen, while a zero-size box at 0.5 is on it.
    bool OnScreen() const { return inFront && right > 0.0f && left < 1.0f && top > 0.0f && bottom < 1.0f; }
};

// The viewport box of the corners of the unit box the item's matrix maps, those in front of the camera.
ScreenBox Project(const Camera& camera, const RenderItem& item) {
    ScreenBox box;
    for (int c = 0; c < 8; ++c) {
        // The three bits of c choose the sides: c = 5 (binary 101) gives x +0.5, y -0.5, z +0.5.
        const Vector3 local{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f};
        const Vector3 world = item.world.MultiplyPoint3x4(local);
        const Vector3 v = camera.WorldToViewportPoint(world);
        // Corners at or behind the near plane have no usable screen position. A shape that crosses
        // the plane is therefore boxed by its remaining corners only, and one with none left
        // returns inFront false.
        if (v.z <= camera.nearClipPlane) continue;
        box.inFront = true;
        box.left = std::min(box.left, v.x);
        box.right = std::max(box.right, v.x);
        box.bottom = std::min(box.bottom, v.y);
        box.top = std::max(box.top, v.y);
    }
    return box;
}

// An interface rectangle drawn (nearly) opaque over the screen fraction point.
bool UnderOpaqueInterface(Vector2 point) {
    std::vector<UiDrawItem> items;
    UiDrawList::Collect(items);
    // The rectangles are tested in pixels: a fraction of 0.5 on a screen 1080 wide becomes 540.
    const Vector2 pixel{point.x * static_cast<float>(Device::ScreenWidth()), point.y * static_cast<float>(Device::ScreenHeight())};
    return std::any_of(items.begin(), items.end(), [&](const UiDrawItem& item) {
        return item.kind == UiDrawItem::Kind::Rect && !item.filled && item.color.a >= OpaqueAlpha && item.rect.Contains(pixel);
    });
}

std::string PathOf(const GameObject* go) {
    std::string path;
    // Each parent's name goes in front, giving "Root/Child/Leaf" from the leaf upwards.
    for (; go; go = go->GetParent()) path = go->GetName() + (path.empty() ? "" : "/") + path;
    return path;
}

// `touch PATH`: the middle of the on-screen part of the object's look (its shapes and their
// children's) as the live camera shows it, or of its position when it has no look.
ScriptHooks::TouchSpot Locate(const std::string& path) {
    ScriptHooks::TouchSpot spot;
    const GameObject* go = SceneManager::FindByPath(path);
    if (!go) return spot;
    // From here a failure means the object exists but cannot be touched, with the reason in
    // message; point is set only on success.
    spot.found = true;
    if (!go->activeInHierarchy()) {
        spot.message = "it is hidden";
        return spot;
    }
    const Camera* camera = Camera::main();
    if (!camera) {
        spot.message = "no live camera";
        return spot;
    }
    std::vector<RenderItem> items;
    RenderList::Collect(camera, items);
    ScreenBox box;
    for (const RenderItem& item : items)
        if (Under(item.object, go)) box.Add(Project(*camera, item));
    // Also reached when the object has shapes but all their corners are behind the near plane. The
    // position then stands in as a box without size.
    if (!box.inFront) {
        const Vector3 v = camera->WorldToViewportPoint(go->GetTransform().GetPosition());
        if (v.z > camera->nearClipPlane) box.Add(ScreenBox{true, v.x, v.x, v.y, v.y});
    }
    char text[160];
    // With nothing in front these are the starting limits, so the text goes unused in the "behind
    // the camera" message.
    std::snprintf(text, sizeof text, "x %.2f-%.2f y %.2f-%.2f", box.left, box.right, box.bottom, box.top);
    if (!box.OnScreen()) {
        spot.message = box.inFront ? std::string("off screen (") + text + ")" : std::string("behind the camera");
        return spot;
    }
    // Cutting to the screen before halving keeps the point on it: a box from -0.4 to 0.6 is
    // touched at 0.3, not at 0.1.
    const Vector2 middle{(std::max(box.left, 0.0f) + std::min(box.right, 1.0f)) / 2.0f,
                         (std::max(box.bottom, 0.0f) + std::min(box.top, 1.0f)) / 2.0f};
    if (UnderOpaqueInterface(middle)) {
        spot.message = std::string("covered by the interface (") + text + ")";
        return spot;
    }
    const Vector2 pixel{middle.x * static_cast<float>(Device::ScreenWidth()), middle.y * static_cast<float>(Device::ScreenHeight())};
    // Only names what lies under the point for the message; finding no touch area does not fail
    // the touch.
    const GameObject* under = EventSystem::RaycastTopmost(pixel);
    char where[96];
    std::snprintf(where, sizeof where, "touched at %.0f,%.0f (", pixel.x, pixel.y);
    spot.point = pixel;
    spot.message = std::string(where) + text + "), on " + (under ? PathOf(under) : std::string("no touch area"));
    return spot;
}

std::optional<float> Fraction(const std::string& text) {
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "0.5x" is refused, as are "1.2" and an empty
    // argument.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 0.0f || value > 1.0f) return std::nullopt;
    return value;
}

// Returns nullopt when the expectation holds, otherwise the reason it failed. A known word with
// the wrong number of arguments falls through to the usage text at the end.
std::optional<std::string> Expect(const std::vector<std::string>& args) {
    if (args.empty()) return std::string("pet-visible, pet-height MIN MAX or shows KIND to check");
    const ViewReport::View view = ViewReport::Take();
    if (!view.camera) return std::string("no live camera");
    const std::string& what = args[0];
    if (what == "pet-visible" && args.size() == 1) {
        if (view.petVisible) return std::nullopt;
        if (!view.petFound) return std::string("no pet");
        return (view.petCovered ? "the pet under the interface: " : "the pet off screen: ") + ViewReport::Print(view);
    }
    if (what == "pet-height" && args.size() == 3) {
        auto low = Fraction(args[1]), high = Fraction(args[2]);
        if (!low || !high || *low > *high) return std::string("pet-height needs MIN MAX, fractions 0..1 in order");
        if (!view.petVisible) return std::string("the pet is not in view");
        // Uses the box already cut to the screen: a pet from 0.20 to 0.55 measures 0.35 and passes
        // limits of 0.3 and 0.4.
        const float h = view.petTop - view.petBottom;
        if (h >= *low && h <= *high) return std::nullopt;
        char text[64];
        std::snprintf(text, sizeof text, "the pet %.2f of the screen's height", h);
        return std::string(text);
    }
    if (what == "shows" && args.size() == 2) {
        for (int k = 0; k < ViewReport::KindCount; ++k) {
            // KindNames and visible share the Kind order, so one index serves both.
            if (args[1] != ViewReport::KindNames[static_cast<std::size_t>(k)]) continue;
            // Counts ignore the interface, so "shows pet" can hold for a covered pet where
            // "pet-visible" fails.
            if (view.visible[static_cast<std::size_t>(k)] > 0) return std::nullopt;
            return "no " + args[1] + " in view: " + ViewReport::Print(view);
        }
        return "no kind \"" + args[1] + "\" (course, obstacle, coin, power-up, prop, pet)";
    }
    return std::string("pet-visible, pet-height MIN MAX or shows KIND to check");
}
}  // namespace

ViewReport::View ViewReport::Take() {
    View view;
    const Camera* camera = Camera::main();
    if (!camera) return view;
    view.camera = true;
    const Transform& eye = camera->transform();
    view.position = eye.GetPosition();
    view.forward = eye.Forward();
    view.fieldOfView = camera->fieldOfView;
    // The preferred pet follows the top menu; the other one is tried only when that is missing or
    // inactive.
    const GameObject* pet = HouseOnTop() ? HousePet() : RunPet();
    if (!pet) pet = HouseOnTop() ? RunPet() : HousePet();
    if (pet) {
        view.petFound = true;
        view.petName = pet->GetName();
    }
    std::vector<RenderItem> items;
    RenderList::Collect(camera, items);
    ScreenBox petBox;
    for (const RenderItem& item : items) {
        const ScreenBox box = Project(*camera, item);
        const Kind kind = KindOf(item.object, pet);
        // Off-screen parts join the box as well, which is why it is cut to the screen below.
        if (kind == Pet) petBox.Add(box);
        if (box.OnScreen()) ++view.visible[static_cast<std::size_t>(kind)];
    }
    if (petBox.OnScreen()) {
        view.petVisible = true;
        view.petLeft = std::clamp(petBox.left, 0.0f, 1.0f);
        view.petRight = std::clamp(petBox.right, 0.0f, 1.0f);
        view.petBottom = std::clamp(petBox.bottom, 0.0f, 1.0f);
        view.petTop = std::clamp(petBox.top, 0.0f, 1.0f);
        // Seen through the interface only when no opaque rectangle lies over the middle of its box.
        view.petCovered = UnderOpaqueInterface({(view.petLeft + view.petRight) / 2.0f, (view.petBottom + view.petTop) / 2.0f});
        // Covered and visible exclude each other, and covered is set only for a box on screen. A
        // found pet with neither flag is thus off screen, which Print and Expect rely on.
        view.petVisible = !view.petCovered;
    }
    return view;
}

std::string ViewReport::Print(const View& view) {
    if (!view.camera) return "view: no live camera";
    char text[256];
    std::snprintf(text, sizeof text, "view: camera (%.2f, %.2f, %.2f) looking (%.2f, %.2f, %.2f) fov %.1f; ", view.position.x,
                  view.position.y, view.position.z, view.forward.x, view.forward.y, view.forward.z, view.fieldOfView);
    // Copied out here because the buffer is used again for the pet; snprintf cuts a very long pet
    // name to fit.
    std::string out = text;
    if (!view.petFound) {
        out += "no pet";
    } else if (view.petCovered) {
        out += "pet " + view.petName + " under an opaque interface rectangle";
    } else if (!view.petVisible) {
        out += "pet " + view.petName + " off screen";
    } else {
        std::snprintf(text, sizeof text, "pet %s x %.2f-%.2f y %.2f-%.2f (height %.2f)", view.petName.c_str(), view.petLeft,
                      view.petRight, view.petBottom, view.petTop, view.petTop - view.petBottom);
        out += text;
    }
    out += "; in view";
    for (int k = 0; k < KindCount; ++k) {
        // The pet has its own description above. Skipping it cannot upset the commas, as the first
        // kind listed is always course.
        if (k == Pet) continue;
        out += std::string(k == 0 ? " " : ", ") + KindNames[static_cast<std::size_t>(k)] + " " +
               std::to_string(view.visible[static_cast<std::size_t>(k)]);
    }
    return out;
}

// The printer and Expect each take a new View when called, so a script line sees the current
// frame.
void ViewReport::Register() {
    ScriptHooks::RegisterPrinter("view", [] { return Print(Take()); });
    ScriptHooks::RegisterExpectation("view", Expect);
    ScriptHooks::SetTouchLocator(Locate);
}
