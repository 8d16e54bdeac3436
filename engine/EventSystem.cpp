/*
 * Turns touches and the left mouse button into presses, drags and releases on UI objects. The
 * engine's Input phase calls ProcessInput, which feeds the pointer methods; PointerDown raycasts
 * and remembers the button and handler found, and PointerDrag and PointerUp work from that record.
 * The records live in one static State keyed by pointer id, so a drag or release without an
 * earlier accepted press does nothing. Tap sends a scripted press through the same path after
 * checking why it might fail.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
// Negative ids keep the mouse and scripted taps apart from fingers numbered from 0 in the pointer
// map.
constexpr int MousePointer = -1;
constexpr int TapPointer = -2;

struct Pointer {
    Ref<GameObject> pressed;
    Ref<Button> button;
    Ref<PointerEventHandler> handler;
    Vector2 pressPosition;
    Vector2 last;
    bool inside = true;  // the pointer has not left the handler's object since the press
};

struct State {
    std::map<int, Pointer> pointers;
    std::weak_ptr<int> hook;  // expires with the engine whose Input phase drives the pointers
};
State& S() {
    static State state;
    return state;
}

void ProcessInput();

// Connects ProcessInput once per engine. The signal's lambda owns the token and State only watches
// it, so when the engine goes the hook expires; the next call then drops the old presses and
// connects to the new engine.
void EnsureHooked() {
    State& s = S();
    if (!s.hook.expired()) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    s.pointers.clear();
    auto token = std::make_shared<int>(0);
    s.hook = token;
    engine->Phase(FramePhase::Input).Connect([token] { ProcessInput(); });
}

void ProcessInput() {
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: EventSystem::PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: EventSystem::PointerDrag(t.fingerId, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: EventSystem::PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
        }
    }
    Vector2 mouse = Input::mousePosition();
    // Down, drag and up are tested in this order so that a click that begins and ends within one
    // frame is still delivered whole.
    if (Input::GetMouseButtonDown(0)) EventSystem::PointerDown(MousePointer, mouse);
    if (Input::GetMouseButton(0)) EventSystem::PointerDrag(MousePointer, mouse);
    if (Input::GetMouseButtonUp(0)) EventSystem::PointerUp(MousePointer, mouse);
}

// The sort order the object draws with: the nearest canvas that overrides sorting, else the root's.
int SortOrderOf(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->GetParent()) {
        if (const Canvas* c = g->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return c->sortingOrder;
    }
    const Canvas* root = Canvas::RootCanvas(go);
    return root ? root->sortingOrder : 0;
}

// A Button takes pointers whenever enabled, while an Image or Label must also have raycastTarget
// set.
bool IsTarget(const GameObject& go) {
    if (const Button* b = go.GetComponent<Button>(); b && b->enabled()) return true;
    if (const Image* i = go.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (const Label* l = go.GetComponent<Label>(); l && l->enabled() && l->raycastTarget) return true;
    return false;
}

struct Candidate {
    GameObject* object;
    int sortOrder;
    int drawIndex;
};

// Walks parents before children and numbers each active object as it goes, so a later number means
// drawn further in front. A root gets 1, its first child 2, that child's child 3 and the second
// child 4. An inactive object hides its whole subtree, but children are tested even when the point
// lies outside their parent's rectangle.
void Collect(GameObject* go, Vector2 point, int& index, std::vector<Candidate>& out) {
    if (!go->activeSelf()) return;
    ++index;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (rt && IsTarget(*go) && Canvas::RootCanvas(*go) && rt->worldRect().Contains(point) &&
        CanvasGroup::AllowsRaycasts(*go)) {
        out.push_back({go, SortOrderOf(*go), index});
    }
    for (GameObject* child : go->GetChildren()) Collect(child, point, index, out);
}

// The nearest enabled T on the object or above it; this is how a press on a button's label reaches
// the button.
template <typename T>
T* InParents(GameObject* go) {
    for (GameObject* g = go; g; g = g->GetParent()) {
        for (T* t : g->GetComponents<T>()) {
            if (t->enabled()) return t;
        }
    }
    return nullptr;
}

// The outermost inactive object from the root down to go, for the tap's message.
const GameObject* FirstInactive(const GameObject& go) {
    const GameObject* found = nullptr;
    // Keeps overwriting `found` on the way up, so the last one written is the outermost.
    for (const GameObject* g = &go; g; g = g->GetParent()) {
        if (!g->activeSelf()) found = g;
    }
    return found;
}

// The nearest enabled group that lets pointers through, used to explain a tap that hit nothing. A
// group that ignores its parents is itself tested before the walk stops there.
const GameObject* BlockingGroup(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->GetParent()) {
        const CanvasGroup* cg = g->GetComponent<CanvasGroup>();
        if (cg && cg->enabled() && !cg->blocksRaycasts) return g;
        if (cg && cg->enabled() && cg->ignoreParentGroups) break;
    }
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    current = this;  // the latest one; "Main" is rebuilt on every return
    EnsureHooked();
}

EventSystem::~EventSystem() {
    // Cleared only if still the current one, so destroying an older event system does not switch
    // off its successor.
    if (current.Get() == this) current.Reset();
}

bool EventSystem::IsOn() {
    EventSystem* es = current.Get();
    return es && es->IsActiveAndEnabled();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) {
    std::vector<Candidate> found;
    int index = 0;
    std::vector<Scene*> scenes = SceneManager::GetLoadedScenes();
    // Added last, so at equal sort order persistent objects get higher draw numbers and are hit
    // before those of other scenes.
    if (Scene* persistent = SceneManager::PersistentScene()) scenes.push_back(persistent);
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) Collect(root, point, index, found);
    }
    // Front to back: the higher sort order first, then the later drawn.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<GameObject*> out;
    out.reserve(found.size());
    for (const Candidate& c : found) out.push_back(c.object);
    return out;
}

GameObject* EventSystem::RaycastTopmost(Vector2 point) {
    std::vector<GameObject*> all = RaycastAll(point);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::PointerDown(int pointerId, Vector2 position) {
    EnsureHooked();
    // An unfinished press under the same id is dropped first, so a refused press leaves no old
    // record for the release to find.
    S().pointers.erase(pointerId);
    if (!IsOn()) return false;
    GameObject* hit = RaycastTopmost(position);
    if (!hit) return false;
    Pointer p;
    p.pressed = hit;
    p.button = InParents<Button>(hit);
    p.handler = InParents<PointerEventHandler>(hit);
    p.pressPosition = position;
    p.last = position;
    // Stored before the handler is called, so a handler that ends or resets the press finds it.
    // The result is true for any object hit, even one with no button or handler.
    S().pointers[pointerId] = p;
    if (PointerEventHandler* h = p.handler.Get()) h->OnPointerDown({pointerId, position, position, {}, hit});
    return true;
}

void EventSystem::PointerDrag(int pointerId, Vector2 position) {
    auto it = S().pointers.find(pointerId);
    if (it == S().pointers.end()) return;
    Pointer& p = it->second;
    Vector2 delta = position - p.last;
    if (delta == Vector2{}) return;
    // Updated even while the event system is off, so the first drag after it comes back reports a
    // small step and not the whole distance missed.
    p.last = position;
    if (!IsOn()) return;
    PointerEventHandler* h = p.handler.Get();
    if (!h) return;
    PointerEventData data{pointerId, position, p.pressPosition, delta, p.pressed.Get()};
    // Leaving is reported before the move that left, as a pointer's exit precedes its drag.
    if (p.inside) {
        bool stillInside = false;
        // The handler's object counts as still under the pointer when the topmost hit is that
        // object or one of its descendants; an unrelated object covering it counts as leaving.
        for (GameObject* g = RaycastTopmost(position); g && !stillInside; g = g->GetParent()) {
            stillInside = g == &h->gameObject();
        }
        if (!stillInside) {
            // Not set back to true during the press, so the exit is reported at most once. From
            // the callback on, `p` may refer to an erased entry and must not be used.
            p.inside = false;
            h->OnPointerExit(data);
            // Looked up again: the exit listener may have ended the press.
            auto again = S().pointers.find(pointerId);
            if (again == S().pointers.end() || !(h = again->second.handler.Get())) return;
        }
    }
    h->OnDrag(data);
}

bool EventSystem::PointerUp(int pointerId, Vector2 position) {
    auto it = S().pointers.find(pointerId);
    if (it == S().pointers.end()) return false;
    // Copied and erased before the callbacks, so a handler may start a new press under this id
    // without it being lost.
    Pointer p = it->second;
    S().pointers.erase(it);
    if (!IsOn()) return false;
    if (PointerEventHandler* h = p.handler.Get()) {
        h->OnPointerUp({pointerId, position, p.pressPosition, position - p.last, p.pressed.Get()});
    }
    // Read after the handler has run: a button destroyed by OnPointerUp gives null here and is not
    // pressed.
    Button* button = p.button.Get();
    if (!button) return false;
    GameObject* hit = RaycastTopmost(position);
    // The release counts as a click only over the button where the press began; sliding off and
    // letting go cancels it.
    if (!hit || InParents<Button>(hit) != button) return false;
    return button->Press();
}

// The checks run from the most specific cause to the raycast, so the message names the real
// obstacle: an inactive object would otherwise be reported only as nothing under the pointer. An
// unknown path returns with `found` left as it was built.
ScriptHooks::TapOutcome EventSystem::Tap(const std::string& path) {
    ScriptHooks::TapOutcome outcome;
    GameObject* go = SceneManager::FindByPath(path);
    if (!go) return outcome;
    outcome.found = true;
    // The button must sit on the named object itself; parents are not searched here.
    Button* button = go->GetComponent<Button>();
    if (!button) {
        outcome.message = path + " has no button";
        return outcome;
    }
    if (const GameObject* off = FirstInactive(*go)) {
        outcome.message = "hidden (" + off->GetPath() + " is inactive)";
        return outcome;
    }
    if (!IsOn()) {
        outcome.message = "the event system is off";
        return outcome;
    }
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt || !Canvas::RootCanvas(*go)) {
        outcome.message = path + " is not on a canvas";
        return outcome;
    }
    Vector2 centre = rt->worldRect().center();
    GameObject* hit = RaycastTopmost(centre);
    if (!hit) {
        const GameObject* group = BlockingGroup(*go);
        outcome.message = group ? "pointers pass through (" + group->GetPath() + " does not block raycasts)"
                                : "nothing under the pointer";
        return outcome;
    }
    // A hit on the button's own label or image still resolves to the button; another result means
    // something lies in front of its centre.
    if (InParents<Button>(hit) != button) {
        outcome.message = "covered by " + hit->GetPath();
        return outcome;
    }
    if (!button->IsInteractable()) {
        outcome.message = "not interactable";
        return outcome;
    }
    // Goes through the real press and release, so pointer handlers are called as for a finger.
    PointerDown(TapPointer, centre);
    outcome.pressed = PointerUp(TapPointer, centre);
    if (!outcome.pressed) outcome.message = "the press was refused";
    return outcome;
}

void EventSystem::RegisterScriptHooks() { ScriptHooks::SetTapHandler(&EventSystem::Tap); }

// Forgets the presses without calling OnPointerUp; the connection to the engine stays.
void EventSystem::ResetPointers() { S().pointers.clear(); }
