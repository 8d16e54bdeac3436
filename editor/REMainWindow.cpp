/*
 * Draws the level editor's panels in immediate mode and turns keyboard and mouse input into
 * camera, grid and test-speed values. A GUI pass sets the scale and the windows' screen size
 * first, because the panels, dialogs and import browser are laid out in those scaled units. Input
 * handling changes only zoom, height, yaw and projection; CameraPosition derives the place from
 * them, and ApplyCamera writes it to the engine camera. Grid step, test speed and starting theme
 * are statics shared with the rest of the editor, so a change here is seen there too. Work that
 * should not run in the middle of drawing goes into the controller's PendingGUIOperations.
 */
#include "editor/REMainWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameConstants.h"
#include "editor/BaseWindow.h"
#include "editor/ConfirmationDialog.h"
#include "editor/CreateSegmentDialog.h"
#include "editor/CreateTileDialog.h"
#include "editor/DebugLogWindow.h"
#include "editor/GlobalCoinSettingsWindow.h"
#include "editor/SegmentExplorerWindow.h"
#include "editor/TileExplorerWindow.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImmediateGui.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "engine/TextResources.h"
#include "engine/Transform.h"
#include "engine/WorldLines.h"
#include "core/records/LevelEnum.h"

namespace {

// The largest float has 39 digits before the point, so with the two or three decimals asked for
// here the text fits the buffer. Fixed(1.5f, 2) gives "1.50".
std::string Fixed(float value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

// Built on the first call and kept, so the returned reference stays valid between passes. The
// theme widget casts list positions to enum values and back, so the order of names must match
// values counted from 0.
const std::vector<std::string>& ThemeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (std::string_view name : LevelEnum<enCellSubTheme>::names) v.emplace_back(name);
        return v;
    }();
    return names;
}

// Both panels are placed in reference units, not pixels, and the same rectangles decide whether
// the pointer is over them.
constexpr Rect ToolboxRect{0, 0, RESettings::ToolboxWidth, REMainWindow::originalHeight};
constexpr Rect HierarchyRect{REMainWindow::originalWidth - RESettings::HierarchyWidth, 0, RESettings::HierarchyWidth,
                             REMainWindow::originalHeight};
// The information column, right of the toolbox; the pointer over it still reaches the 3D view.
constexpr Rect InfoRect{RESettings::ToolboxWidth + 8, 0, 520, 300};

}  // namespace

// Width and height scale separately, so the aspect ratio is not kept: 1920 x 1080 with slide 1
// gives 1.5 and 1.35.
Vector3 REMainWindow::CalculateGUIScale(float screenWidth, float screenHeight, float slide) {
    return {screenWidth / originalWidth * slide, screenHeight / originalHeight * slide, 1.0f};
}

std::string REMainWindow::ZoomText() const {
    return "Cam Zoom: " + Fixed(cameraZoom, 2) + "  /   Cam Height: " + Fixed(cameraHeight, 2);
}

std::string REMainWindow::GridText() { return "Grid Size: " + Fixed(RESettings::Gridstep, 1); }

std::string REMainWindow::SpeedText() {
    return "Testing Speeds: Min[" + Fixed(GameConstants::GameplayConstants::MinSpeed(), 3) + "] / Current[" +
           Fixed(REMain::TestingSpeed, 3) + "] / Max[" + Fixed(GameConstants::GameplayConstants::MaxSpeed(), 3) + "]";
}

