/*
 * Builds the living room's four activities in code: objects, colliders, cameras, effects and touch
 * areas, all hung under the room and the panel that the house supplies. Small helpers create one
 * object each, and a builder per activity wires the results into that activity's component. The
 * builders also hand the bowl, poo and ball controls back to the house, which later switches them
 * by room. Build checks the three parents first, places the pet's holder, then runs the builders
 * and returns their components in a fixed order.
 */
#include "petcare/LivingRoomSceneBuilder.h"

#include <string>

#include "engine/Animation.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Layers.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/VirtualCamera.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/RewardEffect.h"
#include "petcare/BallPlay.h"
#include "frontend/CameraTouchArea.h"
#include "petcare/FoodBowlFill.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetPetting.h"
#include "petcare/PetPoo.h"
#include "petcare/PettingDetector.h"
#include "runner/SwipeInputButton.h"

namespace {
// Half of the 1080 by 1920 screen that the petting hint's boxes cover. Area subtracts it, so
// callers can give plain screen pixels.
constexpr Vector2 ScreenCentre{540.0f, 960.0f};

// A touch area on the house panel (screen-sized, centred): centre and size in screen pixels.
GameObject* Area(const char* name, GameObject* panel, Vector2 centre, Vector2 size, bool catchesTouches = true) {
    GameObject* go = GameObject::Create(name, panel);
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    // The panel's origin is its middle, so a screen position becomes an offset from the centre:
    // the bowl's {200, 620} turns into (-340, -340).
    rect->SetAnchoredPosition(centre - ScreenCentre);
    auto* image = go->AddComponent<Image>();
    // The object's name doubles as its sprite name, so renaming an area also changes the picture
    // that a visible hint looks up.
    image->sprite = name;
    image->raycastTarget = catchesTouches;
    // An area over the room takes touches and is not drawn; a hint shows.
    if (catchesTouches) image->color = Color::clear();
    return go;
}

// The position is local to the parent, so nodes under the room use room coordinates and nodes
// under an activity are offsets from it.
GameObject* Node(const std::string& name, GameObject* parent, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().localPosition = local;
    return go;
}

ParticleSystem* Effect(const std::string& name, GameObject* parent, float seconds = 1.0f) {
    auto* effect = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    effect->duration = seconds;
    return effect;
}

// Priority -1 is the value the house gives its unused room cameras, while the room in view has 10.
// The close-up therefore stays out of view until its priority is raised.
VirtualCamera* CloseUp(const std::string& name, GameObject* parent, float fov) {
    auto* camera = GameObject::Create(name, parent)->AddComponent<VirtualCamera>();
    camera->fieldOfView = fov;
    camera->SetPriority(-1);
    return camera;
}

// Numbers the nodes from 0 and keeps the order of the points, so the vector can be walked as a
// route: "BallPath0", "BallPath1", "BallPath2".
std::vector<Ref<GameObject>> Path(const std::string& name, GameObject* parent, std::initializer_list<Vector3> points) {
    std::vector<Ref<GameObject>> nodes;
    int i = 0;
    for (Vector3 p : points) nodes.emplace_back(Node(name + std::to_string(i++), parent, p));
    return nodes;
}

// The links run both ways: the bowl gets its button, and the house gets that button's object so
// that it can hide it outside the living room.
FoodBowlFill* BuildBowl(MenuPetCare& house, GameObject* room, GameObject* panel, GameObject* petHolder) {
    GameObject* go = Node("FoodBowl", room, Vector3{4.6f, 0, -4.3f});
    auto* bowl = go->AddComponent<FoodBowlFill>();
    auto* clips = go->AddComponent<Animation>();
    // Clip names are read from the component's own fields, so the names registered here and the
    // names it holds cannot drift apart.
    for (const std::string* clip : {&bowl->food50, &bowl->food40, &bowl->food30, &bowl->food20, &bowl->food10})
        clips->AddClip(*clip, 0.5f);
    clips->AddClip(bowl->eatFood, 2.0f);
    clips->AddClip(bowl->squash, 0.5f);
    clips->AddClip(bowl->fullWiggle, 0.6f);
    bowl->bowlAnim = clips;
    bowl->exclamationMark = Node("ExclamationMark", go, Vector3{0, 0.8f, 0});
    bowl->exclamationMark->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        // The bits lie in a row at x = 0, 0.05 and 0.1 beside the bowl's origin, and start hidden.
        GameObject* bit = Node("FoodBit" + std::to_string(i), go, Vector3{0.05f * static_cast<float>(i), 0.1f, 0});
        bit->SetActive(false);
        bowl->foodBits.emplace_back(bit);
    }
    bowl->petHolder = petHolder;
    bowl->psFoodRefil = Effect("FoodRefill", go);
    for (int i = 0; i < 3; ++i) bowl->psHeartPoofs.emplace_back(Effect("HeartPoof" + std::to_string(i), go));
    bowl->petEatingCamera = CloseUp("EatingCamera", room, 30.0f);
    bowl->btnFoodBowl = Area("FoodBowlButton", panel, {200.0f, 620.0f}, {220.0f, 160.0f})->AddComponent<Button>();
    bowl->btnFoodBowl->gameObject().AddComponent<CameraTouchArea>()->target = go;
    house.btnFoodBowl = &bowl->btnFoodBowl->gameObject();
    return bowl;
}

