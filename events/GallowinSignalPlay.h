#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

// The dog-show cinematic's signal: starts the animation the cinematic waits for.
class GallowinSignalPlay : public Component {
public:
    Ref<Animator> anim;
    const int playCinematic = Animator::StringToHash("PlayCinematic");

    // Fires the animator's "PlayCinematic" trigger; nothing without an animator.
    void StartGallowinCinematic();
};