void REMainWindow::DrawGUI(ImmediateGui& gui, REMain& main, float screenWidth, float screenHeight, Vector2 pointer) {
    if (REMain::IsInTestingMode) {
        return;
    }
    guiScale = CalculateGUIScale(screenWidth, screenHeight, guiSlide);
    // Dividing by the scale leaves 1280 x 800 divided by guiSlide, whatever the pixel size; a
    // slide of 2 gives 640 x 400. Screen sizes and slide must be non-zero.
    RovOziv::BaseWindow::screenSize = {screenWidth / guiScale.x, screenHeight / guiScale.y};

    gui.BeginArea("Info", InfoRect, false);
    gui.PushId("Info");
    gui.Label("Rov Oziv");
    gui.Space(40);
    gui.Label(ZoomText());
    gui.Label(GridText());
    gui.Label(SpeedText());
    gui.Space(40);
    gui.Label("Using Local Data");
    gui.Space(40);
    DrawPolyCountWarning(gui, main);
    gui.PopId();
    gui.EndArea();

    bool used = DrawToolbox(gui, main, pointer);
    // The call stands left of ||, since short-circuiting would otherwise leave the hierarchy
    // undrawn whenever the pointer is over the toolbox.
    used = DrawHierarchy(gui, main, pointer) || used;
    // The inspector is drawn by this condition itself, and only for a single selected object; with
    // none or several selected the call is never reached.
    if (main.selectedHierarchyObjects.size() == 1 && main.selectedHierarchyObjects[0]->DrawInspectorWindow(gui, pointer)) {
        used = true;
    }
    main.HasInteractedWithGUILastFrame = used;
    // Comes before DrawAllWindows so that a waiting dialog or log request reaches its window
    // before this pass draws the windows.
    FollowRequests(main);
    RovOziv::BaseWindow::DrawAllWindows(gui);
    DrawImportBrowser(gui, main);
}

// polyWarning is cleared first and also marks that the heading has been printed, so the heading
// appears once, above the first segment listed. Both limits are exclusive: a count equal to
// PolyCountWarning is not listed, and one equal to PolyCountError is still yellow.
void REMainWindow::DrawPolyCountWarning(ImmediateGui& gui, const REMain& main) {
    polyWarning = false;
    for (const auto& segment : main.masterSegments) {
        if (segment->MaxPolyCount <= RESettings::PolyCountWarning) {
            continue;
        }
        if (!polyWarning) {
            gui.SetColor(Color::white());
            gui.Label("####### Poly counts high on following segments ####### ");
        }
        gui.SetColor(segment->MaxPolyCount > RESettings::PolyCountError ? Color::red() : Color(1, 0.92f, 0.016f, 1));
        gui.Label("'" + segment->Name + "' Sequential Poly Count: " + std::to_string(segment->MaxPolyCount));
        polyWarning = true;
    }
    // Resets the colour so that the last segment's red or yellow does not tint what is drawn next.
    gui.SetColor(Color::white());
}

// Centres the browser using the size DrawGUI stored: at 1280 x 800 its corner is at (340, 150).
// Opening again replaces a browser that is still up.
void REMainWindow::OpenImportBrowser(REMain& main) {
    (void)main;
    const Vector2 screen = RovOziv::BaseWindow::screenSize;
    const Rect area{(screen.x - ImportBrowserWidth) / 2, (screen.y - ImportBrowserHeight) / 2, ImportBrowserWidth,
                    ImportBrowserHeight};
    // The callback holds this, so the window must stay at the same address for as long as the
    // browser exists.
    importBrowser = std::make_unique<FileBrowser>(
        area, "Choose JSON File", TextResources::DataDirectory().string(), [this](const std::optional<std::string>& path) {
            // The browser is dropped after the pass that reported, not inside its own drawing.
            importChoice = path.value_or("");
            importChosen = true;
        });
    importBrowser->SelectionPattern("*.json");
}

void REMainWindow::DrawImportBrowser(ImmediateGui& gui, REMain& main) {
    if (!importBrowser) return;
    importBrowser->OnGUI(gui);
    if (!importChosen) return;
    importChosen = false;
    importBrowser.reset();
    std::string path = std::move(importChoice);
    // A moved-from string has an unspecified value, so it is cleared explicitly before the next
    // choice.
    importChoice.clear();
    if (!path.empty()) {
        // The path is captured by value because the local is gone when the operation runs. The
        // controller is looked up at that time, and the import is dropped if there is none.
        main.PendingGUIOperations.push_back([path] {
            if (REMain* m = REMain::Instance.Get()) m->OnFileSelected(path);
        });
    }
}

