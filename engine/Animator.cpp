/*
 * Runs a state machine on clocks kept in seconds: Advance moves the clocks, raises events, runs
 * update hooks and then tests transitions, while Play and the cross-fades go straight to Begin.
 * current and next are indices into the controller's states, -1 for none, and values runs parallel
 * to the controller's parameters. Hooks and listeners can call back into the animator, so Begin
 * and Finish settle these fields before they call Enter or Exit, and Advance checks its state
 * again after each stage that runs such code.
 */
#include "engine/Animator.h"

#include <cmath>
#include <string>

#include "engine/AnimationSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == Animator::StringToHash(name); }

// Covers an animator destroyed while still registered; OnDisable nulls system, so nothing is
// removed twice.
Animator::~Animator() {
    if (system) system->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controllerData = std::move(value);
    values.clear();
    // Playback is dropped without exit hooks. With next at -1, a later Begin has no transition of
    // the previous controller to finish.
    current = next = -1;
    currentTime = nextTime = transitionElapsed = transitionDuration = 0.0f;
    if (!controllerData) return;
    for (const AnimatorParameter& p : controllerData->parameters) {
        values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    if (!controllerData->states.empty()) {
        int start = controllerData->defaultState;
        // A default state out of range falls back to the first one. Without a controller or
        // states, current stays -1 and Advance does nothing.
        if (start < 0 || static_cast<std::size_t>(start) >= controllerData->states.size()) start = 0;
        current = start;
        // Entered last, so that an enter hook finds the parameters at their defaults and may
        // already set them or call Play.
        Enter(current);
    }
}

// The lookup is written once, in the const overload; casting const away is sound because this
// overload runs on a non-const animator.
Animator::Value* Animator::Param(int hash, AnimatorParameterType type, const char* operation) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Param(hash, type, operation));
}

const Animator::Value* Animator::Param(int hash, AnimatorParameterType type, const char* operation) const {
    int index = controllerData ? controllerData->FindParameter(hash) : -1;
    if (index < 0) {
        Log::Warning(std::string("Animator: ") + operation + " on '" + gameObject().GetName() + "': no parameter " +
                     std::to_string(hash));
        return nullptr;
    }
    const AnimatorParameter& p = controllerData->parameters[static_cast<std::size_t>(index)];
    bool boolLike = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool pBoolLike = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    // Bools and triggers share Value::b, so GetBool may read a trigger; the leading 'G' of the
    // operation name marks a read. Writes need the exact type: SetBool on a trigger warns and
    // changes nothing.
    if (p.type != type && !(boolLike && pBoolLike && operation[0] == 'G')) {
        Log::Warning(std::string("Animator: ") + operation + " on '" + gameObject().GetName() + "': '" + p.name +
                     "' is a " + TypeName(p.type));
        return nullptr;
    }
    return &values[static_cast<std::size_t>(index)];
}

