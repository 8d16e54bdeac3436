/*
 * Gives the house's rooms their simple geometry and points the cameras at it. Build walks the
 * rooms, hangs a shell of floor and walls under the parent of the room's pet holder, places the
 * holder and room camera from the table in Look, then adds props to the living room, bathroom and
 * rec room. Objects that belong to activities are looked up through the house and given a mesh,
 * and their cameras are aimed afterwards. Surfaces finds the finished meshes again by the names
 * used while building, so it needs Build to have run and those strings to stay the same in both
 * places.
 */
#include "petcare/HouseRooms.h"

#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "minigames/PhotoBooth.h"
#include "minigames/PlayFruitGame.h"
#include "minigames/RhythmGameNeed.h"
#include "petcare/BallPlay.h"
#include "petcare/BathTub.h"
#include "petcare/FoodBowlFill.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetBrushing.h"
#include "petcare/PetCareSceneBuilder.h"
#include "petcare/PetHealth.h"
#include "petcare/PetPetting.h"

namespace {
// One row of the table in Look. PetSpot, RoomEye and RoomLook derive from pet, and Shell from the
// rest, so moving a room means editing its row and also the props, which carry their own absolute
// coordinates.
struct RoomLook {
    Vector3 pet;     // where the pet stands
    // Inner faces of the walls, with left smaller than right; Shell puts the wall thickness
    // outside them.
    float left, right;  // the side walls' x
    Color wall, floor, trim;
};

// Rooms side by side along x, the living room and bathroom where their activities already stand; the
// course runs up +z between x -1.5 and 1.5, so every room keeps clear of x -2..2.
RoomLook Look(PetCareRoom room) {
    // The x ranges must not overlap. The living room, at 3.0 to 8.6, and the pet select room, at
    // -11.5 to -4.5, are the two nearest the course.
    switch (room) {
        case PetCareRoom::PetSelect:
            return {{-8.0f, 0.0f, -3.2f}, -11.5f, -4.5f, Color::FromBytes(0xF0, 0xE0, 0xC8), Color::FromBytes(0xA0, 0x78, 0x50),
                    Color::FromBytes(0xC8, 0x90, 0x60)};
        case PetCareRoom::LivingRoom:
            return {{5.01f, 0.0f, -3.2f}, 3.0f, 8.6f, Color::FromBytes(0xF2, 0xDC, 0xB0), Color::FromBytes(0xB0, 0x7A, 0x48),
                    Color::FromBytes(0x8C, 0x5A, 0x30)};
        // The pet's place comes from the bath activity itself, so the room and its camera follow
        // if that constant moves; the walls and the tub do not.
        case PetCareRoom::Bathroom:
            return {BathTub::PetRest, 15.0f, 23.6f, Color::FromBytes(0xCC, 0xE8, 0xF2), Color::FromBytes(0xE6, 0xEE, 0xF2),
                    Color::FromBytes(0x5A, 0x9A, 0xC0)};
        case PetCareRoom::RecRoom:
            return {{35.0f, 0.0f, -3.2f}, 31.5f, 38.5f, Color::FromBytes(0xDC, 0xCC, 0xF0), Color::FromBytes(0x6A, 0x5A, 0x8A),
                    Color::FromBytes(0x9A, 0x70, 0xD0)};
        case PetCareRoom::ComingSoon:
            return {{50.0f, 0.0f, -3.2f}, 46.5f, 53.5f, Color::FromBytes(0xD8, 0xD8, 0xD8), Color::FromBytes(0x90, 0x90, 0x98),
                    Color::FromBytes(0xB0, 0xB0, 0xB8)};
    }
    // Reached only by a value outside the cases above. Both walls are then at x 0, which gives a
    // room of no width.
    return {};
}

// World z of the back wall's inner face and of the floor's open front edge. There is no front
// wall, so cameras look in from the low z side.
constexpr float BackWall = 1.5f, FrontEdge = -11.0f, WallHeight = 5.0f;

GameObject* Shape(const std::string& name, GameObject* parent, PrimitiveShape shape, Vector3 at, Vector3 size, Color color) {
    if (!parent) return nullptr;
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetPosition(at);
    auto* mesh = go->AddComponent<MeshShape>();
    mesh->shape = shape;
    mesh->size = size;
    mesh->color = color;
    return go;
}

// A look of an existing object, centred on it.
void Dress(GameObject* go, PrimitiveShape shape, Vector3 size, Vector3 center, Color color) {
    // An object that already has a mesh keeps it, and a null object is ignored, so callers can
    // pass optional parts unchecked. Unlike Shape, nothing is moved here: center only shifts the
    // mesh from the object's own origin.
    if (!go || go->GetComponent<MeshShape>()) return;
    auto* mesh = go->AddComponent<MeshShape>();
    mesh->shape = shape;
    mesh->size = size;
    mesh->center = center;
    mesh->color = color;
}

// Eye and target are world points and must differ, because the view direction is their difference.
// A camera that is not set is skipped.
void Aim(VirtualCamera* camera, Vector3 eye, Vector3 at) {
    if (!camera) return;
    Transform& t = camera->transform();
    t.SetPosition(eye);
    t.SetRotation(Quaternion::LookRotation(at - eye));
}

// Builds from the inner faces outwards. For the living room the middle is x 5.8 and the width 5.6;
// the depth is 12.5 in each room, with its middle at z -4.75.
void Shell(GameObject* room, const RoomLook& look) {
    const float cx = (look.left + look.right) * 0.5f, width = look.right - look.left;
    const float depth = BackWall - FrontEdge, cz = (BackWall + FrontEdge) * 0.5f;
    GameObject* shell = GameObject::Create("Shell", room);
    // The floor sits a hair above the course's start slab, which reaches under the nearer rooms.
    Shape("Floor", shell, PrimitiveShape::Box, {cx, -0.04f, cz}, {width, 0.1f, depth}, look.floor);
    // Centred 0.1 behind BackWall and 0.2 thick, so its front face lies exactly on BackWall. The
    // extra 0.4 of width covers the ends of both side walls, 0.2 each.
    Shape("BackWall", shell, PrimitiveShape::Box, {cx, WallHeight * 0.5f, BackWall + 0.1f}, {width + 0.4f, WallHeight, 0.2f},
          look.wall);
    // The side walls are 0.2 thick, so shifting them out by 0.1 leaves their inner faces on left
    // and right. In the living room they are centred at 2.9 and 8.7, and comparing with the
    // middle, 5.8, picks the name.
    for (float x : {look.left - 0.1f, look.right + 0.1f})
        Shape(x < cx ? "LeftWall" : "RightWall", shell, PrimitiveShape::Box, {x, WallHeight * 0.5f, cz},
              {0.2f, WallHeight, depth}, look.wall);
    // Stands 0.05 proud of the wall and sinks 0.01 into it, so the two faces do not coincide.
    // Surfaces does not count it among the walls.
    Shape("Skirting", shell, PrimitiveShape::Box, {cx, 0.12f, BackWall - 0.02f}, {width, 0.24f, 0.06f}, look.trim);
}

// The negative index has to be ruled out before the cast, since it would wrap to a huge unsigned
// number. Null means the house has no such action, and callers then leave out its props and
// camera.
PetCareAction* Action(MenuPetCare& house, PetCareActionType type) {
    const int index = PetCareSceneBuilder::ActionIndex(type);
    if (index < 0 || static_cast<std::size_t>(index) >= house.allPetCareActions.size()) return nullptr;
    return house.allPetCareActions[static_cast<std::size_t>(index)];
}

GameObject* ActionObject(MenuPetCare& house, PetCareActionType type) {
    PetCareAction* action = Action(house, type);
    return action ? &action->gameObject() : nullptr;
}

// Also null when the action exists but is of another class, so one test in the caller covers both
// cases.
template <class T>
T* ActionOf(MenuPetCare& house, PetCareActionType type) {
    return dynamic_cast<T*>(Action(house, type));
}

// A window in the back wall, curtains either side; the living room's shows the ground outside.
void Window(GameObject* room, float x, float y, bool ground) {
    GameObject* window = GameObject::Create("Window", room);
    // The layers step towards the viewer: the pane is centred at z 1.48, the ground at 1.46 and
    // the curtains at 1.42, which keeps each in front of the one before.
    const float z = BackWall - 0.02f;
    Shape("Pane", window, PrimitiveShape::Box, {x, y, z}, {1.8f, 1.4f, 0.04f}, Color::FromBytes(0xB8, 0xDC, 0xF4));
    // Fills the lowest 0.4 of the pane. With y 2.7 the pane spans 2.0 to 3.4 and the ground 2.0 to
    // 2.4.
    if (ground) Shape("Ground", window, PrimitiveShape::Box, {x, y - 0.5f, z - 0.02f}, {1.8f, 0.4f, 0.04f}, Color::white());
    // Each curtain covers 0.825 to 1.375 from the middle, so it overlaps the pane's edge at 0.9
    // and leaves no gap.
    for (float side : {-1.0f, 1.0f})
        Shape(side < 0 ? "CurtainLeft" : "CurtainRight", window, PrimitiveShape::Box, {x + side * 1.1f, y - 0.05f, z - 0.06f},
              {0.55f, 1.8f, 0.06f}, Color::white());
}

// The parent of a room's pet holder: the room's own object.
GameObject* RoomObject(const MenuPetCare& house, PetCareRoom room) {
    // Null when the holder is not set or has no parent. The shell, window and some rugs hang on
    // this object, not on the room's interactables.
    const GameObject* holder = house.petRoomHolder[static_cast<std::size_t>(room)].Get();
    Transform* parent = holder ? holder->GetTransform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

// The room passed here is the interactables object, so this rug has a different parent from the
// rugs Build makes for the bathroom and rec room.
void LivingRoomProps(MenuPetCare& house, GameObject* room) {
    const Color wood = Color::FromBytes(0x8C, 0x5A, 0x30);
    GameObject* sofa = GameObject::Create("Sofa", room);
    Shape("Seat", sofa, PrimitiveShape::Box, {6.9f, 0.25f, 0.5f}, {2.2f, 0.5f, 0.9f}, Color::FromBytes(0x50, 0x80, 0xC0));
    Shape("Back", sofa, PrimitiveShape::Box, {6.9f, 0.75f, 0.95f}, {2.2f, 0.6f, 0.25f}, Color::FromBytes(0x40, 0x6C, 0xA8));
    Shape("Rug", room, PrimitiveShape::Cylinder, {5.2f, 0.02f, -3.9f}, {3.0f, 0.02f, 2.2f}, Color::FromBytes(0xD8, 0x60, 0x58));
    if (auto* bowl = ActionOf<FoodBowlFill>(house, PetCareActionType::Feed)) {
        Dress(&bowl->gameObject(), PrimitiveShape::Cylinder, {0.5f, 0.16f, 0.5f}, {0, 0.08f, 0}, Color::FromBytes(0xE0, 0x40, 0x40));
        for (const Ref<GameObject>& bit : bowl->foodBits)
            Dress(bit.Get(), PrimitiveShape::Sphere, {0.08f, 0.08f, 0.08f}, {}, Color::FromBytes(0xB0, 0x70, 0x30));
    }
    // The mesh goes on the child and not on the action's own object; if there is no such child,
    // Dress does nothing.
    if (GameObject* poo = ActionObject(house, PetCareActionType::Poop))
        Dress(poo->FindChild("PooHolder"), PrimitiveShape::Sphere, {0.22f, 0.16f, 0.22f}, {0, 0.08f, 0},
              Color::FromBytes(0x6A, 0x40, 0x20));
    if (auto* ball = ActionOf<BallPlay>(house, PetCareActionType::Ball)) {
        Dress(ball->dogBall.Get(), PrimitiveShape::Sphere, {0.3f, 0.3f, 0.3f}, {}, Color::FromBytes(0xF0, 0xD0, 0x20));
        Dress(ball->catBall.Get(), PrimitiveShape::Sphere, {0.22f, 0.22f, 0.22f}, {}, Color::FromBytes(0xE0, 0x50, 0xA0));
    }
    // The dog-show trophy cabinet stands against the back wall.
    if (GameObject* show = ActionObject(house, PetCareActionType::Gallowin)) {
        // Moved before the trophy is made, because the trophy is a child with a world position and
        // a later move of the cabinet would carry it along. The cabinet is 1.8 high and the trophy
        // 0.3, hence its middle at 1.95.
        show->GetTransform().SetPosition({3.7f, 0.0f, 1.0f});
        Dress(show, PrimitiveShape::Box, {1.0f, 1.8f, 0.5f}, {0, 0.9f, 0}, wood);
        Shape("Trophy", show, PrimitiveShape::Cylinder, {3.7f, 1.95f, 1.0f}, {0.3f, 0.3f, 0.3f}, Color::FromBytes(0xF0, 0xC0, 0x30));
    }
}

void BathroomProps(MenuPetCare& house, GameObject* room) {
    const Color white = Color::FromBytes(0xF8, 0xF8, 0xF8);
    Shape("Tub", room, PrimitiveShape::Box, {18.3f, 0.3f, -0.3f}, {2.0f, 0.6f, 1.1f}, white);
    Shape("TubWater", room, PrimitiveShape::Box, {18.3f, 0.55f, -0.3f}, {1.8f, 0.05f, 0.9f}, Color::FromBytes(0x80, 0xC8, 0xF0));
    if (auto* bath = ActionOf<BathTub>(house, PetCareActionType::Bath)) {
        Dress(bath->showerHead.Get(), PrimitiveShape::Cylinder, {0.3f, 0.1f, 0.3f}, {}, Color::FromBytes(0xB0, 0xB8, 0xC0));
        Dress(bath->soapBar.Get(), PrimitiveShape::Box, {0.25f, 0.1f, 0.15f}, {}, Color::FromBytes(0xF0, 0x90, 0xC0));
        // A bubble grows to a quarter of its look's size: 0.2 units across on the pet, big enough to see.
        for (const Ref<GameObject>& bubble : bath->bubbleArray)
            Dress(bubble.Get(), PrimitiveShape::Sphere, {0.8f, 0.8f, 0.8f}, {}, Color{1.0f, 1.0f, 1.0f, 0.8f});
        Dress(bath->showerWater.Get(), PrimitiveShape::Cylinder, {0.22f, 0.7f, 0.22f}, {}, Color{0.45f, 0.75f, 1.0f, 0.6f});
        Shape("ShowerPipe", room, PrimitiveShape::Cylinder, {18.3f, 2.0f, -0.3f}, {0.06f, 1.0f, 0.06f},
              Color::FromBytes(0xB0, 0xB8, 0xC0));
    }
    if (auto* brushing = ActionOf<PetBrushing>(house, PetCareActionType::Brush)) {
        Shape("BrushMat", room, PrimitiveShape::Cylinder, PetBrushing::PetSpot + Vector3{0, 0.015f, 0}, {1.2f, 0.02f, 1.0f},
              Color::FromBytes(0x70, 0xB0, 0x70));
        Dress(brushing->hairbrush.Get(), PrimitiveShape::Box, {0.12f, 0.06f, 0.5f}, {}, Color::FromBytes(0xA0, 0x60, 0x30));
        // The drop of 0.06 is half the brush's thickness plus half the shelf's, so a brush lying
        // flat with its centre at BrushRest just touches the shelf's top.
        Shape("Shelf", room, PrimitiveShape::Box, PetBrushing::BrushRest - Vector3{0, 0.06f, 0}, {0.8f, 0.06f, 0.4f},
              Color::FromBytes(0x8C, 0x5A, 0x30));
    }
    if (auto* cabinet = ActionOf<PetHealth>(house, PetCareActionType::Health)) {
        GameObject* go = &cabinet->gameObject();
        // The body spans x 21.8 to 22.8 and its front face is at z 0.8. The doors and cross below
        // use world coordinates worked out from this place, so they must change with it.
        go->GetTransform().SetPosition({22.3f, 1.2f, 1.0f});
        Dress(go, PrimitiveShape::Box, {1.0f, 1.2f, 0.4f}, {}, white);
        const Color door = Color::FromBytes(0xE8, 0x40, 0x40);
        if (GameObject* left = cabinet->leftDoor.Get()) {
            // The door's origin is on the cabinet's outer edge and its mesh is shifted 0.25
            // inwards, so turning the object swings it like a hinge. Closed, it covers 21.8 to
            // 22.3, and the right door mirrors it.
            left->GetTransform().SetPosition({21.8f, 1.2f, 0.78f});
            Dress(left, PrimitiveShape::Box, {0.5f, 1.15f, 0.05f}, {0.25f, 0, 0}, door);
        }
        if (GameObject* right = cabinet->rightDoor.Get()) {
            right->GetTransform().SetPosition({22.8f, 1.2f, 0.78f});
            Dress(right, PrimitiveShape::Box, {0.5f, 1.15f, 0.05f}, {-0.25f, 0, 0}, door);
        }
        // The cross sits just in front of the doors, whose faces are at z 0.755. It is a child of
        // the cabinet, so it does not swing with either door.
        Shape("Cross", go, PrimitiveShape::Box, {22.3f, 1.2f, 0.74f}, {0.3f, 0.08f, 0.02f}, white);
        Shape("CrossUp", go, PrimitiveShape::Box, {22.3f, 1.2f, 0.74f}, {0.08f, 0.3f, 0.02f}, white);
        const Vector3 patient{21.4f, 0.0f, -2.6f};
        if (GameObject* holder = cabinet->petHolder.Get()) {
            holder->GetTransform().SetPosition(patient);
            // The half turn makes the pet face towards low z, where healthCam stands 3.2 away.
            holder->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
        }
        Aim(cabinet->cabinetCam.Get(), {22.3f, 1.6f, -2.8f}, {22.3f, 1.2f, 1.0f});
        Aim(cabinet->healthCam.Get(), patient + Vector3{0.0f, 1.3f, -3.2f}, patient + Vector3{0.0f, 0.4f, 0.0f});
    }
}

// These props hang on the activities' own objects, which is why the room argument goes unused. The
// games' components are fetched from the object separately, so it is dressed even when the
// component is absent and only the camera is skipped.
void RecRoomProps(MenuPetCare& house, GameObject* room) {
    if (GameObject* console = ActionObject(house, PetCareActionType::Game)) {
        console->GetTransform().SetPosition({33.4f, 0.0f, -0.6f});
        Dress(console, PrimitiveShape::Box, {0.9f, 0.5f, 0.5f}, {0, 0.25f, 0}, Color::FromBytes(0x30, 0x30, 0x38));
        Shape("Screen", console, PrimitiveShape::Box, {33.4f, 0.95f, -0.5f}, {1.2f, 0.7f, 0.08f}, Color::FromBytes(0x40, 0x90, 0xE0));
        if (auto* game = console->GetComponent<PlayFruitGame>()) Aim(game->gameCam.Get(), {33.4f, 1.2f, -3.0f}, {33.4f, 0.9f, -0.5f});
    }
    if (GameObject* drums = ActionObject(house, PetCareActionType::Rhythm)) {
        drums->GetTransform().SetPosition({36.6f, 0.0f, -1.0f});
        Dress(drums, PrimitiveShape::Cylinder, {0.7f, 0.5f, 0.7f}, {0, 0.25f, 0}, Color::FromBytes(0xD0, 0x30, 0x30));
        Shape("Snare", drums, PrimitiveShape::Cylinder, {36.0f, 0.45f, -1.3f}, {0.4f, 0.2f, 0.4f}, Color::FromBytes(0xF0, 0xF0, 0xF0));
        Shape("Cymbal", drums, PrimitiveShape::Cylinder, {37.1f, 0.9f, -1.2f}, {0.5f, 0.03f, 0.5f}, Color::FromBytes(0xE0, 0xB8, 0x30));
        if (auto* need = drums->GetComponent<RhythmGameNeed>()) Aim(need->rhythmCam.Get(), {36.6f, 1.4f, -3.6f}, {36.6f, 0.5f, -1.0f});
    }
    if (GameObject* booth = ActionObject(house, PetCareActionType::Photobooth)) {
        booth->GetTransform().SetPosition({35.0f, 0.0f, 0.7f});
        Dress(booth, PrimitiveShape::Box, {1.2f, 2.2f, 1.0f}, {0, 1.1f, 0}, Color::FromBytes(0xF0, 0x80, 0x30));
        // The booth's front face is at z 0.2, so a curtain 0.04 thick centred at 0.18 lies flush
        // against it.
        Shape("Curtain", booth, PrimitiveShape::Box, {35.0f, 1.2f, 0.18f}, {0.9f, 1.6f, 0.04f}, Color::FromBytes(0xB0, 0x20, 0x40));
        // The walk's view: the booth and its curtain, in front of it.
        if (auto* photo = booth->GetComponent<PhotoBooth>()) Aim(photo->photoboothCam.Get(), {35.0f, 1.5f, -3.2f}, {35.0f, 1.1f, 0.4f});
    }
    (void)room;
}
}  // namespace

// Collects the meshes of one surface for the caller, which gets plain pointers into the scene. The
// list is empty when the room has no such surface: Ground, for example, is built only in the
// living room's window.
std::vector<MeshShape*> HouseRooms::Surfaces(const MenuPetCare& house, PetCareRoom room, Surface surface) {
    std::vector<MeshShape*> out;
    GameObject* roomObject = RoomObject(house, room);
    if (!roomObject) return out;
    auto add = [&out](GameObject* go) {
        // A missing child or one without a mesh is passed over, so the result holds no null
        // pointers.
        if (MeshShape* mesh = go ? go->GetComponent<MeshShape>() : nullptr) out.push_back(mesh);
    };
    GameObject* shell = roomObject->FindChild("Shell");
    GameObject* window = roomObject->FindChild("Window");
    switch (surface) {
        case Surface::Rug:
            // Both parents are searched because the living room's rug lies under its interactables
            // while the others lie under the room object.
            add(roomObject->FindChild("Rug"));
            if (GameObject* things = house.perRoomInteractables[static_cast<std::size_t>(room)].Get()) add(things->FindChild("Rug"));
            break;
        case Surface::Floor:
            if (shell) add(shell->FindChild("Floor"));
            break;
        case Surface::Walls:
            if (shell)
                for (const char* name : {"BackWall", "LeftWall", "RightWall"}) add(shell->FindChild(name));
            break;
        case Surface::Curtains:
            if (window)
                for (const char* name : {"CurtainLeft", "CurtainRight"}) add(window->FindChild(name));
            break;
        case Surface::Ground:
            if (window) add(window->FindChild("Ground"));
            break;
    }
    return out;
}

Vector3 HouseRooms::PetSpot(PetCareRoom room) { return Look(room).pet; }

// Shares its x offset of 0.4 with RoomLook, so the camera looks straight along z with only a
// downward tilt. For the living room the eye is at (5.41, 2.0, -9.4) and the target at (5.41, 0.6,
// -3.5).
Vector3 HouseRooms::RoomEye(PetCareRoom room) { return Look(room).pet + Vector3{0.4f, 2.0f, -6.2f}; }

Vector3 HouseRooms::RoomLook(PetCareRoom room) { return Look(room).pet + Vector3{0.4f, 0.6f, -0.3f}; }

// Call it once for a built scene whose holders, cameras and actions are already in place: each
// call creates new shells, windows and props, and whatever is unset at that moment is simply left
// out.
void HouseRooms::Build(MenuPetCare& house) {
    for (int i = 0; i < MenuPetCare::RoomCount; ++i) {
        const auto room = static_cast<PetCareRoom>(i);
        GameObject* things = house.perRoomInteractables[static_cast<std::size_t>(i)].Get();
        GameObject* holder = house.petRoomHolder[static_cast<std::size_t>(i)].Get();
        GameObject* roomObject = holder ? holder->GetTransform().parent() ? &holder->GetTransform().parent()->gameObject() : nullptr
                                        : nullptr;
        // The shell hangs beside the holder and not under it, so placing the holder further down
        // does not shift the room.
        if (roomObject) Shell(roomObject, Look(room));
        // The decorated rooms' rug (the living room's lies among its props) and window.
        if (roomObject && (room == PetCareRoom::Bathroom || room == PetCareRoom::RecRoom))
            Shape("Rug", roomObject, PrimitiveShape::Cylinder, PetSpot(room) + Vector3{0.3f, 0.02f, -0.8f}, {2.4f, 0.02f, 1.8f},
                  Color::white());
        if (roomObject && room == PetCareRoom::LivingRoom) Window(roomObject, 5.8f, 2.7f, true);
        if (roomObject && room == PetCareRoom::Bathroom) Window(roomObject, 19.6f, 3.0f, false);
        // Set left of the room's middle to clear the photo booth: the right curtain ends at x
        // 34.375 and the booth begins at 34.4.
        if (roomObject && room == PetCareRoom::RecRoom) Window(roomObject, 33.0f, 2.9f, false);
        if (holder) {
            holder->GetTransform().SetPosition(PetSpot(room));
            holder->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
        }
        if (VirtualCamera* camera = house.roomCameras[static_cast<std::size_t>(i)].Get())
            Aim(camera, RoomEye(room), RoomLook(room));
        // Only the props need the interactables, so this check comes after the shell, holder and
        // camera have been dealt with.
        if (!things) continue;
        if (room == PetCareRoom::LivingRoom) LivingRoomProps(house, things);
        if (room == PetCareRoom::Bathroom) BathroomProps(house, things);
        if (room == PetCareRoom::RecRoom) RecRoomProps(house, things);
    }
    const Vector3 living = PetSpot(PetCareRoom::LivingRoom);
    Aim(house.pettingTutorialCamera.Get(), living + Vector3{0.0f, 1.1f, -4.0f}, living + Vector3{0.0f, 0.4f, 0.0f});
    if (auto* petting = ActionOf<PetPetting>(house, PetCareActionType::Stroke)) {
        // Entry i belongs to camera i of pettingCamArray, so the order must match and this list
        // must be at least as long as that array.
        const PetCareRoom rooms[] = {PetCareRoom::LivingRoom, PetCareRoom::Bathroom, PetCareRoom::RecRoom};
        for (std::size_t i = 0; i < petting->pettingCamArray.size(); ++i) {
            const Vector3 pet = PetSpot(rooms[i]);
            Aim(petting->pettingCamArray[i].Get(), pet + Vector3{0.0f, 1.1f, -4.0f}, pet + Vector3{0.0f, 0.4f, 0.0f});
        }
    }
    if (auto* bowl = ActionOf<FoodBowlFill>(house, PetCareActionType::Feed)) {
        // Aims midway between pet and bowl, 0.3 up, so that both are in view. The bowl's position
        // is read here, so anything that moves it has to run earlier.
        const Vector3 at = (living + bowl->gameObject().GetTransform().GetPosition()) * 0.5f + Vector3{0, 0.3f, 0};
        Aim(bowl->petEatingCamera.Get(), at + Vector3{-0.3f, 1.4f, -4.0f}, at);
    }
    if (auto* ball = ActionOf<BallPlay>(house, PetCareActionType::Ball))
        Aim(ball->ballCam.Get(), {5.3f, 2.6f, -11.5f}, {5.3f, 0.3f, -5.6f});
    // The target is over the middle of the tub made in BathroomProps, at x 18.3 and z -0.3; move
    // the two together.
    if (auto* bath = ActionOf<BathTub>(house, PetCareActionType::Bath))
        Aim(bath->bathCam.Get(), {18.3f, 2.2f, -4.6f}, {18.3f, 0.7f, -0.3f});
    if (auto* brushing = ActionOf<PetBrushing>(house, PetCareActionType::Brush))
        Aim(brushing->brushingCam.Get(), PetBrushing::PetSpot + Vector3{0.0f, 1.3f, -4.2f},
            PetBrushing::PetSpot + Vector3{0.0f, 0.45f, 0.0f});
}
