/*
 * Carries a fruit from launch, through a possible cut, to the end of its curve, and reports to the
 * HUD: a cut adds a point and a splat, a miss starts the missed-fruit animation.
 */
#include "minigames/Fruit.h"

#include "frontend/GameAudioController.h"
#include "minigames/FruitHalves.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/MenuFruitHUD.h"

namespace {
MenuFruitHUD* Display() {
    FruitMinigameManager* game = FruitMinigameManager::manager.Get();
    return game ? game->menuFruitHUD.Get() : nullptr;
}
}  // namespace

void Fruit::SetUp(Vector3 start, Vector3 apex, Vector3 end) {
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::LaunchFruit);
    SliceableObject::SetUp(start, apex, end);
    // Halves left falling by an earlier cut are put away before the new flight.
    FruitHalves::Hide(fruitPart1.Get(), fruitPart2.Get());
}

void Fruit::OnSlice(Transform& blade) {
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::FruitBreak);
    wasCut = true;
    const Vector3 at = ModelPosition();
    if (MenuFruitHUD* hud = Display()) {
        hud->UpdateScore(1);
        hud->ShowSplat(type, at);
    }
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->ResetShake();
    if (GameObject* model = transformToMove.Get()) model->SetActive(false);
    Rigidbody* one = fruitPart1.Get();
    Rigidbody* two = fruitPart2.Get();
    FruitHalves::ShowAt(one, two, at, blade.GetPosition());
    if (one) {
        // Both pushes use the first half's right axis with opposite signs, so the halves part;
        // without the first half there is no direction and neither is pushed.
        const Vector3 right = one->transform().Right();
        one->AddImpulse(right * HalfImpulse);
        if (two) two->AddImpulse(right * -HalfImpulse);
    }
}

void Fruit::OnEndCurve() {
    gameObject().SetActive(false);
    // A cut hid the model, so it is shown again for this object's next flight.
    if (GameObject* model = transformToMove.Get()) model->SetActive(true);
    if (!wasCut)
        if (MenuFruitHUD* hud = Display()) hud->ActivateMissedFruitAnim(endPos.x);
}
