/*
 * Turns SDL events into engine input and draws the engine's state into one window, in a game mode
 * or an editor mode picked by a flag. Open comes first: it builds the window, the context and the
 * renderers, then installs hooks through which the engine renders to textures, copies text and
 * takes screenshots. After that a frame runs PumpEvents, which queues input, then Draw, then
 * Present. Mouse positions and drawing share the same letterbox arithmetic, so a click lands on
 * what is shown under it. The hooks hold this object's address, so it must not go away before its
 * destructor has removed them.
 */
#include "desktop/DesktopFrontEnd.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/DesktopAudio.h"
#include "desktop/EventClock.h"
#include "desktop/GlProgram.h"
#include "desktop/RenderTargets.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiRenderer.h"
#include "desktop/WindowGui.h"
#include "engine/Camera.h"
#include "engine/Clipboard.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Vector4.h"
#include "engine/ScreenCapture.h"

namespace {
// Relies on KeyCode listing letters, digits, F1 to F12 and keypad 1 to 9 in unbroken runs, as SDL
// does: SDLK_c is two past SDLK_a, so it becomes KeyCode::A + 2. A key in neither the ranges nor
// the switch gives None, which PumpEvents drops.
KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    switch (key) {
        // SDL numbers keypad 0 after keypad 9, so it falls outside the range above and needs its
        // own case.
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_LGUI: return KeyCode::LeftCommand;
        case SDLK_RGUI: return KeyCode::RightCommand;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}
}  // namespace

DesktopFrontEnd::DesktopFrontEnd(Options options) : options(std::move(options)) {}

// The hooks go first, since they reach into the members released below. The GL users then go
// before the context they were made with, and ui before targets because it holds a plain pointer
// to them. Each step accepts a member that was never set, so this also cleans up after an Open
// that stopped halfway.
DesktopFrontEnd::~DesktopFrontEnd() {
    ScreenCapture::SetProvider(nullptr);
    Camera::SetRenderer(nullptr);
    Clipboard::SetProvider({}, {});
    gui.reset();
    audio.reset();
    ui.reset();
    targets.reset();
    scene.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopFrontEnd::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // Without a display SDL falls back to drawing off screen: that is no window for a player, unless
    // asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, a driver of "offscreen" ends here; with it set to "offscreen"
    // the two match and opening goes on.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display";
        return false;
    }
    // These attributes are read when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Mesa's software rasteriser otherwise starts a thread per core, which spin more than they draw
    // at this size; asked for otherwise, the environment wins.
    SDL_setenv("LP_NUM_THREADS", "2", 0);
    window = SDL_CreateWindow("Hoplark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    // Creating the context also makes it current on this thread, which the renderers' Init calls
    // below depend on.
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    scene = std::make_unique<SceneRenderer>();
    ui = std::make_unique<UiRenderer>();
    if (!scene->Init() || !ui->Init(options.fontPath)) {
        error = "the GL shaders do not build";
        return false;
    }
    targets = std::make_unique<RenderTargets>();
    ui->SetRenderTargets(targets.get());
    // Installed only once scene and targets exist, because RenderCamera uses both without
    // checking.
    Camera::SetRenderer([this](Camera& camera) { RenderCamera(camera); });
    gui = std::make_unique<WindowGui>();
    if (!gui->Init(window, context, options.fontPath)) {
        // Not fatal: gui stays null, Gui() returns null, and each use of it here checks first.
        Log::Warning("window: the editor's GUI does not start");
        gui.reset();
    }
    Clipboard::SetProvider([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                           [] {
                               // SDL hands over a buffer the caller must release with SDL_free, so
                               // the text is copied out before that.
                               char* text = SDL_GetClipboardText();
                               std::string copy = text ? text : "";
                               SDL_free(text);
                               return copy;
                           });
    // The game keeps its canvas size; the window only scales it.
    Device::SetScreenSize(CanvasWidth, CanvasHeight);
    Device::SetFocus(true);
    ScreenCapture::SetProvider([this](int width, int height) {
        // The back buffer holds nothing certain after a swap: the game's state as it is now is drawn
        // first. The editor's GUI draws once a frame, so its presentation reads what is there.
        if (!editorPresentation) DrawFrame();
        Texture2D shot = ReadPixels();
        // The shot has the size of the canvas area in the window, not of the canvas: in a 540 by
        // 960 drawable, a request for 1080 by 1920 is scaled up by two.
        return shot.width() == width && shot.height() == height ? shot : shot.Scaled(width, height);
    });
    if (options.audio) {
        audio = std::make_unique<DesktopAudio>();
        // The result is not needed: without a device the object stays, and its Update returns at
        // once.
        audio->Open();
    }
    Log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

DesktopFrontEnd::Viewport DesktopFrontEnd::Letterbox() const {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window, &w, &h);
    Viewport v;
    // The largest canvas-shaped area, centred, bars on the other sides.
    if (static_cast<long long>(w) * CanvasHeight > static_cast<long long>(h) * CanvasWidth) {
        // A 1280 by 800 drawable comes here, as 1280 * 1920 exceeds 800 * 1080: the height stays
        // 800, the width becomes 450 and x becomes 415. The minimum of 1 keeps ToCanvas from
        // dividing by zero.
        v.height = h;
        v.width = std::max(1, h * CanvasWidth / CanvasHeight);
    } else {
        // A drawable of exactly the canvas shape also lands here: 540 by 960 gives back 540 by
        // 960, with no bars.
        v.width = w;
        v.height = std::max(1, w * CanvasHeight / CanvasWidth);
    }
    v.x = (w - v.width) / 2;
    v.y = (h - v.height) / 2;
    return v;
}

bool DesktopFrontEnd::ToCanvas(int x, int y, float& cx, float& cy) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Points become pixels first, since the two differ on high-density displays. With a 640 by 400
    // window over a 1280 by 800 drawable, (320, 200) becomes pixel (640, 400), then canvas (540,
    // 960), the centre.
    const float px = static_cast<float>(x) * dw / ww, py = static_cast<float>(dh) - static_cast<float>(y) * dh / wh;
    const Viewport v = Letterbox();
    cx = (px - v.x) / v.width * CanvasWidth;
    cy = (py - v.y) / v.height * CanvasHeight;
    // cx and cy are filled in even when the point is off the canvas; a drag that leaves it relies
    // on that.
    return cx >= 0 && cy >= 0 && cx <= CanvasWidth && cy <= CanvasHeight;
}

