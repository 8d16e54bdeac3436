/*
 * Builds the decorations screen and dresses the house's rooms in the materials that the screen
 * later changes. Buttons, panels and effects come first, then one material for each room and
 * decoration type, then the texture lists and the colours keyed by texture name. The order
 * matters: the first look of a room is found by going from type to texture list to colour, so
 * lists and colours must be filled before that lookup. The house must already have its surfaces,
 * because the materials are put on the shapes found there. Two cameras placed in the house's space
 * complete the set.
 */
#include "screens/DecorationsSceneBuilder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "frontend/MenuSceneBuilder.h"
#include "petcare/HouseRooms.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuDecorations.h"

namespace {
using Type = MenuDecorations::DecorationType;

GameObject* Box(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// The object's name doubles as its sprite name, so renaming a button here also changes the picture
// it asks for.
Button* MakeButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size = {200.0f, 110.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

Label* MakeLabel(const char* name, GameObject* parent, Vector2 centre, Vector2 size = {200.0f, 80.0f}) {
    return Box(name, parent, centre, size)->AddComponent<Label>();
}

// One texture name a style, "Decorations/<surface>/<style>".
std::vector<std::string> Textures(const std::string& surface) {
    // A texture's place in the list is its style number. The colour palettes and the first-start
    // lookup both index by style, so nothing may be skipped or sorted.
    std::vector<std::string> out;
    for (int style = 0; style < MenuDecorations::TotalStyles; ++style)
        out.push_back("Decorations/" + surface + "/" + MenuDecorations::StyleName(style));
    return out;
}

using Palette = std::array<std::uint32_t, MenuDecorations::TotalStyles>;
// Stand-in colours by style (LivingRoom, Bathroom, RecRoom, Space, Cubeland, Dinosaur, Princess,
// Rescuepup); the first three are the rooms' own looks.
constexpr Palette SurfaceColours = {0xF2DCB0, 0xCCE8F2, 0xDCCCF0, 0x2E3466, 0x7CC46A, 0xC8A060, 0xF4B6D2, 0xE8705C};
// Follows the style order of SurfaceColours, as does the rug palette below: the entry at a
// position colours the texture at that position.
constexpr Palette CurtainColours = {0xB0504A, 0x5A9AC0, 0x9A70D0, 0x1E1E3A, 0x3C8C3C, 0x6A8A30, 0xD060A0, 0x3050B0};
constexpr Palette RugColours = {0xD86058, 0x60B0C0, 0xE0A040, 0x4040A0, 0x50A050, 0x80A040, 0xF080C0, 0xD04040};

// The narrowing casts drop the higher bits, so no masks are needed: 0xF2DCB0 shifted by 8 is
// 0xF2DC, and the cast keeps 0xDC for green.
Color Rgb(std::uint32_t rgb) {
    return Color::FromBytes(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
}

// Pairs textures and colours by style number and stops at the shorter list. The key is the texture
// name, so calling this again with the same name replaces its colour.
void StandIns(MenuDecorations& decorations, const std::vector<std::string>& textures, const Palette& colours) {
    for (std::size_t style = 0; style < textures.size() && style < colours.size(); ++style)
        decorations.standIns[textures[style]] = Rgb(colours[style]);
}

// The surfaces of the house wear the decoration materials; the material's colour tints the shape's.
void Dress(const MenuPetCare& house, PetCareRoom room, HouseRooms::Surface surface, Material* material, Color own) {
    // All shapes of the surface point at the same material, so one later change to that material
    // reaches them together, while the shape's own colour stays separate. With no matching shapes
    // nothing happens.
    for (MeshShape* mesh : HouseRooms::Surfaces(house, room, surface)) {
        mesh->material = material;
        mesh->color = own;
    }
}

ParticleSystem* Effect(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
}
}  // namespace

// Meant for one call per screen: a second call would append another set of materials to
// ownedMaterials and create the objects again.
void DecorationsSceneBuilder::Build(MenuDecorations& decorations, MenuPetCare& house) {
    GameObject* panel = decorations.Panel.Get();
    decorations.closeButton = MakeButton("CloseButton", panel, {540.0f, 400.0f});

    GameObject* types = Box("RoomSelectPanel", panel, {540.0f, 700.0f}, {1000.0f, 200.0f});
    decorations.roomSelectPanel = types;
    // The order fixes the button slots: 0 rug, 1 floor, 2 walls, 3 curtains. The script hooks read
    // the buttons by these same numbers.
    const char* typeButtons[] = {"RugButton", "FloorButton", "WallsButton", "CurtainsButton"};
    // Centres come to x 165, 415, 665 and 915; with buttons 200 wide that leaves gaps of 50
    // points.
    for (int t = 0; t < MenuDecorations::TypeCount; ++t)
        decorations.chooseDecorationButtons[static_cast<std::size_t>(t)] =
            MakeButton(typeButtons[t], types, {165.0f + 250.0f * static_cast<float>(t), 700.0f});
    decorations.leftRoomButton = MakeButton("LeftRoomButton", panel, {90.0f, 960.0f}, {120.0f, 160.0f});
    decorations.rightRoomButton = MakeButton("RightRoomButton", panel, {990.0f, 960.0f}, {120.0f, 160.0f});

    GameObject* browser = Box("DecorationSelectPanel", panel, {540.0f, 650.0f}, {1000.0f, 400.0f});
    decorations.decorationSelectPanel = browser;
    decorations.leftArrowButton = MakeButton("LeftArrowButton", browser, {120.0f, 750.0f}, {120.0f, 160.0f});
    decorations.rightArrowButton = MakeButton("RightArrowButton", browser, {960.0f, 750.0f}, {120.0f, 160.0f});
    decorations.buyCoinsButton = MakeButton("BuyButton", browser, {400.0f, 600.0f});
    decorations.buyAdsButton = MakeButton("BuyAdButton", browser, {680.0f, 600.0f});
    // Lies between the two buy buttons and overlaps each by 60 points: it spans x 440 to 640,
    // while they end at 500 and begin at 580.
    decorations.equipButton = MakeButton("EquipButton", browser, {540.0f, 600.0f});
    decorations.hammerIcon = Box("HammerIcon", browser, {330.0f, 700.0f}, {60.0f, 60.0f});
    decorations.hammerIcon->AddComponent<Image>()->sprite = "HammerIcon";
    decorations.priceText = MakeLabel("PriceText", browser, {420.0f, 700.0f});
    // The browser covers y 450 to 850 and the type panel 600 to 800, so the two would lie over
    // each other if both were shown.
    browser->SetActive(false);

    Button* christmas = MakeButton("ChristmasButton", panel, {900.0f, 1500.0f});
    decorations.christmasButton = christmas;
    const char* sides[] = {"On", "Off"};
    for (std::size_t i = 0; i < 2; ++i) {
        // The joined name is a temporary that lives until the end of the whole statement, so its
        // c_str stays valid during the call. The texts come to x 860 and 940.
        decorations.onOffTextChristmas[i] = MakeLabel((std::string(sides[i]) + "Text").c_str(), &christmas->gameObject(),
                                                      {860.0f + 80.0f * static_cast<float>(i), 1500.0f}, {80.0f, 60.0f});
        decorations.onOffTextChristmas[i]->text = sides[i];
        // Both images have the same centre, unlike the texts, so one covers the other whenever
        // both are active.
        Image* lit = Box((std::string(sides[i]) + "Image").c_str(), &christmas->gameObject(), {900.0f, 1560.0f}, {60.0f, 60.0f})
                         ->AddComponent<Image>();
        // Green while on, slate while off, as the settings' switches.
        lit->color = i == 0 ? Color::FromBytes(48, 168, 80) : Color::FromBytes(90, 100, 120);
        decorations.onOffImageChristmass[i] = lit;
    }
    christmas->gameObject().SetActive(false);

    // The effects hang under the screen component's own object and not under Panel.
    GameObject* effects = GameObject::Create("DecorationEffects", &decorations.gameObject());
    decorations.wallParticles = Effect("WallParticles", effects);
    decorations.floorParticles = Effect("FloorParticles", effects);
    decorations.curtainParticles = Effect("CurtainParticles", effects);
    decorations.curtainCenteredParticles = Effect("CurtainCenteredParticles", effects);

    // The rooms' decoration surfaces, one material a room and type.
    const char* roomNames[] = {"LivingRoom", "Bathroom", "RecRoom"};
    // The room number indexes roomNames here and houseRooms further down, so a new room needs an
    // entry in both, in the same place.
    for (int room = 0; room < MenuDecorations::RoomCount; ++room) {
        for (int t = 0; t < MenuDecorations::TypeCount; ++t) {
            auto material = std::make_unique<Material>();
            material->name = std::string(roomNames[room]) + MenuDecorations::TypeName(static_cast<Type>(t));
            material->shader = "Standard";
            // The room keeps a plain pointer and ownedMaterials the ownership. The pointer must be
            // taken before the move empties the unique_ptr; it stays valid when the vector grows,
            // since only the owners are moved and not the materials.
            decorations.rooms[static_cast<std::size_t>(room)].decorationMaterials[static_cast<std::size_t>(t)] = material.get();
            decorations.ownedMaterials.push_back(std::move(material));
        }
    }
    // Walls and floors of all rooms share this list, and curtains share the next one; only rugs
    // have a list for each room.
    decorations.wallAndFloorTextures = Textures("Surface");
    decorations.curtainTextures = Textures("Curtains");
    decorations.livingRoomRugTextures = Textures("LivingRoomRug");
    decorations.bathroomRugTextures = Textures("BathroomRug");
    decorations.recRoomRugTextures = Textures("RecRoomRug");
    auto ground = std::make_unique<Material>();
    ground->name = "ChristmasGround";
    decorations.christmasGroundMaterial = ground.get();
    decorations.ownedMaterials.push_back(std::move(ground));
    // Shader and texture go together by index: 0 is plain grass, 1 is snow.
    decorations.christmasShaders = {"Standard", "Snow"};
    decorations.christmasTextures = {"Decorations/Ground/Grass", "Decorations/Ground/Snow"};
    // Reads the lists filled above; run on an empty list it would add no colours at all.
    StandIns(decorations, decorations.wallAndFloorTextures, SurfaceColours);
    StandIns(decorations, decorations.curtainTextures, CurtainColours);
    // The rug textures differ by room but a style keeps the same colour in each of them.
    for (const auto* rugs : {&decorations.livingRoomRugTextures, &decorations.bathroomRugTextures, &decorations.recRoomRugTextures})
        StandIns(decorations, *rugs, RugColours);
    decorations.standIns[decorations.christmasTextures[0]] = Rgb(0x5AA050);
    decorations.standIns[decorations.christmasTextures[1]] = Rgb(0xF4F8FC);
    // Floors share the walls' texture; drawn darker, they stay apart from the walls.
    const Color floorShade{0.62f, 0.6f, 0.58f, 1.0f};
    const PetCareRoom houseRooms[] = {PetCareRoom::LivingRoom, PetCareRoom::Bathroom, PetCareRoom::RecRoom};
    using S = HouseRooms::Surface;
    for (int room = 0; room < MenuDecorations::RoomCount; ++room) {
        const auto& materials = decorations.rooms[static_cast<std::size_t>(room)].decorationMaterials;
        // The first-start look until the screen's start loads the saved one.
        for (int t = 0; t < MenuDecorations::TypeCount; ++t) {
            const auto type = static_cast<Type>(t);
            // A type without a texture list, or a texture without a colour, ends up at the end
            // iterator and leaves the material's colour untouched. The first-start style is used
            // as an index without a check, so it must lie below TotalStyles.
            const std::vector<std::string>* textures = decorations.DecoTypeToTex(type, room);
            const auto found = textures ? decorations.standIns.find((*textures)[static_cast<std::size_t>(MenuDecorations::FirstStartStyle(room, type))])
                                        : decorations.standIns.end();
            if (found != decorations.standIns.end())
                materials[static_cast<std::size_t>(t)]->SetVector(MeshShape::ColorProperty,
                                                                  {found->second.r, found->second.g, found->second.b, found->second.a});
        }
        const PetCareRoom at = houseRooms[room];
        Dress(house, at, S::Rug, materials[static_cast<std::size_t>(Type::Rug)], Color::white());
        // Only the floor gets a shade of its own; the white given to the other surfaces lets the
        // material's colour through unchanged.
        Dress(house, at, S::Floor, materials[static_cast<std::size_t>(Type::Floor)], floorShade);
        Dress(house, at, S::Walls, materials[static_cast<std::size_t>(Type::Walls)], Color::white());
        Dress(house, at, S::Curtains, materials[static_cast<std::size_t>(Type::Curtains)], Color::white());
    }
    // The ground is dressed for the living room alone and uses the Christmas material, which
    // belongs to no room and type.
    Dress(house, PetCareRoom::LivingRoom, S::Ground, decorations.christmasGroundMaterial, Color::white());

    // Cameras on the rooms' floor and walls, in the house's world: turned half round, so that the
    // screen's local x of -15 per room - 5 lands on the rooms standing 15 apart along +x from x 5.
    GameObject* room = house.roomCameras[0] ? house.roomCameras[0]->gameObject().GetParent() : nullptr;
    GameObject* cameras = GameObject::Create("DecorationCameras", room ? room->GetParent() : &decorations.gameObject());
    // Half a turn about y negates local x and z: a camera at local (-5, 7) in x and z comes to (5,
    // -7), and one room further, at local x -20, to 20.
    cameras->GetTransform().localRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    GameObject* floor = GameObject::Create("FloorCam", cameras);
    floor->GetTransform().localPosition = Vector3{-5.0f, 4.5f, 7.0f};
    // Looks down and forward: from height 4.5 the line of sight meets the floor 4 further on, at
    // local z 3.
    floor->GetTransform().localRotation = Quaternion::LookRotation(Vector3{0.0f, -4.5f, -4.0f});
    decorations.floorCam = floor->AddComponent<VirtualCamera>();
    GameObject* wall = GameObject::Create("WallCam", cameras);
    wall->GetTransform().localPosition = Vector3{-5.0f, 1.8f, 7.0f};
    // Looks level along local -z, which the parent's half turn makes +z in the house.
    wall->GetTransform().localRotation = Quaternion::LookRotation(Vector3{0.0f, 0.0f, -1.0f});
    decorations.wallCam = wall->AddComponent<VirtualCamera>();
    // Both begin at -1, so creating them puts neither above a camera whose priority is 0 or more.
    decorations.floorCam->SetPriority(-1);
    decorations.wallCam->SetPriority(-1);
}
