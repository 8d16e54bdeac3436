#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Signal.h"

class AnimationSystem;

// Where an animator's layer is: the state's name hash, its length and normalized time (time / length;
// above 1 once a non-looping state has played through, growing by one per loop otherwise).
struct AnimatorStateInfo {
    int nameHash = 0;
    float length = 0.0f;
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

// A state machine animation: parameters by name hash, states with lengths from the asset data,
// transitions on conditions and exit times, cross-fades, state hooks and timed events. It keeps time,
// so a state ends after its length headless.
//
// Time: the engine's AnimationSystem advances every enabled Animator once per frame by the scaled frame
// delta times speed, after Update and the routines. In one advance: a running transition moves on (and
// ends, calling the old state's exit hooks); the current state's time moves and its events that fall in
// the step are raised; its update hooks run; then the transitions are tested and the first that holds
// starts (enter hooks of the new state). Hooks and events run on the main thread, inside that advance.
class Animator : public Component {
public:
    ~Animator() override;

    // A stable 32-bit hash (FNV-1a) of a parameter or state name, usable in constant tables.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<std::uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // Resets the parameters and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> value);
    const AnimatorController* controller() const { return controllerData.get(); }

    float speed = 1.0f;

    // Parameters, by hash or name. Setting or reading one the controller lacks, or of another type,
    // logs a warning and changes nothing (reads give 0 or false).
    void SetBool(int hash, bool value);
    void SetFloat(int hash, float value);
    void SetInteger(int hash, int value);
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    bool GetBool(int hash) const;
    float GetFloat(int hash) const;
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // Switches to the state at once, at normalizedTime. False (logged) when there is no such state.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    bool Play(int stateHash, float normalizedTime = 0.0f);
    // Blends into the state over a duration given as a fraction of the current state's length, or in
    // seconds (InFixedTime).
    bool CrossFade(std::string_view stateName, float normalizedDuration);
    bool CrossFadeInFixedTime(std::string_view stateName, float seconds);
    bool CrossFadeInFixedTime(int stateHash, float seconds);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The state being blended into; nameHash 0 when no transition runs.
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next >= 0; }

    // Timed events of the states, raised on the main thread during the advance.
    Signal<const AnimatorEvent&> onEvent;

    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    Value* Param(int hash, AnimatorParameterType type, const char* operation);
    const Value* Param(int hash, AnimatorParameterType type, const char* operation) const;
    float StateSpeed(int state) const;
    bool Holds(const AnimatorTransition& t) const;
    void Begin(int state, float seconds, float startTime);
    void Enter(int state);
    void Exit(int state);
    void Finish();
    void RaiseEvents(int state, float from, float to);
    AnimatorStateInfo Info(int state, float time) const;

    std::shared_ptr<const AnimatorController> controllerData;
    std::vector<Value> values;
    int current = -1;
    float currentTime = 0.0f;  // seconds into the current state's clip
    int next = -1;
    float nextTime = 0.0f;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    AnimationSystem* system = nullptr;
};