void DesktopFrontEnd::SetEditorPresentation(bool on, float guiUnitsWide, float guiUnitsHigh) {
    // Stored before the early return, so a caller can pass new GUI units each frame without
    // switching modes. PumpEvents hands them to BeginFrame.
    guiWide = guiUnitsWide;
    guiHigh = guiUnitsHigh;
    if (on == editorPresentation) return;
    editorPresentation = on;
    // The two modes report the mouse differently, so whatever is held is let go at the switch: the
    // finger as Canceled, then all three buttons. Otherwise its release would arrive in the other
    // form and the press would never end.
    if (fingerDown) {
        fingerDown = false;
        Input::QueueTouch(0, TouchPhase::Canceled, {});
    }
    for (int button = 0; button < 3; ++button) Input::QueueMouseButton(button, false, Input::mousePosition());
    // Only leaving sets the screen size here; while the editor is on, PumpEvents sets it every
    // frame from the drawable.
    if (!on) {
        Device::SetScreenSize(CanvasWidth, CanvasHeight);
        return;
    }
    // The editor is a landscape desk tool: a portrait game window turns landscape for it.
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    if (h > w && !fullscreen) SDL_SetWindowSize(window, EditorWidth, EditorHeight);
}

ImmediateGui* DesktopFrontEnd::Gui() { return gui.get(); }

void DesktopFrontEnd::ToDrawable(int x, int y, float& px, float& py) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    px = static_cast<float>(x) * dw / std::max(1, ww);
    py = static_cast<float>(dh) - static_cast<float>(y) * dh / std::max(1, wh);
}

