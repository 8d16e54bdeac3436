#include "editor/REMainWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameConstants.h"
#include "editor/BaseWindow.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"
#include "engine/Log.h"
#include "runner/LevelEnum.h"

namespace {

std::string Fixed(float value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

const std::vector<std::string>& ThemeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (std::string_view name : LevelEnum<enCellSubTheme>::names) v.emplace_back(name);
        return v;
    }();
    return names;
}

constexpr Rect ToolboxRect{0, 0, RESettings::ToolboxWidth, REMainWindow::originalHeight};
constexpr Rect HierarchyRect{REMainWindow::originalWidth - RESettings::HierarchyWidth, 0, RESettings::HierarchyWidth,
                             REMainWindow::originalHeight};

}  // namespace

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
    RovOziv::BaseWindow::screenSize = {screenWidth / guiScale.x, screenHeight / guiScale.y};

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

    bool used = DrawToolbox(gui, main, pointer);
    used = DrawHierarchy(gui, main, pointer) || used;
    if (main.selectedHierarchyObjects.size() == 1 && main.selectedHierarchyObjects[0]->DrawInspectorWindow()) {
        used = true;
    }
    main.HasInteractedWithGUILastFrame = used;
    RovOziv::BaseWindow::DrawAllWindows(gui);
}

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
    gui.SetColor(Color::white());
}

void REMainWindow::ToolboxButton(ImmediateGui& gui, const char* label, const char* waitsFor) {
    if (gui.Button(label, label)) {
        Log::Info(std::string("toolbox \"") + label + "\": the " + waitsFor + " is not in the editor yet");
    }
}

void REMainWindow::Load(REMain& main) {
    if (!main.HasUnsavedChanges()) {
        main.OpenLevel();
        return;
    }
    main.OpenDialog("Load", "There are unsaved changes. Save them before loading the level again?",
                    {"Save", "Discard", "Cancel"}, [&main](const std::string& button) {
                        if (button == "Discard" || (button == "Save" && main.Save(false))) {
                            main.OpenLevel();
                        }
                    });
}

bool REMainWindow::DrawToolbox(ImmediateGui& gui, REMain& main, Vector2 pointer) {
    gui.PushId("Toolbox");
    ToolboxButton(gui, "New Seg.", "create-segment dialog");
    ToolboxButton(gui, "New Tile", "create-tile dialog");
    gui.Space(24);
    if (gui.Button("Save", "Save")) {
        main.Save(true);
    }
    if (gui.Button("Load", "Load")) {
        Load(main);
    }
    ToolboxButton(gui, "Import", "import browser");
    if (gui.Button("Export", "Export")) {
        main.Export();
    }
    gui.Space(24);
    ToolboxButton(gui, "Coin Sett.", "coin settings window");
    gui.Space(24);
    ToolboxButton(gui, "Segments", "segment explorer");
    ToolboxButton(gui, "Tiles", "tile explorer");
    gui.Space(24);
    if (gui.Button("Test", "Test")) {
        main.PendingGUIOperations.push_back([&main] { main.StartTest(); });
    }
    gui.Space(24);
    ToolboxButton(gui, "Logs", "log window");
    gui.Space(24);
    DrawThemeDropdownWidget(gui);
    gui.PopId();
    return ToolboxRect.Contains(pointer);
}

void REMainWindow::DrawThemeDropdownWidget(ImmediateGui& gui) {
    gui.Label("Starting\nTheme:");
    themeDropDown.selectedItemIndex = static_cast<int>(REMain::startingTheme);
    int chosen = themeDropDown.List(gui, "Theme", ThemeNames());
    if (chosen >= 0 && chosen < static_cast<int>(ThemeNames().size())) {
        REMain::startingTheme = static_cast<enCellSubTheme>(chosen);
    }
    if (gui.Button("Swap", REMain::allowThemeSwitching ? "Can Swap" : "Not Swap")) {
        REMain::allowThemeSwitching = !REMain::allowThemeSwitching;
    }
}

bool REMainWindow::DrawHierarchy(ImmediateGui& gui, REMain& main, Vector2 pointer) {
    gui.PushId("Workspace");
    gui.Label("Workspace");
    for (const auto& segment : main.workspaceSegments) {
        if (gui.SelectableRow(segment->Name, segment->GetHeirarchyName(), main.IsObjectSelected(segment.get())) > 0) {
            segment->OnClickedInHeirarchy();
        }
        segment->DrawGUIInHierarchy(0);
    }
    for (const auto& tile : main.workspaceTiles) {
        std::string name = tile->GetHeirarchyName();
        if (gui.SelectableRow(name, name, main.IsObjectSelected(tile.get())) > 0) {
            tile->OnClickedInHeirarchy();
        }
        tile->DrawGUIInHierarchy(0);
    }
    if (main.workspaceSegments.empty() && main.workspaceTiles.empty()) {
        gui.Label("Add a new Segment / Tile to the workspace to get started. Use the toolbar to do so.");
    }
    gui.PopId();
    return HierarchyRect.Contains(pointer);
}

void REMainWindow::InitCameraSettings() {
    Log::Info("InitCameraSettings");
    cameraZoom = 1.0f;
    cameraHeight = 1.0f;
}

void REMainWindow::ApplyChange(float amount, bool control) {
    if (!control) {
        cameraZoom = std::max(MinZoom, cameraZoom + amount * std::max(cameraZoom, 0.1f));
    }
    cameraHeight = std::max(MinZoom, cameraHeight + amount * std::max(cameraHeight, 0.1f));
}

void REMainWindow::FollowTarget(float dt) {
    float share = std::min(1.0f, dt * 10.0f);
    cameraTargetPosition = cameraTargetPosition + (cameraTargetTargetPosition - cameraTargetPosition) * share;
}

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
    if (!interactedWithGUI) amount -= input.wheelNotches * WheelStepPerNotch;
    ApplyChange(amount, input.control);
    if (input.perspectivePressed) projection = REProjection::Perspective;
    if (input.orthographicPressed) projection = REProjection::Orthographic;
}

void REMainWindow::UpdateCameraFromMouse(const REEditorInput& input) {
    if (!input.rightMouseHeld) {
        hasLastMousePosition = false;
        return;
    }
    if (hasLastMousePosition) {
        float dx = input.mouse.x - lastMousePosition.x;
        float dy = input.mouse.y - lastMousePosition.y;
        targetYaw += 0.2f * dx;
        // The pointer moving down (y falls, origin bottom left) raises the camera.
        cameraHeight = std::max(MinZoom, cameraHeight - 0.005f * dy);
    }
    lastMousePosition = input.mouse;
    hasLastMousePosition = true;
}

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

Vector3 REMainWindow::CameraPosition() const {
    float radians = targetYaw * 3.14159265f / 180.0f;
    float distance = std::min(FollowMaxDistance, cameraZoom * RESettings::CameraDefaultDistance);
    Vector3 back{-std::sin(radians) * distance, cameraHeight * RESettings::CameraDefaultHeight,
                 -std::cos(radians) * distance};
    return cameraTargetPosition + back;
}