void Animator::SetBool(int hash, bool value) {
    if (Value* v = Param(hash, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetFloat(int hash, float value) {
    if (Value* v = Param(hash, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Value* v = Param(hash, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
// The flag stays set across frames until a transition that tests it starts, ResetTrigger clears it
// or a controller is set.
void Animator::SetTrigger(int hash) {
    if (Value* v = Param(hash, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int hash) {
    if (Value* v = Param(hash, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::GetBool(int hash) const {
    const Value* v = Param(hash, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
float Animator::GetFloat(int hash) const {
    const Value* v = Param(hash, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
int Animator::GetInteger(int hash) const {
    const Value* v = Param(hash, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    return Play(StringToHash(stateName), normalizedTime);
}

bool Animator::Play(int stateHash, float normalizedTime) {
    int state = controllerData ? controllerData->FindState(stateHash) : -1;
    if (state < 0) {
        Log::Warning("Animator: Play on '" + gameObject().GetName() + "': no state " + std::to_string(stateHash));
        return false;
    }
    // The normalized time becomes seconds: 0.5 in a state of 2 s starts it at 1 s. The zero
    // duration makes Begin switch at once.
    Begin(state, 0.0f, normalizedTime * controllerData->states[static_cast<std::size_t>(state)].length);
    return true;
}

bool Animator::CrossFade(std::string_view stateName, float normalizedDuration) {
    // A fraction of 0.25 with a current state of 2 s fades for 0.5 s. With no current state or a
    // zero length the duration is 0, which is an immediate switch. During a running transition
    // this is still the length of the state being left, since Begin finishes that transition
    // later.
    float length = current >= 0 ? controllerData->states[static_cast<std::size_t>(current)].length : 0.0f;
    return CrossFadeInFixedTime(StringToHash(stateName), normalizedDuration * length);
}

bool Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds) {
    return CrossFadeInFixedTime(StringToHash(stateName), seconds);
}

bool Animator::CrossFadeInFixedTime(int stateHash, float seconds) {
    int state = controllerData ? controllerData->FindState(stateHash) : -1;
    if (state < 0) {
        Log::Warning("Animator: CrossFade on '" + gameObject().GetName() + "': no state " + std::to_string(stateHash));
        return false;
    }
    Begin(state, seconds, 0.0f);
    return true;
}

// The controller is held for the walk: a hook may replace it. Nothing is copied, so a steady frame with
// hooks allocates nothing.
void Animator::Enter(int state) {
    std::shared_ptr<const AnimatorController> keep = controllerData;
    const AnimatorStateDefinition& s = keep->states[static_cast<std::size_t>(state)];
    for (const auto& hook : s.hooks) hook->OnStateEnter(*this, s.hash);
}

void Animator::Exit(int state) {
    std::shared_ptr<const AnimatorController> keep = controllerData;
    const AnimatorStateDefinition& s = keep->states[static_cast<std::size_t>(state)];
    for (const auto& hook : s.hooks) hook->OnStateExit(*this, s.hash);
}

// Starts a switch to state: at once when seconds <= 0 (or nothing is current), else a cross-fade. A
// transition already running ends first, as if it had completed.
void Animator::Begin(int state, float seconds, float startTime) {
    if (next >= 0) Finish();
    if (current < 0 || seconds <= 0.0f) {
        int old = current;
        current = state;
        currentTime = startTime;
        // Exit hooks run before enter hooks and already see the new state as current. Playing the
        // current state again is no special case: its clock restarts and its hooks get an exit and
        // an enter.
        if (old >= 0) Exit(old);
        Enter(state);
        return;
    }
    // The old state stays current for the length of the fade; its exit hooks wait for Finish.
    // Enter comes last, so enter hooks see IsInTransition as true.
    next = state;
    nextTime = startTime;
    transitionElapsed = 0.0f;
    transitionDuration = seconds;
    Enter(state);
}

// Completes the running transition; next must be a valid index. The incoming state keeps the time
// it gathered during the fade instead of starting over. next is cleared before Exit, so an exit
// hook that calls Play does not finish the same transition twice.
void Animator::Finish() {
    int old = current;
    current = next;
    currentTime = nextTime;
    next = -1;
    transitionElapsed = transitionDuration = 0.0f;
    Exit(old);
}

float Animator::StateSpeed(int state) const {
    const AnimatorStateDefinition& s = controllerData->states[static_cast<std::size_t>(state)];
    float v = s.speed;
    if (s.speedParameterHash != 0) {
        int p = controllerData->FindParameter(s.speedParameterHash);
        // A state speed of 2 with the parameter at 0.5 plays at 1. A hash the controller lacks
        // leaves the state's own speed in force.
        if (p >= 0) v *= values[static_cast<std::size_t>(p)].f;
    }
    return v;
}

// True when the exit time is reached and every condition passes; a transition with neither holds
// at once.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime) {
        const AnimatorStateDefinition& s = controllerData->states[static_cast<std::size_t>(current)];
        // With a length of 2 s and an exitTime of 0.75 this passes from 1.5 s on, and stays passed
        // in later loops because currentTime is not wrapped. A state without length counts as
        // played through.
        float normalized = s.length > 0.0f ? currentTime / s.length : 1.0f;
        if (normalized < t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        int p = controllerData->FindParameter(c.parameterHash);
        // A condition on an unknown parameter blocks the transition rather than being ignored.
        if (p < 0) return false;
        const AnimatorParameter& def = controllerData->parameters[static_cast<std::size_t>(p)];
        const Value& v = values[static_cast<std::size_t>(p)];
        float number = def.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v.b; break;
            case AnimatorCondition::Mode::IfNot: ok = !v.b; break;
            case AnimatorCondition::Mode::Greater: ok = number > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = number < c.threshold; break;
            case AnimatorCondition::Mode::Equals: ok = number == c.threshold; break;
            case AnimatorCondition::Mode::NotEqual: ok = number != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::RaiseEvents(int state, float from, float to) {
    const AnimatorStateDefinition& s = controllerData->states[static_cast<std::size_t>(state)];
    // A step that stands still or runs backwards raises nothing.
    if (s.events.empty() || to <= from) return;
    auto keep = controllerData;  // a listener may replace the controller
    float length = s.length;
    if (!s.loop || length <= 0.0f) {
        for (const AnimatorEvent& e : s.events) {
            // The window excludes from and includes to, so an event exactly on a frame boundary is
            // raised by one step, not by both. Time 0 would fall outside every window, hence the
            // extra case for a step that starts at 0.
            if (e.time > from && e.time <= to) onEvent.Raise(e);
            else if (from == 0.0f && e.time == 0.0f) onEvent.Raise(e);
        }
        return;
    }
    // Every loop cycle the step touches, in order.
    float cycle = std::floor(from / length);
    // Starts at the cycle that contains from. With a length of 2, an event at 0.5 and a step from
    // 1.5 to 4.75, the bases are 0, 2 and 4: 0.5 is already past, 2.5 and 4.5 are raised.
    for (float base = cycle * length; base <= to; base += length) {
        for (const AnimatorEvent& e : s.events) {
            float at = base + e.time;
            if ((at > from || (from == 0.0f && at == 0.0f)) && at <= to) onEvent.Raise(e);
        }
    }
}

void Animator::Advance(float seconds) {
    if (!controllerData || current < 0) return;
    // The animator's speed scales the fade as well as the clips: at speed 2, a fade of 1 s takes
    // half a second.
    float step = seconds * speed;
    if (next >= 0) {
        nextTime += step * StateSpeed(next);
        transitionElapsed += step;
        if (transitionElapsed >= transitionDuration) Finish();
    }
    // Finish ran exit hooks, which may have removed the controller.
    if (!controllerData || current < 0) return;
    int state = current;
    float from = currentTime;
    currentTime += step * StateSpeed(state);
    RaiseEvents(state, from, currentTime);
    // A listener may have switched the state; the update hooks and transitions below are meant for
    // the one that just moved.
    if (!controllerData || current != state) return;
    {
        std::shared_ptr<const AnimatorController> keep = controllerData;
        const AnimatorStateDefinition& s = keep->states[static_cast<std::size_t>(state)];
        for (const auto& hook : s.hooks) hook->OnStateUpdate(*this, s.hash);
    }
    // No transition is tested while a fade runs, so one started by conditions cannot cut another
    // short. Play and the cross-fades still can.
    if (!controllerData || current != state || next >= 0) return;
    for (const AnimatorTransition& t : controllerData->transitions) {
        // The order of the list is the priority. An any-state transition skips the state that is
        // already current, or it would restart that state each frame while its conditions hold. A
        // transition that names the same state as from and to is allowed.
        if ((t.from != -1 && t.from != current) || (t.to == current && t.from == -1)) continue;
        if (t.to < 0 || static_cast<std::size_t>(t.to) >= controllerData->states.size()) continue;
        if (!Holds(t)) continue;
        // Triggers are cleared before Begin, because its hooks may set them again and that new
        // request must survive. Triggers of transitions that were not chosen stay set.
        for (const AnimatorCondition& c : t.conditions) {
            int p = controllerData->FindParameter(c.parameterHash);
            if (p >= 0 && controllerData->parameters[static_cast<std::size_t>(p)].type == AnimatorParameterType::Trigger) {
                values[static_cast<std::size_t>(p)].b = false;
            }
        }
        Begin(t.to, t.duration, 0.0f);
        // Hooks run by Begin may replace the controller whose list is being walked, so the loop
        // must not continue.
        break;
    }
}

// Without a state the defaults are returned, with nameHash 0. A state without length reports 1,
// played through, in line with Holds.
AnimatorStateInfo Animator::Info(int state, float time) const {
    AnimatorStateInfo info;
    if (!controllerData || state < 0) return info;
    const AnimatorStateDefinition& s = controllerData->states[static_cast<std::size_t>(state)];
    info.nameHash = s.hash;
    info.length = s.length;
    info.loop = s.loop;
    info.normalizedTime = s.length > 0.0f ? time / s.length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return Info(current, currentTime); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const { return Info(next, nextTime); }

void Animator::OnEnable() {
    // With no current engine, system stays null and the animator is not registered.
    if (Engine* engine = Engine::Current()) {
        system = &engine->Animations();
        system->Add(this);
    }
}

void Animator::OnDisable() {
    if (system) system->Remove(this);
    system = nullptr;
}
