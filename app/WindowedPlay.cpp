// HoplarkProgram's play in the desktop window: built only with the desktop front end.
#ifdef HOPLARK_WITH_DESKTOP
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>

#include "app/GameScenes.h"
#include "app/HoplarkProgram.h"
#include "app/KeySwipes.h"
#include "app/ScriptPlayer.h"
#include "desktop/DesktopFrontEnd.h"
#include "editor/REMain.h"
#include "editor/REMainWindow.h"
#include "core/GameState.h"
#include "core/SceneEnums.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/LocalTimeZone.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/ServicesProfile.h"

namespace {
// Median and 95th percentile of frame times in milliseconds.
std::string FrameTimes(std::vector<double> ms) {
    if (ms.empty()) return "no frames";
    std::sort(ms.begin(), ms.end());
    char text[128];
    std::snprintf(text, sizeof text, "%zu frames, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms", ms.size(),
                  ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
    return text;
}
}  // namespace

int HoplarkProgram::PlayInWindow(std::ostream& out, std::ostream& err) {
    std::optional<std::vector<ScriptPlayer::Command>> commands;
    if (!options.script.empty()) {
        std::string parseError;
        std::optional<std::string> text = ScriptPlayer::ReadFile(options.script, parseError);
        if (!text) {
            err << parseError << "\n";
            return 2;
        }
        commands = ScriptPlayer::Parse(*text, parseError);
        if (!commands) {
            err << "script error: " << options.script << ": " << parseError << "\n";
            return 2;
        }
    }
    DesktopFrontEnd::Options windowOptions;
    if (options.editor) {
        // The editor is a landscape desk tool.
        windowOptions.width = DesktopFrontEnd::EditorWidth;
        windowOptions.height = DesktopFrontEnd::EditorHeight;
    }
    auto window = std::make_unique<DesktopFrontEnd>(windowOptions);
    if (std::string why; !window->Open(why)) {
        window.reset();
        if (!options.screenshot.empty()) {
            err << "--screenshot needs the window: " << why << "\n";
            return 2;
        }
        err << why << "; playing " << (options.script.empty() ? "the demo script" : "the script") << " headless\n";
        return PlayHeadless(options.script.empty() ? dataDirectory + "/scripts/demo.txt" : options.script, out, err);
    }

    using namespace std::chrono;
    StartClock();
    Engine engine;
    SetUpPlayer();
    SceneManager::LoadScene(GameScenes::FirstScene());

    bool open = true;
    double clockCarry = 0.0;
    std::vector<double> frameMs;  // step and draw, without waiting for the display
    std::vector<double> intervalMs;  // from one played frame's start to the next, the swap included
    frameMs.reserve(1 << 16);
    intervalMs.reserve(1 << 16);
    KeySwipes keySwipes;
    REMain::recordAlongsideWindow = commands.has_value();
    // Frames go on while the editor's file jobs run.
    REMain::jobsInBackground = true;
    // The editor's pointer to the window's GUI goes before the window does.
    struct ForgetWindowGui {
        ~ForgetWindowGui() {
            REMain::gui = nullptr;
            REMain::recordAlongsideWindow = false;
            REMain::jobsInBackground = false;
        }
    } forgetWindowGui;
    auto frame = [&](float dt) {
        // The editor fills the window with its camera and GUI; every other scene keeps the canvas.
        const bool editorShown = SceneManager::GetActiveScene() && SceneManager::GetActiveScene()->name() ==
                                                                        SceneName(SceneEnums::Editor);
        int drawableWidth = std::max(1, Device::ScreenWidth()), drawableHeight = std::max(1, Device::ScreenHeight());
        const Vector3 scale = REMainWindow::CalculateGUIScale(static_cast<float>(drawableWidth),
                                                              static_cast<float>(drawableHeight));
        window->SetEditorPresentation(editorShown, drawableWidth / scale.x, drawableHeight / scale.y);
        REMain::gui = editorShown ? window->Gui() : nullptr;
        // The step about to run moves the real clock on by dt, to where it reads now.
        if (!window->PumpEvents(Time::realtimeSinceStartupAsDouble() + dt)) {
            // The editor's close asks about unsaved edits, as its Escape does.
            if (REMain* editor = REMain::Instance.Get(); editorShown && editor && !REMain::IsInTestingMode) editor->CloseWindow();
            else open = false;
        }
        const auto start = steady_clock::now();
        keySwipes.BeforeStep();
        engine.Step(dt);
        keySwipes.AfterStep(TempData::gameState == GameState::Playing,
                            {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())});
        window->Draw();
        if (frameMs.size() < frameMs.capacity()) {
            frameMs.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
        }
        clockCarry += dt;
        if (clockCarry >= 1.0) {
            long long whole = static_cast<long long>(clockCarry);
            Clock::Advance(seconds(whole));
            clockCarry -= static_cast<double>(whole);
            LocalTimeZone::Refresh();
        }
    };

    int code = 0;
    frame(ScriptPlayer::FrameSeconds);
    out << "[" << Time::frameCount() << "] booted scene " << GameScenes::FirstScene() << " (profile "
        << ServicesProfile::Name() << ", seed " << options.seed << ") in a window\n";
    window->Present();
    if (commands) {
        // Scripted frames keep the fixed step, so the script sees what it sees headless.
        ScriptPlayer player(
            [&] {
                engine.Workers().WaitIdle();
                frame(ScriptPlayer::FrameSeconds);
                window->Present();
            },
            out);
        switch (player.Play(*commands)) {
            case ScriptPlayer::Outcome::Passed: break;
            case ScriptPlayer::Outcome::ExpectationFailed: code = 1; break;
            case ScriptPlayer::Outcome::ScriptError: code = 2; break;
        }
        if (code != 0) return code;
    }

    auto last = steady_clock::now();
    const auto playStart = last;
    while (open && !Device::QuitRequested()) {
        const auto now = steady_clock::now();
        const float dt = static_cast<float>(duration<double>(now - last).count());
        last = now;
        if (intervalMs.size() < intervalMs.capacity()) intervalMs.push_back(dt * 1000.0);
        frame(dt);
        if (!options.screenshot.empty() && duration<double>(now - playStart).count() >= options.screenshotAfter) {
            Texture2D shot = window->ReadPixels();
            if (!Png::WriteFile(shot, options.screenshot)) {
                err << "cannot write the screenshot " << options.screenshot << "\n";
                code = 1;
            } else {
                out << "[" << Time::frameCount() << "] screenshot " << options.screenshot << " (" << shot.width() << " x "
                    << shot.height() << ")\n";
            }
            break;
        }
        window->Present();
        // Where the swap does not wait for the display (no vsync), hold the frame to a sixtieth.
        const auto spent = steady_clock::now() - now;
        constexpr auto Budget = duration<double>(1.0 / 60.0);
        if (spent < Budget) std::this_thread::sleep_for(duration_cast<nanoseconds>(Budget - spent));
    }
    Log::Info("window: " + FrameTimes(frameMs) + " (step and draw)");
    if (intervalMs.size() > 1) {
        intervalMs.erase(intervalMs.begin());  // the first spans the script or the start-up
        Log::Info("window: " + FrameTimes(intervalMs) + " (whole frames, swap included)");
    }
    return code;
}
#endif
