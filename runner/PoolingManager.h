#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The pool of asset instances keyed by asset path. Every instance it hands out is a child of the
// pool's object, kept across scene loads. Main thread only.
class PoolingManager : public Component {
public:
    static inline Ref<PoolingManager> instance;

    // Empties every pool: destroys every instance (at the end of the frame) and forgets the pools.
    static void Nuke();
    void NukeAll();

protected:
    void Awake() override;
};
