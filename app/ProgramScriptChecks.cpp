/*
 * Connects script commands to the game's live state: each check reads a value, turns it into text
 * and compares it with the words of the script. A check returns nullopt when it holds, and
 * otherwise the text of what it saw, which the script player prints after "saw". Register hands
 * the functions to ScriptHooks, where the player finds them by the first word after expect, call
 * or print. Only the device call changes anything; the checks and the printer just read.
 */
#include "app/ProgramScriptChecks.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "runner/CsDashmere.h"
#include "core/SaveData.h"
#include "engine/ScriptHooks.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuScriptHooks.h"
#include "frontend/MenuTopBarNew.h"
#include "services/FirebaseManager.h"
#include "engine/Device.h"
#include "services/KVBillingManager.h"
#include "services/KVGameServicesManager.h"

namespace {
using Saw = std::optional<std::string>;
using Args = std::vector<std::string>;

// Puts exactly one space between words, so runs of blanks in the script do not count. With words
// {"3", "Ads", "ready"} and from 1 the result is "Ads ready"; from past the end gives an empty
// string.
std::string Join(const Args& words, std::size_t from = 0) {
    std::string s;
    for (std::size_t i = from; i < words.size(); ++i) s += (s.empty() ? "" : " ") + words[i];
    return s;
}

// Accepts the text only when the number uses all of it: "12x", an empty text, "+5" and a value
// beyond long long all give nullopt.
std::optional<long long> Whole(const std::string& text) {
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Builds one check from a reader function. The returned function keeps the pointer what, not a
// copy of its text, so pass a string literal or something that lives as long. With 40 held and
// "50" asked for, it reports "40 coins".
ScriptHooks::Expectation Amount(const char* what, long long (*read)()) {
    return [what, read](const Args& args) -> Saw {
        auto want = args.size() == 1 ? Whole(args[0]) : std::nullopt;
        // The amounts are ints: a number outside cannot be checked, only mistyped.
        if (!want || *want < std::numeric_limits<int>::min() || *want > std::numeric_limits<int>::max()) {
            return ScriptHooks::BadWords(std::string("a whole number of ") + what + " in the int range to check");
        }
        long long have = read();
        if (have == *want) return std::nullopt;
        return std::to_string(have) + " " + what;
    };
}

Saw Startup(const Args& args) {
    auto step = args.size() >= 2 ? Whole(args[0]) : std::nullopt;
    if (!step) return std::string("a step number and its text to check");
    PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
    if (!loader) return std::string("no start-up");
    const std::string want = Join(args, 1);
    // The first record with the wanted number settles the check, whether its text matches or not.
    // A step without a record gives the "(yet)" answer, as it may still run in a later frame.
    for (const auto& record : loader->Steps()) {
        if (record.step != *step) continue;
        if (record.text == want) return std::nullopt;
        return "step " + std::to_string(record.step) + ": " + record.text;
    }
    return "no step " + args[0] + " (yet)";
}

Saw SignedIn(const Args& args) {
    const std::string want = Join(args);
    if (want != "yes" && want != "no") return "'" + want + "' (yes or no)";
    // Sign-in has three states but the script can ask for two. While it is still under way both
    // yes and no fail, so a script has to let frames pass first.
    GameServicesSignedIn state = KVGameServicesManager::IsSignedIn();
    const std::string have = state == GameServicesSignedIn::SignedIn         ? "yes"
                             : state == GameServicesSignedIn::StillSigningIn ? "still signing in"
                                                                             : "no";
    if (have == want) return std::nullopt;
    return "signed in: " + have;
}

Saw Billing(const Args& args) {
    const std::string want = Join(args);
    if (want != "ready" && want != "unavailable") return "'" + want + "' (ready or unavailable)";
    // Anything short of initialised reads as unavailable, including a store that has not finished
    // starting.
    const std::string have = KVBillingManager::IsInitialized() ? "ready" : "unavailable";
    if (have == want) return std::nullopt;
    return "billing " + have;
}

Saw Remote(const Args& args) {
    if (args.size() < 2) return std::string("a key and its text to check");
    // The script names a key by its text, while FirebaseManager is asked by type, so the table of
    // pairs translates one into the other. The raw text is compared, so a number must be written
    // just as the configuration holds it.
    for (const auto& [type, key] : RemoteConfigData::configKeys()) {
        if (key != args[0]) continue;
        const std::string have = FirebaseManager::GetConfigValue(type).rawText;
        if (have == Join(args, 1)) return std::nullopt;
        return key + " " + have;
    }
    return "no remote key " + args[0];
}

Saw Panels(const Args& args) {
    const std::string have = MenuScriptHooks::DescribePanels();
    // The whole description has to match, so the order of the panels and the commas between them
    // count.
    if (have == Join(args)) return std::nullopt;
    return "panels " + have;
}

Saw TopBar(const Args& args) {
    MenuTopBarNew* bar = MenuTopBarNew::instance.Get();
    if (!bar) return std::string("no top bar");
    const std::string have = MenuTopBarNew::FlagNames(bar->currentTopBarState);
    if (have == Join(args)) return std::nullopt;
    return "top bar " + have;
}

Saw Audio(const Args& args) {
    const std::string want = Join(args);
    if (want.empty()) return std::string("a text to look for");
    const std::string have = DescribeAudio();
    std::istringstream lines(have);
    for (std::string line; std::getline(lines, line);) {
        // The text must lie within a single line; a match never spans two. On failure the full
        // listing is returned, so the output shows what was there instead.
        if (line.find(want) != std::string::npos) return std::nullopt;
    }
    return "no line with '" + want + "' in\n" + have;
}
// `call device offline|online` (the network) and `call device focus off|on` (the app's focus).
ScriptHooks::CallReply DeviceCall(const Args& words) {
    if (words.size() == 1 && (words[0] == "offline" || words[0] == "online")) {
        Device::SetReachability(words[0] == "online" ? InternetReachability::ViaLocalArea : InternetReachability::NotReachable);
        return {"device: " + words[0]};
    }
    if (words.size() == 2 && words[0] == "focus" && (words[1] == "on" || words[1] == "off")) {
        Device::SetFocus(words[1] == "on");
        return {"device: focus " + words[1]};
    }
    if (words.size() == 1 && words[0] == "kill") {
        // The phone ends the app as it does one in the background: no exit path runs, nothing more is
        // saved; only what the device store already holds on the disk is kept.
        std::cout << "device: killed" << std::endl;
        // std::_Exit runs no destructors or exit handlers and need not flush any stream, so
        // pending output is pushed out by hand first. The process ends with status 0, and script
        // lines after the kill are never played.
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    // A rejected reply makes the script player stop with a script error, not a failed expectation.
    return ScriptHooks::CallReply::Rejected("device: unknown call (offline, online, focus on|off, kill)");
}
// Fixed decimals give printed and expected values one form: 0.956 becomes "0.96" and 1 becomes
// "1.00". A small negative value such as -0.001 shows as "-0.00".
std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// A safe-area frame's anchors, "minX minY maxX maxY", or "missing".
std::string FrameAnchors(const GameObject* frame) {
    const RectTransform* rect = frame ? frame->GetComponent<RectTransform>() : nullptr;
    if (!rect) return "missing";
    return TwoDecimals(rect->anchorMin.x) + " " + TwoDecimals(rect->anchorMin.y) + " " + TwoDecimals(rect->anchorMax.x) +
           " " + TwoDecimals(rect->anchorMax.y);
}

// An empty result means that the field name is unknown, and Screen relies on that. A known field
// whose object does not exist must therefore return some text, as FrameAnchors does with
// "missing".
std::string ScreenField(const std::string& field) {
    if (field == "safe-area") {
        const Rect a = Device::SafeArea();
        return TwoDecimals(a.x) + " " + TwoDecimals(a.y) + " " + TwoDecimals(a.width) + " " + TwoDecimals(a.height);
    }
    if (field == "canvas") return TwoDecimals(TempData::canvasWidth) + " " + TwoDecimals(TempData::canvasHeight);
    if (field == "main-frame") {
        CsDashmere* run = CsDashmere::Instance.Get();
        return FrameAnchors(run ? run->notchAdjuster.Get() : nullptr);
    }
    if (field == "persistent-frame") {
        PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
        return FrameAnchors(loader ? loader->notchAdjusterRect.Get() : nullptr);
    }
    return {};
}

// Sets which fields are printed and in what order. A new field needs an entry here and a branch in
// ScreenField: without the entry it can be checked but is not printed, and without the branch it
// prints blank.
constexpr const char* ScreenFields[] = {"safe-area", "canvas", "main-frame", "persistent-frame"};

// `print screen`: the screen, its safe area (x y width height), the canvas sizes and both frames' anchors.
std::string DescribeScreen() {
    std::string out = "screen " + std::to_string(Device::ScreenWidth()) + " x " + std::to_string(Device::ScreenHeight());
    for (const char* field : ScreenFields) out += std::string("; ") + field + " " + ScreenField(field);
    return out;
}

// `expect screen safe-area|canvas|main-frame|persistent-frame VALUES` (two decimals, as printed).
Saw Screen(const Args& args) {
    if (args.empty()) return ScriptHooks::BadWords("a field (safe-area, canvas, main-frame, persistent-frame) and its values");
    const std::string have = ScreenField(args[0]);
    if (have.empty()) return ScriptHooks::BadWords("no screen field '" + args[0] + "'");
    // The comparison is between texts, not numbers, so "0" does not match "0.00".
    if (have == Join(args, 1)) return std::nullopt;
    return args[0] + " " + have;
}
}  // namespace

// Has to run before a script uses these names, because the player looks them up as each command
// runs. Printers, expectations and calls are registered separately, so "screen" can be both a
// printer and a check.
void ProgramScriptChecks::Register() {
    ScriptHooks::RegisterPrinter("screen", DescribeScreen);
    ScriptHooks::RegisterExpectation("screen", Screen);
    ScriptHooks::RegisterCall("device", DeviceCall);
    // The lambdas capture nothing, which lets them convert to the plain function pointer that
    // Amount takes.
    ScriptHooks::RegisterExpectation("coins", Amount("coins", [] { return static_cast<long long>(SaveData::Coins()); }));
    ScriptHooks::RegisterExpectation("gems", Amount("gems", [] { return static_cast<long long>(SaveData::Gems()); }));
    ScriptHooks::RegisterExpectation("startup", Startup);
    ScriptHooks::RegisterExpectation("signed-in", SignedIn);
    ScriptHooks::RegisterExpectation("billing", Billing);
    ScriptHooks::RegisterExpectation("remote", Remote);
    ScriptHooks::RegisterExpectation("panels", Panels);
    ScriptHooks::RegisterExpectation("topbar", TopBar);
    ScriptHooks::RegisterExpectation("audio", Audio);
}