void REMainWindow::FollowRequests(REMain& main) {
    auto confirmation = RovOziv::BaseWindow::GetWindow<RovOziv::ConfirmationDialog>();
    // Called on every pass, with null once the queue is empty. The pointer leads into
    // main.dialogs, so it holds only while that front entry stays in place.
    confirmation->Follow(main.dialogs.empty() ? nullptr : &main.dialogs.front());
    if (main.logWindowOpen) {
        // Cleared before opening, so one request opens the log at most once and a user who closes
        // it does not see it return on the next pass.
        main.logWindowOpen = false;
        auto log = RovOziv::BaseWindow::GetWindow<RovOziv::DebugLogWindow>();
        if (!log->isOpen) log->Open();
    }
}

void REMainWindow::Load(REMain& main) { main.LoadLevel(); }

bool REMainWindow::DrawToolbox(ImmediateGui& gui, REMain& main, Vector2 pointer) {
    gui.BeginArea("Toolbox", ToolboxRect);
    gui.PushId("Toolbox");
    if (gui.Button("New Seg.", "New Seg.")) RovOziv::BaseWindow::GetWindow<RovOziv::CreateSegmentDialog>()->Open();
    if (gui.Button("New Tile", "New Tile")) {
        auto dialog = RovOziv::BaseWindow::GetWindow<RovOziv::CreateTileDialog>();
        // Cleared before opening so that a segment set on the dialog earlier does not receive the
        // new tile.
        dialog->segmentToAddTo = nullptr;
        dialog->Open();
    }
    gui.Space(24);
    if (gui.Button("Save", "Save")) {
        main.Save(true);
    }
    if (gui.Button("Load", "Load")) {
        Load(main);
    }
    if (gui.Button("Import", "Import")) OpenImportBrowser(main);
    if (gui.Button("Export", "Export")) {
        main.Export();
    }
    gui.Space(24);
    if (gui.Button("Coin Sett.", "Coin Sett.")) RovOziv::BaseWindow::GetWindow<RovOziv::GlobalCoinSettingsWindow>()->Open();
    gui.Space(24);
    if (gui.Button("Segments", "Segments")) RovOziv::BaseWindow::GetWindow<RovOziv::SegmentExplorerWindow>()->Open();
    if (gui.Button("Tiles", "Tiles")) RovOziv::BaseWindow::GetWindow<RovOziv::TileExplorerWindow>()->Open();
    gui.Space(24);
    if (gui.Button("Test", "Test")) {
        // Queued because the rest of this pass still has to draw from the controller. It is
        // captured by reference and must outlive the queue entry.
        main.PendingGUIOperations.push_back([&main] { main.StartTest(); });
    }
    gui.Space(24);
    if (gui.Button("Logs", "Logs")) RovOziv::BaseWindow::GetWindow<RovOziv::DebugLogWindow>()->Open();
    gui.Space(24);
    DrawThemeDropdownWidget(gui);
    gui.PopId();
    gui.EndArea();
    return ToolboxRect.Contains(pointer);
}

void REMainWindow::DrawThemeDropdownWidget(ImmediateGui& gui) {
    gui.Label("Starting\nTheme:");
    // Copied from the shared setting on every pass, so a theme changed elsewhere shows here. A
    // result outside the name list leaves the theme as it was.
    themeDropDown.selectedItemIndex = static_cast<int>(REMain::startingTheme);
    int chosen = themeDropDown.List(gui, "Theme", ThemeNames());
    if (chosen >= 0 && chosen < static_cast<int>(ThemeNames().size())) {
        REMain::startingTheme = static_cast<enCellSubTheme>(chosen);
    }
    // The id stays "Swap" while the label shows the current state, so the button keeps its
    // identity when a click flips the text.
    if (gui.Button("Swap", REMain::allowThemeSwitching ? "Can Swap" : "Not Swap")) {
        REMain::allowThemeSwitching = !REMain::allowThemeSwitching;
    }
}

