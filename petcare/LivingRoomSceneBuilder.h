#pragma once
#include <vector>

class GameObject;
class MenuPetCare;
class PetCareAction;

// The living room's activities and their scene data: the food bowl, the poo, the petting (on the
// house's touch area over the pet) and the ball, with their touch areas on the house panel, cameras,
// effects and the floor the ball is dragged over. Runs after the house's controls are built.
class LivingRoomSceneBuilder {
public:
    // The floor's physics layer, seen by the ball's drag ray.
    static constexpr const char* FloorLayer = "HouseFloor";
    // Returns the actions in the house's order: the bowl, the poo, the petting, the ball.
    static std::vector<PetCareAction*> Build(MenuPetCare& house);
};
