/*
 * Hangs a helmet model on its holder, switches the model and isActive together, and turns trigger
 * contacts into a challenge check on the player. Until magnetHelmet refers to an object, sizing,
 * showing and hiding do nothing, so Setup comes first.
 */
#include "runner/MagnetController.h"

#include "engine/Transform.h"
#include "runner/GamePlayer.h"

void MagnetController::Setup(GameObject* helmet, Transform* /*petTransform*/, bool inCart) {
    magnetHelmet = helmet;
    if (!helmet) return;
    Transform& t = helmet->GetTransform();
    t.SetParent(&transform(), false);
    t.localPosition = inCart ? Vector3{0.0f, 0.8f, -0.1f} : Vector3{0.0f, 0.25f, -0.1f};
    helmet->SetActive(false);
}

void MagnetController::SetSize(float size) {
    if (GameObject* helmet = magnetHelmet.Get()) helmet->GetTransform().localScale = {size, size, size};
}

void MagnetController::ShowMagnetHelmet() {
    GameObject* helmet = magnetHelmet.Get();
    // With no helmet the flag keeps its value too.
    if (!helmet) return;
    helmet->SetActive(true);
    isActive = true;
}

void MagnetController::HideMagnetHelmet() {
    GameObject* helmet = magnetHelmet.Get();
    if (!helmet) return;
    helmet->SetActive(false);
    isActive = false;
}

void MagnetController::OnTriggerEnter(Collider& /*other*/) {
    if (GamePlayer* player = GamePlayer::Manager.Get()) player->collisions->CheckChallenge();
}
