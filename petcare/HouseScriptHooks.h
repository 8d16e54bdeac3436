#pragma once
#include <string>

// Script hooks of the house: `call house ...` to set up its save, `print house` and `expect house ...`.
class HouseScriptHooks {
public:
    static void Register();
    // The clip the house pet plays, or on an animator the state it is in or blending into; "none"
    // without a pet.
    static std::string PetAnimation();
};
