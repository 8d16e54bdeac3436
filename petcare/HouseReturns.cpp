#include "petcare/HouseReturns.h"

#include "core/GameLoadingScreen.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
void SetRoomCamera(MenuPetCare& house, int priority) {
    if (VirtualCamera* camera = house.roomCameras[static_cast<std::size_t>(house.CurrentRoom)].Get()) camera->SetPriority(priority);
}
}  // namespace

void HouseReturns::RandomRoomSelect(MenuPetCare& house) {
    if (GameObject* hitBox = house.roomHitBoxes[static_cast<std::size_t>(house.CurrentRoom)].Get()) hitBox->SetActive(false);
    SetRoomCamera(house, -1);
    // Before the petting tutorial the house stays in the living room, so no draw is taken then.
    if (SaveData::CompletedPettingTutorial()) {
        house.CurrentRoom = static_cast<PetCareRoom>(Random::Range(static_cast<int>(PetCareRoom::LivingRoom),
                                                                   static_cast<int>(PetCareRoom::RecRoom) + 1));
        house.ResetUI();
        ReturnFromRunChecks();
    } else {
        house.CurrentRoom = PetCareRoom::LivingRoom;
        if (GameObject* hitBox = house.roomHitBoxes[static_cast<std::size_t>(house.CurrentRoom)].Get()) hitBox->SetActive(true);
    }
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayMainMusic();
    SetRoomCamera(house, 10);
    // Forgotten, not stopped: the panels' slide-ins that the return started must run to their end.
    Tweens::ForgetAll();
    house.SetPetObjectParent();
    if (GiftBoxInScene* box = house.sceneGiftBox.Get()) box->SetGiftBoxPos();
}

void HouseReturns::ReturnFromRunChecks() {
    ++MenuPetCare::petdirtyCheckTimer;
    ++MenuPetCare::minigamePopupTimer;
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (SaveData::PetsDirtiness() < DirtyLevel && MenuPetCare::petdirtyCheckTimer > ReturnsBetweenCleanPopUps) {
        MenuPetCare::petdirtyCheckTimer = 0;
        if (manager) manager->DisplayCleanPetPopUp();
    } else if (MenuPetCare::minigamePopupTimer >= RemoteConfigData::MinigamePopupMaxCount()) {
        MenuPetCare::minigamePopupTimer = 0;
        if (manager) manager->DisplayMinigamePopUp();
    }
}

void HouseReturns::SetPetFromCleanPopUp(MenuPetCare& house) {
    SetRoomCamera(house, -1);
    house.CurrentRoom = PetCareRoom::Bathroom;
    SetRoomCamera(house, 10);
    house.SetPetObjectParent();
}

void HouseReturns::OnSceneRebuilt(MenuPetCare& house) {
    if (GameLoadingScreen::loadedScene == SceneEnums::PersistentManagers) return;
    --MenuPetCare::petdirtyCheckTimer;
    --MenuPetCare::minigamePopupTimer;
    // Before the petting tutorial a new scene is already in the living room as built, with the
    // music of its start; nothing to choose.
    if (!SaveData::CompletedPettingTutorial()) return;
    RandomRoomSelect(house);
}
