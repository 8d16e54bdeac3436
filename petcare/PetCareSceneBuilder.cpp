#include "petcare/PetCareSceneBuilder.h"

#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "petcare/MenuPetCare.h"
#include "petcare/LivingRoomSceneBuilder.h"

void PetCareSceneBuilder::Build(MenuPetCare& house, GameObject* world) {
    for (int i = 0; i < MenuPetCare::RoomCount; ++i) {
        const std::string name = PetCareRoomName(static_cast<PetCareRoom>(i));
        GameObject* room = GameObject::Create(name, world);
        house.roomCameras[i] = GameObject::Create(name + "Camera", room)->AddComponent<VirtualCamera>();
        house.roomCameras[i]->SetPriority(-1);
        house.roomHitBoxes[i] = GameObject::Create(name + "HitBox", room);
        house.roomHitBoxes[i]->SetActive(false);
        house.petRoomHolder[i] = GameObject::Create(name + "PetHolder", room);
        house.perRoomInteractables[i] = GameObject::Create(name + "Interactables", room);
    }
    const int living = static_cast<int>(PetCareRoom::LivingRoom);
    house.roomCameras[living]->SetPriority(10);
    house.roomHitBoxes[living]->SetActive(true);
    house.pettingTutorialCamera =
        GameObject::Create("PettingTutorialCamera", world)->AddComponent<VirtualCamera>();
    house.pettingTutorialCamera->SetPriority(-1);
    const int bathroom = static_cast<int>(PetCareRoom::Bathroom);
    GameObject* bathroomThings = house.perRoomInteractables[bathroom].Get();
    auto* buildables = GameObject::Create("BuildableObjects", bathroomThings)->AddComponent<BuildableObjects>();
    buildables->objectsToBuild = {GameObject::Create("Hairbrush", bathroomThings)};
    buildables->objectOutlines = {GameObject::Create("HairbrushOutline", bathroomThings)};
    house.buildableObjectManager = buildables;
    // Only built actions are registered; a need without one shows its bubble and starts nothing.
    house.allPetCareActions = LivingRoomSceneBuilder::Build(house);
    const float aspect = static_cast<float>(Device::ScreenWidth()) / static_cast<float>(Device::ScreenHeight());
    house.ApplyCameraFov(aspect);
}
