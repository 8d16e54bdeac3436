/*
 * Fills and searches the tables of a state machine. Names are hashed when added and compared by
 * hash afterwards, in a linear search. Adding appends or overwrites in place, so indices already
 * handed out, such as those in transitions, keep their meaning.
 */
#include "engine/AnimatorController.h"

#include "engine/Animator.h"

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type) {
    int hash = Animator::StringToHash(name);
    int found = FindParameter(hash);
    if (found >= 0) {
        // Only the type changes; default values set earlier are kept.
        parameters[static_cast<std::size_t>(found)].type = type;
        return found;
    }
    parameters.push_back({std::string(name), hash, type});
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(std::string_view name, float length, bool loop) {
    int hash = Animator::StringToHash(name);
    AnimatorStateDefinition state;
    state.name = std::string(name);
    state.hash = hash;
    state.length = length < 0.0f ? 0.0f : length;
    state.loop = loop;
    int found = FindState(hash);
    if (found >= 0) {
        // The whole definition is replaced, so the speed, events and hooks of the earlier state
        // are gone.
        states[static_cast<std::size_t>(found)] = std::move(state);
        return found;
    }
    states.push_back(std::move(state));
    return static_cast<int>(states.size()) - 1;
}

int AnimatorController::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}
