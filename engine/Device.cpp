/*
 * Keeps the device's screen, quality, focus, network and system values in one in-memory state that
 * the static getters read and the setters change. Several setters check their input and leave the
 * old value in place when they refuse it. Focus is the one value that also notifies listeners,
 * through a signal held apart from the state. There is no locking, so callers on different threads
 * must coordinate.
 */
#include "engine/Device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"

namespace {
// ResetForTests assigns a fresh copy of this struct, so these initialisers are also the values
// each reset restores.
struct DeviceState {
    int width = 1080;
    int height = 1920;
    // Matches the default width and height; change them together.
    Rect safeArea{0, 0, 1080, 1920};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = Device::SystemSetting;
    int quality = 1;
    bool expensiveQualityChange = false;
    float renderScale = 1.0f;
    bool focused = true;
    bool quit = false;
    std::vector<std::string> urls;
    std::filesystem::path dataPath;
    InternetReachability reachability = InternetReachability::ViaLocalArea;
    int memoryMegabytes = 4096;
    std::string language = "English";
    int apiLevel = 34;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

Signal<bool>& FocusSignal() {
    static Signal<bool> signal;
    return signal;
}

std::filesystem::path DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only absolute paths are accepted. An unset, empty or relative XDG_DATA_HOME falls through to
    // HOME, and if that fails too the result is a folder relative to the working directory.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "hoplark";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "hoplark";
    return std::filesystem::path(".hoplark");
}
}  // namespace

int Device::ScreenWidth() { return State().width; }
int Device::ScreenHeight() { return State().height; }

void Device::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Device: screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    State().width = width;
    State().height = height;
    // A new size resets the safe area to the full screen, so a narrower one must be set after the
    // size, not before.
    State().safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

Rect Device::SafeArea() { return State().safeArea; }
void Device::SetSafeArea(Rect area) { State().safeArea = area; }
ScreenOrientation Device::Orientation() { return State().orientation; }
void Device::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

int Device::SleepTimeout() { return State().sleepTimeout; }
void Device::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

const std::vector<std::string>& Device::QualityLevelNames() {
    static const std::vector<std::string> names{"poor", "good"};
    return names;
}

int Device::QualityLevel() { return State().quality; }
// The index is not checked here; SetQualityLevel keeps it within the list of names.
const std::string& Device::QualityLevelName() { return QualityLevelNames()[static_cast<std::size_t>(State().quality)]; }

void Device::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(QualityLevelNames().size())) {
        Log::Warning("Device: quality level " + std::to_string(index) + " does not exist");
        return;
    }
    State().quality = index;
    State().expensiveQualityChange = applyExpensiveChanges;
}

bool Device::LastQualityChangeWasExpensive() { return State().expensiveQualityChange; }

float Device::RenderScale() { return State().renderScale; }
void Device::SetRenderScale(float scale) {
    // std::clamp would let NaN through, since its comparisons are all false. Infinity is refused
    // as well, not reduced to 2.
    if (!std::isfinite(scale)) {
        Log::Warning("Device: render scale must be a finite number");
        return;
    }
    // A finite scale out of range is adjusted, not refused: 3 becomes 2 and 0 becomes 0.1.
    State().renderScale = std::clamp(scale, 0.1f, 2.0f);
}

Signal<bool>& Device::FocusChanged() { return FocusSignal(); }
bool Device::HasFocus() { return State().focused; }
void Device::SetFocus(bool focused) {
    // Repeating the present state raises nothing, so listeners hear only real changes.
    if (State().focused == focused) return;
    State().focused = focused;
    // Raised after the state is stored, so a listener that calls HasFocus sees the new value.
    FocusSignal().Raise(focused);
}

void Device::Quit() { State().quit = true; }
bool Device::QuitRequested() { return State().quit; }

bool Device::OpenURL(std::string_view url) {
    // Only a plain https address with a host: no other scheme, no spaces or control characters.
    constexpr std::string_view scheme = "https://";
    bool ok = url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme &&
              url[scheme.size()] != '/' &&
              std::none_of(url.begin(), url.end(), [](char c) {
                  // Where char is signed, bytes above 0x7f are negative and would count as control
                  // characters without this cast.
                  auto u = static_cast<unsigned char>(c);
                  return u <= 0x20 || u == 0x7f;
              });
    if (!ok) {
        Log::Warning("Device: refused to open '" + std::string(url) + "', only https addresses open");
        return false;
    }
    // An accepted address is added to the list that OpenedUrls returns; repeats are kept.
    State().urls.emplace_back(url);
    return true;
}

const std::vector<std::string>& Device::OpenedUrls() { return State().urls; }

const std::filesystem::path& Device::PersistentDataPath() {
    auto& path = State().dataPath;
    // Worked out on the first request and then kept, so later changes to the environment have no
    // effect. Setting an empty path makes the next call work it out again.
    if (path.empty()) path = DefaultDataPath();
    return path;
}

void Device::SetPersistentDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }

InternetReachability Device::Reachability() { return State().reachability; }
void Device::SetReachability(InternetReachability value) { State().reachability = value; }

int Device::SystemMemorySize() { return State().memoryMegabytes; }

void Device::SetSystemMemorySize(int megabytes) {
    // Values below 1 are ignored without a warning.
    if (megabytes >= 1) State().memoryMegabytes = megabytes;
}

const std::string& Device::SystemLanguage() { return State().language; }

void Device::SetSystemLanguage(std::string language) {
    if (language.empty()) {
        Log::Warning("Device: an empty system language refused");
        return;
    }
    State().language = std::move(language);
}

std::string_view Device::VersionText() {
#ifdef HOPLARK_VERSION_TEXT
    // Defined at build time; it must expand to something convertible to a string_view, such as a
    // string literal.
    return HOPLARK_VERSION_TEXT;
#else
    return "0.0.0";
#endif
}

int Device::ApiLevel() { return State().apiLevel; }

void Device::SetApiLevel(int level) {
    if (level < 1) {
        Log::Warning("Device: API level " + std::to_string(level) + " refused");
        return;
    }
    State().apiLevel = level;
}

void Device::ResetForTests() {
    State() = DeviceState{};
    // The signal is not part of DeviceState, so replacing the state would leave listeners
    // connected.
    FocusSignal().DisconnectAll();
}
