#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "engine/Signal.h"
#include "engine/TestResets.h"

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

enum class InternetReachability { NotReachable, ViaCarrierData, ViaLocalArea };

// The phone as the game sees it: screen, power, rendering quality, focus, quitting, the browser, the
// persistent data folder and the network. Headless values are set by the program, the desktop front end
// or tests. Screen sizes are in pixels, origin bottom left. Main thread only.
class Device {
public:
    // Screen. Default 1080 x 1920 portrait with the whole screen safe.
    static int ScreenWidth();
    static int ScreenHeight();
    // Also resets the safe area to the whole screen. Sizes below 1 are refused (logged).
    static void SetScreenSize(int width, int height);
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // Seconds of no touch before the screen dims; NeverSleep keeps it on, SystemSetting follows the phone.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    // Rendering quality levels in order, lowest first: "poor", "good". The default is "good".
    static const std::vector<std::string>& QualityLevelNames();
    static int QualityLevel();
    static const std::string& QualityLevelName();
    // An index outside the names is refused (logged). applyExpensiveChanges is recorded for the renderer.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static bool LastQualityChangeWasExpensive();
    // Fraction of the screen resolution the scene renders at, 0.1 .. 2 (clamped); default 1.
    static float RenderScale();
    static void SetRenderScale(float scale);

    // Raised with true when the application gains focus and false when it loses it; SetFocus raises
    // only on a change. The program calls SetFocus from the window or the script.
    static Signal<bool>& FocusChanged();
    static bool HasFocus();
    static void SetFocus(bool focused);

    // Records the request; the program's loop ends the process at the end of the frame.
    static void Quit();
    static bool QuitRequested();

    // Only https addresses open; anything else is refused with a log line. Returns whether it opened.
    static bool OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedUrls();

    // Where the game keeps its files. Default $XDG_DATA_HOME/hoplark, else ~/.local/share/hoplark.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // System memory in megabytes; the headless phone has 4096 unless set (values below 1 are refused).
    static int SystemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    static InternetReachability Reachability();
    static void SetReachability(InternetReachability value);

    // The phone's system language by its English name ("English" unless set; empty is refused).
    static const std::string& SystemLanguage();
    static void SetSystemLanguage(std::string language);
    // The application's version text, fixed by the build.
    static std::string_view VersionText();
    // The operating system's API level; 34 unless set (values below 1 are refused).
    static int ApiLevel();
    static void SetApiLevel(int level);

    // Every value back to its default, the focus signal emptied, the records cleared.
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, Device, &Device::ResetForTests);
