/*
 * Lets scripts read and drive the photo booth screen under the word photobooth. Fields takes a
 * snapshot of the screen as text, and both the printer and the expectation use it, so whatever is
 * printed can also be expected. The pinch call starts a routine that runs over several frames, so
 * its reply comes before the gesture has ended.
 */
#include "minigames/PhotoboothScriptHooks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/Characters.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Routine.h"
#include "engine/ScriptHooks.h"
#include "engine/Transform.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPhotobooth.h"

namespace {
// Indexed by pet id, so the order must follow Characters. Fields checks the id against
// CharacterCount and not against this table, so a new pet needs a name here too.
constexpr const char* PetNames[] = {"Labrador", "WhiteKitten", "BlackKitten", "GingerKitten", "Husky", "Pug", "Rabbit",
                                    "Dachshund", "Reindeer", "Unicorn", "Donkey", "Piglet", "Duckling", "Lamb", "Lion",
                                    "XmasCat", "ElfCat", "Lioness", "LoveHeartCat", "EasterDuckling", "EasterRabbit",
                                    "Dalmatian", "SpottedPig", "YellowLamb", "Zebra"};
constexpr float PinchStart = 40.0f;
constexpr int PinchSteps = 10;

// Null when there is no menu manager or it has no booth, so callers must test the result.
MenuPhotobooth* Booth() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPhotobooth.Get() : nullptr;
}

// A sticker that is hidden, itself or through a parent, counts as not touched.
MenuPhotobooth::Cosmetic* Touched(MenuPhotobooth& booth) {
    if (MenuPhotobooth::Cosmetic* c = booth.currentButton.Get(); c && c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

std::string TwoDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// The second finger's path, one point a frame, through the same pointer path a touch takes.
Routine Pinch(Vector2 from, Vector2 direction, float factor) {
    EventSystem::PointerDown(1, {from.x + direction.x * PinchStart, from.y + direction.y * PinchStart});
    for (int i = 1; i <= PinchSteps; ++i) {
        co_await NextFrame();
        // Moves in equal steps from 40 to 40 * factor: with factor 2 the first drag is at 44 and
        // the tenth at 80.
        const float distance = PinchStart + (PinchStart * factor - PinchStart) * static_cast<float>(i) / PinchSteps;
        EventSystem::PointerDrag(1, {from.x + direction.x * distance, from.y + direction.y * distance});
    }
    // The finger lifts a frame after the last drag and at the same distance, so the release adds
    // no movement of its own.
    co_await NextFrame();
    const float end = PinchStart * factor;
    EventSystem::PointerUp(1, {from.x + direction.x * end, from.y + direction.y * end});
}
}  // namespace

std::map<std::string, std::string> PhotoboothScriptHooks::Fields() {
    std::map<std::string, std::string> f;
    MenuPhotobooth* booth = Booth();
    // An empty map stands for no screen, and both readers test for it before they look up a field.
    if (!booth) return f;
    f["pet"] = booth->shownPet >= 0 && booth->shownPet < CharacterCount ? PetNames[booth->shownPet] : "none";
    f["pose"] = std::to_string(booth->currentPose);
    f["clip"] = booth->petClip.empty() ? "none" : booth->petClip;
    const bool locked = booth->unlockWindowPanel && booth->unlockWindowPanel->activeSelf();
    f["locked"] = locked ? "yes" : "no";
    // Read only while the window is shown, so text left over from an earlier locked pose is not
    // reported.
    f["instructions"] = locked && booth->unlockWindowInstructions ? booth->unlockWindowInstructions->text : "none";
    f["share"] = booth->ShareEnabled() ? "on" : "off";
    // Counts the active stickers of four categories; the background is a single picture with a
    // field of its own.
    int shown = 0;
    for (CosmeticType type : {CosmeticType::Hat, CosmeticType::Glasses, CosmeticType::Ribbon, CosmeticType::Misc})
        for (const Ref<MenuPhotobooth::Cosmetic>& c : booth->Placed(type))
            if (c && c->gameObject().activeSelf()) ++shown;
    f["stickers"] = std::to_string(shown);
    const MenuPhotobooth::Cosmetic* touched = Touched(*booth);
    f["scale"] = touched ? TwoDecimals(touched->transform().localScale.x) : "none";
    // With an error code the lookup does not throw, so a missing folder simply reads as none.
    std::error_code error;
    f["shared-file"] = std::filesystem::is_regular_file(Device::PersistentDataPath() / "cache" / MenuPhotobooth::ScreenshotName, error)
                           ? MenuPhotobooth::ScreenshotName
                           : "none";
    f["closing"] = booth->closing ? "yes" : "no";
    f["leaves"] = std::to_string(booth->leaves);
    f["background"] = booth->backgroundImage ? booth->backgroundImage->sprite : "none";
    return f;
}

void PhotoboothScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("photobooth", [] {
        const auto f = Fields();
        if (f.empty()) return std::string("photobooth: none");
        std::string out = "photobooth:";
        bool first = true;
        // The map is sorted by name, so the fields print alphabetically, from background on, and
        // not in the order Fields sets them.
        for (const auto& [name, value] : f) {
            out += (first ? " " : ", ") + name + " " + value;
            first = false;
        }
        return out;
    });
    ScriptHooks::RegisterExpectation("photobooth", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() < 2) return ScriptHooks::BadWords("expect photobooth FIELD VALUE");
        std::string wanted;
        // Joins the words after the field with single spaces, so a value of several words can be
        // expected: Get and it become "Get it".
        for (std::size_t i = 1; i < args.size(); ++i) wanted += (i > 1 ? " " : "") + args[i];
        const auto f = Fields();
        if (f.empty()) return std::string("no photo booth screen");
        auto it = f.find(args[0]);
        if (it == f.end()) return ScriptHooks::BadWords("expect photobooth: no field '" + args[0] + "'");
        // Nothing returned means the expectation holds; otherwise the reply carries the field's
        // actual value.
        if (it->second == wanted) return std::nullopt;
        return args[0] + " " + it->second;
    });
    ScriptHooks::RegisterCall("photobooth", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        if (words.size() != 2 || words[0] != "pinch") return ScriptHooks::CallReply::Rejected("photobooth: pinch FACTOR");
        float factor = 0.0f;
        const char* end = words[1].data() + words[1].size();
        auto [ptr, ec] = std::from_chars(words[1].data(), end, factor);
        // The end check refuses trailing characters, as in 2x. The finite check is needed for NaN,
        // which would pass both range comparisons.
        if (ec != std::errc() || ptr != end || !std::isfinite(factor) || factor < 0.1f || factor > 10.0f)
            return ScriptHooks::CallReply::Rejected("photobooth: pinch FACTOR (0.1-10)");
        MenuPhotobooth* booth = Booth();
        MenuPhotobooth::Cosmetic* sticker = booth ? Touched(*booth) : nullptr;
        if (!sticker) return ScriptHooks::CallReply::Rejected("photobooth: no placed sticker touched yet");
        // The position is taken once, so the finger's path stays fixed even if the sticker moves
        // during the pinch.
        const Vector3 at = sticker->transform().GetPosition();
        booth->StartRoutine(Pinch({at.x, at.y}, {1.0f, 0.0f}, factor));
        return {"photobooth: pinching by " + words[1]};
    });
}
