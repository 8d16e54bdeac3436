/*
 * Carries one poo from falling due to being sprayed away. SlowUpdate starts SpawnPoop, which drops
 * the poo and makes its button tappable; a tap is handed to the house, and OnActionStarted starts
 * WaitForPoopToClean, which pays the coins. The flags spawning and pooPlaced tell the stages
 * apart, while triggered remembers a start that came before the poo lay.
 */
#include "petcare/PetPoo.h"

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/ParticleSystem.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "frontend/RewardEffect.h"
#include "petcare/MenuPetCare.h"

namespace {
// Looked up anew at each use, because the menu can be gone by the time a routine resumes; on null
// the callers skip that step.
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

void SetInteractable(const Ref<Button>& button, bool on) {
    if (Button* b = button.Get()) b->interactable = on;
}
}  // namespace

void PetPoo::OnSystemStart() {
    if (poopAnim) poopAnim->wrapMode = WrapMode::Loop;
    SetInteractable(btnPoop, false);
    // The floor starts clean unless a poo is already down.
    if (GameObject* holder = poopHolder.Get(); holder && !pooPlaced) holder->GetTransform().localScale = Vector3{-1, -1, -1};
    // Without listening, a repeated OnSystemStart would connect a second handler and one tap would
    // trigger the action twice.
    if (Button* button = btnPoop.Get(); button && !listening) {
        button->onClick.Connect([this, life = LifeToken()] {
            if (!*life) return;
            if (MenuPetCare* house = House()) house->TriggerPetAction(ActionType());
        });
        listening = true;
    }
}

bool PetPoo::CanDoAction() { return pooPlaced || spawning; }

void PetPoo::SlowUpdate() {
    // spawning covers the 0.2 seconds before pooPlaced is set; without it another call in that gap
    // could start a second poo.
    if (pooPlaced || spawning || !SaveData::CompletedPettingTutorial() || !gameObject().activeInHierarchy()) return;
    if (!PooDue(SaveData::PooTimer(), Clock::UtcNow())) return;
    StartRoutine(SpawnPoop());
}

Routine PetPoo::SpawnPoop() {
    spawning = true;
    if (MenuPetCare* house = House()) house->needsCleaning = true;
    SetInteractable(btnPoop, true);
    co_await Seconds(0.2f);

    if (ParticleSystem* dust = dustParticles.Get()) dust->Play();
    if (GameObject* holder = poopHolder.Get()) {
        TweenArgs grow;
        grow.time = 0.99f;
        grow.isLocal = true;
        Tweens::ScaleTo(holder, Vector3{1, 1, 1}, std::move(grow));
    }
    if (poopAnim) poopAnim->Play(makePoo);
    GameAudioController::PlayPetCareSound(PetCareSound::Pooping);
    pooPlaced = true;
    spawning = false;
    co_await Seconds(1.0f);

    if (triggered) {
        triggered = false;
        OnActionStarted();
    }
}

void PetPoo::OnActionStarted() {
    if (!pooPlaced) {
        // Tapped while it is still dropping: cleaned as soon as it lies.
        triggered = true;
        return;
    }
    StartRoutine(WaitForPoopToClean());
    // Stamped as the cleaning starts, so the wait for the next poo already runs during the spray
    // and the sparkle.
    SaveData::SetPooTimer(Clock::UtcNow());
    pooPlaced = false;
}

Routine PetPoo::WaitForPoopToClean() {
    if (MenuPetCare* house = House()) house->needsCleaning = false;
    SetInteractable(btnPoop, false);
    GameAudioController::PlayPetCareSound(PetCareSound::SprayBottle);
    if (GameObject* holder = poopHolder.Get()) {
        // A tap within 0.99 seconds of the drop finds the grow tween still running, and it would
        // pull the scale against the shrink.
        Tweens::Stop(holder);
        TweenArgs shrink;
        shrink.time = 2.5f;
        shrink.isLocal = true;
        shrink.easeType = Ease::EaseInOutBack;
        Tweens::ScaleTo(holder, Vector3{-1, -1, -1}, std::move(shrink));
    }
    // The 2.5 second shrink runs on beside these waits: the squeak comes at 0.5, the coins at 1.5
    // and DeActivateAction at 2.5 seconds.
    co_await Seconds(0.5f);

    GameAudioController::PlayPetCareSound(PetCareSound::SqueakyClean);
    co_await Seconds(1.0f);

    if (RewardEffect* sparkle = sparkleParticles.Get()) sparkle->Play();
    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), CleaningCoins));
    if (MenuPetCare* house = House(); house && house->HasNewAnims()) house->SetNodOrSad(true);
    co_await Seconds(1.0f);

    if (MenuPetCare* house = House()) house->DeActivateAction();
    co_await Seconds(2.0f);

    if (MenuPetCare* house = House()) house->ResetToDefaultAnimState();
    co_await NextFrame();
}
