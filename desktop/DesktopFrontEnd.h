#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

class Camera;
class DesktopAudio;
class RenderTargets;
class ImmediateGui;
class SceneRenderer;
class UiRenderer;
class WindowGui;
struct SDL_Window;
union SDL_Event;

// The game in a window: an SDL2 window with an OpenGL 3.3 core context showing the game's canvas
// letterboxed, the mouse as one finger and keys as keys into the engine's input layer, window focus as
// the device's focus, F11 fullscreen, and the sources through the audio device. A camera rendering
// into a texture draws the scene into a framebuffer of its own at once, which raw images then show. In the editor's
// presentation the scene fills the window, the mouse is a mouse (three buttons, motion, wheel) and
// the editor's GUI is drawn over it. Main thread only.
class DesktopFrontEnd {
public:
    static constexpr int CanvasWidth = 1080;
    static constexpr int CanvasHeight = 1920;
    // The editor's window, in window points.
    static constexpr int EditorWidth = 1280;
    static constexpr int EditorHeight = 800;

    struct Options {
        int width = 540;
        int height = 960;
        bool audio = true;
        std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    };

    explicit DesktopFrontEnd(Options options);
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Opens the window; false with a reason when there is no display or no GL 3.3.
    bool Open(std::string& error);
    // The editor's presentation (on) or the game's letterboxed canvas (off); `guiUnits` is the
    // window in GUI units. Call before PumpEvents.
    void SetEditorPresentation(bool on, float guiUnitsWide, float guiUnitsHigh);
    bool EditorPresentation() const { return editorPresentation; }
    // The GUI the editor draws into while its presentation is on.
    ImmediateGui* Gui();
    // Hands this frame's window events to the engine, each stamped with when it happened on the
    // real clock, given that the real clock reads `realNow` now; false once the window was closed.
    bool PumpEvents(double realNow);
    // Draws the scene and the UI as they are after the last Engine::Step, and feeds the audio; the GL
    // may still be drawing when it returns (the swap waits for it).
    void Draw();
    // The drawn canvas area of the back buffer (call after Draw, before Present).
    Texture2D ReadPixels() const;
    void Present();
    // What the scene's draws of the last Draw handed the GL.
    struct DrawCounts {
        int drawCalls = 0;
        long long triangles = 0;
    };
    DrawCounts SceneDrawn() const;

private:
    struct Viewport {
        int x = 0, y = 0, width = 1, height = 1;  // drawable pixels, y from the bottom
    };
    Viewport Letterbox() const;
    // Window coordinates (top-left origin) to canvas pixels (bottom-left origin).
    bool ToCanvas(int x, int y, float& cx, float& cy) const;
    // Window coordinates (top-left origin) to drawable pixels (bottom-left origin).
    void ToDrawable(int x, int y, float& px, float& py) const;
    bool EditorEvent(const SDL_Event& e, double at);
    // The scene and the UI as they are now into the back buffer.
    void DrawFrame();
    // The scene as the camera sees it now, into its target texture; the bound framebuffer and
    // viewport are kept.
    void RenderCamera(Camera& camera);

    Options options;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<RenderTargets> targets;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<DesktopAudio> audio;
    std::unique_ptr<WindowGui> gui;
    bool editorPresentation = false;
    float guiWide = 1280.0f, guiHigh = 800.0f;
    bool fingerDown = false;
    bool fullscreen = false;
};
