#pragma once
#include <memory>
#include <string>

#include "editor/FileBrowser.h"
#include "editor/GUIPopup.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class Camera;
class ImmediateGui;
class REMain;

// What the editor's keys and mouse did this frame, as the camera, grid and speed read them.
struct REEditorInput {
    bool left = false, right = false, up = false, down = false;
    // Control or Command.
    bool control = false;
    bool minus = false, equals = false, backspace = false, comma = false, period = false;
    bool perspectivePressed = false, orthographicPressed = false;
    // Wheel notches this frame; positive away from the user.
    float wheelNotches = 0.0f;
    bool rightMouseHeld = false;
    // Pointer in screen pixels, origin bottom left.
    Vector2 mouse;
    // A text field has the keyboard: every hotkey is left to it.
    bool typing = false;
};

enum class REProjection { Perspective, Orthographic };

// The editor's screen over the 3D view: the information column, toolbox, hierarchy panel,
// poly-count warning and theme choice drawn in the GUI's 1280 x 800 reference space, and the
// editor camera, grid and test-speed keys. Main thread.
class REMainWindow {
public:
    static constexpr float originalWidth = 1280.0f;
    static constexpr float originalHeight = 800.0f;
    // Zoom and height change per wheel notch, as a share of their value.
    static constexpr float WheelStepPerNotch = 0.05f;
    static constexpr float MinZoom = 0.01f;
    // Follow-camera limits and the orthographic size per unit of zoom.
    static constexpr float FollowMaxDistance = 100.0f;
    static constexpr float OrthographicSizePerZoom = 15.0f;

    // Screen pixels per GUI unit, x and y (z 1); recomputed at the start of every pass.
    static inline Vector3 guiScale{1, 1, 1};
    float guiSlide = 1.0f;

    static Vector3 CalculateGUIScale(float screenWidth, float screenHeight, float slide = 1.0f);

    // One GUI pass over the controller; pointer in GUI units (origin top left). Sets the
    // controller's HasInteractedWithGUILastFrame when the pointer is over a panel.
    void DrawGUI(ImmediateGui& gui, REMain& main, float screenWidth, float screenHeight, Vector2 pointer);
    void DrawPolyCountWarning(ImmediateGui& gui, const REMain& main);
    // True when the pointer is over it.
    bool DrawToolbox(ImmediateGui& gui, REMain& main, Vector2 pointer);
    bool DrawHierarchy(ImmediateGui& gui, REMain& main, Vector2 pointer);
    void DrawThemeDropdownWidget(ImmediateGui& gui);
    // The information column's texts, in order.
    std::string ZoomText() const;
    static std::string GridText();
    static std::string SpeedText();

    void InitCameraSettings();
    // wheel only when the GUI was not used last frame.
    void UpdateCamera(float dt, const REEditorInput& input, bool interactedWithGUI);
    void UpdateCameraFromMouse(const REEditorInput& input);
    static void UpdateGrid(float dt, const REEditorInput& input);
    void SetCameraTarget(Vector3 position) { cameraTargetTargetPosition = position; }
    // Moves the camera target toward its aim by min(1, 10 dt) of the way.
    void FollowTarget(float dt);
    // The main camera's place, looking at the target from behind and above.
    Vector3 CameraPosition() const;
    float OrthographicSize() const { return cameraZoom * OrthographicSizePerZoom; }
    // The scene's main camera, made when the scene has none.
    static constexpr const char* EditorCameraName = "Editor Camera";
    static Camera& EditorCamera();
    // Puts the camera where the zoom, height and turn place it, looking at the target, in the chosen projection.
    void ApplyCamera(Camera& camera) const;
    // This frame's ground grid around the target: lines Gridstep apart over the lanes.
    void DrawGrid() const;

    GUIPopup themeDropDown;
    bool polyWarning = false;
    float cameraZoom = 1.0f;
    float cameraHeight = 1.0f;
    // Turn of the camera target about the vertical axis, degrees.
    float targetYaw = 0.0f;
    Vector3 cameraTargetPosition;
    Vector3 cameraTargetTargetPosition;
    REProjection projection = REProjection::Perspective;
    // The toolbox's "Import": a browser for one level file, from the data folder.
    static constexpr float ImportBrowserWidth = 600.0f;
    static constexpr float ImportBrowserHeight = 500.0f;
    std::unique_ptr<FileBrowser> importBrowser;
    bool importChosen = false;
    std::string importChoice;
    bool hasLastMousePosition = false;
    Vector2 lastMousePosition;

private:
    void ApplyChange(float amount, bool control);
    void OpenImportBrowser(REMain& main);
    void DrawImportBrowser(ImmediateGui& gui, REMain& main);
    // The controller's waiting dialog request in the confirmation window; the log window after an error.
    static void FollowRequests(REMain& main);
    void Load(REMain& main);
};