bool REMainWindow::DrawHierarchy(ImmediateGui& gui, REMain& main, Vector2 pointer) {
    gui.BeginArea("Hierarchy", HierarchyRect);
    gui.PushId("Workspace");
    gui.Label("Workspace");
    for (const auto& segment : main.workspaceSegments) segment->DrawGUIInHierarchy(gui, 0);
    for (const auto& tile : main.workspaceTiles) {
        tile->currentParent = nullptr;
        tile->DrawGUIInHierarchy(gui, 0);
    }
    if (main.workspaceSegments.empty() && main.workspaceTiles.empty()) {
        gui.Label("Add a new Segment / Tile to the workspace to get started. Use the toolbar to do so.");
    }
    gui.PopId();
    gui.EndArea();
    return HierarchyRect.Contains(pointer);
}

// Resets zoom and height only; yaw, target and projection keep their values.
void REMainWindow::InitCameraSettings() {
    Log::Info("InitCameraSettings");
    cameraZoom = 1.0f;
    cameraHeight = 1.0f;
}

// The step is proportional to the current value, so zooming feels even near and far: zoom 2 with
// amount 0.05 becomes 2.1. The 0.1 floor keeps small values moving, as 0.02 becomes 0.025 rather
// than 0.021. With control held, only the height changes.
void REMainWindow::ApplyChange(float amount, bool control) {
    if (!control) {
        cameraZoom = std::max(MinZoom, cameraZoom + amount * std::max(cameraZoom, 0.1f));
    }
    cameraHeight = std::max(MinZoom, cameraHeight + amount * std::max(cameraHeight, 0.1f));
}

// At dt 0.016 the target covers 16% of the remaining way; from dt 0.1 upward it lands exactly on
// its aim, and the cap prevents overshoot.
void REMainWindow::FollowTarget(float dt) {
    float share = std::min(1.0f, dt * 10.0f);
    cameraTargetPosition = cameraTargetPosition + (cameraTargetTargetPosition - cameraTargetPosition) * share;
}

// The target keeps gliding while a text field has the keyboard, which is why FollowTarget runs
// before the typing check.
void REMainWindow::UpdateCamera(float dt, const REEditorInput& input, bool interactedWithGUI) {
    FollowTarget(dt);
    if (input.typing) {
        return;
    }
    if (input.left) targetYaw += RESettings::CameraRotationSpeed * dt;
    if (input.right) targetYaw -= RESettings::CameraRotationSpeed * dt;
    float amount = 0.0f;
    if (input.up) amount -= dt;
    if (input.down) amount += dt;
    // A notch away from the user lowers the amount by 0.05, taking zoom 1 to 0.95. Arrow keys
    // still work after GUI use; only the wheel is held back.
    if (!interactedWithGUI) amount -= input.wheelNotches * WheelStepPerNotch;
    ApplyChange(amount, input.control);
    if (input.perspectivePressed) projection = REProjection::Perspective;
    if (input.orthographicPressed) projection = REProjection::Orthographic;
}

// The first frame with the button held only records the pointer, and releasing it forgets that
// position. Without this, a new drag would jump by the distance moved between drags.
void REMainWindow::UpdateCameraFromMouse(const REEditorInput& input) {
    if (!input.rightMouseHeld) {
        hasLastMousePosition = false;
        return;
    }
    if (hasLastMousePosition) {
        float dx = input.mouse.x - lastMousePosition.x;
        float dy = input.mouse.y - lastMousePosition.y;
        // Measured in degrees per pixel and independent of frame time: dragging 50 pixels right
        // turns the view by 10 degrees.
        targetYaw += 0.2f * dx;
        // The pointer moving down (y falls, origin bottom left) raises the camera.
        cameraHeight = std::max(MinZoom, cameraHeight - 0.005f * dy);
    }
    lastMousePosition = input.mouse;
    hasLastMousePosition = true;
}

