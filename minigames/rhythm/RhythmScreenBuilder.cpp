/*
 * Builds by code all that the player sees of the rhythm game: the coloured stage on the lanes, the
 * playing screen, the pause menu, the song choice, the results and the pet with its own camera.
 * Small helpers make the boxes, labels, buttons and bars, and Build hands each finished widget to
 * the score manager, the game manager or the menu screen, which run it afterwards. Callbacks hold
 * handles instead of pointers, so a signal that arrives after its target has gone does nothing.
 * The pop-up templates are a separate step, linked into the score settings by accuracy name.
 */
#include "minigames/rhythm/RhythmScreenBuilder.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "engine/RawImage.h"
#include "engine/RenderTexture.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Time.h"
#include "frontend/MenuSceneBuilder.h"
#include "minigames/MenuRhythmGame.h"
#include "minigames/rhythm/AccuracyPopUp.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/RankSlider.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/ScoreEventReceiver.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/SongEventReceiver.h"
#include "minigames/rhythm/TrackInputEventReceiver.h"
#include "minigames/rhythm/TrackObject.h"

namespace {
constexpr Vector2 Centre{540.0f, 960.0f};
constexpr Vector2 Screen{1080.0f, 1920.0f};
// The pet shares the world with the lanes, and the distance alone keeps it out of the main
// camera's view.
constexpr Vector3 PetSpot{60.0f, 0.0f, 0.0f};  // far from the lanes, seen only by the pet camera
constexpr int PetPictureSide = 256;             // the pet camera's picture, in pixels

// Centres are screen coordinates and not offsets from the parent: a child meant to cover its
// parent is given the same centre, as the caption of a button is.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

Label* Text(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, std::string text, float fontSize,
            Color colour = Color::white()) {
    auto* label = Box(name, parent, centre, size)->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = colour;
    return label;
}

// Covers the full screen, so it must not be a raycast target, or it would take the taps meant for
// what lies under it.
Image* Panel(const std::string& name, GameObject* parent, Color colour) {
    GameObject* go = Box(name, parent, Centre, Screen);
    auto* image = go->AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

// A coloured button with its caption on top.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, const std::string& caption,
                   Color colour, float fontSize = 64.0f) {
    GameObject* go = Box(name, parent, centre, size);
    auto* image = go->AddComponent<Image>();
    // The object's name doubles as the sprite's name, so renaming a button also changes which
    // sprite it asks for.
    image->sprite = name;
    image->color = colour;
    Text("Caption", go, centre, size, caption, fontSize);
    return go->AddComponent<Button>();
}

// A bar for display only: it can't be dragged, and neither of its images takes taps. The slider
// works through the filled image, and max sets the scale that callers use, 100 for the rank bar
// and 1 for the results bar.
Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, float max, Color fillColour) {
    GameObject* go = Box(name, parent, centre, size);
    auto* back = go->AddComponent<Image>();
    back->color = Color(0.15f, 0.15f, 0.2f, 0.9f);
    back->raycastTarget = false;
    auto* fill = Box("Fill", go, centre, size)->AddComponent<Image>();
    fill->color = fillColour;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* slider = go->AddComponent<Slider>();
    slider->maxValue = max;
    slider->interactable = false;
    slider->fillImage = fill;
    // The bar starts empty without telling listeners of a change.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

// Each call makes a new controller. The states are found by these exact names, so a rename has to
// be made wherever they are used as well.
std::shared_ptr<AnimatorController> PetStates() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("inOldAnim", AnimatorParameterType::Bool);
    controller->AddState("Idle2", 2.0f, true);
    controller->AddState("RhythmGameHappy", 1.5f, true);
    controller->AddState("RhythmGameSad", 1.5f, true);
    return controller;
}

// A lane's flash: shown on a press, hidden again after a moment of game time.
class LaneFlash : public Component {
public:
    static constexpr float Seconds = 0.15f;
    // A press during a flash starts the time afresh instead of adding to it. The time is set
    // before the object is shown, since an update with nothing left would hide it again.
    void Show() {
        left = Seconds;
        gameObject().SetActive(true);
    }

protected:
    void Update() override {
        // At 60 frames a second, 0.15 s lasts about nine updates.
        left -= Time::deltaTime();
        if (left <= 0.0f) gameObject().SetActive(false);
    }

private:
    float left = 0.0f;
};

MeshShape* Shape(GameObject* go, PrimitiveShape shape, Vector3 size, Color colour) {
    auto* mesh = go->AddComponent<MeshShape>();
    mesh->shape = shape;
    mesh->size = size;
    mesh->color = colour;
    return mesh;
}

