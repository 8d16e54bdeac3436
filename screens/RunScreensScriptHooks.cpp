/*
 * Lets a script read and set the state of the run's screens. Reading goes through Field, which
 * turns one name into text taken from the menus or TempData; Describe strings the listed names
 * together and Expect compares one of them with the wanted words. Setting goes through Call, which
 * checks its words first and then writes to the challenge manager, the daily word manager or
 * TempData, refreshing the in-run display for the challenge and show forms. The menus are looked
 * up again on each request, so nothing here holds on to a screen between calls.
 */
#include "screens/RunScreensScriptHooks.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TempData.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/ScriptHooks.h"
#include "engine/Slider.h"
#include "events/ChallengeManager.h"
#include "events/DailyTaskManager.h"
#include "frontend/NMenuManager.h"
#include "runner/PowerBar.h"
#include "screens/MenuDeath.h"
#include "screens/MenuPause.h"
#include "screens/MenuPlay.h"
#include "screens/RunScreenParts.h"

namespace {

using RunScreenParts::IsActive;
using Reply = ScriptHooks::CallReply;

// The position is cast to ChallengeType in Call, so the order has to follow that enumeration; the
// spelling is what a script types.
constexpr std::array<const char*, 5> ChallengeNames = {"CollectPowerups", "Distance", "CollectCoins", "JumpObstacles",
                                                       "DuckObstacles"};
// Indexed by a bar's powerType, so the order has to follow that enumeration. These are the printed
// names; Call takes its own lower-case words such as "double-jump".
constexpr std::array<const char*, 4> PowerNames = {"Magnet", "Shield", "DoubleJump", "X2"};

// Null while no menu manager exists; Field and Call test for that before going on to a screen.
NMenuManager* Menus() { return NMenuManager::Manager.Get(); }

// A label's text, or "hidden" when it (or a parent the screen owns) does not show.
std::string Shown(const Ref<Label>& label) {
    // "none" means the reference is empty, "hidden" that the label is switched off. The flag read
    // is the label's own, so for a label inside a panel, such as best or shields, Field tests the
    // panel first.
    const Label* l = label.Get();
    if (!l) return "none";
    return l->gameObject().activeSelf() ? l->text : std::string("hidden");
}

std::string OnOff(bool shown) { return shown ? "shown" : "hidden"; }

// One entry per slot, joined by commas, with "-" for a missing or switched-off bar so that later
// bars keep their place. With a half-full magnet in the first of three slots and the others off,
// the result is "Magnet 0.50,-,-".
std::string Bars(const MenuPlay& play) {
    std::string out;
    for (const Ref<PowerBar>& ref : play.powerBars) {
        const PowerBar* bar = ref.Get();
        if (!out.empty()) out += ",";
        if (!bar || !bar->gameObject().activeSelf()) {
            out += "-";
            continue;
        }
        // Two decimals give a script a stable text to compare: a fill of 0.666 reads "0.67". A bar
        // without a fill image counts as 0.00.
        char value[16];
        std::snprintf(value, sizeof value, "%.2f", static_cast<double>(bar->imageFill ? bar->imageFill->value() : 0.0f));
        out += std::string(PowerNames[static_cast<std::size_t>(bar->powerType)]) + " " + value;
    }
    return out;
}

// An empty result means that the name is unknown or that the screen owning it does not exist.
// Expect reports that as a missing field, while Describe prints "none" and carries on.
std::optional<std::string> Field(const std::string& name) {
    NMenuManager* menus = Menus();
    const MenuPlay* play = menus ? menus->menuPlay.Get() : nullptr;
    const MenuPause* pause = menus ? menus->menuPause.Get() : nullptr;
    const MenuDeath* death = menus ? menus->menuDeath.Get() : nullptr;
    if (play) {
        if (name == "score") return Shown(play->scoreText);
        if (name == "coins") return Shown(play->coinText);
        if (name == "multiplier") return Shown(play->scoreMultiplierText);
        if (name == "pause") return OnOff(IsActive(play->pauseButton));
        if (name == "head-start") return OnOff(IsActive(play->SuperBoostButton));
        if (name == "boost-window") return std::string(IsActive(play->buyBoostWindow) ? "open" : "closed");
        if (name == "boost-coins") return Shown(play->totalCoinsText);
        // The level follows even when the bar is not showing, so a check has to give both words,
        // for example "hidden 2".
        if (name == "boost-level") return OnOff(IsActive(play->boostBarWindow)) + " " + std::to_string(TempData::superBoostLevel);
        if (name == "countdown") {
            const Label* text = play->CountdownText();
            return text && text->gameObject().activeSelf() ? text->text : std::string("hidden");
        }
        if (name == "best") return IsActive(play->highscorePanel) ? Shown(play->highscoreText) : std::string("hidden");
        if (name == "shields") return IsActive(play->shields) ? Shown(play->shieldTxt) : std::string("hidden");
        if (name == "bars") return Bars(*play);
        if (name == "arrow") {
            const GameObject* arrow = play->tutorialArrowHolder.Get();
            if (!arrow || !arrow->activeSelf()) return std::string("hidden");
            // Whole degrees, as in "0,90,0", so small float differences do not upset a comparison.
            // A tiny negative angle still prints as "-0".
            const Vector3 e = arrow->GetTransform().GetLocalEulerAngles();
            char out[48];
            std::snprintf(out, sizeof out, "%.0f,%.0f,%.0f", static_cast<double>(e.x), static_cast<double>(e.y),
                          static_cast<double>(e.z));
            return std::string(out);
        }
        // Title and text each pass through Shown, so with the holder on, either half can still
        // read "hidden" or "none" beside the bar sign.
        if (name == "banner")
            return IsActive(play->challengeHolder) ? Shown(play->initialChallengeTitle) + " | " + Shown(play->initialChallengeText)
                                                   : std::string("hidden");
        if (name == "challenge-line") return IsActive(play->challengeProgresseHolder) ? Shown(play->challengeText) : std::string("hidden");
        // Gives the text even while the line is hidden, unlike challenge-line. It is not in
        // FieldNames, so Expect can ask for it but Describe does not print it.
        if (name == "challenge-text") return play->challengeText ? play->challengeText->text : std::string("none");
        if (name == "show-tokens") return IsActive(play->gallowinPanel) ? Shown(play->gallowinTokensText) : std::string("hidden");
        if (name == "rank") return std::to_string(TempData::currentGallowinRank);
    }
    if (pause) {
        if (name == "pause-home") return OnOff(IsActive(pause->homeButton));
        if (name == "pause-word") return IsActive(pause->wordComplete) ? std::string("complete") : Shown(pause->wordBack);
    }
    if (death) {
        if (name == "tally-score") return Shown(death->scoreValue);
        if (name == "tally-coins") return Shown(death->coinsValue);
        if (name == "tally") return std::string(death->TallyDone() ? "done" : "counting");
        if (name == "doubled") return std::string(death->CoinsDoubled() ? "yes" : "no");
    }
    return std::nullopt;
}

// The names Describe prints, in this order. A new field needs a branch in Field to work with
// Expect, and an entry here to be printed as well.
constexpr const char* FieldNames[] = {"score", "coins", "multiplier", "pause", "head-start", "boost-window", "boost-coins",
                                      "boost-level", "countdown", "best", "shields", "bars", "arrow", "banner",
                                      "challenge-line", "show-tokens", "rank", "pause-home", "pause-word", "tally-score",
                                      "tally-coins", "tally", "doubled"};

std::string Describe() {
    std::string out = "screens:";
    for (const char* name : FieldNames) out += std::string(" ") + name + " " + Field(name).value_or("none") + ",";
    // Each field ends with a comma, so the last character is the one left over.
    out.pop_back();
    return out;
}

// An empty result means the expectation holds; otherwise the text tells what was seen instead. The
// value may contain spaces: the words after the field name are joined with single spaces, so
// "boost-level hidden 0" compares against "hidden 0".
std::optional<std::string> Expect(const std::vector<std::string>& args) {
    if (args.size() < 2) return ScriptHooks::BadWords("expect screens FIELD VALUE");
    std::optional<std::string> seen = Field(args[0]);
    if (!seen) return "no field '" + args[0] + "'";
    std::string want = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) want += " " + args[i];
    if (*seen == want) return std::nullopt;
    return args[0] + " " + *seen;
}