// Held keys change each value by 0.2 per second. The grid step has a lower bound of 0.2 but no
// upper one, and backspace is applied last, so it wins over minus and equals.
void REMainWindow::UpdateGrid(float dt, const REEditorInput& input) {
    if (input.typing) {
        return;
    }
    float& step = RESettings::Gridstep;
    if (input.minus) step = std::max(0.2f, step - 0.2f * dt);
    if (input.equals) step += 0.2f * dt;
    if (input.backspace) step = RESettings::GridStepDefault;
    float& speed = REMain::TestingSpeed;
    float minSpeed = GameConstants::GameplayConstants::MinSpeed();
    float maxSpeed = GameConstants::GameplayConstants::MaxSpeed();
    if (input.comma) speed = std::max(minSpeed, speed - 0.2f * dt);
    if (input.period) speed = std::min(maxSpeed, speed + 0.2f * dt);
}

// At yaw 0 the camera sits behind the target on negative z; at 90 it sits on negative x. The cap
// limits the horizontal distance only, so height and orthographic size go on growing with their
// own values.
Vector3 REMainWindow::CameraPosition() const {
    float radians = targetYaw * 3.14159265f / 180.0f;
    float distance = std::min(FollowMaxDistance, cameraZoom * RESettings::CameraDefaultDistance);
    Vector3 back{-std::sin(radians) * distance, cameraHeight * RESettings::CameraDefaultHeight,
                 -std::cos(radians) * distance};
    return cameraTargetPosition + back;
}

// An existing main camera is returned unchanged; the tag and far plane are set only on one created
// here.
Camera& REMainWindow::EditorCamera() {
    if (Camera* camera = Camera::main()) return *camera;
    GameObject* object = GameObject::Create(EditorCameraName);
    object->tag = "MainCamera";
    Camera* camera = object->AddComponent<Camera>();
    camera->farClipPlane = 2000.0f;
    return *camera;
}

void REMainWindow::ApplyCamera(Camera& camera) const {
    Transform& transform = camera.gameObject().GetTransform();
    Vector3 position = CameraPosition();
    // A world position is written as a local one, so the camera object must have no parent that
    // moves, turns or scales it.
    transform.localPosition = position;
    Vector3 forward = cameraTargetPosition - position;
    // A direction of almost zero length defines no rotation, so the previous one is kept.
    if (forward.Magnitude() > 1e-4f) transform.localRotation = Quaternion::LookRotation(forward);
    camera.orthographic = projection == REProjection::Orthographic;
    camera.orthographicSize = OrthographicSize();
}

void REMainWindow::DrawGrid() const {
    // Lanes run along z; the grid covers a course's width and a stretch ahead of and behind the target.
    constexpr int HalfCount = 40;
    // The floor keeps the divisions below from dividing by zero.
    const float step = std::max(RESettings::Gridstep, 0.05f);
    // Snapping the centre to whole steps keeps the lines fixed in the world while the target
    // moves: with step 1, x 3.4 gives centre 3 and lines from -37 to 43.
    const Vector3 centre{std::round(cameraTargetPosition.x / step) * step, 0.0f,
                         std::round(cameraTargetPosition.z / step) * step};
    const float reach = step * HalfCount;
    const Color minor(1.0f, 1.0f, 1.0f, 0.18f);
    const Color lane(0.35f, 0.85f, 1.0f, 0.6f);
    for (int i = -HalfCount; i <= HalfCount; ++i) {
        const float offset = static_cast<float>(i) * step;
        WorldLines::Add({centre.x + offset, 0, centre.z - reach}, {centre.x + offset, 0, centre.z + reach}, minor);
        WorldLines::Add({centre.x - reach, 0, centre.z + offset}, {centre.x + reach, 0, centre.z + offset}, minor);
    }
    // The three lanes' centres of the segment under the target.
    for (int l = -1; l <= 1; ++l) {
        const float x = cameraTargetPosition.x + static_cast<float>(l) * RESettings::LaneWidth;
        // Raised slightly above the grid so that lane lines do not share its plane.
        WorldLines::Add({x, 0.01f, centre.z - reach}, {x, 0.01f, centre.z + reach}, lane);
    }
}