// The colour is captured by value, as the lambda runs later, whenever a pop-up is made from the
// template.
Prefab Pop(const char* name, Color colour) {
    return Prefab{std::string(name) + "Pop", [colour](GameObject& root) {
                      auto* mesh = root.AddComponent<MeshShape>();
                      mesh->shape = PrimitiveShape::Sphere;
                      mesh->size = {0.5f, 0.5f, 0.5f};
                      mesh->color = colour;
                      auto* pop = root.AddComponent<AccuracyPopUp>();
                      // Lifts the pop-up 0.8 units, so that it appears above the spot it is made
                      // for.
                      pop->m_SpawnPosOffset = {0.0f, 0.8f, 0.0f};
                  }};
}
}  // namespace

// The order is a contract with AttachPops, which matches these four by index to its own list of
// names.
RhythmScreenBuilder::PopTemplates RhythmScreenBuilder::MakePopTemplates() {
    return {Pop("Perfect", Color(1.0f, 0.85f, 0.2f)), Pop("Good", Color(0.4f, 0.9f, 0.4f)),
            Pop("Bad", Color(1.0f, 0.5f, 0.2f)), Pop("Miss", Color(0.5f, 0.5f, 0.55f))};
}

// Stores the address of each template in the rows, so pops must outlive the settings and stay
// where it is. A row whose name is not among the four keeps the prefab it had.
void RhythmScreenBuilder::AttachPops(Scoring::ScoreSettings& settings, const PopTemplates& pops) {
    constexpr const char* names[] = {"Perfect", "Good", "Bad", "Miss"};
    for (auto& row : settings.m_AccuracyTable)
        for (std::size_t i = 0; i < pops.size(); ++i)
            if (row.name == names[i]) row.popPrefab = &pops[i];
}

