/*
 * Drives the frame and keeps the book of components that the frame's passes walk. Each component
 * has a slot whose flags say whether it is live and started; a change of flags goes through
 * Relist, which keeps the Update and LateUpdate lists sorted by slot and so in creation order.
 * Destruction is queued during the frame and carried out near its end, after which empty slots may
 * be compacted. The lists, the cursors and the `unstarted` count depend on the flags, so flags
 * must change only together with them.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/WorldLines.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/Time.h"

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) {
    // The engine that was current is remembered and becomes current again when this one is
    // destroyed.
    previous = current;
    current = this;
    Time::ResetForTests();
    Input::ResetForTests();
    workers = std::make_unique<Tasks>(std::max(1, options.workerThreads), mainThread);
    sceneState = std::make_unique<SceneManager::State>();
    sceneState->persistent = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    sceneState->persistent->loaded = true;
    physicsWorld = std::make_unique<PhysicsWorld>();
    Phase(FramePhase::AfterUpdate).Connect([this] { physicsWorld->StepTriggers(); });
}

Engine::~Engine() {
    workers.reset();  // no continuation arrives after this
    // Routines stop before the scenes go, so none resumes on objects being torn down; the second
    // call catches those started during the teardown. `current` still points here meanwhile, so
    // teardown code can reach this engine.
    routines.StopAll();
    sceneState.reset();
    routines.StopAll();
    current = previous;
}

void Engine::PostToMainThread(std::function<void()> work) { PostToMainThreadAfter(1, std::move(work)); }

void Engine::PostToMainThreadAfter(int frames, std::function<void()> work) {
    if (!current) {
        Log::Warning("Engine: main-thread work dropped, no engine");
        return;
    }
    current->mainThread.PostAfter(frames, std::move(work));
}

// The enumerator is the array index, so a new phase needs a larger `phases` array as well.
Signal<>& Engine::Phase(FramePhase phase) { return phases[static_cast<int>(phase)]; }

void Engine::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::Step(float dt) {
    Time::Advance(dt);
    mainThread.Drain();
    Input::BeginFrame();
    WorldLines::Clear();
    Phase(FramePhase::Input).Raise();

    // Components created during a pass join from the next pass on.
    using Slot = ComponentSlot;
    // Taken before the pass: a component registered by a Start lands beyond `count` and waits for
    // the next frame.
    std::size_t count = components.size();
    if (unstarted > 0) {
        for (std::size_t i = 0; i < count; ++i) {
            const Slot& slot = components[i];
            // Passes only slots that are live and not yet started; an emptied slot has flags 0 and
            // is skipped, so its null pointer is not touched.
            if ((slot.flags & (Slot::Live | Slot::Started)) != Slot::Live) continue;
            // Marked before the call, so Start runs once even if it switches the component off and
            // on. The slot reference must not be used after Start, which may register components
            // and reallocate the vector.
            SetComponentStarted(i);
            if (slot.flags & Slot::HasStart) slot.component->Start();
        }
    }
    // A component that joins the list behind the cursor during the pass is called in it, one
    // that leaves before its turn is not, as its place in creation order says.
    for (updateCursor = 0; updateCursor < static_cast<std::ptrdiff_t>(updateList.size()); ++updateCursor)
        updateList[static_cast<std::size_t>(updateCursor)]->Update();
    updateCursor = -1;
    routines.Tick(false);
    animations.Advance(Time::deltaTime());
    Phase(FramePhase::AfterUpdate).Raise();

    for (lateUpdateCursor = 0; lateUpdateCursor < static_cast<std::ptrdiff_t>(lateUpdateList.size()); ++lateUpdateCursor)
        lateUpdateList[static_cast<std::size_t>(lateUpdateCursor)]->LateUpdate();
    lateUpdateCursor = -1;
    cameras.Apply(Time::deltaTime());
    Phase(FramePhase::AfterLateUpdate).Raise();

    inEndOfFrame = true;
    routines.Tick(true);
    Phase(FramePhase::EndOfFrame).Raise();
    inEndOfFrame = false;

    RunDestroys();
    SceneManager::AdvanceOperations();
    // Runs again for objects queued for destruction by the scene operations just advanced.
    RunDestroys();
    for (const Ref<GameObject>& parent : holeyParents)
        if (GameObject* go = parent.Get()) go->CloseChildHoles();
    holeyParents.clear();
    // Compacts once more than half the slots are empty: 100 slots with 49 live shrink, with 50
    // they stay. Erasing keeps the relative order, so the update lists remain sorted under the
    // renumbered slots. This must happen outside the passes, which hold slot indices.
    if (liveComponents * 2 < components.size()) {
        std::erase_if(components, [](const ComponentSlot& slot) { return slot.component == nullptr; });
        for (std::size_t i = 0; i < components.size(); ++i) components[i].component->engineSlot = i;
    }
}

// Held as a Ref, so an object that dies before its turn, or is queued twice, reads as null and is
// skipped.
void Engine::QueueDestroy(Object* object) { destroyQueue.emplace_back(object); }

// The slot starts neither live nor started; the component counts as pending only once
// SetComponentLive turns it on.
void Engine::RegisterComponent(Component* component) {
    component->engineSlot = components.size();
    constexpr std::uint8_t kCallbacks = ComponentSlot::HasStart | ComponentSlot::HasUpdate | ComponentSlot::HasLateUpdate;
    components.push_back(ComponentSlot{component, static_cast<std::uint8_t>(component->callbacks & kCallbacks)});
    ++liveComponents;
}

void Engine::UnregisterComponent(Component* component) {
    std::size_t slot = component->engineSlot;
    // The slot must still hold this very component; otherwise a repeated call would clear another
    // one's entry.
    if (slot >= components.size() || components[slot].component != component) return;
    const std::uint8_t before = components[slot].flags;
    if ((before & (ComponentSlot::Live | ComponentSlot::Started)) == ComponentSlot::Live) --unstarted;
    components[slot].flags = 0;
    // Must come before the slot is emptied, because Relist takes the component pointer from it.
    Relist(slot, before);
    components[slot] = ComponentSlot{};
    --liveComponents;
}

// Finds the place by binary search on engineSlot. An insertion at or before the cursor pushes the
// component being called one place right, so the cursor follows: at cursor 3, an insert at 1 moves
// it to 4, and nothing is called twice.
void Engine::ListInsert(std::vector<Component*>& list, std::ptrdiff_t& cursor, Component* component) {
    auto at = std::lower_bound(list.begin(), list.end(), component->engineSlot,
                               [](const Component* c, std::size_t slot) { return c->engineSlot < slot; });
    const std::ptrdiff_t index = at - list.begin();
    list.insert(at, component);
    if (cursor >= 0 && index <= cursor) ++cursor;
}

// The counterpart of ListInsert: with the cursor at 3, erasing entry 3 sets it to 2, and the
// loop's increment then lands on the component that slid into place 3.
void Engine::ListErase(std::vector<Component*>& list, std::ptrdiff_t& cursor, Component* component) {
    auto at = std::lower_bound(list.begin(), list.end(), component->engineSlot,
                               [](const Component* c, std::size_t slot) { return c->engineSlot < slot; });
    if (at == list.end() || *at != component) return;
    const std::ptrdiff_t index = at - list.begin();
    list.erase(at);
    if (cursor >= 0 && index <= cursor) --cursor;
}

// A component is listed when Live, Started and the callback's bit are all set; comparing that
// before and after the change means a list is touched only when membership really flips.
void Engine::Relist(std::size_t slot, std::uint8_t before) {
    const std::uint8_t after = components[slot].flags;
    Component* component = components[slot].component;
    auto listed = [](std::uint8_t flags, std::uint8_t callback) {
        const std::uint8_t wanted = ComponentSlot::Live | ComponentSlot::Started | callback;
        return (flags & wanted) == wanted;
    };
    if (listed(before, ComponentSlot::HasUpdate) != listed(after, ComponentSlot::HasUpdate)) {
        if (listed(after, ComponentSlot::HasUpdate)) ListInsert(updateList, updateCursor, component);
        else ListErase(updateList, updateCursor, component);
    }
    if (listed(before, ComponentSlot::HasLateUpdate) != listed(after, ComponentSlot::HasLateUpdate)) {
        if (listed(after, ComponentSlot::HasLateUpdate)) ListInsert(lateUpdateList, lateUpdateCursor, component);
        else ListErase(lateUpdateList, lateUpdateCursor, component);
    }
}

// A call that changes nothing returns early, so `unstarted` is adjusted once per real change. A
// component switched off before its Start leaves the count and rejoins it when switched on again.
void Engine::SetComponentLive(Component* component, bool live) {
    std::size_t slot = component->engineSlot;
    if (slot >= components.size() || components[slot].component != component) return;
    std::uint8_t& flags = components[slot].flags;
    if (static_cast<bool>(flags & ComponentSlot::Live) == live) return;
    const std::uint8_t before = flags;
    if (!(flags & ComponentSlot::Started)) {
        if (live) {
            ++unstarted;
        } else {
            --unstarted;
        }
    }
    if (live) {
        flags |= ComponentSlot::Live;
    } else {
        flags &= static_cast<std::uint8_t>(~ComponentSlot::Live);
    }
    Relist(slot, before);
}

// The slot must be live and not started, since `unstarted` is lowered without a check.
void Engine::SetComponentStarted(std::size_t slot) {
    const std::uint8_t before = components[slot].flags;
    components[slot].flags |= ComponentSlot::Started;
    components[slot].component->started = true;
    --unstarted;
    Relist(slot, before);
}

void Engine::RunDestroys() {
    // Destroy callbacks may queue more destroys; those run in the same pass.
    while (!destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out so that callbacks can append to destroyQueue without disturbing this loop;
        // the outer loop picks up what they add.
        batch.swap(destroyQueue);
        for (auto& ref : batch) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                go->ShutdownSubtree();
                // The shutdown callbacks may already have destroyed the object, so the reference
                // is read again before it is used.
                if (!ref.Get()) continue;
                if (!go->GetParent() && !go->GetScene()) continue;
                auto self = go->DetachFromOwner();
                self.reset();
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                c->gameObject().RemoveComponentNow(c);
            }
        }
    }
}
