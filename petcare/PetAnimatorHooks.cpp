/*
 * Links the hook names used in animator data to factories that build the hooks. Each factory call
 * makes a new object, so settings and per-entry flags belong to one declaration, and the two sound
 * hooks pass their number through SoundOf before it becomes an enum value.
 */
#include "petcare/PetAnimatorHooks.h"

#include <memory>
#include <string>

#include "engine/AnimatorHookRegistry.h"
#include "engine/Log.h"
#include "frontend/PetCareSound.h"
#include "petcare/NewAnimSoundPlayer.h"
#include "petcare/NewAnimationStateController.h"
#include "petcare/NewAnimationStatePicker.h"
#include "petcare/PetRollAnimationRadomiser.h"
#include "petcare/PetSpeakingSoundLoop.h"

namespace {
// The "sound" setting; a number outside the sounds falls back with a log line.
PetCareSound SoundOf(const ComponentDeclaration& declaration, PetCareSound fallback) {
    const int value = declaration.Whole("sound", static_cast<int>(fallback));
    // The range check comes before the cast, so -1 or PetCareSoundCount itself ends in the
    // fallback and never reaches the audio code.
    if (value >= 0 && value < PetCareSoundCount) return static_cast<PetCareSound>(value);
    Log::Warning(declaration.type + ": no pet sound " + std::to_string(value) + "; playing " +
                 std::to_string(static_cast<int>(fallback)));
    return fallback;
}
}  // namespace

void PetAnimatorHooks::Register() {
    AnimatorHookRegistry::Register("NewAnimationStatePicker",
                                   [](const ComponentDeclaration&) { return std::make_shared<NewAnimationStatePicker>(); });
    AnimatorHookRegistry::Register("NewAnimationStateController", [](const ComponentDeclaration& d) {
        const int substates = d.Whole("substateInt", 0);
        // A negative count becomes 0, and at 0 the controller skips its random draw and leaves the
        // substate alone.
        return std::make_shared<NewAnimationStateController>(std::string(d.Text("stateToChange", "currentState")),
                                                             substates > 0 ? substates : 0);
    });
    AnimatorHookRegistry::Register("NewAnimSoundPlayer", [](const ComponentDeclaration& d) {
        // The fallback serves twice: when the setting is absent and when its number is out of
        // range.
        return std::make_shared<NewAnimSoundPlayer>(SoundOf(d, PetCareSound::SnoringSound));
    });
    AnimatorHookRegistry::Register("PetRollAnimationRadomiser",
                                   [](const ComponentDeclaration&) { return std::make_shared<PetRollAnimationRadomiser>(); });
    AnimatorHookRegistry::Register("PetSpeakingSoundLoop", [](const ComponentDeclaration& d) {
        return std::make_shared<PetSpeakingSoundLoop>(SoundOf(d, PetCareSound::Bark));
    });
}