// True means the event is used up. False passes it on to PumpEvents' own switch, so keys, focus
// changes and closing the window work the same in both modes.
bool DesktopFrontEnd::EditorEvent(const SDL_Event& e, double at) {
    const bool guiMouse = gui && gui->WantsMouse();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Engine buttons run left 0, right 1, middle 2, while SDL puts middle before right.
            // Other buttons give -1 and are swallowed.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) return true;
            // A press on a panel or window is the GUI's; a release always reaches the scene, so
            // nothing stays held.
            if (e.type == SDL_MOUSEBUTTONDOWN && guiMouse) return true;
            float px = 0, py = 0;
            ToDrawable(e.button.x, e.button.y, px, py);
            Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, {px, py}, at);
            return true;
        }
        // Sent even when the pointer is over the GUI, so the scene's mouse position stays current.
        case SDL_MOUSEMOTION: {
            float px = 0, py = 0;
            ToDrawable(e.motion.x, e.motion.y, px, py);
            Input::QueueMouseMove({px, py}, at);
            return true;
        }
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so negating it gives both kinds of wheel
            // the same direction.
            if (!guiMouse) Input::QueueMouseWheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            return true;
        // The GUI has already had the text from ProcessEvent; stopping it here keeps it out of a
        // focused InputField.
        case SDL_TEXTINPUT: return true;
        default: return false;
    }
}

bool DesktopFrontEnd::PumpEvents(double realNow) {
    SDL_Event e;
    bool open = true;
    // Read once, as the partner of realNow: with ticks at 9000 and realNow at 12.5, an event
    // stamped 8984 happened at 12.484. An event stamped after this reading counts as now.
    const Uint32 nowTicks = SDL_GetTicks();
    while (SDL_PollEvent(&e)) {
        // Each input is judged at its own time, not at this frame's.
        const double at = EventClock::RealTime(e.common.timestamp, nowTicks, realNow);
        if (editorPresentation) {
            if (gui) gui->ProcessEvent(e);
            if (EditorEvent(e, at)) continue;
        }
        switch (e.type) {
            // The loop still drains the queue, so events behind the quit are handled before false
            // is returned.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Device::SetFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Device::SetFocus(true);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.keysym.sym == SDLK_F11) {
                    // Ignoring repeats makes a held F11 toggle once. The break below keeps the key
                    // from both text fields and the game.
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    }
                    break;
                }
                // While a text field is focused, keys edit it and reach nothing else.
                if (InputField* field = InputField::Focused()) {
                    if (e.type != SDL_KEYDOWN) break;
                    const SDL_Keycode sym = e.key.keysym.sym;
                    // Backspace accepts repeats, so holding it keeps deleting; the keys that end
                    // editing count only on their first press. Characters arrive separately, as
                    // SDL_TEXTINPUT.
                    if (sym == SDLK_BACKSPACE) field->Backspace();
                    else if (!e.key.repeat && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE)) field->EndEdit();
                    break;
                }
                if (e.key.repeat) break;
                if (KeyCode key = KeyOf(e.key.keysym.sym); key != KeyCode::None) {
                    Input::QueueKey(key, e.type == SDL_KEYDOWN, at);
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (InputField* field = InputField::Focused()) field->Type(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.button != SDL_BUTTON_LEFT) break;
                float cx = 0, cy = 0;
                const bool inside = ToCanvas(e.button.x, e.button.y, cx, cy);
                // A touch must begin on the canvas, but its end is sent wherever the button comes
                // up, so a drag released over a bar still finishes.
                if (e.type == SDL_MOUSEBUTTONDOWN && inside && !fingerDown) {
                    fingerDown = true;
                    Input::QueueTouch(0, TouchPhase::Began, {cx, cy}, at);
                } else if (e.type == SDL_MOUSEBUTTONUP && fingerDown) {
                    fingerDown = false;
                    Input::QueueTouch(0, TouchPhase::Ended, {cx, cy}, at);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (!fingerDown) break;
                float cx = 0, cy = 0;
                ToCanvas(e.motion.x, e.motion.y, cx, cy);
                Input::QueueTouch(0, TouchPhase::Moved, {cx, cy}, at);
                break;
            }
            default: break;
        }
    }
    // Done after the queue is empty, so the size includes any resize just handled and the GUI
    // frame starts with all of this frame's input.
    if (editorPresentation) {
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        Device::SetScreenSize(w, h);
        if (gui) gui->BeginFrame(guiWide, guiHigh);
    }
    return open;
}

