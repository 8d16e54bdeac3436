/*
 * Turns the bat animator's impact events into triggers on the pinata's animator, matching each
 * event by its function name.
 */
#include "minigames/PinataBash.h"

#include "minigames/MenuPinataMinigame.h"

void PinataBash::Listen(Animator& batAnimator) {
    // Without dropping the old connection, a second Listen would make one event hit twice.
    if (listened) listened->onEvent.Disconnect(connection);
    listened = &batAnimator;
    connection = batAnimator.onEvent.Connect([this](const AnimatorEvent& event) { OnAnimationEvent(event); });
}

void PinataBash::OnDestroy() {
    if (listened) listened->onEvent.Disconnect(connection);
    listened = nullptr;
}

void PinataBash::OnAnimationEvent(const AnimatorEvent& event) {
    if (event.functionName == "PinataHitLeft") PinataHitLeft();
    else if (event.functionName == "PinataHitRight") PinataHitRight();
}

void PinataBash::PinataHitLeft() { Hit(HitToLeft); }

void PinataBash::PinataHitRight() { Hit(HitToRight); }

void PinataBash::Hit(const char* trigger) {
    Animator* pinata = pinataAnim.Get();
    if (!pinata) return;
    // The bash lowers the hits left as it is tapped, before the swing lands.
    const MenuPinataMinigame* menu = MPM.Get();
    // At zero health or below, the smash replaces either direction; with no menu the direction
    // stands.
    pinata->SetTrigger(menu && menu->pinataCurrentHealth <= 0.0f ? Smash : trigger);
}
