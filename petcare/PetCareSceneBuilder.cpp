/*
 * Assembles the pet care house at run time: rooms with their cameras and holders, the panel's
 * buttons and bars, the activities, the edge hints and the first field of view. Build runs the
 * order the rest depends on: rooms come first because activities hang under their interactables
 * and holders, then one placeholder per action type, then the real activities. Each activity is
 * created as a component, has its fields wired to the objects made for it, and goes through
 * PlaceAction, which swaps it into the slot of its type. The house's action list and its shine
 * material list share one index, the position in ActionOrder. Most pieces start inactive or at
 * priority -1 and wait for the running house to raise them.
 */
#include "petcare/PetCareSceneBuilder.h"

#include "minigames/PhotoBooth.h"
#include "minigames/PhotoBoothStickers.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/VirtualCamera.h"
#include "petcare/PetAnimatorHooks.h"
#include "petcare/BathTub.h"
#include "petcare/BuildPetCareObject.h"
#include "petcare/MenuPetCare.h"
#include "minigames/PhotoBooth.h"
#include "minigames/PhotoBoothStickers.h"
#include "minigames/PlayFruitGame.h"
#include "minigames/RhythmGameNeed.h"
#include "frontend/CameraTouchArea.h"
#include "petcare/LivingRoomSceneBuilder.h"
#include "petcare/PetBrushing.h"
#include "petcare/PettingDetector.h"
#include "petcare/PlaceholderPetCareAction.h"
#include "petcare/PopBubbles.h"

