#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentDeclaration.h"

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A transition's test of one parameter. If / IfNot test a bool or a trigger; Greater, Less, Equals and
// NotEqual compare a float or an int with the threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    int parameterHash = 0;
    float threshold = 0.0f;
};

// A timed call from a state's clip: raised when the state's time passes time (seconds into the clip,
// every loop), with the function name and the values given here.
struct AnimatorEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// Called by the animator when a state it is attached to is entered (at the start of the transition
// into it), updated (each frame it is the current state) and left (at the end of the transition out).
class AnimatorStateHook {
public:
    virtual ~AnimatorStateHook() = default;
    virtual void OnStateEnter(Animator&, int /*stateHash*/) {}
    virtual void OnStateUpdate(Animator&, int /*stateHash*/) {}
    virtual void OnStateExit(Animator&, int /*stateHash*/) {}
};

struct AnimatorStateDefinition {
    std::string name;
    int hash = 0;
    float length = 0.0f;  // seconds of its clip at speed 1
    bool loop = false;
    float speed = 1.0f;
    int speedParameterHash = 0;  // a float parameter multiplying speed; 0: none
    std::vector<AnimatorEvent> events;
    std::vector<std::shared_ptr<AnimatorStateHook>> hooks;
    // Hooks an asset template names; each animator built from the template gets its own instances
    // (AnimatorHookRegistry), kept in hooks of its own copy of the controller.
    std::vector<ComponentDeclaration> hookDeclarations;
};

// from -1: from any state. With hasExitTime the transition waits until the source state's normalized
// time reaches exitTime; duration is in seconds. All conditions must hold; the triggers among them are
// consumed when the transition starts.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
};

// The state machine an Animator runs: parameters, states (one layer) and transitions. Built in code or
// from an asset template; shared between the animators of one asset and not changed once in use.
class AnimatorController {
public:
    int AddParameter(std::string_view name, AnimatorParameterType type);
    // The state's index; a state of that name is replaced.
    int AddState(std::string_view name, float length, bool loop = false);
    void AddTransition(AnimatorTransition transition) { transitions.push_back(std::move(transition)); }

    // -1 when there is none of that hash.
    int FindState(int hash) const;
    int FindParameter(int hash) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};
