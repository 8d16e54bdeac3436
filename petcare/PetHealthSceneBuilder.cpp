/*
 * Builds the first-aid cabinet in the house's bathroom and the pieces of the health screen, and
 * stores references to them in the fields of the components involved. Build makes the cabinet
 * first, then the health bar, the tools, the reward pieces and one panel per treatment, and calls
 * SetUp once those references are filled. Small helpers create a sized object, with a picture, a
 * drag surface or a label where needed, and the treatment functions compose their panels from
 * them. One index ties the tool table, the tool buttons and the treatment panels together, so
 * their order must stay in step.
 */
#include "petcare/PetHealthSceneBuilder.h"

#include <iterator>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/VirtualCamera.h"
#include "petcare/EarInfectionMinigame.h"
#include "petcare/EyeInfectionMinigame.h"
#include "petcare/FleaMinigame.h"
#include "petcare/FluMinigame.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"
#include "petcare/PetCareSceneBuilder.h"
#include "petcare/PetHealth.h"
#include "petcare/TemperatureMinigame.h"
#include "petcare/ToothBrushingMinigame.h"
#include "runner/SwipeInputButton.h"

namespace {
// Positions are local to the parent, which is centred on the screen for panels: canvas units with
// the origin at the canvas centre.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    // The RectTransform is added here, which is what lets RectOf find one on objects made by Box,
    // Picture, Grip or Words. Objects made directly with GameObject::Create get none from this
    // code.
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    return go;
}

// The name does double duty as object name and sprite key, so renaming an object built here also
// changes the picture it asks for. A numbered name such as Layer0 asks for a sprite of its own.
Image* Picture(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    Image* image = Box(name, parent, at, size)->AddComponent<Image>();
    image->sprite = name;
    return image;
}

