/*
 * Plays the cabinet's sounds in step with its animation. LandAndOpenController builds a state
 * machine whose states carry named events, the animator sends those through onEvent, and
 * OnAnimationEvent turns each known name into a sound. Listen holds one connection at a time, and
 * OnDestroy drops it.
 */
#include "events/TrophyCabinet.h"

#include "engine/AnimatorController.h"
#include "frontend/GameAudioController.h"

void TrophyCabinet::Listen(Animator& animator) {
    // The handler captures this, so the old connection must go first: once its id is overwritten
    // below it could no longer be disconnected.
    if (listened) listened->onEvent.Disconnect(connection);
    listened = &animator;
    connection = animator.onEvent.Connect([this](const AnimatorEvent& event) { OnAnimationEvent(event); });
}

void TrophyCabinet::OnDestroy() {
    if (listened) listened->onEvent.Disconnect(connection);
    listened = nullptr;
}

void TrophyCabinet::CabinetLanded() { GameAudioController::PlayGiftBoxSlam(); }

void TrophyCabinet::CabinetOpen() { GameAudioController::PlayHouseTransition(); }

void TrophyCabinet::OnAnimationEvent(const AnimatorEvent& event) {
    if (event.functionName == "CabinetLanded") CabinetLanded();
    else if (event.functionName == "CabinetOpen") CabinetOpen();
}

std::shared_ptr<const AnimatorController> TrophyCabinet::LandAndOpenController() {
    // Built on the first call and then shared, const, by later callers.
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter(LandTrigger, AnimatorParameterType::Trigger);
        const int rest = controller->AddState("Rest", 1.0f, true);
        const int land = controller->AddState("Land", 0.6f);
        const int open = controller->AddState("Open", 0.5f);
        // The event names here and on the next line must match the strings OnAnimationEvent
        // compares; an unknown name is ignored without a message.
        controller->states[static_cast<std::size_t>(land)].events.push_back({0.5f, "CabinetLanded", {}, 0.0f, 0});
        controller->states[static_cast<std::size_t>(open)].events.push_back({0.1f, "CabinetOpen", {}, 0.0f, 0});
        const AnimatorCondition landing{AnimatorCondition::Mode::If, Animator::StringToHash(LandTrigger), 0.0f};
        // Only this transition has a condition; the next two have none, so one trigger carries the
        // cabinet through Land and Open back to Rest.
        controller->AddTransition({rest, land, {landing}, false, 1.0f, 0.0f});
        controller->AddTransition({land, open, {}, true, 1.0f, 0.0f});
        controller->AddTransition({open, rest, {}, true, 1.0f, 0.0f});
        controller->defaultState = rest;
        return controller;
    }();
    return shared;
}