PetPoo* BuildPoo(MenuPetCare& house, GameObject* room, GameObject* panel) {
    GameObject* go = Node("Poo", room, Vector3{6.2f, 0, -3.6f});
    auto* poo = go->AddComponent<PetPoo>();
    GameObject* holder = Node("PooHolder", go, Vector3{0, 0, 0});
    // The clip sits on the inner holder rather than on the activity's object, so the animation
    // moves the holder and leaves the dust and sparkle in place. The touch area targets the same
    // holder.
    auto* clip = holder->AddComponent<Animation>();
    clip->AddClip(poo->makePoo, 1.0f);
    poo->poopAnim = clip;
    poo->poopHolder = holder;
    poo->dustParticles = Effect("PooDust", go);
    auto* sparkle = Node("PooSparkle", go, Vector3{0, 0.3f, 0})->AddComponent<RewardEffect>();
    // The reward effect does not find its particle system here by itself: one is added to the same
    // object and linked by hand.
    sparkle->particles = sparkle->gameObject().AddComponent<ParticleSystem>();
    poo->sparkleParticles = sparkle;
    poo->btnPoop = Area("PooButton", panel, {880.0f, 620.0f}, {200.0f, 160.0f})->AddComponent<Button>();
    poo->btnPoop->gameObject().AddComponent<CameraTouchArea>()->target = holder;
    house.btnPoop = &poo->btnPoop->gameObject();
    return poo;
}

PetPetting* BuildPetting(MenuPetCare& house, GameObject* room, GameObject* panel) {
    auto* petting = Node("PetPetting", room, Vector3{5.01f, 0, -3.2f})->AddComponent<PetPetting>();
    // The touch area over the pet is the house's.
    PettingDetector* detector = house.pettingDetector.Get();
    petting->pettingDetector = detector;
    // Without a detector the petting component keeps whatever hand sprite it already has, and the
    // rest is still built.
    if (detector) petting->handSprite = detector->handSprite;
    // The hint's holder draws nothing; the hand sweeps on the dimming mask, so both go with it.
    GameObject* tutorials = MenuSceneBuilder::ScreenBox("PettingHint", panel, ScreenCentre, {1080.0f, 1920.0f});
    // Both the holder and the mask inside it start inactive, so the hint appears once both are
    // switched on.
    tutorials->SetActive(false);
    petting->livingRoomTutorials = tutorials;
    GameObject* mask = Area("PettingHintMask", tutorials, ScreenCentre, {1080.0f, 1920.0f}, false);
    mask->GetComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.35f);
    mask->SetActive(false);
    petting->petTutMask = mask;
    petting->petTutHand = Area("PettingHintHand", mask, {300.0f, 800.0f}, {140.0f, 140.0f}, false);
    // This order has to match the effects list below. The loop index picks the slot in the petting
    // arrays (0 is the living room), while the room's enum value picks the slot in the house's
    // array.
    const PetCareRoom rooms[] = {PetCareRoom::LivingRoom, PetCareRoom::Bathroom, PetCareRoom::RecRoom};
    std::array<Ref<ParticleSystem>, 3>* effects[] = {&petting->livingroomParticleArray, &petting->bathroomParticleArray,
                                                     &petting->recRoomParticleArray};
    for (int i = 0; i < 3; ++i) {
        GameObject* things = house.perRoomInteractables[static_cast<std::size_t>(rooms[i])].Get();
        const std::string name = PetCareRoomName(rooms[i]);
        petting->pettingCamArray[static_cast<std::size_t>(i)] = CloseUp(name + "PettingCamera", things, 24.5f);
        (*effects[i])[0] = Effect(name + "PettingSparkles", things);
        (*effects[i])[1] = Effect(name + "PettingLeftHeart", things);
        (*effects[i])[2] = Effect(name + "PettingRightHeart", things);
    }
    // Comes after the loop, when the cameras and effects of the three rooms are already in the
    // arrays.
    petting->ChangeRoom(PetCareRoom::LivingRoom);
    return petting;
}

