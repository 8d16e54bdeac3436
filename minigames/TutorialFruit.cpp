/*
 * Swaps a whole fruit for two flung halves when cut and then raises the game's start event. SetUp
 * arms it and OnSlice disarms it through sliced, so one SetUp allows one cut.
 */
#include "minigames/TutorialFruit.h"

#include "frontend/GameAudioController.h"
#include "minigames/FruitHalves.h"
#include "minigames/FruitMinigameManager.h"

void TutorialFruit::SetUp() { SetUp(startPos, heightPos, endPos); }

void TutorialFruit::SetUp(Vector3 start, Vector3 apex, Vector3 end) {
    (void)start;
    (void)apex;
    (void)end;
    // The base Update moves the model while wasCut is false, so this keeps it in place.
    wasCut = true;
    sliced = false;
    if (GameObject* model = transformToMove.Get()) model->SetActive(true);
    FruitHalves::Hide(fruitPart1.Get(), fruitPart2.Get());
}

void TutorialFruit::OnSlice(Transform& blade) {
    sliced = true;
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::FruitBreak);
    const Vector3 at = ModelPosition();
    Vector3 right = Vector3::right();
    if (GameObject* model = transformToMove.Get()) {
        right = model->GetTransform().Right();
        model->SetActive(false);
    }
    Rigidbody* one = fruitPart1.Get();
    Rigidbody* two = fruitPart2.Get();
    FruitHalves::ShowAt(one, two, at, blade.GetPosition());
    // Each blast is centred one unit to the side, on opposite sides, so the halves are driven
    // apart.
    if (one) one->AddExplosionForce(ExplosionForce, at - right, ExplosionRadius, UpwardsModifier);
    if (two) two->AddExplosionForce(ExplosionForce, at + right, ExplosionRadius, UpwardsModifier);
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->startMinigame.Raise();
}
