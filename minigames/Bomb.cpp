/*
 * Adds the bomb's sounds, explosion and game-ending cut to the shared sliceable flight.
 */
#include "minigames/Bomb.h"

#include "frontend/GameAudioController.h"
#include "minigames/FruitMinigameManager.h"

void Bomb::SetUp(Vector3 start, Vector3 apex, Vector3 end) {
    SliceableObject::SetUp(start, apex, end);
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::LaunchBomb);
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::BombFuse);
}

void Bomb::OnSlice(Transform& blade) {
    (void)blade;
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::BombSetOff);
    FruitMinigameManager* game = FruitMinigameManager::manager.Get();
    // The shake must be above 0 here: SetOffBomb sets the flag that keeps it near full, but the
    // manager's Step reads that flag only while camShake is positive.
    if (game) game->ResetShake();
    wasCut = true;
    if (ParticleSystem* effect = explosion.Get()) effect->Play();
    time = CutTime;
    if (game) game->SetOffBomb();
}

void Bomb::OnEndCurve() { gameObject().SetActive(false); }
