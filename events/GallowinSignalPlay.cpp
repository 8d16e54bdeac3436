/*
 * Passes the cinematic's signal on to the animator as a hashed trigger.
 */
#include "events/GallowinSignalPlay.h"

void GallowinSignalPlay::StartGallowinCinematic() {
    if (Animator* animator = anim.Get()) animator->SetTrigger(playCinematic);
}
