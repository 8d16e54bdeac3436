#pragma once

class GameObject;
class MenuPetCare;

// The house's scene data: the five rooms, each with its virtual camera, hit box, pet holder and
// interactables, and the care actions in the order the house relies on.
class PetCareSceneBuilder {
public:
    // world: the parent of the rooms; the actions sit in their rooms' interactables.
    static void Build(MenuPetCare& house, GameObject* world);
};