BallPlay* BuildBall(MenuPetCare& house, GameObject* room, GameObject* panel, GameObject* petHolder) {
    auto* ball = Node("BallPlay", room, Vector3{0, 0, 0})->AddComponent<BallPlay>();
    // The ball starts at the component's own startPos, given in room coordinates like the paths
    // below.
    GameObject* body = Node("Ball", room, ball->startPos);
    ball->ball = body;
    ball->ballHolder = body;
    // Both models hang under one body and carry the same clip names, so code that plays a clip by
    // name works with either. The dog's ball is the one shown and animated at first.
    for (const char* name : {"DogBall", "CatBall"}) {
        GameObject* model = Node(name, body, Vector3{0, 0, 0});
        auto* clips = model->AddComponent<Animation>();
        clips->AddClip(ball->squash, 0.4f);
        clips->AddClip("BallPlay", 3.0f);
        (std::string(name) == "DogBall" ? ball->dogBall : ball->catBall) = model;
    }
    ball->catBall->SetActive(false);
    ball->ballAnim = ball->dogBall->GetComponent<Animation>();
    GameObject* hit = Node("BallHitCollider", body, Vector3{0, 0, 0});
    hit->AddComponent<BoxCollider>()->size = Vector3{0.3f, 0.3f, 0.3f};
    hit->SetActive(false);
    ball->ballHitCollider = hit;
    ball->petHolder = petHolder;
    ball->petDogPath = Path("PetDogPath", room, {{5.2f, 0, -4.4f}, {5.6f, 0, -5.6f}, {5.3f, 0, -6.6f}});
    ball->petCatPath = Path("PetCatPath", room, {{5.1f, 0, -4.6f}, {5.4f, 0, -5.9f}, {5.0f, 0, -6.8f}});
    ball->petRabbitPath = Path("PetRabbitPath", room, {{5.0f, 0, -4.8f}, {5.3f, 0, -6.2f}});
    ball->ballPath = Path("BallPath", room, {{5.6f, 0.8f, -5.6f}, {5.4f, 0.27f, -6.4f}, {5.2f, 0.27f, -7.0f}});
    GameObject* hearts = Node("BallHearts", room, Vector3{5.0f, 0.6f, -5.0f});
    for (int i = 0; i < 3; ++i) ball->psLoveHearts.emplace_back(Effect("LoveHearts" + std::to_string(i), hearts));
    ball->ballCam = CloseUp("BallCamera", room, 40.0f);
    // The view the drag is cast through: above the room, looking down over the ball's corner. Only its
    // transform and lens are used, so it stays off.
    GameObject* eye = Node("BallDragCamera", room, Vector3{4.7f, 5.0f, -10.5f});
    // Looks 5 down for every 3 forward. From a height of 5 at z = -10.5 the centre of the view
    // meets the floor at z = -7.5, near the end of the ball's path.
    eye->GetTransform().localRotation = Quaternion::LookRotation(Vector3{0, -5.0f, 3.0f});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetEnabled(false);
    ball->petCamera = camera;
    // The box is 0.1 high and centred at -0.05, so its top lies exactly at y = 0. It spans x from
    // 0 to 10 and z from -11 to 1.
    GameObject* floor = Node("Floor", room, Vector3{5.0f, -0.05f, -5.0f});
    floor->layer = Layers::NameToLayer(LivingRoomSceneBuilder::FloorLayer);
    floor->AddComponent<BoxCollider>()->size = Vector3{10.0f, 0.1f, 12.0f};
    // The mask is derived from the layer just given to the floor, so the drag ray and the floor
    // stay in step if the layer changes.
    ball->roomHitMask = static_cast<std::int32_t>(Layers::Mask(floor->layer));
    // The touch area follows the ball as the player's camera shows it.
    GameObject* area = Area("BallButton", panel, ScreenCentre, {200.0f, 200.0f});
    area->AddComponent<CameraTouchArea>()->target = body;
    ball->btnBall = area->AddComponent<SwipeInputButton>();
    // The house shares this button: it reads isPressed to ignore room swipes during a drag and to
    // let go of the ball when the controls are cleared.
    house.btnBall = ball->btnBall;
    return ball;
}
}  // namespace

std::vector<PetCareAction*> LivingRoomSceneBuilder::Build(MenuPetCare& house) {
    const auto living = static_cast<std::size_t>(PetCareRoom::LivingRoom);
    GameObject* room = house.perRoomInteractables[living].Get();
    GameObject* panel = house.Panel.Get();
    GameObject* petHolder = house.petRoomHolder[living].Get();
    // The check precedes any creation, so a house without one of the parents gets an empty list
    // and no half-built room.
    if (!room || !panel || !petHolder) return {};
    // The same spot as the PetPetting node, so petting happens where the pet stands. The half turn
    // makes the holder, and the pet parented to it, face the other way.
    petHolder->GetTransform().localPosition = Vector3{5.01f, 0, -3.2f};
    petHolder->GetTransform().localRotation = Quaternion::Euler(0, 180, 0);
    FoodBowlFill* bowl = BuildBowl(house, room, panel, petHolder);
    PetPoo* poo = BuildPoo(house, room, panel);
    PetPetting* petting = BuildPetting(house, room, panel);
    BallPlay* ball = BuildBall(house, room, panel, petHolder);
    return {bowl, poo, petting, ball};
}
