/*
 * Lets scripts read the test-play screens as text. Field turns a field name into the text on the
 * screen or a state word, and both the printer and the `screen` expectation go through it, so what
 * is printed can be pasted into an expectation. An expectation returns nothing when it holds, and
 * otherwise the value that was seen. Register wraps the earlier `testplay` expectation and passes
 * on words it does not handle.
 */
#include "editor/testplay/RETestScreensScriptHooks.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "editor/testplay/REIMenu.h"
#include "editor/testplay/REMenuDeath.h"
#include "editor/testplay/REMenuMain2.h"
#include "editor/testplay/REMenuPlay.h"
#include "editor/testplay/REMenuResurrection.h"
#include "editor/testplay/RENMenuManager.h"
#include "engine/Label.h"
#include "engine/ScriptHooks.h"
#include "engine/Slider.h"
#include "runner/PowerBar.h"

namespace {

// Indexed by the bar's powerType, so the order must follow that enum and a new power type needs an
// entry here.
constexpr std::array<const char*, 4> PowerNames = {"Magnet", "Shield", "DoubleJump", "X2"};

// "none" means the label does not exist, "hidden" that its own object is switched off. Only the
// label's own flag is tested, so a label under a hidden panel still gives its text.
std::string Shown(const Ref<Label>& label) {
    const Label* l = label.Get();
    if (!l) return "none";
    return l->gameObject().activeSelf() ? l->text : std::string("hidden");
}

// An empty reference counts as inactive.
template <typename T>
bool ActiveSelf(const Ref<T>& ref) {
    const T* c = ref.Get();
    return c && c->gameObject().activeSelf();
}

// Gives the power and the fill with two decimals, for example "Magnet 0.50" for power type 0 at
// half. A bar without a slider reads 0.00. The text is given whether or not the bar is active.
std::string Bar(const Ref<PowerBar>& ref) {
    const PowerBar* bar = ref.Get();
    if (!bar) return "none";
    char value[16];
    std::snprintf(value, sizeof value, "%.2f", static_cast<double>(bar->imageFill ? bar->imageFill->value() : 0.0f));
    return std::string(PowerNames[static_cast<std::size_t>(bar->powerType)]) + " " + value;
}

// The names Describe prints, in this order. Each must match a name tested in Field. A name added
// to Field alone can be expected but is not printed.
constexpr const char* FieldNames[] = {"score", "coins", "multiplier", "shields", "bar1", "bar2", "bar3", "bar4", "countdown",
                                      "pause", "loading", "revive", "tally-score", "tally-coins", "tally-total", "tally",
                                      "tally-multiplier"};

// Returns nothing when there is no manager, when the name is unknown, or when the menu that owns
// the field is missing.
std::optional<std::string> Field(const std::string& name) {
    const RENMenuManager* menus = RENMenuManager::Manager.Get();
    if (!menus) return std::nullopt;
    if (const REMenuPlay* play = menus->reMenuPlay.Get()) {
        if (name == "score") return Shown(play->scoreText);
        if (name == "coins") return Shown(play->coinText);
        if (name == "multiplier") return Shown(play->scoreMultiplierText);
        // Unlike the other labels, a missing shield text gives "hidden" and not "none", because
        // ActiveSelf is asked first.
        if (name == "shields") return ActiveSelf(play->shieldTxt) ? Shown(play->shieldTxt) : std::string("hidden");
        if (name == "bar1") return Bar(play->powerBar1);
        if (name == "bar2") return Bar(play->powerBar2);
        if (name == "bar3") return Bar(play->powerBar3);
        if (name == "bar4") return Bar(play->powerBar4);
        if (name == "countdown") return play->countdownStep > 0 ? std::to_string(play->countdownStep) : std::string("hidden");
        if (name == "pause") return std::string(ActiveSelf(play->pauseButton) ? "shown" : "hidden");
    }
    if (const REMenuMain2* title = menus->reMenuMain2.Get())
        if (name == "loading") return std::string(title->Loading() ? "yes" : "no");
    if (const REMenuResurrection* revive = menus->reMenuResurrection.Get()) {
        if (name == "revive") {
            if (!revive->showing) return std::string("hidden");
            // The time text, with " sound" added while the countdown sound is on, for example
            // "2.50 sound". An expectation has to include that word as well.
            return Shown(revive->timeRemainingText) + (revive->countdownSoundOn ? " sound" : "");
        }
    }
    if (const REMenuDeath* death = menus->reMenuDeath.Get()) {
        if (name == "tally-score") return Shown(death->ScoreValue);
        if (name == "tally-coins") return Shown(death->CoinsValue);
        if (name == "tally-total") return Shown(death->TotalCoins);
        if (name == "tally-multiplier") return Shown(death->multiplierText);
        if (name == "tally") return std::string(death->tallyDone ? "done" : "counting");
    }
    return std::nullopt;
}

// Gives "none" both without a manager and when no menu is on top.
std::string TopName() {
    const RENMenuManager* menus = RENMenuManager::Manager.Get();
    const REIMenu* top = menus ? menus->Top() : nullptr;
    return top ? top->MenuName() : std::string("none");
}

std::string Describe() {
    const RENMenuManager* menus = RENMenuManager::Manager.Get();
    if (!menus) return "testplay menus: none (not in the test scene)";
    std::string out = "testplay menus:";
    // A menu that was destroyed while still on the stack is printed as "(gone)", so the depth of
    // the stack stays visible.
    for (const Ref<REIMenu>& menu : menus->menuStack) out += " " + (menu ? menu->MenuName() : std::string("(gone)"));
    if (menus->menuStack.empty()) out += " (empty)";
    out += "; screen:";
    for (const char* name : FieldNames) out += std::string(" ") + name + " " + Field(name).value_or("none") + ",";
    // Drops the comma after the last field. FieldNames is never empty, so the last character is
    // that comma.
    out.pop_back();
    return out;
}

// Rebuilds a value that the script split at spaces. With the words screen, bar1, Magnet, 0.50 and
// from = 2 the result is "Magnet 0.50". A start past the end gives an empty text.
std::string Join(const std::vector<std::string>& args, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < args.size(); ++i) out += (i > from ? " " : "") + args[i];
    return out;
}

}  // namespace

void RETestScreensScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("testplay menus", Describe);
    const ScriptHooks::Expectation* earlier = ScriptHooks::FindExpectation("testplay");
    // The earlier expectation is copied and kept inside the new one, so it does not depend on the
    // old entry once the name is registered again. Without an earlier one `next` is empty, and
    // other words get the usage text.
    ScriptHooks::Expectation next = earlier ? *earlier : ScriptHooks::Expectation{};
    ScriptHooks::RegisterExpectation("testplay", [next](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty() && args[0] == "menu") {
            if (args.size() < 2) return ScriptHooks::BadWords("expect testplay menu NAME");
            const std::string seen = TopName();
            if (seen == Join(args, 1)) return std::nullopt;
            return "menu " + seen;
        }
        if (!args.empty() && args[0] == "screen") {
            if (args.size() < 3) return ScriptHooks::BadWords("expect testplay screen FIELD VALUE");
            const std::optional<std::string> seen = Field(args[1]);
            // Tells a wrong field name apart from a script that runs outside the test scene.
            if (!seen) return RENMenuManager::Manager ? "no screen field '" + args[1] + "'" : std::string("not in the test scene");
            if (*seen == Join(args, 2)) return std::nullopt;
            return args[1] + " " + *seen;
        }
        if (next) return next(args);
        return ScriptHooks::BadWords("expect testplay menu NAME | screen FIELD VALUE");
    });
}
