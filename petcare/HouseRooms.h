#pragma once
#include <vector>

#include "engine/Vector3.h"
#include "petcare/PetCareRoom.h"

class GameObject;
class MenuPetCare;
class MeshShape;

// What the house looks like: each room a place of its own beside the start of the course (floor, walls
// and the props its activities use, drawn as primitives), and every room, activity, cabinet and
// treatment camera posed to look at its subject. Runs once the rooms, the actions and the first-aid
// cabinet are built; positions are in the house's space (its root at the world origin).
class HouseRooms {
public:
    // Where the pet stands in a room; it faces the room's camera (towards -z).
    static Vector3 PetSpot(PetCareRoom room);
    // The room camera's eye and the point it looks at.
    static Vector3 RoomEye(PetCareRoom room);
    static Vector3 RoomLook(PetCareRoom room);

    static void Build(MenuPetCare& house);

    // The surfaces a room's decorations restyle (living room, bathroom and recreation room), and the
    // ground seen through the living room's window.
    enum class Surface { Rug, Floor, Walls, Curtains, Ground };
    // The shapes of that surface in a room once built; none for a room without it.
    static std::vector<MeshShape*> Surfaces(const MenuPetCare& house, PetCareRoom room, Surface surface);
};
