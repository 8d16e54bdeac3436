/*
 * Lets scripts inspect and steer a test run under the word testplay. Register hands three
 * functions to ScriptHooks: Describe prints the state, Call acts on the menu manager, and Expect
 * compares a field with a wanted value. The values come from two lookups: Number gives the numeric
 * fields, and Text gives every field as a string, falling back on Number. Nothing is cached, so
 * each request reads the run as it stands.
 */
#include "editor/testplay/RETestPlayScriptHooks.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/REGamePlayer.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/ScriptHooks.h"
#include "runner/KVTile.h"
#include "core/records/LevelEnum.h"
#include "runner/stCell.h"

using Reply = ScriptHooks::CallReply;

namespace {
// Two decimals, so a speed of 1.5 reads 1.50 and an exact expectation has to be written that way.
std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

const KVTile* CurrentTile() {
    // The returned pointer is borrowed from the current cell and is meant for use within one
    // request; it is null when there is no cell or no tile.
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    return cell ? cell->TileDefinition.get() : nullptr;
}

// Empty for a field that is not a number, which is how Text and the at-least check learn that.
std::optional<float> Number(const std::string& field) {
    if (field == "speed") return REMain::TestingSpeed;
    if (field == "coins") return static_cast<float>(TempData::coinsCollectedOnRun);
    if (field == "score") return std::floor(TempData::scoreThisRun);
    if (field == "distance") return static_cast<float>(TempData::distanceThisRun);
    if (field == "cell") {
        const REcsDashmere* controller = REcsDashmere::Instance.Get();
        // Without a controller the cell reads -1.
        return controller ? static_cast<float>(controller->GetIndexOfCell(TempData::playerCurrentCell.get())) : -1.0f;
    }
    return std::nullopt;
}

std::optional<std::string> Text(const std::string& field) {
    const RENMenuManager* menus = RENMenuManager::Manager.Get();
    if (field == "state") return std::string(menus ? RENMenuManager::StepName(menus->step) : "none");
    if (field == "prompt") return std::string(menus && menus->step == RENMenuManager::Step::Revive ? "yes" : "no");
    if (field == "error") return std::string(menus && !menus->levelError.empty() ? "yes" : "no");
    if (field == "pet") return std::to_string(SaveData::CurrentCharacter());
    if (field == "segment" || field == "tile") {
        const KVTile* tile = CurrentTile();
        if (!tile) return std::string("none");
        // An unnamed tile or segment reads none, the same as having no tile, so the field is never
        // blank.
        const std::string& name = field == "tile" ? tile->name : tile->segment;
        return name.empty() ? std::string("none") : name;
    }
    if (field == "heading") {
        const REGamePlayer* pet = REGamePlayer::Manager.Get();
        return pet ? std::string(LevelEnumName(pet->playerDirection)) : std::string("none");
    }
    // Must come before the Number fallback, which would round 1.5 to a whole number.
    if (field == "speed") return Fixed(REMain::TestingSpeed);
    if (std::optional<float> n = Number(field)) return std::to_string(static_cast<long long>(std::lround(*n)));
    return std::nullopt;
}

std::string Describe() {
    if (!REcsDashmere::Instance) return "testplay: not running";
    std::ostringstream out;
    // Text knows each field named in this report, so these optionals always hold a value.
    out << "testplay: " << *Text("state") << ", speed " << *Text("speed") << ", pet " << *Text("pet") << "\n";
    out << "  cell " << *Text("cell") << " of " << REcsDashmere::Instance->cells.size() << ", segment " << *Text("segment")
        << ", tile " << *Text("tile") << ", heading " << *Text("heading") << "\n";
    out << "  coins " << *Text("coins") << ", score " << *Text("score") << ", distance " << *Text("distance");
    if (const RENMenuManager* menus = RENMenuManager::Manager.Get(); menus && !menus->levelError.empty())
        out << "\n  level error: " << menus->levelError;
    if (const RENMenuManager* menus = RENMenuManager::Manager.Get(); menus && !menus->handOverNote.empty())
        out << "\n  note: " << menus->handOverNote;
    return out.str();
}

Reply Call(const std::vector<std::string>& words) {
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    if (!menus) return Reply::Rejected("testplay: not running");
    const std::string verb = words.empty() ? "" : words[0];
    if (verb == "play") {
        menus->PlayGame();
        // The step is read after the call, so a start refused at the title answers with title
        // instead of play.
        return Reply{std::string("testplay: play ") + RENMenuManager::StepName(menus->step)};
    }
    if (verb == "revive" && words.size() == 2 && (words[1] == "accept" || words[1] == "decline")) {
        // The manager ignores a revive call outside the offer without a word; testing here gives
        // the script a rejection instead.
        if (menus->step != RENMenuManager::Step::Revive) return Reply::Rejected("testplay: no revive is offered");
        if (words[1] == "accept")
            menus->AcceptRevive();
        else
            menus->DeclineRevive();
        return Reply{"testplay: revive " + words[1]};
    }
    if (verb == "editor") {
        menus->GoBackToLevelEditor();
        return Reply{"testplay: back to the editor"};
    }
    return Reply::Rejected("call testplay play | revive accept | revive decline | editor");
}

std::optional<std::string> Expect(const std::vector<std::string>& args) {
    // Exactly three words with at-least in the middle are a numeric comparison, so this is tested
    // before the exact match, which would take those words as a name.
    if (args.size() == 3 && args[1] == "at-least") return ScriptHooks::CheckAtLeast(args[0], Number(args[0]), args[2]);
    if (args.size() < 2) return ScriptHooks::BadWords("expect testplay FIELD VALUE or FIELD at-least NUMBER");
    std::optional<std::string> value = Text(args[0]);
    if (!value) return ScriptHooks::BadWords("expect testplay: no field '" + args[0] + "'");
    // A name of several words (a segment's, a tile's) is the rest of the line.
    std::string expected = args[1];
    // For the words tile, Big, Rock the expected value becomes Big Rock, joined by single spaces.
    for (std::size_t i = 2; i < args.size(); ++i) expected += " " + args[i];
    // An empty result means the expectation holds; otherwise the field and its actual value come
    // back, such as coins 5.
    if (*value == expected) return std::nullopt;
    return args[0] + " " + *value;
}
}  // namespace

void RETestPlayScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("testplay", Describe);
    ScriptHooks::RegisterCall("testplay", Call);
    ScriptHooks::RegisterExpectation("testplay", Expect);
}