// The engine can call this at any point, even between parts of another drawing, so the
// framebuffer, viewport and scissor test are put back whether or not Begin succeeds.
void DesktopFrontEnd::RenderCamera(Camera& camera) {
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (targets->Begin(camera.targetTexture)) {
        const Texture2D& size = camera.targetTexture->pixels;
        // The aspect comes from the texture, not the window: 512 by 256 gives 2.
        scene->Draw(&camera, static_cast<float>(size.width()) / static_cast<float>(size.height()));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// The once-a-frame work sits here and not in DrawFrame, because a screenshot calls DrawFrame by
// itself and must not reset the counts or feed the audio again.
void DesktopFrontEnd::Draw() {
    if (targets) targets->Prune();
    scene->ResetStats();
    DrawFrame();
    if (audio) audio->Update();
}

void DesktopFrontEnd::DrawFrame() {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    if (editorPresentation) {
        glClearColor(0.19f, 0.21f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const float aspect = static_cast<float>(w) / static_cast<float>(std::max(1, h));
        scene->Draw(Camera::main(), aspect);
        scene->DrawLines(Camera::main(), aspect);
        if (gui) gui->Render();
        return;
    }
    const Viewport v = Letterbox();
    // Black bars where the canvas leaves any, then the sky over the canvas: one clear when it fills
    // the window.
    const bool bars = v.width != w || v.height != h;
    if (bars) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(v.x, v.y, v.width, v.height);
    // glClear ignores the viewport but obeys the scissor box; without it the sky colour would
    // cover the bars too.
    if (bars) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(v.x, v.y, v.width, v.height);
    }
    // The sky behind the scene: the active scene's, else a day sky.
    Vector4 sky{0.55f, 0.78f, 0.95f, 1.0f};
    if (const Scene* active = SceneManager::GetActiveScene(); active && active->skybox && active->skybox->HasProperty("_Tint"))
        sky = active->skybox->GetVector("_Tint");
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Uses the canvas's exact ratio, not that of the viewport, whose sides are rounded to whole
    // pixels. The UI likewise draws in canvas units and the viewport scales it.
    scene->Draw(Camera::main(), static_cast<float>(CanvasWidth) / CanvasHeight);
    ui->Draw(static_cast<float>(CanvasWidth), static_cast<float>(CanvasHeight));
}

Texture2D DesktopFrontEnd::ReadPixels() const {
    Viewport v = Letterbox();
    if (editorPresentation) {
        // The editor draws over the whole drawable, so the whole of it is read, from the corner at
        // 0, 0.
        v = Viewport{};
        SDL_GL_GetDrawableSize(window, &v.width, &v.height);
    }
    Texture2D shot(v.width, v.height);
    if (shot.empty()) return shot;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(v.width) * v.height * 4);
    // Rows arrive without padding, as the stride below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(v.x, v.y, v.width, v.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom up; pictures run top down.
    const std::size_t stride = static_cast<std::size_t>(v.width) * 4;
    for (int y = 0; y < v.height; ++y) {
        // In a shot 960 rows high, row 0 is filled from GL row 959.
        std::copy_n(rows.data() + (v.height - 1 - y) * stride, stride, shot.bytes().data() + y * stride);
        // Drawing can leave any alpha in the back buffer; the picture is made fully opaque.
        for (std::size_t i = 3; i < stride; i += 4) shot.bytes()[y * stride + i] = 255;
    }
    return shot;
}

void DesktopFrontEnd::Present() { SDL_GL_SwapWindow(window); }

DesktopFrontEnd::DrawCounts DesktopFrontEnd::SceneDrawn() const {
    // Before Open has made the renderer there is nothing to count, so both numbers are zero.
    if (!scene) return {};
    return {scene->Drawn().drawCalls, scene->Drawn().triangles};
}