// A drag surface that is also what moves.
SwipeInputButton* Grip(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    // Image and SwipeInputButton share one object, so callers can get from the returned button to
    // its picture with GetComponent and to its rectangle with RectOf.
    GameObject* go = Box(name, parent, at, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<SwipeInputButton>();
}

RectTransform* RectOf(GameObject* go) { return go->GetComponent<RectTransform>(); }

// The key is looked up once, while the label is being built. The colour is left alone; callers
// that want Ink set it on the returned label.
Label* Words(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const char* key, float fontSize) {
    Label* label = Box(name, parent, at, size)->AddComponent<Label>();
    label->text = Localization::Get(key);
    label->fontSize = fontSize;
    return label;
}

// Dark text for captions that lie on coloured bottles and tools.
constexpr Color Ink{0.1f, 0.1f, 0.12f, 1.0f};

// Each treatment's tool, in PetHealthMinigameType order: its look, the colour that tells it apart, its
// caption and the treatment's instruction line.
struct FirstAidTool {
    // Also becomes the name of the tool's object, because Grip uses one string for both.
    const char* sprite;
    Color colour;
    const char* caption;
    const char* instruction;
};
// A row's index sets the tool's place in the row of buttons, its slot in firstAidButtons and
// firstAidIcons, and the treatment panel that receives its instruction. Row 1, the medicine,
// therefore goes with the Cold slot.
const FirstAidTool Tools[] = {
    {"EyeDropsItem", Color::FromBytes(0x4C, 0xB8, 0xE8), "FirstAidEyeDrops", "FirstAidHowEyeInfection"},
    {"MedicineItem", Color::FromBytes(0xE0, 0x5A, 0x8C), "FirstAidMedicine", "FirstAidHowCold"},
    {"TorchItem", Color::FromBytes(0xF0, 0xC8, 0x30), "FirstAidTorch", "FirstAidHowEarInfection"},
    {"ThermometerItem", Color::FromBytes(0xE8, 0x70, 0x30), "FirstAidThermometer", "FirstAidHowTemperature"},
    {"ToothbrushItem", Color::FromBytes(0x50, 0xC0, 0x80), "FirstAidToothbrush", "FirstAidHowTeeth"},
    {"TweezersItem", Color::FromBytes(0x9A, 0x7C, 0xD8), "FirstAidTweezers", "FirstAidHowFleas"},
};

// Makes a treatment's panel at full canvas size, 1080 by 1920 and centred, so its children use x
// from -540 to 540 and y from -960 to 960. Panel is set here because the matching Build function
// reads it at once; T needs Panel and healthScreen fields and must fit a MiniGameMenu slot.
template <typename T>
T* TreatmentPanel(const char* name, GameObject* screenPanel, MenuPetHealth& health) {
    GameObject* panel = Box(name, screenPanel, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    T* game = panel->AddComponent<T>();
    game->Panel = panel;
    game->healthScreen = &health;
    return game;
}

// Lays out the row of flavour bottles, the recipe cups along the top, the result cup in the
// middle, and the pouring cup and medicine bottle used between them.
void BuildFlu(FluMinigame& game) {
    GameObject* panel = game.Panel.Get();
    // These spellings are joined with Bottle and Icon to form sprite names, so they have to match
    // the artwork's names, not the dictionary. The three tables here share one index: a new
    // flavour needs an entry in each.
    constexpr const char* flavours[] = {"Rasberry", "Strawberry", "Apple", "Lemon", "Orange", "Pickle"};
    constexpr const char* names[] = {"FlavourRaspberry", "FlavourStrawberry", "FlavourApple",
                                     "FlavourLemon", "FlavourOrange", "FlavourPickle"};
    const Color colours[] = {{0.8f, 0.1f, 0.4f, 1}, {1.0f, 0.2f, 0.2f, 1}, {0.4f, 0.9f, 0.2f, 1},
                             {1.0f, 0.95f, 0.2f, 1}, {1.0f, 0.6f, 0.1f, 1}, {0.3f, 0.5f, 0.1f, 1}};
    for (int i = 0; i < FluMinigame::MedicineCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Bottles stand 150 units apart: index 0 is at x -375 and index 5 at -375 + 750 = 375,
        // which centres a row of six. With a width of 120, neighbours are 30 units apart.
        SwipeInputButton* bottle =
            Grip(std::string(flavours[i]) + "Bottle", panel, {-375.0f + 150.0f * static_cast<float>(i), -600.0f}, {120, 160});
        // A bottle in its flavour's colour, named on its label.
        bottle->GetComponent<Image>()->color = colours[i];
        // As a child of the bottle, the caption travels with it during a drag. Its 140 units
        // overhang the bottle by 10 on each side and still fit the 150 spacing.
        Words("Caption", &bottle->gameObject(), {0.0f, -60.0f}, {140.0f, 36.0f}, names[i], 20.0f)->color = Ink;
        game.medicine[slot] = bottle;
        game.medicineRects[slot] = RectOf(&bottle->gameObject());
        // Stored as a name, not an object: the icon picture for this flavour is chosen by sprite
        // key.
        game.medicineIcons[slot] = std::string(flavours[i]) + "Icon";
        game.medicineColours[slot] = colours[i];
    }
    for (int i = 0; i < FluMinigame::StepCount; ++i) {
        // Index 0, 1 and 2 give x -200, 0 and 200, so three steps sit centred above the play area.
        GameObject* cup = Box("RecipeCup" + std::to_string(i), panel, {-200.0f + 200.0f * static_cast<float>(i), 500.0f}, {150, 180});
        // Must be a reference: the pictures are written straight into the game's own entry, and a
        // copy would be lost at the end of the pass.
        auto& task = game.taskCups[static_cast<std::size_t>(i)];
        task.water = Picture("Water", cup, {0, -30}, {120, 100});
        task.icon = Picture("Icon", cup, {0, 20}, {80, 80});
        task.passOrFail = Picture("Mark", cup, {0, 100}, {60, 60});
    }
    GameObject* result = Box("ResultCup", panel, {0.0f, -100.0f}, {200, 240});
    for (int i = 0; i < FluMinigame::StepCount; ++i) {
        // Layers go from the bottom up at y -80, 0 and 80. Each is 80 high, so three of them fill
        // the cup's 240 units without a gap or overlap.
        Image* layer = Picture("Layer" + std::to_string(i), result, {0.0f, -80.0f + 80.0f * static_cast<float>(i)}, {180, 80});
        // A vertically filled image can be shown in part along its height, which lets a layer rise
        // like liquid.
        layer->type = Image::Type::Filled;
        layer->fillMethod = Image::FillMethod::Vertical;
        game.resultCupLayers[static_cast<std::size_t>(i)] = layer;
    }
    // Icon, water and stream are children of this one object, so moving or hiding the cup takes
    // all three along. It starts hidden.
    GameObject* pouring = Box("PouringCup", panel, {50.0f, 150.0f}, {140, 160});
    game.pouringCup = RectOf(pouring);
    game.pouringCupIcon = Picture("Icon", pouring, {0, 0}, {80, 80});
    game.pouringCupWater = Picture("Water", pouring, {0, -30}, {120, 80});
    game.pouringCupStream = Picture("Stream", pouring, {-40, -120}, {30, 160});
    pouring->SetActive(false);
    Image* medicineBottle = Picture("MedicineBottle", panel, {320.0f, -100.0f}, {140, 220});
    medicineBottle->color = Color::FromBytes(0xB8, 0xD8, 0xE8);  // clear glass
    game.medicineBottle = RectOf(&medicineBottle->gameObject());
}

// Builds the hot spot, the reading, the thermometer and the plate that carries the ice.
void BuildTemperature(TemperatureMinigame& game) {
    GameObject* panel = game.Panel.Get();
    game.hotSpot = Picture("HotSpot", panel, {0.0f, 250.0f}, {160, 160});
    // Despite the field's name this is a picture's object, not a Label; it is kept as a
    // GameObject.
    game.text = &Picture("Reading", panel, {200.0f, 300.0f}, {200, 80})->gameObject();
    SwipeInputButton* thermometer = Grip("Thermometer", panel, {-300.0f, -400.0f}, {60, 200});
    game.thermometer = thermometer;
    game.thermometerRect = RectOf(&thermometer->gameObject());
    GameObject* plate = Box("Plate", panel, {0.0f, -300.0f}, {320, 120});
    plate->AddComponent<Image>()->sprite = "Plate";
    game.plate = RectOf(plate);
    // The ice is a child of the plate, so its position is relative to the plate's centre and it
    // follows when the plate moves.
    SwipeInputButton* ice = Grip("Ice", plate, {0.0f, 20.0f}, {90, 90});
    game.ice = ice;
    game.iceImage = ice->gameObject().GetComponent<Image>();
}

void BuildTeeth(ToothBrushingMinigame& game) {
    GameObject* panel = game.Panel.Get();
    for (int i = 0; i < ToothBrushingMinigame::TeethCount; ++i) {
        // The remainder picks the column and the test against 3 picks the row. Tooth 4 gets x -150
        // + 150 = 0 and y -150, the middle of the lower row. The grid holds six: index 6 would
        // land exactly on tooth 3.
        const float x = -150.0f + 150.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 150.0f : -150.0f;
        game.teeth[static_cast<std::size_t>(i)] = Picture("ToothDirt" + std::to_string(i), panel, {x, y}, {80, 100});
    }
    // The germs are all created at the panel's centre; no separate places are given to them here.
    for (int i = 0; i < ToothBrushingMinigame::BacteriaCount; ++i)
        game.bacteria[static_cast<std::size_t>(i)] = Picture("ToothGerm" + std::to_string(i), panel, {0, 0}, {40, 40});
    SwipeInputButton* brush = Grip("Toothbrush", panel, {300.0f, -500.0f}, {80, 300});
    game.brush = brush;
    game.brushRect = RectOf(&brush->gameObject());
    // An inactive child at the brush's centre that marks a 60 by 40 area and moves with the brush.
    GameObject* tip = Box("BrushTip", &brush->gameObject(), {0.0f, 0.0f}, {60, 40});
    tip->SetActive(false);
    game.brushTip = RectOf(tip);
    // Created without Box, so it gets neither a size nor a position here.
    game.sparkle = GameObject::Create("Sparkle", panel)->AddComponent<ParticleSystem>();
}

void BuildEar(EarInfectionMinigame& game) {
    GameObject* panel = game.Panel.Get();
    for (int i = 0; i < EarInfectionMinigame::BacteriaCount; ++i) {
        // The box is the parent and the picture fills it exactly, so moving the box moves the
        // visible germ and the two cannot drift apart.
        GameObject* box = Box("EarGermHitBox" + std::to_string(i), panel, {0, 0}, {80, 80});
        game.bacteriaHitbox[static_cast<std::size_t>(i)] = RectOf(box);
        game.bacteriaImage[static_cast<std::size_t>(i)] = Picture("EarGerm", box, {0, 0}, {80, 80});
    }
    // The whole ear is the torch's touch surface; the torch picture rests at the bottom.
    GameObject* surface = Box("TorchSurface", panel, {0, 0}, {1080, 1920});
    // Unlike the other tools, input and picture are separate objects here: touches arrive on the
    // surface while torchRect refers to the picture.
    game.torch = surface->AddComponent<SwipeInputButton>();
    game.torchRect = Picture("Torch", panel, {0.0f, -750.0f}, {120, 200});
    GameObject* light = Box("TorchLight", panel, {0, 0}, {160, 160});
    light->AddComponent<Image>()->sprite = "TorchLight";
    // The light starts hidden; torchLightHolder still gives access to its rectangle.
    light->SetActive(false);
    game.torchLightHolder = RectOf(light);
}

void BuildFleas(FleaMinigame& game) {
    GameObject* panel = game.Panel.Get();
    for (int i = 0; i < FleaMinigame::FleaCount; ++i)
        game.fleasOnDog[static_cast<std::size_t>(i)] = RectOf(&Picture("Flea" + std::to_string(i), panel, {0, 0}, {24, 24})->gameObject());
    GameObject* jar = Box("Jar", panel, {380.0f, 500.0f}, {160, 200});
    // The jar holds one hidden flea for each flea on the dog, under the same index. Index 0, 1 and
    // 2 stand at x -40, 0 and 40.
    for (int i = 0; i < FleaMinigame::FleaCount; ++i) {
        GameObject* copy = &Picture("JarFlea" + std::to_string(i), jar, {-40.0f + 40.0f * static_cast<float>(i), -50.0f}, {24, 24})->gameObject();
        copy->SetActive(false);
        game.fleasInJar[static_cast<std::size_t>(i)] = copy;
    }
    SwipeInputButton* glass = Grip("MagnifyingGlass", panel, {-350.0f, -600.0f}, {200, 200});
    game.magnifyingGlass = glass;
    game.magnifyingGlassHolder = RectOf(&glass->gameObject());
    // The hit box is 160 wide inside a 200 wide picture, so the outer 20 units on each side do not
    // count as glass. Being a child, it follows the drag.
    game.magnifyingGlassHitbox = RectOf(Box("GlassHitBox", &glass->gameObject(), {0, 0}, {160, 160}));
    SwipeInputButton* tweezers = Grip("Tweezers", panel, {350.0f, -600.0f}, {60, 200});
    game.tweezers = tweezers;
    game.tweezersHolder = RectOf(&tweezers->gameObject());
    game.tweezerImage = tweezers->gameObject().GetComponent<Image>();
    // A small target, 30 by 30 at the tweezers' centre, against a picture of 60 by 200.
    game.tweezersHitbox = RectOf(Box("TweezersHitBox", &tweezers->gameObject(), {0, 0}, {30, 30}));
}

void BuildEye(EyeInfectionMinigame& game) {
    GameObject* panel = game.Panel.Get();
    // The maze's frame: a touch at canvas point c is the maze point c + TouchOffset.
    GameObject* maze = Box("Maze", panel, {-EyeInfectionMinigame::TouchOffset.x, -EyeInfectionMinigame::TouchOffset.y}, {0, 0});
    // Descend, along the bottom, climb, along the top, descend to the bacterium.
    const bool bottoms[] = {false, true, true, false, false};
    // Even pieces are vertical and odd ones horizontal, and they are appended in path order. Piece
    // 2, for example, is the climb: vertical, with isBottom true because it follows the run along
    // the bottom. All pieces start at the maze's origin at 50 by 50.
    for (int i = 0; i < 5; ++i) {
        EyeInfectionMinigame::MazePiece piece;
        GameObject* go = Box("MazePiece" + std::to_string(i), maze, {0, 0}, {50, 50});
        go->AddComponent<Image>()->sprite = i % 2 == 0 ? "MazeVertical" : "MazeHorizontal";
        auto* rt = RectOf(go);
        // Vertical pieces hang from their anchored point; horizontal ones start at it.
        rt->pivot = i % 2 == 0 ? Vector2{0.5f, 1.0f} : Vector2{0.0f, 0.5f};
        piece.rect = rt;
        piece.isVertical = i % 2 == 0;
        piece.isBottom = bottoms[i];
        game.mazePieces.push_back(piece);
    }
    game.bacteria = RectOf(&Picture("EyeGerm", maze, {0, 0}, {60, 60})->gameObject());
    // The pipette is parented to the maze, so PipetteStart is a maze point and not a canvas point.
    SwipeInputButton* pipette = Grip("Pipette", maze, EyeInfectionMinigame::PipetteStart, {40, 120});
    game.pipette = pipette;
    game.pipetteRect = RectOf(&pipette->gameObject());
}

// Builds the cabinet under the bathroom's interactables, with its doors, cameras and pet holder,
// and a touch button on the house panel. It links cabinet and health screen in both directions.
void BuildCabinet(MenuPetHealth& health, MenuPetCare& house) {
    GameObject* bathroom = house.perRoomInteractables[static_cast<std::size_t>(PetCareRoom::Bathroom)].Get();
    GameObject* cabinetObject = GameObject::Create("FirstAidCabinet", bathroom);
    auto* cabinet = cabinetObject->AddComponent<PetHealth>();
    cabinet->leftDoor = GameObject::Create("LeftDoor", cabinetObject);
    cabinet->rightDoor = GameObject::Create("RightDoor", cabinetObject);
    cabinet->cabinetCam = GameObject::Create("CabinetCamera", cabinetObject)->AddComponent<VirtualCamera>();
    // Both cameras start at -1, the same resting priority PetPetting gives its close-up cameras,
    // so neither asks for the view yet.
    cabinet->cabinetCam->SetPriority(-1);
    cabinet->healthCam = GameObject::Create("HealthCamera", cabinetObject)->AddComponent<VirtualCamera>();
    cabinet->healthCam->SetPriority(-1);
    cabinet->petHolder = GameObject::Create("TreatmentPetHolder", cabinetObject);
    cabinet->petHolder->SetActive(false);
    cabinet->healthMenu = &health;
    // The loop must go by reference, since the address of each material is kept. Those pointers
    // refer to the cabinet's own cabinetMaterials, so that collection must not be resized or
    // replaced while shineMaterial is in use.
    for (Material& material : cabinet->cabinetMaterials) {
        material.name = "FirstAidCabinetShine";
        cabinet->shineMaterial.push_back(&material);
    }
    // The button lives on the house's panel, not under the cabinet, so without that panel the
    // cabinet is built with no button and its two button fields stay as they were.
    if (GameObject* housePanel = house.Panel.Get()) {
        GameObject* button = Box("FirstAidCabinetButton", housePanel, {300.0f, 100.0f}, {200, 260});
        Image* area = button->AddComponent<Image>();
        area->sprite = "FirstAidCabinetButton";
        area->color = Color::clear();  // over the cabinet: touches only
        cabinet->openHealthMenuBtn = button->AddComponent<Button>();
        cabinet->cabinetButton = button;
        button->SetActive(false);
    }
    health.petHealth = cabinet;
    // Registration comes last, when the cabinet's fields are already filled.
    PetCareSceneBuilder::PlaceAction(house, cabinet);
}
}  // namespace

// Runs once the house exists, because the cabinet is placed in one of its rooms. The steps after
// the cabinet all hang their objects on the health screen's panel.
void PetHealthSceneBuilder::Build(MenuPetHealth& health, MenuPetCare& house) {
    BuildCabinet(health, house);
    GameObject* panel = health.Panel.Get();
    // Without a panel only the cabinet is built; the screen's fields stay unfilled and SetUp is
    // not called.
    if (!panel) return;
    GameObject* bar = Box("HealthBar", panel, {0.0f, 700.0f}, {600, 60});
    auto* slider = bar->AddComponent<Slider>();
    Image* fill = Picture("HealthBarFill", bar, {0, 0}, {600, 60});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // The fill is attached before the value is set, so the slider already has its image when
    // SetValue runs.
    slider->fillImage = fill;
    // The pet is a little unwell whenever the house is built.
    slider->SetValue(0.6f);
    health.healthBar = slider;
    health.healthBarFill = fill;
    // Both loops below index Tools up to MinigameCount, so a treatment added without a row here
    // stops the compile instead of reading past the table.
    static_assert(std::size(Tools) == MenuPetHealth::MinigameCount);
    for (int i = 0; i < MenuPetHealth::MinigameCount; ++i) {
        const FirstAidTool& tool = Tools[i];
        // The six tools stand 160 units apart, from x -400 to -400 + 800 = 400. With a width of
        // 140 they leave gaps of 20.
        SwipeInputButton* item = Grip(tool.sprite, panel, {-400.0f + 160.0f * static_cast<float>(i), -750.0f}, {140, 140});
        item->GetComponent<Image>()->color = tool.colour;
        // On the tool's lower edge, clear of the treatments' pieces above and the advert strip below.
        Words("Caption", &item->gameObject(), {0.0f, -48.0f}, {140.0f, 40.0f}, tool.caption, 22.0f)->color = Ink;
        health.firstAidButtons[static_cast<std::size_t>(i)] = item;
        health.firstAidIcons[static_cast<std::size_t>(i)] = RectOf(&item->gameObject());
    }
    // Only a rectangle with no picture, so it marks the pet's area without drawing anything.
    health.petHitBox = RectOf(Box("PetHitBox", panel, {0.0f, 0.0f}, {500, 600}));
    GameObject* coin = Box("RewardCoin", panel, {0, 0}, {120, 120});
    Picture("CoinImage", coin, {0, 0}, {120, 120});
    // Hidden by zero scale while staying active, so it can be made to appear by scaling alone. The
    // picture is a child and shrinks with it.
    coin->GetTransform().localScale = Vector3{0, 0, 0};
    health.coinRect = RectOf(coin);
    for (int i = 0; i < 2; ++i) {
        GameObject* heart = &Picture("HeartPoof" + std::to_string(i), panel, {-120.0f + 240.0f * static_cast<float>(i), 300.0f}, {160, 160})->gameObject();
        heart->SetActive(false);
        health.heartPoofs[static_cast<std::size_t>(i)] = heart;
    }

    using T = PetHealthMinigameType;
    // Returns a reference so that the assignments below write into the array itself. The enum
    // value picks the slot, so the order in which the panels are built does not affect which
    // treatment lands where.
    auto slot = [&health](T type) -> Ref<MiniGameMenu>& { return health.PetHealthMinigames[static_cast<std::size_t>(type)]; };
    auto* eye = TreatmentPanel<EyeInfectionMinigame>("EyeInfectionMinigame", panel, health);
    BuildEye(*eye);
    slot(T::EyeInfection) = eye;
    auto* flu = TreatmentPanel<FluMinigame>("FluMinigame", panel, health);
    BuildFlu(*flu);
    slot(T::Cold) = flu;
    auto* ear = TreatmentPanel<EarInfectionMinigame>("EarInfectionMinigame", panel, health);
    BuildEar(*ear);
    slot(T::EarInfection) = ear;
    auto* temperature = TreatmentPanel<TemperatureMinigame>("TemperatureMinigame", panel, health);
    BuildTemperature(*temperature);
    slot(T::Temperature) = temperature;
    auto* teeth = TreatmentPanel<ToothBrushingMinigame>("ToothBrushingMinigame", panel, health);
    BuildTeeth(*teeth);
    slot(T::Teeth) = teeth;
    auto* fleas = TreatmentPanel<FleaMinigame>("FleaMinigame", panel, health);
    BuildFleas(*fleas);
    slot(T::Fleas) = fleas;
    // Each treatment says what to do at its top, over its own pieces.
    for (int i = 0; i < MenuPetHealth::MinigameCount; ++i)
        if (MiniGameMenu* game = health.PetHealthMinigames[static_cast<std::size_t>(i)].Get())
            Words("Instruction", &game->gameObject(), {0.0f, 590.0f}, {1000.0f, 110.0f}, Tools[i].instruction, 38.0f);
    // Over the panels: the help hand points at their tools.
    GameObject* hand = &Picture("InstructionalHand", panel, {0, 0}, {120, 160})->gameObject();
    // Hidden until needed, like the treatment panels just below.
    hand->SetActive(false);
    health.instructionalHand = hand;
    for (auto& game : health.PetHealthMinigames)
        if (game) game->gameObject().SetActive(false);
    // Has to stay last: by now the references are stored and the treatment panels are switched
    // off.
    health.SetUp();
}
