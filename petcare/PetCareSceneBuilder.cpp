#include "petcare/PetCareSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/VirtualCamera.h"
#include "petcare/MenuPetCare.h"
#include "petcare/LivingRoomSceneBuilder.h"
#include "petcare/PlaceholderPetCareAction.h"

PetCareRoom PetCareSceneBuilder::RoomOfAction(PetCareActionType type) {
    using T = PetCareActionType;
    switch (type) {
        case T::Bath:
        case T::Brush:
        case T::Health: return PetCareRoom::Bathroom;
        case T::Game:
        case T::Photobooth:
        case T::Rhythm: return PetCareRoom::RecRoom;
        default: return PetCareRoom::LivingRoom;
    }
}

int PetCareSceneBuilder::ActionIndex(PetCareActionType type) {
    for (std::size_t i = 0; i < ActionOrder.size(); ++i)
        if (ActionOrder[i] == type) return static_cast<int>(i);
    return -1;
}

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

    // Every slot starts as a placeholder with its own shine material; activities take their slot.
    house.allPetCareActions.clear();
    house.shineMaterials.clear();
    for (PetCareActionType type : ActionOrder) {
        const std::string name = PetCareActionName(type);
        GameObject* room = house.perRoomInteractables[static_cast<std::size_t>(RoomOfAction(type))].Get();
        auto* slot = GameObject::Create(name + "Placeholder", room)->AddComponent<PlaceholderPetCareAction>();
        slot->type = type;
        auto material = std::make_unique<Material>();
        material->name = name + "Shine";
        material->shader = "Hoplark/Shine";
        slot->shineMaterial = {material.get()};
        house.shineMaterials.push_back(std::move(material));
        house.allPetCareActions.push_back(slot);
    }
    for (PetCareAction* action : LivingRoomSceneBuilder::Build(house)) PlaceAction(house, action);

    for (std::size_t i = 0; i < house.allNeedSprites.size(); ++i)
        house.allNeedSprites[i] = std::string("Need") + PetCareActionName(static_cast<PetCareActionType>(i));

    // Edge hints: each sits under its own holder, which slides it in and out from the room's side.
    constexpr const char* leftNames[] = {"BlackCat", "Labrador", "Food", "Poop", "LeftBubbles"};
    constexpr const char* rightNames[] = {"Ball", "RightBubbles", "Camera", "Music"};
    GameObject* hints = GameObject::Create("EdgeHints", world);
    for (int i = 0; i < LeftTransitionCount; ++i) {
        GameObject* holder = GameObject::Create(std::string("LeftHint") + leftNames[i], hints);
        holder->GetTransform().localPosition = Vector3{-3.0f, 0.0f, 0.0f};
        house.leftTransitions[static_cast<std::size_t>(i)] = GameObject::Create(leftNames[i], holder);
        house.leftTransitions[static_cast<std::size_t>(i)]->SetActive(false);
    }
    for (int i = 0; i < RightTransitionCount; ++i) {
        GameObject* holder = GameObject::Create(std::string("RightHint") + rightNames[i], hints);
        holder->GetTransform().localPosition = Vector3{3.0f, 0.0f, 0.0f};
        house.rightTransitions[static_cast<std::size_t>(i)] = GameObject::Create(rightNames[i], holder);
        house.rightTransitions[static_cast<std::size_t>(i)]->SetActive(false);
    }

    const int width = Device::ScreenWidth(), height = Device::ScreenHeight();
    house.ApplyCameraFov(height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f);
}

bool PetCareSceneBuilder::PlaceAction(MenuPetCare& house, PetCareAction* action) {
    if (!action) return false;
    const int index = ActionIndex(action->ActionType());
    if (index < 0 || static_cast<std::size_t>(index) >= house.allPetCareActions.size()) {
        Log::Warning(std::string("PetCareSceneBuilder: no slot for action ") + PetCareActionName(action->ActionType()));
        return false;
    }
    PetCareAction*& slot = house.allPetCareActions[static_cast<std::size_t>(index)];
    if (slot == action) return true;
    if (action->shineMaterial.empty() && static_cast<std::size_t>(index) < house.shineMaterials.size())
        action->shineMaterial = {house.shineMaterials[static_cast<std::size_t>(index)].get()};
    if (auto* placeholder = dynamic_cast<PlaceholderPetCareAction*>(slot)) GameObject::Destroy(&placeholder->gameObject());
    slot = action;
    return true;
}