MenuRhythmGame* RhythmScreenBuilder::Build(GameObject& root, const RhythmSceneBuilder::Engine& engine,
                                           Scoring::ScoreManager& scores, RhythmGameManager& manager) {
    // The canvas has its origin in the middle of a 1080 by 1920 screen, hence the centre of 540,
    // 960.
    GameObject* canvas = GameObject::Create("RhythmCanvas", &root);
    canvas->AddComponent<RectTransform>()->sizeDelta = Screen;
    canvas->GetTransform().localPosition = {Centre.x, Centre.y, 0.0f};
    canvas->AddComponent<Canvas>();

    auto* screen = GameObject::Create("MenuRhythmGame", &root)->AddComponent<MenuRhythmGame>();
    screen->scoreManager = &scores;
    screen->rhythmDirector = engine.director;
    screen->gameManager = &manager;

    // The stage: a dark floor, a strip per lane and a target ring where its notes are to be hit; each
    // lane's key or touch flashes its target.
    GameObject* floor = GameObject::Create("Floor", &root);
    // The floor is 16 long and centred at z = 5, so it runs from -3 to 13, past both ends of the
    // 12-unit lanes. Its width of 6.9 leaves a margin around four lanes of 1.5.
    floor->GetTransform().SetPosition({0.0f, -0.06f, RhythmSceneBuilder::LaneLength * 0.5f - 1.0f});
    Shape(floor, PrimitiveShape::Box, {RhythmSceneBuilder::LaneSpacing * 4.6f, 0.05f, RhythmSceneBuilder::LaneLength + 4.0f},
          Color(0.12f, 0.1f, 0.2f));
    const Color laneColours[] = {Color(0.9f, 0.35f, 0.3f), Color(0.95f, 0.75f, 0.2f), Color(0.35f, 0.8f, 0.4f),
                                 Color(0.35f, 0.6f, 1.0f)};
    for (std::size_t i = 0; i < engine.lanes.size(); ++i) {
        TrackObject* lane = engine.lanes[i];
        // A lane without an end point gets its stage parts at the world's origin.
        const Vector3 end = lane->m_EndPoint ? lane->m_EndPoint->GetPosition() : Vector3{};
        // The four colours repeat when there are more lanes.
        const Color colour = laneColours[i % 4];
        GameObject* strip = GameObject::Create("Strip", &lane->gameObject());
        // Half a lane length beyond the end point, so that the strip reaches exactly from the end
        // to the start. Its top lies at -0.02, just over the floor's at -0.035, which keeps the
        // two from covering each other.
        strip->GetTransform().SetPosition(end + Vector3{0.0f, -0.03f, RhythmSceneBuilder::LaneLength * 0.5f});
        // 85% of the spacing is 1.275, which leaves a gap of 0.225 between neighbouring strips.
        Shape(strip, PrimitiveShape::Box, {RhythmSceneBuilder::LaneSpacing * 0.85f, 0.02f, RhythmSceneBuilder::LaneLength},
              Color(colour.r * 0.3f, colour.g * 0.3f, colour.b * 0.3f));
        GameObject* target = GameObject::Create("Target", &lane->gameObject());
        target->GetTransform().SetPosition(end);
        Shape(target, PrimitiveShape::Cylinder, {1.1f, 0.03f, 1.1f}, colour);
        GameObject* flash = GameObject::Create("Flash", &lane->gameObject());
        // A little higher and wider than the target (1.35 against 1.1), so the flash covers it
        // while shown.
        flash->GetTransform().SetPosition(end + Vector3{0.0f, 0.05f, 0.0f});
        Shape(flash, PrimitiveShape::Cylinder, {1.35f, 0.05f, 1.35f}, Color::white());
        auto* shine = flash->AddComponent<LaneFlash>();
        flash->SetActive(false);
        // The receiver sits on the lane because the flash object is switched off most of the time
        // and could not be relied on to listen.
        auto* receiver = lane->gameObject().AddComponent<TrackInputEventReceiver>();
        receiver->m_TrackObject = lane;
        receiver->m_RhythmDirector = engine.director;
        Ref<LaneFlash> marker = shine;
        receiver->m_InputPressed.Connect([marker] {
            if (LaneFlash* m = marker.Get()) m->Show();
        });
    }

    // Playing: score, chain, rank, timer and pause.
    GameObject* gameplay = Box("Gameplay", canvas, Centre, Screen);
    // The score manager keeps these labels and writes to them; the texts given here are what shows
    // before its first update.
    scores.m_ScoreTmp = Text("Score", gameplay, {200.0f, 1780.0f}, {340.0f, 90.0f}, "0", 72.0f);
    scores.m_ChainTmp = Text("Chain", gameplay, {200.0f, 1690.0f}, {340.0f, 70.0f}, "0", 48.0f, Color(0.6f, 0.9f, 1.0f));
    Text("ChainCaption", gameplay, {200.0f, 1630.0f}, {340.0f, 50.0f}, "chain", 32.0f, Color(0.6f, 0.9f, 1.0f));
    auto* rank = Box("Rank", gameplay, {560.0f, 1700.0f}, {420.0f, 36.0f})->AddComponent<RankSlider>();
    rank->m_Slider = MakeSlider("RankBar", &rank->gameObject(), {560.0f, 1700.0f}, {420.0f, 36.0f}, 100.0f, Color::white());
    // The same image that the slider fills, so a change of its colour shows on the bar itself.
    rank->m_SliderFill = rank->m_Slider->fillImage;
    // The bar ends at x = 770 and the icon begins at 790, so the two don't touch.
    rank->m_RankImage = Box("RankIcon", &rank->gameObject(), {820.0f, 1700.0f}, {60.0f, 60.0f})->AddComponent<Image>();
    rank->m_RankImage->raycastTarget = false;
    scores.m_RankSlider = rank;
    manager.timerTmp = Text("Timer", gameplay, {800.0f, 1780.0f}, {300.0f, 70.0f}, "00:00.000", 44.0f);
    // Placed below the timer: the button's top edge is at 1730 and the timer's lower edge at 1745.
    manager.pauseButton = MakeButton("Pause", gameplay, {980.0f, 1660.0f}, {140.0f, 140.0f}, "II", Color(0.3f, 0.3f, 0.4f, 0.9f));
    Text("Keys", gameplay, {540.0f, 420.0f}, {1000.0f, 60.0f}, "Tap the lane as a note reaches its ring (keys D F J K)", 36.0f,
         Color(1.0f, 1.0f, 1.0f, 0.85f));
    GameObject* super = &Text("SuperChain", gameplay, {540.0f, 1350.0f}, {700.0f, 100.0f}, "Super chain!", 80.0f,
                              Color(1.0f, 0.85f, 0.2f))
                             ->gameObject();
    // Hidden until the receiver below reports a super chain, and hidden again when the chain
    // breaks.
    super->SetActive(false);
    // On the panel and not on the label, since the label it switches starts inactive.
    auto* chainEffects = gameplay->AddComponent<ScoreEventReceiver>();
    chainEffects->m_SuperChainThreshold = 10;
    chainEffects->m_ScoreManager = &scores;
    chainEffects->m_RhythmDirector = engine.director;
    Ref<GameObject> superRef = super;
    chainEffects->m_OnSuperChain.Connect([superRef] {
        if (GameObject* s = superRef.Get()) s->SetActive(true);
    });
    chainEffects->m_OnBreakChain.Connect([superRef] {
        if (GameObject* s = superRef.Get()) s->SetActive(false);
    });
    manager.gameplayPanel = gameplay;

    // Panels are made in the order in which they lie: playing screen, pause menu, song choice,
    // results, each over the one before. Of these only the pause menu and the results are switched
    // off here.
    GameObject* pause = Box("PauseMenu", canvas, Centre, Screen);
    Panel("Shade", pause, Color(0.0f, 0.0f, 0.0f, 0.6f));
    Text("Paused", pause, {540.0f, 1250.0f}, {800.0f, 120.0f}, "Paused", 96.0f);
    manager.resumeButton = MakeButton("Resume", pause, {540.0f, 1000.0f}, {560.0f, 160.0f}, "Resume", Color(0.2f, 0.6f, 0.3f));
    manager.endSongButton = MakeButton("EndSong", pause, {540.0f, 780.0f}, {560.0f, 160.0f}, "End song", Color(0.7f, 0.3f, 0.2f));
    // Switched off once its children are complete; the manager holds the panel and both of its
    // buttons to run it from there.
    pause->SetActive(false);
    manager.pauseMenu = pause;

    // The choice: one button per difficulty.
    GameObject* main = Box("MainPanel", canvas, Centre, Screen);
    Panel("Shade", main, Color(0.05f, 0.05f, 0.12f, 0.75f));
    Text("Title", main, {540.0f, 1480.0f}, {900.0f, 140.0f}, "Drum Beats", 110.0f, Color(1.0f, 0.85f, 0.3f));
    Text("Prompt", main, {540.0f, 1340.0f}, {900.0f, 80.0f}, "Choose a song", 56.0f);
    constexpr const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const Color colours[] = {Color(0.25f, 0.65f, 0.3f), Color(0.85f, 0.55f, 0.15f), Color(0.8f, 0.25f, 0.25f)};
    for (int i = 0; i < 3; ++i) {
        const std::string name = difficulties[i];
        // The centres are 1120, 890 and 660; with a height of 200 that leaves 30 between buttons.
        const float y = 1120.0f - 230.0f * static_cast<float>(i);
        Button* button = MakeButton(name, main, {540.0f, y}, {640.0f, 200.0f}, name, colours[i], 72.0f);
        // Moves the caption up by 25 to make room for the two lines under it. For the first button
        // these are at 1085 and 1045, both above its lower edge at 1020.
        if (GameObject* caption = button->gameObject().FindChild("Caption"))
            caption->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, 25.0f});
        const auto index = static_cast<std::size_t>(i);
        // The index pairs button and song, so the songs must be listed from easy to hard. A short
        // list or an empty slot merely leaves out the song's name; the button is made all the
        // same.
        if (index < manager.Songs().size() && manager.Songs()[index])
            Text("SongName", &button->gameObject(), {540.0f, y - 35.0f}, {600.0f, 44.0f}, manager.Songs()[index]->FullName(), 36.0f,
                 Color(1.0f, 1.0f, 1.0f, 0.85f));
        // Starts blank; the screen keeps the label by the same index to fill in later.
        screen->bestTexts[index] = Text("Best", &button->gameObject(), {540.0f, y - 75.0f}, {600.0f, 36.0f}, "", 30.0f,
                                        Color(1.0f, 0.9f, 0.5f, 1.0f));
        Ref<MenuRhythmGame> target = screen;
        // The name is captured by value because it ends with this turn of the loop, and it is also
        // what StartGame gets to tell the songs apart.
        button->onClick.Connect([target, name] {
            if (MenuRhythmGame* live = target.Get()) live->StartGame(name);
        });
    }
    screen->mainPanel = main;

    // The results, with the pet seen by its own camera.
    GameObject* end = Box("EolPanel", canvas, Centre, Screen);
    Panel("Shade", end, Color(0.05f, 0.05f, 0.12f, 0.8f));
    // Blank here, like the difficulty below, because both depend on the song that was played.
    screen->wellDoneText = Text("WellDone", end, {540.0f, 1560.0f}, {900.0f, 130.0f}, "", 100.0f, Color(1.0f, 0.85f, 0.3f));
    screen->difficultyText = Text("Difficulty", end, {540.0f, 1430.0f}, {600.0f, 80.0f}, "", 60.0f);
    for (int star = 0; star < 3; ++star) {
        // The stars stand at x = 300, 540 and 780, 40 apart at their edges.
        const float x = 300.0f + 240.0f * static_cast<float>(star);
        GameObject* slot = Box("Star" + std::to_string(star + 1), end, {x, 1180.0f}, {200.0f, 200.0f});
        auto* empty = slot->AddComponent<Label>();
        empty->text = "*";  // the font has no star sign: a large asterisk
        empty->fontSize = 320.0f;
        empty->color = Color(0.3f, 0.3f, 0.35f, 1.0f);
        // The lit star has the same centre and font size as the dim one, so switching it on covers
        // the dim one exactly. It is a child of the slot and carries the particles, so one switch
        // brings both.
        GameObject* lit = Box("Lit", slot, {x, 1180.0f}, {200.0f, 200.0f});
        auto* litStar = lit->AddComponent<Label>();
        litStar->text = "*";
        litStar->fontSize = 320.0f;
        litStar->color = Color(1.0f, 0.85f, 0.2f, 1.0f);
        lit->AddComponent<ParticleSystem>()->duration = 0.6f;
        lit->SetActive(false);
        // The screen gets the lit object itself and not the particle system, as it is the object
        // that has to be switched on.
        screen->starParticles[static_cast<std::size_t>(star)] = lit;
    }
    // Its maximum is 1, so the value is a share of the full bar: 0.5 fills half of it.
    screen->fillBar = MakeSlider("FillBar", end, {540.0f, 960.0f}, {800.0f, 60.0f}, 1.0f, Color(1.0f, 0.85f, 0.2f));
    screen->scoreText = Text("ScoreText", end, {540.0f, 850.0f}, {700.0f, 120.0f}, "0", 96.0f);
    // The pet camera's picture, between the score and the continue button, on a frame of its own.
    auto* petFrame = Box("PetFrame", end, {540.0f, 660.0f}, {260.0f, 260.0f})->AddComponent<Image>();
    petFrame->color = Color(0.2f, 0.22f, 0.35f, 1.0f);
    petFrame->raycastTarget = false;
    // At 240 in a frame of 260, the picture leaves a border of 10 on each side.
    auto* petPicture = Box("PetPicture", end, {540.0f, 660.0f}, {240.0f, 240.0f})->AddComponent<RawImage>();
    // The texture is shared: the pet camera is given the same one below, and that link is what
    // brings the pet into this picture.
    petPicture->texture = std::make_shared<RenderTexture>(PetPictureSide, PetPictureSide);
    petPicture->color = Color::white();  // the picture's tint: none
    petPicture->raycastTarget = false;
    screen->continueBtn = MakeButton("Continue", end, {540.0f, 420.0f}, {560.0f, 170.0f}, "Continue", Color(0.2f, 0.55f, 0.85f));
    // Off on its own, so opening the results panel doesn't show it; it has to be switched on
    // separately.
    screen->continueBtn->gameObject().SetActive(false);
    end->SetActive(false);
    screen->eolPanel = end;

    GameObject* pet = GameObject::Create("RhythmPet", &root);
    // The camera below is placed relative to the same spot, so the two move together if it
    // changes.
    pet->GetTransform().SetPosition(PetSpot);
    auto* body = pet->AddComponent<MeshShape>();
    body->shape = PrimitiveShape::Capsule;
    body->size = {0.9f, 1.3f, 0.9f};
    body->color = Color(0.8f, 0.6f, 0.3f, 1.0f);
    auto* animator = pet->AddComponent<Animator>();
    animator->SetController(PetStates());
    screen->petAnimator = animator;
    GameObject* petCamera = GameObject::Create("PetCamera", &root);
    // Close enough that the pet fills most of the picture.
    petCamera->GetTransform().SetPosition(PetSpot + Vector3{0.0f, 0.1f, -1.9f});
    petCamera->AddComponent<Camera>()->targetTexture = petPicture->texture;
    // The screen receives the camera's object, so it can switch the whole object on and off.
    screen->renderTextureCamera = petCamera;

    // The song's end leads to the results.
    auto* songEvents = root.AddComponent<SongEventReceiver>();
    songEvents->m_RhythmDirector = engine.director;
    Ref<MenuRhythmGame> target = screen;
    songEvents->m_OnSongEnd.Connect([target] {
        if (MenuRhythmGame* live = target.Get()) live->EndGame();
    });
    return screen;
}
