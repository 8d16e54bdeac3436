#pragma once
#include <array>

#include "petcare/PetCareActionType.h"
#include "petcare/PetCareRoom.h"

class GameObject;
class MenuPetCare;
class PetCareAction;

// The house's scene data: the five rooms, each with its virtual camera, hit box, pet holder and
// interactables, and the care actions in the order the house relies on.
class PetCareSceneBuilder {
public:
    // One action per type in this order: the tutorials point at the bowl (first) and the ball (fourth).
    static constexpr std::array<PetCareActionType, 11> ActionOrder{
        PetCareActionType::Feed,  PetCareActionType::Poop,       PetCareActionType::Stroke,
        PetCareActionType::Ball,  PetCareActionType::Bath,       PetCareActionType::Brush,
        PetCareActionType::Health, PetCareActionType::Game,      PetCareActionType::Photobooth,
        PetCareActionType::Rhythm, PetCareActionType::Gallowin,
    };
    // The room whose interactables hold the action of this type.
    static PetCareRoom RoomOfAction(PetCareActionType type);
    // Index of the type in ActionOrder, -1 for a type outside it.
    static int ActionIndex(PetCareActionType type);

    // world: the parent of the rooms; the actions sit in their rooms' interactables.
    static void Build(MenuPetCare& house, GameObject* world);
    // Puts the action into the slot of its type, in place of what held it; false (logged) for a type
    // without a slot or before Build.
    static bool PlaceAction(MenuPetCare& house, PetCareAction* action);
};