std::optional<int> Int(const std::string& word) { return NumberText::ParseInt(word); }

// The first word picks the form and the number of words has to fit it. Values are checked before
// anything is written, so a rejected call leaves the state as it was.
Reply Call(const std::vector<std::string>& words) {
    const std::string usage =
        "call screens challenge TYPE GOAL PROGRESS | word WORD FOUND | shield-cooldown SECONDS | powerup "
        "magnet|shield|double-jump|x2 LEFT [TOTAL] | show SEGMENT TOKENS NEEDED";
    if (words.empty()) return Reply::Rejected(usage);
    NMenuManager* menus = Menus();
    // May be null. The challenge and show forms then still store their values and skip the
    // refresh.
    MenuPlay* play = menus ? menus->menuPlay.Get() : nullptr;
    const std::string& what = words[0];
    if (what == "challenge" && words.size() == 4) {
        ChallengeManager* manager = ChallengeManager::instance.Get();
        if (!manager) return Reply::Rejected("screens: no challenge manager in this scene");
        // Stays empty when no name matches, which the check below rejects together with unreadable
        // numbers, a goal under 1 or a negative progress.
        std::optional<ChallengeType> type;
        for (std::size_t i = 0; i < ChallengeNames.size(); ++i)
            if (words[1] == ChallengeNames[i]) type = static_cast<ChallengeType>(i);
        const std::optional<int> goal = Int(words[2]), progress = Int(words[3]);
        if (!type || !goal || !progress || *goal < 1 || *progress < 0) return Reply::Rejected("screens: challenge TYPE GOAL PROGRESS");
        manager->currentChallenge.type = *type;
        manager->currentChallenge.goal = *goal;
        // Starts from zero with the completed flag cleared, so an earlier challenge's result does
        // not carry over into the counting below.
        manager->currentChallenge.progress = 0;
        manager->hasCreatedChallenge = true;
        TempData::hasCompletedChallenge = false;
        // Shows the new challenge at zero first; the second refresh below picks up the added
        // progress.
        if (play) play->UpdateChallenge();
        // Progress goes through the challenge's own counting, so reaching the goal completes it.
        if (*progress > 0) manager->currentChallenge.AddProgress(*progress);
        if (play) play->UpdateChallenge();
        return {"screens: challenge " + words[1] + " " + words[3] + "/" + words[2]};
    }
    if (what == "word" && words.size() == 3) {
        DailyTaskManager* words_ = DailyTaskManager::Manager.Get();
        const std::optional<int> found = Int(words[2]);
        if (!words_) return Reply::Rejected("screens: no daily word in this scene");
        // FOUND may equal the word's length, which stands for a finished word: for a four-letter
        // word 4 passes and 5 is rejected.
        if (!found || *found < 0 || *found > static_cast<int>(words[1].size())) return Reply::Rejected("screens: word WORD FOUND");
        words_->currentWord = words[1];
        words_->wordLetterIndex = *found;
        return {"screens: the word " + words[1] + " with " + words[2] + " found"};
    }
    if (what == "shield-cooldown" && words.size() == 2) {
        const std::optional<float> seconds = NumberText::ParseFloat(words[1]);
        // Written as "not inside the range" because a NaN fails both comparisons and is therefore
        // rejected; testing for "outside" would let it through.
        if (!seconds || !(*seconds >= 0.0f && *seconds <= 60.0f)) return Reply::Rejected("screens: shield-cooldown 0-60");
        TempData::invincibilityCooldown = *seconds;
        return {"screens: shield cool-down " + words[1]};
    }
    if (what == "powerup" && (words.size() == 3 || words.size() == 4)) {
        const std::optional<float> left = NumberText::ParseFloat(words[2]);
        // Without a total the power-up is as long as what is left (1 s for an ended one).
        const std::optional<float> total =
            words.size() == 4 ? NumberText::ParseFloat(words[3]) : (left && *left > 0.0f ? left : std::optional<float>(1.0f));
        // LEFT may be 0 but TOTAL must be above it. "magnet 8" gives a total of 8 and "magnet 0" a
        // total of 1. An unreadable LEFT also gets the total of 1, and is then caught by the first
        // test.
        if (!left || !total || !(*left >= 0.0f && *left <= 3600.0f) || !(*total > 0.0f && *total <= 3600.0f))
            return Reply::Rejected("screens: powerup KIND LEFT [TOTAL], seconds 0-3600");
        if (words[1] == "magnet") {
            TempData::magnetTimeRemaining = *left;
            TempData::magnetTotalTimeRemaining = *total;
        } else if (words[1] == "shield") {
            // The shield stores its time left alone; a TOTAL given with it is checked for range
            // and otherwise not used.
            TempData::invincibilityTimeRemaining = *left;
        } else if (words[1] == "double-jump") {
            TempData::doubleJumpTimeRemaining = *left;
            TempData::doubleJumpTotalTimeRemaining = *total;
        } else if (words[1] == "x2") {
            TempData::scoreMultiplierTimeRemaining = *left;
            TempData::scoreMultiplierTotalTimeRemaining = *total;
        } else {
            return Reply::Rejected("screens: powerup magnet|shield|double-jump|x2");
        }
        return {"screens: " + words[1] + " " + words[2] + " s left"};
    }
    if (what == "show" && words.size() == 4) {
        const std::optional<int> segment = Int(words[1]), tokens = Int(words[2]), needed = Int(words[3]);
        // Tokens and needed may be 0. The segment has to be a number but is not checked for range
        // here.
        if (!segment || !tokens || !needed || *tokens < 0 || *needed < 0) return Reply::Rejected("screens: show SEGMENT TOKENS NEEDED");
        TempData::currGallowinSeg = *segment;  // as outside data may give it: the display clamps
        TempData::currGallowinTokens = *tokens;
        TempData::maxGallowinTokens = *needed;
        if (play) play->UpdateGallowinTokens();
        return {"screens: show segment " + words[1] + ", " + words[2] + "/" + words[3]};
    }
    // Reached by an unknown first word and also by a known one with the wrong number of words.
    return Reply::Rejected(usage);
}

}  // namespace

// The three hooks share the name "screens" but serve different script commands. They look up the
// menus when they run, so registering does not need the screens to exist yet.
void RunScreensScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("screens", Describe);
    ScriptHooks::RegisterExpectation("screens", Expect);
    ScriptHooks::RegisterCall("screens", Call);
}