namespace {
// Interface pieces on the house's panel; centres are screen points (the panel fills the screen).
GameObject* Box(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    // The centre is given in screen points but stored as an offset from the parent's centre, so
    // nested pieces use the same coordinates as top-level ones. A fill at (540, 1500) inside a bar
    // at (540, 1500) gets offset (0, 0). Without a parent rectangle the offset is taken from (540,
    // 960).
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const Vector2 parentCentre = parentRect ? parentRect->worldRect().center() : Vector2{540.0f, 960.0f};
    rt->SetAnchoredPosition(centre - parentCentre);
    return go;
}

// The name serves twice, as the object's name and as its sprite, so renaming a button also changes
// the picture it asks for.
Button* MakeButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size = {240.0f, 120.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

SwipeInputButton* MakeDragArea(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = Box(name, parent, centre, size);
    // Touches only: the area is not drawn.
    auto* image = go->AddComponent<Image>();
    // The image must stay a raycast target even though its colour is clear, since it is what
    // receives the drag.
    image->raycastTarget = true;
    image->color = Color::clear();
    return go->AddComponent<SwipeInputButton>();
}

// The position is local to the parent, so the same numbers land elsewhere under a parent that is
// itself moved or turned.
GameObject* At(const char* name, GameObject* parent, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().localPosition = local;
    return go;
}

// Sets only the duration; looping, collisions and shape keep the component's defaults unless the
// caller changes them.
ParticleSystem* Effect(const char* name, GameObject* parent, Vector3 local, float duration) {
    auto* effect = At(name, parent, local)->AddComponent<ParticleSystem>();
    effect->duration = duration;
    return effect;
}

VirtualCamera* ActivityCamera(const char* name, GameObject* parent) {
    auto* camera = GameObject::Create(name, parent)->AddComponent<VirtualCamera>();
    // Activity cameras rest at -1 like the cameras of rooms not on view, below the 10 the living
    // room starts with, so creating one does not take over the picture.
    camera->SetPriority(-1);
    return camera;
}

// The outline stands until "start"; the build swaps it for the brush behind a fading puff of smoke.
std::shared_ptr<AnimatorController> BuildAnimation() {
    // Three states: Waiting and Built loop, and the trigger leads from either of them into Build,
    // so the build can be played again after it has finished. Build lasts 1.2, and its last event,
    // at 1.15, falls just inside that length.
    auto controller = std::make_shared<AnimatorController>();
    const int start = controller->AddParameter(BuildableObjects::BuildTrigger, AnimatorParameterType::Trigger);
    const int waiting = controller->AddState("Waiting", 1.0f, true);
    const int build = controller->AddState("Build", 1.2f);
    const int built = controller->AddState("Built", 1.0f, true);
    auto& events = controller->states[static_cast<std::size_t>(build)].events;
    // The smoke is opaque from 0.05 and still at half strength when SwapObjects fires at 0.6,
    // which covers the change from outline to brush. Moving the swap later than the fade would
    // show it.
    events = {{0.0f, "StartSmoke", "", 0.0f, 0},  {0.05f, "SetOpacity", "", 1.0f, 0}, {0.35f, "SetOpacity", "", 0.8f, 0},
              {0.6f, "SwapObjects", "", 0.0f, 0}, {0.6f, "SetOpacity", "", 0.5f, 0},  {0.9f, "SetOpacity", "", 0.2f, 0},
              {1.1f, "SetOpacity", "", 0.0f, 0},  {1.15f, "FinishAnim", "", 0.0f, 0}};
    // Conditions refer to a parameter by its hash, while AddParameter returns an index, so the
    // hash is looked up first.
    const int trigger = controller->parameters[static_cast<std::size_t>(start)].hash;
    for (int from : {waiting, built})
        controller->AddTransition({from, build, {{AnimatorCondition::Mode::If, trigger, 0.0f}}, false, 1.0f, 0.0f});
    // This transition has no condition: Build passes into Built by itself once it has played.
    controller->AddTransition({build, built, {}, true, 1.0f, 0.0f});
    controller->defaultState = waiting;
    return controller;
}

// Where the hair flies: the brush is aimed here.
constexpr Vector3 BrushTarget{20.6f, 10.7f, 7.5f};

// The bathroom's materials, owned by the scene.
class BathroomMaterials : public Component {
public:
    // Held by value in a component, so the pointers handed to the bath and the hairbrush stay
    // valid for as long as that component exists.
    Material shower, soap, smoke;
};

// Creates the tub and everything the bath uses, wires it into BathTub and finally claims the Bath
// slot. The pet holder must already exist, since the foam is hung under it.
void BuildBath(MenuPetCare& house, GameObject* bathroom, GameObject* holder, BathroomMaterials& m) {
    GameObject* panel = house.Panel.Get();
    GameObject* tub = GameObject::Create("BathTub", bathroom);
    // Drags are cast onto an unseen pane at the held soap's depth, just in front of the pet, so the soap
    // stays under the finger.
    auto* petCamera = At("BathPetCamera", tub, {18.3f, 0.8f, -4.2f})->AddComponent<Camera>();
    // This camera only supplies a viewpoint for turning touches into rays. It is disabled and its
    // culling mask is empty, so it adds nothing to the picture.
    petCamera->fieldOfView = MenuPetCare::defaultFOV;
    petCamera->cullingMask = 0;
    petCamera->SetEnabled(false);
    At("BathDragPane", tub, {18.3f, 0.8f, BathTub::SoapHeldZ})->AddComponent<BoxCollider>()->size = Vector3{6.0f, 4.0f, 0.02f};
    auto* bath = tub->AddComponent<BathTub>();
    bath->bathCam = ActivityCamera("BathCamera", tub);
    bath->petHolder = holder;
    bath->petCamera = petCamera;
    bath->matShower = &m.shower;
    bath->matSoap = &m.soap;
    // Every layer except the bubbles' own, so a cast using this mask passes through foam instead
    // of stopping at it.
    bath->roomHitMask = static_cast<std::int32_t>(~Layers::Mask(BathTub::BubbleLayer));

    // Foam sits in a small ring on the pet's front, facing the player, hidden until the soap raises it;
    // every bubble is within the soap's reach from the pane it is held on, whatever the pet.
    GameObject* foam = At("Bubbles", holder, {0.0f, 0.4f, 0.3f});  // the holder is turned to face the player
    constexpr int BubbleCount = 10;
    for (int i = 0; i < BubbleCount; ++i) {
        // Ten bubbles stand 36 degrees apart on an ellipse 0.25 wide and 0.2 high from its centre,
        // with depth cycling through 0, 0.03 and 0.06. Bubble 5, for example, is at half a turn:
        // about (-0.25, 0, 0.06).
        const float angle = 6.2831853f * static_cast<float>(i) / BubbleCount;
        GameObject* bubble = At(("Bubble" + std::to_string(i)).c_str(), foam,
                                {0.25f * std::cos(angle), 0.2f * std::sin(angle), 0.03f * static_cast<float>(i % 3)});
        // The layer ties three things together: the room mask leaves it out, the spray collides
        // with it alone, and each bubble carries it. A bubble on another layer would not be hit by
        // the water.
        bubble->layer = BathTub::BubbleLayer;
        bubble->GetTransform().localScale = Vector3{0, 0, 0};
        bubble->AddComponent<BoxCollider>();
        bubble->SetActive(false);
        bath->bubbleArray.push_back(bubble);
    }

    GameObject* soapItems = At("SoapItems", tub, BathTub::SoapItemsStart);
    GameObject* soapBar = At("Soap", tub, BathTub::SoapStart);
    bath->soapItemsHolder = soapItems;
    bath->soap = soapBar;
    // Both fields name one object here, so moving or hiding it through either one affects the
    // other.
    bath->soapBar = soapBar;

    // The shower hangs over the tub; its spray points down at the pet.
    GameObject* shower = At("Shower", tub, {18.3f, 2.45f, -0.3f});
    GameObject* head = At("ShowerHead", shower, BathTub::ShowerRest);
    bath->showerHead = head;
    GameObject* hose = At("ShowerHose", shower, {0, 0, 0});
    auto* pipe = hose->AddComponent<LineRenderer>();
    // The hose has three points, of which only the first is placed here, at the shower's own
    // position. The line does not follow a moved shower by itself.
    pipe->SetPositionCount(3);
    pipe->SetPosition(0, shower->GetTransform().GetPosition());
    bath->showerHose = hose;
    bath->showerHosePipe = pipe;
    ParticleSystem* spray = Effect("ShowerSpray", head, {0, 0, 0}, 1.0f);
    spray->transform().SetLocalEulerAngles(Vector3{90, 0, 0});
    spray->loop = true;
    // Collisions are limited to the bubble layer, so the drops pass through the tub and the pet,
    // and PopBubbles, listening to this spray, hears of foam only.
    spray->collides = true;
    spray->coneAngle = 45.0f;
    spray->coneLength = 1.5f;
    spray->collisionMask = static_cast<std::int32_t>(Layers::Mask(BathTub::BubbleLayer));
    spray->gameObject().AddComponent<PopBubbles>()->Listen(*spray);
    bath->showerParticle = spray;
    bath->showerWater = At("ShowerWater", head, {0.0f, -0.35f, 0.0f});
    bath->showerWater->SetActive(false);
    for (const char* name : {"BathBurst1", "BathBurst2", "BathBurst3"}) bath->completeParticles.push_back(Effect(name, tub, {18.3f, 1.2f, -0.3f}, 1.0f));

    bath->btnBath = MakeButton("BathButton", panel, {780.0f, 600.0f}, {300.0f, 200.0f});
    bath->btnBath->gameObject().GetComponent<Image>()->color = Color::clear();  // over the tub: touches only
    bath->btnBath->gameObject().AddComponent<CameraTouchArea>()->target = At("TubTouchPoint", tub, {18.3f, 0.4f, -0.3f});
    bath->btnBath->gameObject().SetActive(false);
    // The house refers to the same button object as the bath, so showing or hiding it from either
    // side changes one shared state.
    house.btnBath = &bath->btnBath->gameObject();
    bath->btnBack = MakeButton("BathBackButton", panel, {120.0f, 1760.0f}, {160.0f, 120.0f});
    bath->btnBack->gameObject().SetActive(false);
    // The soap and shower areas cover the same rectangle, y from 260 to 1660, so they are meant to
    // be active one at a time; both start off. The back button spans 1700 to 1820 and stays clear
    // of them.
    bath->btnSoapDrag = MakeDragArea("SoapDrag", panel, {540.0f, 960.0f}, {1080.0f, 1400.0f});
    bath->btnShowerDrag = MakeDragArea("ShowerDrag", panel, {540.0f, 960.0f}, {1080.0f, 1400.0f});
    bath->btnSoapDrag->gameObject().SetActive(false);
    bath->btnShowerDrag->gameObject().SetActive(false);
    GameObject* bar = Box("BathProgressBar", panel, {540.0f, 1500.0f}, {700.0f, 60.0f});
    bar->AddComponent<Image>()->color = Color::FromBytes(0x30, 0x50, 0x70);
    // The fill has the bar's centre and size and is cut horizontally by the slider's value, so a
    // full slider covers the bar exactly.
    auto* fill = Box("Fill", bar, {540.0f, 1500.0f}, {700.0f, 60.0f})->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->color = Color::FromBytes(0x80, 0xD0, 0xF8);
    bath->progress = bar->AddComponent<Slider>();
    // The slider only displays progress; the player cannot drag it.
    bath->progress->interactable = false;
    bath->progress->fillImage = fill;
    bar->SetActive(false);
    GameObject* hand = Box("BathTutorialHand", panel, {560.0f, 910.0f}, {120.0f, 120.0f});
    hand->AddComponent<Image>()->sprite = "TutorialHand";
    hand->SetActive(false);
    bath->tutorialHand = hand;
    // Placed last, when the fields are wired, so the house's list does not hold a half-built bath.
    PetCareSceneBuilder::PlaceAction(house, bath);
}

// Wires the brushing activity around objects made earlier: the touch camera from Build and the
// brush from BuildHairbrush. Both must exist before this runs.
void BuildBrushing(MenuPetCare& house, GameObject* bathroom, GameObject* holder, Camera* petCamera, GameObject* brush) {
    GameObject* panel = house.Panel.Get();
    GameObject* spot = GameObject::Create("BrushSpot", bathroom);
    auto* brushing = spot->AddComponent<PetBrushing>();
    brushing->brushingCam = ActivityCamera("BrushingCamera", spot);
    brushing->petCamera = petCamera;
    brushing->petHolder = holder;
    // The brush and its transform handle are the same object, so the brush that is moved is the
    // one that was built on the shelf.
    brushing->hairbrush = brush;
    brushing->hairbrushTransform = brush;
    ParticleSystem* hair = Effect("Hair", spot, BrushTarget, 1.0f);
    // The hair loops once it plays, so it is the object's active state that starts and ends it; it
    // begins inactive.
    hair->loop = true;
    hair->gameObject().SetActive(false);
    brushing->hair = hair;
    for (const char* name : {"BrushBurst1", "BrushBurst2", "BrushBurst3"})
        brushing->completeParticles.push_back(Effect(name, spot, BrushTarget, 1.0f));

    GameObject* bar = Box("BrushProgressBar", panel, {540.0f, 1500.0f}, {700.0f, 60.0f});
    auto* fill = Box("Fill", bar, {540.0f, 1500.0f}, {700.0f, 60.0f})->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = bar->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillImage = fill;
    // Sets the starting value without calling the slider's listeners, so the setup does not count
    // as progress.
    slider->SetValueWithoutNotify(0.0f);
    bar->SetActive(false);
    brushing->progressBar = bar;
    brushing->currentProgress = slider;
    GameObject* catcher = Box("BrushHitbox", panel, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    catcher->SetActive(false);
    brushing->inMinigameHitbox = catcher;
    brushing->endBrushingButton = MakeButton("BrushBackButton", panel, {120.0f, 1760.0f}, {160.0f, 120.0f});
    brushing->endBrushingButton->gameObject().SetActive(false);
    // The detector is taken from the house at this moment, so the house needs to have it before
    // Build; one assigned later would not reach the brushing.
    brushing->brushingDetector = house.brushingDetector;
    PetCareSceneBuilder::PlaceAction(house, brushing);
}

// The hairbrush (or its outline) on the bathroom shelf, with its build animation.
GameObject* BuildHairbrush(MenuPetCare& house, GameObject* bathroom, BathroomMaterials& m) {
    // The stand carries the animator and the build component, while the brush and its outline are
    // separate children at the same resting place, so swapping them looks like one object being
    // finished.
    GameObject* stand = At("HairbrushStand", bathroom, {0, 0, 0});
    auto* buildables = GameObject::Create("BuildableObjects", bathroom)->AddComponent<BuildableObjects>();
    GameObject* brush = At("Hairbrush", stand, PetBrushing::BrushRest);
    brush->GetTransform().SetLocalEulerAngles(Vector3{0, 160, 0});
    GameObject* outline = At("HairbrushOutline", stand, PetBrushing::BrushRest);
    // The two lists run in parallel: entry 0 of the outlines belongs to entry 0 of the objects. A
    // new buildable needs an entry in both.
    buildables->objectsToBuild = {brush};
    buildables->objectOutlines = {outline};
    house.buildableObjectManager = buildables;

    auto* animator = stand->AddComponent<Animator>();
    animator->SetController(BuildAnimation());
    auto* build = stand->AddComponent<BuildPetCareObject>();
    build->primaryObject = brush;
    build->secondaryObject = outline;
    GameObject* smoke = At("BuildSmoke", stand, PetBrushing::BrushRest);
    smoke->SetActive(false);
    build->smoke = smoke;
    build->opacity = At("BuildSmokeOpacity", stand, {0, 1, 0});
    // The colour is written before it is read back below, so the stored original is opaque white
    // rather than whatever the material began with.
    m.smoke.SetVector(BuildPetCareObject::ColorProperty, Vector4{1, 1, 1, 1});
    build->smokeMat = &m.smoke;
    build->smokeMatOrigCol = m.smoke.GetVector(BuildPetCareObject::ColorProperty);
    // Connects the component to the animator whose Build state carries the smoke, opacity and swap
    // events; without it the animation would run but nothing would be exchanged.
    build->Listen(*animator);
    return brush;
}
}  // namespace

PetCareRoom PetCareSceneBuilder::RoomOfAction(PetCareActionType type) {
    using T = PetCareActionType;
    // The default gathers Feed, Poop, Stroke, Ball and Gallowin, and also None. A new type lands
    // in the living room unless it gets its own case here.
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
    // The slot is the place in ActionOrder, not the enum's value: Bath has value 3 but slot 4, and
    // Stroke has value 4 but slot 2. Never index the action list by casting the type.
    for (std::size_t i = 0; i < ActionOrder.size(); ++i)
        if (ActionOrder[i] == type) return static_cast<int>(i);
    return -1;
}

void PetCareSceneBuilder::Build(MenuPetCare& house, GameObject* world) {
    // The care models' animators name these hooks; the first model is built at the first Show.
    PetAnimatorHooks::Register();
    // The loop index is the room's enum value, so every per-room array is filled under the same
    // key. Each room starts out of view, with its camera at -1 and its hit box off.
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
    // The house opens in the living room: its camera outranks the other rooms at -1, and its hit
    // box is the one left on.
    house.roomCameras[living]->SetPriority(10);
    house.roomHitBoxes[living]->SetActive(true);
    house.pettingTutorialCamera =
        GameObject::Create("PettingTutorialCamera", world)->AddComponent<VirtualCamera>();
    house.pettingTutorialCamera->SetPriority(-1);
    const int bathroom = static_cast<int>(PetCareRoom::Bathroom);
    GameObject* bathroomThings = house.perRoomInteractables[bathroom].Get();
    GameObject* bathroomHolder = house.petRoomHolder[bathroom].Get();
    bathroomHolder->GetTransform().localPosition = BathTub::PetRest;
    // The view brush touches are turned through: it faces the brush target from the brushing depth.
    auto* petCamera = At("BrushPetCamera", bathroomThings, BrushTarget - Vector3{0, 0, PetBrushing::BrushDepth})
                          ->AddComponent<Camera>();
    petCamera->fieldOfView = MenuPetCare::defaultFOV;
    petCamera->cullingMask = 0;
    petCamera->SetEnabled(false);
    BathroomMaterials& materials = *bathroomThings->AddComponent<BathroomMaterials>();
    GameObject* brush = BuildHairbrush(house, bathroomThings, materials);

    // Every slot starts as a placeholder with its own shine material; activities take their slot.
    house.allPetCareActions.clear();
    // Both lists are emptied together and refilled in step below, which keeps a slot and its
    // material at the same index.
    house.shineMaterials.clear();
    for (PetCareActionType type : ActionOrder) {
        const std::string name = PetCareActionName(type);
        GameObject* room = house.perRoomInteractables[static_cast<std::size_t>(RoomOfAction(type))].Get();
        auto* slot = GameObject::Create(name + "Placeholder", room)->AddComponent<PlaceholderPetCareAction>();
        slot->type = type;
        auto material = std::make_unique<Material>();
        material->name = name + "Shine";
        material->shader = "Hoplark/Shine";
        // The raw pointer is taken before ownership moves to the house. Moving a unique_ptr leaves
        // the material where it is, so the pointer remains good even when the list grows.
        slot->shineMaterial = {material.get()};
        house.shineMaterials.push_back(std::move(material));
        house.allPetCareActions.push_back(slot);
    }
    // Real activities may come only after the loop above, because PlaceAction refuses any type
    // while the list is empty. Types that receive no activity keep their placeholder.
    for (PetCareAction* action : LivingRoomSceneBuilder::Build(house)) PlaceAction(house, action);
    BuildBath(house, bathroomThings, bathroomHolder, materials);
    BuildBrushing(house, bathroomThings, bathroomHolder, petCamera, brush);
    // The games console and the drums lead into their scenes.
    GameObject* recThings = house.perRoomInteractables[static_cast<std::size_t>(PetCareRoom::RecRoom)].Get();
    auto* console = GameObject::Create("GamesConsole", recThings)->AddComponent<PlayFruitGame>();
    console->gameCam = ActivityCamera("ConsoleCamera", &console->gameObject());
    // Below the pet, clear of the house's own gift box in the middle of the screen.
    console->playGameBtn = MakeButton("GamesConsoleButton", house.Panel.Get(), {540.0f, 480.0f}, {300.0f, 160.0f});
    console->playGameBtn->gameObject().SetActive(false);
    PlaceAction(house, console);
    auto* drums = GameObject::Create("Drums", recThings)->AddComponent<RhythmGameNeed>();
    drums->rhythmCam = ActivityCamera("DrumsCamera", &drums->gameObject());
    drums->petHolder = GameObject::Create("DrumsPetHolder", &drums->gameObject());
    drums->playGameBtn = MakeButton("DrumsButton", house.Panel.Get(), {260.0f, 480.0f}, {200.0f, 160.0f});
    drums->playGameBtn->gameObject().SetActive(false);
    PlaceAction(house, drums);
    auto* booth = GameObject::Create("PhotoBooth", recThings)->AddComponent<PhotoBooth>();
    booth->photoboothCam = ActivityCamera("PhotoboothCamera", &booth->gameObject());
    booth->petHolder = GameObject::Create("PhotoboothPetHolder", &booth->gameObject());
    booth->photoboothBtn = MakeButton("PhotoboothButton", house.Panel.Get(), {820.0f, 480.0f}, {200.0f, 160.0f});
    booth->photoboothBtn->gameObject().SetActive(false);
    PhotoBoothStickers::Fill(*booth);
    PlaceAction(house, booth);

    // Need sprites are indexed by the enum's value, unlike the action slots: entry 3 is for Bath,
    // which sits in slot 4.
    for (std::size_t i = 0; i < house.allNeedSprites.size(); ++i)
        house.allNeedSprites[i] = std::string("Need") + PetCareActionName(static_cast<PetCareActionType>(i));

    // Edge hints: each sits under its own holder, which slides it in and out from the room's side.
    constexpr const char* leftNames[] = {"BlackCat", "Labrador", "Food", "Poop", "LeftBubbles"};
    // The position of a name is its transition index. There are five left and four right names,
    // and the loops run to the transition counts, so a raised count needs a new name or the read
    // goes past the array.
    constexpr const char* rightNames[] = {"Ball", "RightBubbles", "Camera", "Music"};
    GameObject* hints = GameObject::Create("EdgeHints", world);
    for (int i = 0; i < LeftTransitionCount; ++i) {
        GameObject* holder = GameObject::Create(std::string("LeftHint") + leftNames[i], hints);
        // The holder stands 3 units to the side and stays active; only the hint inside it is
        // switched off. The right side mirrors this at +3.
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
    // A screen of 1080 by 1920 gives an aspect of 0.5625. A height of zero passes 0 instead of
    // dividing by it. This comes last, when the house's cameras exist.
    house.ApplyCameraFov(height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f);
}

bool PetCareSceneBuilder::PlaceAction(MenuPetCare& house, PetCareAction* action) {
    if (!action) return false;
    const int index = ActionIndex(action->ActionType());
    // The negative check must precede the cast, which would turn -1 into a huge index. The size
    // check covers a call made while the list is still empty.
    if (index < 0 || static_cast<std::size_t>(index) >= house.allPetCareActions.size()) {
        Log::Warning(std::string("PetCareSceneBuilder: no slot for action ") + PetCareActionName(action->ActionType()));
        return false;
    }
    // A reference to the list's own entry, so the assignment at the end changes the house's list
    // and not a local copy.
    PetCareAction*& slot = house.allPetCareActions[static_cast<std::size_t>(index)];
    // Placing the same action twice ends here and counts as success, so nothing is destroyed or
    // reassigned.
    if (slot == action) return true;
    // An action that brings its own materials keeps them; one without any takes over the material
    // made for its slot, so the highlight works without further setup.
    if (action->shineMaterial.empty() && static_cast<std::size_t>(index) < house.shineMaterials.size())
        action->shineMaterial = {house.shineMaterials[static_cast<std::size_t>(index)].get()};
    // Only a placeholder is destroyed along with its object. A real action that is replaced merely
    // leaves the list and stays in the scene.
    if (auto* placeholder = dynamic_cast<PlaceholderPetCareAction*>(slot)) GameObject::Destroy(&placeholder->gameObject());
    slot = action;
    return true;
}
