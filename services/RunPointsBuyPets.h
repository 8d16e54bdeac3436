#pragma once
#include "core/Characters.h"
#include "engine/TestResets.h"

// Pets claimed with run points.
class RunPointsBuyPets {
public:
    // The run points have reached the points needed for the current points pet.
    static inline bool ClaimPet = false;
    static inline Characters lastSelectedChar = Characters::Labrador;
    // The player turned the claim down.
    static inline bool wasRejected = false;
};
HOPLARK_TEST_RESET(Services, RunPointsBuyPets, [] { RunPointsBuyPets::ClaimPet = RunPointsBuyPets::wasRejected = false; RunPointsBuyPets::lastSelectedChar = Characters::Labrador; });
