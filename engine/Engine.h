#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AssetCache.h"
#include "engine/AnimationSystem.h"
#include "engine/CameraSystem.h"
#include "engine/MainThreadQueue.h"
#include "engine/Object.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Signal.h"
#include "engine/Tasks.h"

class Component;
class GameObject;
class PhysicsWorld;

// Points in the frame where engine systems (UI events, tweens, physics, animation, audio) hook in.
enum class FramePhase { Input, AfterUpdate, AfterLateUpdate, EndOfFrame };

// The frame loop. One engine exists at a time (Engine::Current). Step(dt) runs, in order:
// time, main-thread queue, input, Input-phase systems, Start, Update, routines, animations,
// AfterUpdate systems, LateUpdate, cameras, AfterLateUpdate systems, end-of-frame routines and
// EndOfFrame systems, deferred destroys, then one step of the queued scene operations.
class Engine {
public:
    struct Options {
        int workerThreads = 2;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current; }

    // Advances one frame by dt real seconds (capped by Time::maximumDeltaTime for game time).
    void Step(float dt);
    // Steps n frames of dt each.
    void Run(int frames, float dt = 1.0f / 60.0f);
    // Steps until the predicate holds or maxFrames ran; true when it held.
    template <typename Pred>
    bool RunUntil(Pred pred, int maxFrames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step(dt);
        }
        return pred();
    }

    RoutineScheduler& Routines() { return routines; }
    MainThreadQueue& MainThread() { return mainThread; }
    Tasks& Workers() { return *workers; }
    Signal<>& Phase(FramePhase phase);
    // Templates held by asset loads, load latency and injected load failures (see Assets).
    AssetCache& LoadedAssets() { return assetCache; }
    // Colliders and physics queries; its trigger pass runs first among the AfterUpdate systems.
    PhysicsWorld& GetPhysicsWorld() { return *physicsWorld; }
    AnimationSystem& Animations() { return animations; }
    CameraSystem& Cameras() { return cameras; }

    bool InEndOfFrame() const { return inEndOfFrame; }
    std::size_t ComponentCount() const { return liveComponents; }
    // Active, enabled components whose Start has not run yet; the Start pass runs only while above 0.
    std::size_t PendingStarts() const { return unstarted; }

    // Posts to the current engine's main-thread queue; dropped with a warning when there is none.
    static void PostToMainThread(std::function<void()> work);
    // The same, run during the main-thread drain of the frames-th Step from now (at least 1).
    static void PostToMainThreadAfter(int frames, std::function<void()> work);

private:
    friend class GameObject;
    friend class SceneManager;

    void QueueDestroy(Object* object);
    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    // Called whenever the component's IsActiveAndEnabled may have changed.
    void SetComponentLive(Component* component, bool live);
    void SetComponentStarted(std::size_t slot);
    void RunDestroys();

    static inline Engine* current = nullptr;

    MainThreadQueue mainThread;
    AssetCache assetCache;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<Tasks> workers;
    RoutineScheduler routines;
    AnimationSystem animations;
    CameraSystem cameras;
    Signal<> phases[4];
    // The passes read only this dense list until they call a component.
    struct ComponentSlot {
        // The low bits are the callbacks the component's type overrides (GameObject::CallbacksOf).
        enum : std::uint8_t { HasStart = 1, HasUpdate = 2, HasLateUpdate = 4, Live = 8, Started = 16 };
        Component* component = nullptr;  // null once unregistered
        std::uint8_t flags = 0;          // Live: IsActiveAndEnabled, kept up to date by GameObject
    };
    std::vector<ComponentSlot> components;  // creation order; null slots compacted after a frame
    // The live, started components whose type has an Update (LateUpdate), in creation order: the
    // passes walk only these, so inactive (pooled) objects cost them nothing.
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    // The index a pass is calling in its list (-1 outside it), moved as the list changes under it.
    std::ptrdiff_t updateCursor = -1;
    std::ptrdiff_t lateUpdateCursor = -1;
    // Puts the slot's component into or out of the lists its flags (changed from `before`) call for.
    void Relist(std::size_t slot, std::uint8_t before);
    static void ListInsert(std::vector<Component*>& list, std::ptrdiff_t& cursor, Component* component);
    static void ListErase(std::vector<Component*>& list, std::ptrdiff_t& cursor, Component* component);
    std::size_t liveComponents = 0;
    std::size_t unstarted = 0;  // live components whose Start has not run: the Start pass runs while above 0
    std::vector<Ref<Object>> destroyQueue;
    // Parents that detached children since the frame began: their holes close at its end.
    std::vector<Ref<GameObject>> holeyParents;
    bool inEndOfFrame = false;
    Engine* previous = nullptr;
    std::unique_ptr<SceneManager::State> sceneState;
};
