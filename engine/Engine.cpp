#include "engine/Engine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/Time.h"

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) {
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
    routines.StopAll();
    sceneState.reset();
    routines.StopAll();
    current = previous;
}

Engine* Engine::Current() { return current; }

void Engine::PostToMainThread(std::function<void()> work) {
    if (!current) {
        Log::Warning("Engine: main-thread work dropped, no engine");
        return;
    }
    current->mainThread.Post(std::move(work));
}

Signal<>& Engine::Phase(FramePhase phase) { return phases[static_cast<int>(phase)]; }

void Engine::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::Step(float dt) {
    Time::Advance(dt);
    mainThread.Drain();
    Input::BeginFrame();
    Phase(FramePhase::Input).Raise();

    // Components created during a pass join from the next pass on.
    std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c && !c->started && c->IsActiveAndEnabled()) {
            c->started = true;
            c->Start();
        }
    }
    count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c && c->started && c->IsActiveAndEnabled()) c->Update();
    }
    routines.Tick(false);
    animations.Advance(Time::deltaTime());
    Phase(FramePhase::AfterUpdate).Raise();

    count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c && c->started && c->IsActiveAndEnabled()) c->LateUpdate();
    }
    cameras.Apply(Time::deltaTime());
    Phase(FramePhase::AfterLateUpdate).Raise();

    inEndOfFrame = true;
    routines.Tick(true);
    Phase(FramePhase::EndOfFrame).Raise();
    inEndOfFrame = false;

    RunDestroys();
    SceneManager::AdvanceOperations();
    RunDestroys();
    if (liveComponents * 2 < components.size()) {
        std::erase(components, nullptr);
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->engineSlot = i;
    }
}

void Engine::QueueDestroy(Object* object) { destroyQueue.emplace_back(object); }

void Engine::RegisterComponent(Component* component) {
    component->engineSlot = components.size();
    components.push_back(component);
    ++liveComponents;
}

void Engine::UnregisterComponent(Component* component) {
    std::size_t slot = component->engineSlot;
    if (slot < components.size() && components[slot] == component) {
        components[slot] = nullptr;
        --liveComponents;
        return;
    }
    auto it = std::find(components.begin(), components.end(), component);
    if (it != components.end()) {
        *it = nullptr;
        --liveComponents;
    }
}

void Engine::RunDestroys() {
    // Destroy callbacks may queue more destroys; those run in the same pass.
    while (!destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue);
        for (auto& ref : batch) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                go->ShutdownSubtree();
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
