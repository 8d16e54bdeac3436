/*
 * Gives scripts three ways into the running game: print a one-line summary, check one field, or
 * change state to set up a test. The printer and the check both read through Text for worded
 * fields and Number for measured ones, so a field reads the same in either. Readings are taken
 * fresh from the player, run controller, menu manager and TempData at each request, and a missing
 * object gives a fallback word or number instead of a failure. The calls write to the save,
 * TempData or the player, or set up a dog-show course through the cabinet.
 */
#include "runner/SpecialScriptHooks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/ScriptHooks.h"
#include "events/MenuGallowinTrophy.h"
#include "frontend/NMenuManager.h"
#include "runner/CartPlayerAnimations.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "core/records/LevelEnum.h"
#include "runner/MinecartRewardDrop.h"
#include "runner/PortalObstacle.h"
#include "screens/PortalTransitionOverlay.h"

namespace {
// Two decimals is the form in which numbers are printed and compared, so 7.5 becomes "7.50" and a
// script's expected value has to be written that way.
std::string Fixed(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// Calls visit with every component T on the obstacles of the live cells.
template <typename T, typename F>
void ForEachOnCourse(F visit) {
    // Without a run controller nothing is visited, so callers keep their starting value: no gate,
    // or zero drops.
    CsDashmere* controller = CsDashmere::Instance.Get();
    if (!controller) return;
    for (const auto& cell : controller->cells) {
        for (const auto& obstacle : cell->obstacleList) {
            GameObject* model = obstacle ? obstacle->model.Get() : nullptr;
            // The lookup yields one component per obstacle, so an obstacle is visited at most once
            // however many T its model holds. An obstacle without a model is passed over.
            if (T* found = model ? model->GetComponentInChildren<T>(true) : nullptr) visit(*found);
        }
    }
}

// The gate earliest in cell order, then in obstacle order; with several gates on the course the
// later ones are ignored. The pointer is borrowed from the course, so use it at once and don't
// keep it.
const PortalObstacle* FirstGate() {
    const PortalObstacle* gate = nullptr;
    ForEachOnCourse<PortalObstacle>([&gate](PortalObstacle& g) {
        if (!gate) gate = &g;
    });
    return gate;
}

// A hidden or absent overlay reads as 0, so the opacity it holds while its panel isn't showing
// never reaches a script.
float OverlayOpacity() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    const PortalTransitionOverlay* overlay = menus ? menus->portalOverlay.Get() : nullptr;
    return overlay && overlay->IsPanelShowing() ? overlay->Opacity() : 0.0f;
}

// An empty result means the field name is unknown, which is how Expect tells a wrong name from a
// real zero. A known field gives a number even without a run: multiplier 1, cells, drops and
// overlay 0.
std::optional<float> Number(const std::string& field) {
    GamePlayer* player = GamePlayer::Manager.Get();
    CsDashmere* controller = CsDashmere::Instance.Get();
    if (field == "multiplier") return player ? player->playerUpdateTimeMultiplier() : 1.0f;
    if (field == "speed") return TempData::playerRunSpeed;
    if (field == "cells") return controller ? static_cast<float>(controller->cells.size()) : 0.0f;
    if (field == "overlay") return OverlayOpacity();
    if (field == "drops") {
        int drops = 0;
        ForEachOnCourse<MinecartRewardDrop>([&drops](MinecartRewardDrop&) { ++drops; });
        return static_cast<float>(drops);
    }
    return std::nullopt;
}

// Empty only for an unknown name; a known field whose object is missing answers with a word such
// as "none", "idle" or "foot". Expect tries this before Number, so a name added to both would be
// answered here.
std::optional<std::string> Text(const std::string& field) {
    GamePlayer* player = GamePlayer::Manager.Get();
    CsDashmere* controller = CsDashmere::Instance.Get();
    if (field == "subtheme") return std::string(LevelEnumName(TempData::currentSubTheme));
    if (field == "portal") return std::string(TempData::hasEnteredPortal ? "entering" : "idle");
    if (field == "gate") {
        const PortalObstacle* gate = FirstGate();
        return std::string(!gate ? "none" : gate->hasOpened ? "open" : "locked");
    }
    if (field == "countdown") {
        const PortalObstacle* gate = FirstGate();
        const Label* label = gate ? gate->unlockTimerText.Get() : nullptr;
        return label ? label->text : std::string("none");
    }
    if (field == "costume") {
        // Boarding is tested first, so it hides whatever costume number TempData holds at that
        // moment.
        if (player && player->BoardingCart()) return std::string("boarding");
        return std::string(TempData::currentCharacterCostume == 1 ? "cart" : "foot");
    }
    if (field == "driver") {
        if (!player || !player->playerAnim) return std::string("none");
        // This looks at the animation object the player really has, while "costume" reads the
        // number in TempData; checking both shows whether the two agree.
        return std::string(dynamic_cast<CartPlayerAnimations*>(player->playerAnim.get()) ? "cart" : "foot");
    }
    if (field == "background") return std::string(controller && controller->wildWestBackground ? "wildwest" : "normal");
    if (field == "cart") {
        const GameObject* cart = player ? player->dummyCart.Get() : nullptr;
        if (!cart) return std::string("none");
        return std::string(cart->GetTransform().GetPosition() == GamePlayer::CartParking ? "parked" : "on-course");
    }
    // Without a player this also reads "running".
    if (field == "show") return std::string(player && player->gallowinEnded ? "ended" : "running");
    if (field == "stadium") {
        if (!controller) return std::string("none");
        // Width, then depth, in grid points: 5 by 8 reads "5x8".
        return std::to_string(controller->stadium.width) + "x" + std::to_string(controller->stadium.depth);
    }
    return std::nullopt;
}

std::string Describe() {
    std::string out = "special:";
    // These names must be ones Text knows, and those in the next loop ones Number knows; a name
    // unknown there would print as "?" or as 0.00.
    for (const char* name : {"subtheme", "portal", "gate", "countdown", "costume", "driver", "cart", "background", "show", "stadium"})
        out += std::string(" ") + name + " " + Text(name).value_or("?") + ",";
    for (const char* name : {"multiplier", "speed", "cells", "drops", "overlay"})
        out += std::string(" ") + name + " " + Fixed(Number(name).value_or(0.0f)) + ",";
    // Each field ends with a comma, so the last character is a surplus one.
    out.pop_back();
    return out;
}

// Each branch checks its verb and word count, and refuses bad input before changing anything it
// writes itself. Whatever matches no branch falls through to the usage message at the end.
ScriptHooks::CallReply Call(const std::vector<std::string>& words) {
    if (words.size() == 2 && words[0] == "played-save") {
        float seconds = 0.0f;
        const std::string& text = words[1];
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The whole word must be a number: "12s" stops at the "s" and is refused. The finite check
        // is needed because from_chars accepts "inf" and "nan". Zero passes here, standing for a
        // save with no runs, but not for the shield below.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0.0f)
            return ScriptHooks::CallReply::Rejected("special: '" + text + "' is not a number of seconds");
        // A player with that much running behind them has finished the run tutorial.
        SaveData::SetCompletedTutorial(true);
        SaveData::SetTotalRunTime(seconds);
        // Comes after both writes to the save, so that the load sees the new values.
        TempData::LoadSavedData();
        return {"special: a save with " + Fixed(seconds) + " s of runs"};
    }
    if (words.size() == 2 && words[0] == "shield") {
        // A long run through the course's special places would otherwise end at the first obstacle.
        float seconds = 0.0f;
        const std::string& text = words[1];
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0f)
            return ScriptHooks::CallReply::Rejected("special: '" + text + "' is not a number of seconds");
        // Replaces the time left instead of adding to it: a shield of 30 called with 20 s still to
        // go leaves 30, not 50.
        TempData::invincibilityTimeRemaining = seconds;
        return {"special: shield for " + Fixed(seconds) + " s"};
    }
    if (words.size() == 2 && words[0] == "waterproof" && (words[1] == "on" || words[1] == "off")) {
        // The shield keeps the pet past obstacles but not out of water; a long run needs both.
        GamePlayer* player = GamePlayer::Manager.Get();
        if (!player) return ScriptHooks::CallReply::Rejected("special: no pet in this scene");
        player->waterproof = words[1] == "on";
        return {"special: waterproof " + words[1]};
    }
    if (words.size() >= 2 && words[0] == "cup") {
        CsDashmere* controller = CsDashmere::Instance.Get();
        if (!controller) return ScriptHooks::CallReply::Rejected("special: no run controller in this scene");
        std::string name = words[1];
        // The script line arrives split into words, so a course name with spaces is put together
        // again with single spaces.
        for (std::size_t i = 2; i < words.size(); ++i) name += " " + words[i];
        // As the cabinet's Go does, less the house's transition: the script starts the run itself.
        NMenuManager* menus = NMenuManager::Manager.Get();
        MenuGallowinTrophy* cabinet = menus ? menus->menuGallowinTrophy.Get() : nullptr;
        // The order matters: the level is picked by name first, and set up only if that succeeded.
        if (!cabinet || !cabinet->ShowLevelNamed(name) || !cabinet->SetUpGallowinLevel(false))
            return ScriptHooks::CallReply::Rejected("special: no dog-show course '" + name + "'");
        // The cells are counted after the set-up, so the reply describes the course just made.
        return {"special: dog-show course '" + name + "' with " + std::to_string(controller->cells.size()) + " cells"};
    }
    return ScriptHooks::CallReply::Rejected("special: call special played-save SECONDS | shield SECONDS | cup SEGMENT");
}

// An empty result means the expectation holds; otherwise the text says what was found. "at-least"
// works on Number's fields only, and an unknown name is passed on as an empty value for
// CheckAtLeast to judge.
std::optional<std::string> Expect(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[1] == "at-least") return ScriptHooks::CheckAtLeast(args[0], Number(args[0]), args[2]);
    if (args.size() != 2) return std::string("expect special FIELD VALUE or FIELD at-least NUMBER");
    std::optional<std::string> value = Text(args[0]);
    if (!value) {
        // Numbers are compared as text in Fixed's form, so 12 cells match "12.00" and not "12".
        if (std::optional<float> number = Number(args[0])) value = Fixed(*number);
    }
    if (!value) return "no field '" + args[0] + "'";
    if (*value == args[1]) return std::nullopt;
    return args[0] + " " + *value;
}
}  // namespace

void SpecialScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("special", Describe);
    ScriptHooks::RegisterCall("special", Call);
    ScriptHooks::RegisterExpectation("special", Expect);
}
