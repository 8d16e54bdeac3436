/*
 * Lets scripts print, check and steer the end of a run, and print and check the tutorial.
 * ReviveField and TutorialField turn a field name into text read from live game state. The
 * Describe functions join those texts into a printout, and ExpectField compares one of them with a
 * wanted value, so both see the same wording. CallRevive answers an open revive offer through its
 * menu. Register must run before scripts can use these hooks.
 */
#include "runner/RunEndScriptHooks.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveKeys.h"
#include "core/TempData.h"
#include "engine/Label.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/KVTile.h"
#include "runner/stCell.h"
#include "screens/MenuDeath.h"
#include "screens/MenuResurrection.h"
#include "platform/GamesService.h"
#include "platform/LocalGamesService.h"

namespace {
const char* OnOff(bool on) { return on ? "on" : "off"; }
const char* YesNo(bool on) { return on ? "yes" : "no"; }

// Two decimals are part of the text that expectations compare: a speed of 1.5 must be written as
// 1.50.
std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Returns text, not a number. A missing record, a missing key or a value of another type gives
// "none"; a double is rounded, so 12.6 reads "13", and a string is passed on as it is. The record
// is loaded again on each call, so the answer follows what is stored at that moment.
std::string CloudInt(std::string_view key) {
    std::optional<CloudSaveData> record = RunEndScriptHooks::StoredCloudRecord();
    if (!record) return "none";
    auto it = record->Data.find(key);
    if (it == record->Data.end()) return "none";
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&it->second)) return std::to_string(static_cast<long long>(std::llround(*d)));
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return "none";
}

// An empty result means just one thing, that the name is unknown, and ExpectField reports it so.
// State that is not there, such as no player or no menu, still gives a word like "off", "no" or
// "none".
std::optional<std::string> ReviveField(const std::string& name) {
    GamePlayer* player = GamePlayer::Manager.Get();
    if (name == "distance") return std::to_string(TempData::distanceThisRun);
    // Rounded down: a running score of 1234.9 reads 1234.
    if (name == "score") return std::to_string(static_cast<long long>(std::floor(TempData::scoreThisRun)));
    if (name == "coins") return std::to_string(TempData::coinsCollectedOnRun);
    if (name == "runs") return std::to_string(SaveData::TotalRuns());
    if (name == "total-distance") return std::to_string(SaveData::TotalDistance());
    if (name == "most-coins") return std::to_string(SaveData::MostCoins());
    if (name == "furthest") return std::to_string(SaveData::FurthestDistance());
    if (name == "saved-coins") return std::to_string(SaveData::Coins());
    if (name == "revives") return std::to_string(TempData::resurrectionsThisRun);
    if (name == "grace") return std::string(OnOff(TempData::isResurrectionActive));
    if (name == "post-run") return std::string(OnOff(player && player->resurrection->PostRunRunning()));
    // "kept" is also the answer when there is no player.
    if (name == "cloud-wait") return std::string(player && player->resurrection->CloudWaitGaveUp() ? "gave-up" : "kept");
    if (name == "cloud-runs") return CloudInt(SaveKeys::TotalRuns);
    if (name == "cloud-coins") return CloudInt(SaveKeys::Coins);
    if (name == "cloud-total-distance") return CloudInt(SaveKeys::TotalDistance);
    // The fields below read the offer's menu. Without a menu manager or that menu, offer is null
    // and they answer "no" or "none".
    NMenuManager* menus = NMenuManager::Manager.Get();
    const MenuResurrection* offer = menus ? menus->menuResurrection.Get() : nullptr;
    if (name == "offer") return std::string(YesNo(offer && offer->showing));
    if (name == "price") return offer ? std::to_string(offer->resurrectionCost) : std::string("none");
    if (name == "button") return std::string(offer ? ReviveChoiceName(offer->ShownChoice()) : "none");
    if (name == "countdown") return offer && offer->timeRemainingText ? offer->timeRemainingText->text : std::string("none");
    if (name == "advert-held") return std::string(YesNo(offer && offer->AdvertPending()));
    return std::nullopt;
}

std::string DescribeRevive() {
    std::string out = "revive:";
    // The order here is the printed order. A new field has to be added both here and in
    // ReviveField to be printed; a name ReviveField does not know prints as "?".
    for (const char* name : {"distance", "score", "coins", "runs", "total-distance", "most-coins", "furthest", "saved-coins",
                             "revives", "grace", "post-run", "cloud-wait", "cloud-runs", "cloud-coins", "offer", "price",
                             "button", "countdown", "advert-held"})
        out += std::string(" ") + name + " " + ReviveField(name).value_or("?") + ",";
    // Each field was added with a comma after it; this drops the last one.
    out.pop_back();
    NMenuManager* menus = NMenuManager::Manager.Get();
    // The run-end tally goes on a second line, and is left out while there is no such menu.
    if (menus && menus->menuDeath) out += "\nrun-end screen: " + menus->menuDeath->Tally();
    return out;
}

// Follows the same rule as ReviveField: an empty result stands for an unknown name, not for
// missing state.
std::optional<std::string> TutorialField(const std::string& name) {
    GamePlayer* player = GamePlayer::Manager.Get();
    const std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    // Without a player the speed reads 1.00.
    if (name == "speed") return Fixed(player ? player->tutorialMult : 1.0f);
    if (name == "tile") {
        if (!cell || !cell->TileDefinition) return std::string("none");
        // "none" means no cell or no tile, while "blank" means a tile whose name is empty. A
        // script can thus tell the two apart, and the value is not an empty text.
        return cell->TileDefinition->name.empty() ? std::string("blank") : cell->TileDefinition->name;
    }
    if (name == "mid-air") return std::string(OnOff(player && player->MidAirTutorial));
    if (name == "done") return std::string(YesNo(SaveData::CompletedTutorial()));
    if (name == "pinata-waiting") return std::string(YesNo(CsDashmere::waitingToReachPinata));
    if (name == "pinatas") return std::to_string(SaveData::Pinatas());
    // Sub-themes besides these two share the answer "other", so a script cannot tell them apart
    // here.
    if (name == "sub-theme") return std::string(TempData::currentSubTheme == enCellSubTheme::Tutorial ? "Tutorial"
                                                : TempData::currentSubTheme == enCellSubTheme::Default ? "Default" : "other");
    if (name == "prompts") {
        if (!player) return std::string("none");
        const PlayerTutorial& t = *player->tutorial;
        // Joined by commas without blanks, in the fixed order below and not in the order the
        // prompts were seen: jumpTut and leftTut set gives "Left,Jump".
        std::string out;
        auto add = [&out](bool logged, const char* stage) {
            if (logged) out += (out.empty() ? "" : ",") + std::string(stage);
        };
        add(t.leftTut, "Left");
        add(t.rightTut, "Right");
        add(t.jumpTut, "Jump");
        add(t.slideTut, "Slide");
        add(t.jumpOffTut, "JumpOff");
        add(t.rightAirTut, "RightAir");
        return out.empty() ? std::string("none") : out;
    }
    return std::nullopt;
}

std::string DescribeTutorial() {
    std::string out = "tutorial:";
    for (const char* name : {"tile", "speed", "mid-air", "prompts", "done", "sub-theme", "pinata-waiting", "pinatas"})
        out += std::string(" ") + name + " " + TutorialField(name).value_or("?") + ",";
    out.pop_back();
    return out;
}

// An empty result means the expectation holds; otherwise the text says why it failed. On a
// mismatch that is the field and its real value: expecting "coins 10" with 12 collected gives
// "coins 12". The field reader is a template argument, so both groups share this check.
template <auto Field>
std::optional<std::string> ExpectField(const char* what, const std::vector<std::string>& args) {
    if (args.size() < 2) return "expect " + std::string(what) + " FIELD VALUE";
    std::optional<std::string> value = Field(args[0]);
    if (!value) return "no field '" + args[0] + "'";
    // Tile names hold blanks: the value is the rest of the line.
    std::string want = args[1];
    // The words are joined with single blanks, so the arguments tile, Old, Barn compare the tile's
    // name with "Old Barn".
    for (std::size_t i = 2; i < args.size(); ++i) want += " " + args[i];
    if (*value == want) return std::nullopt;
    return args[0] + " " + *value;
}

// The wording is checked first, then whether an offer is open, so a mistyped call gets the usage
// text whatever the game is doing. Nothing is changed before these checks pass.
ScriptHooks::CallReply CallRevive(const std::vector<std::string>& words) {
    using Reply = ScriptHooks::CallReply;
    NMenuManager* menus = NMenuManager::Manager.Get();
    GamePlayer* player = GamePlayer::Manager.Get();
    MenuResurrection* offer = menus ? menus->menuResurrection.Get() : nullptr;
    if (words.size() != 1 || (words[0] != "accept" && words[0] != "decline"))
        return Reply::Rejected("revive: call revive accept|decline");
    // The menu object existing is not enough: the player must also be in the revive menu, or the
    // call would act on an offer that is not open.
    if (!offer || !player || !player->isInResurrectionMenu) return Reply::Rejected("revive: no revive offer open");
    if (words[0] == "accept") {
        offer->SaveMe();
        return {"revive: accepted"};
    }
    // Declining is refused until the revive tutorial is completed; accepting works in both cases.
    if (!SaveData::CompletedResTutorial()) return Reply::Rejected("revive: the revive tutorial's offer cannot be declined");
    offer->Decline();
    return {"revive: declined, the run ends"};
}
}  // namespace

// Reads the newest stored save straight from the local service's folder. The result is empty when
// another service is in use, nothing is stored, or the file cannot be opened or parsed; CloudInt
// turns each of these into "none".
std::optional<CloudSaveData> RunEndScriptHooks::StoredCloudRecord() {
    // The cast gives null for a service of another kind as well as for no service, so both end
    // here.
    auto* service = dynamic_cast<LocalGamesService*>(GamesService::Current());
    if (!service) return std::nullopt;
    const std::vector<LocalGamesService::StoredVersion> versions = service->StoredVersions(SaveData::CloudSaveName);
    if (versions.empty()) return std::nullopt;
    // The list is not taken to be sorted: versions 3, 7 and 5 lead to "v7.data".
    std::uint64_t newest = versions.front().version;
    for (const auto& v : versions) newest = std::max(newest, v.version);
    // Opened as binary so that the bytes reach the parser unchanged on platforms that translate
    // line ends in text mode.
    std::ifstream in(service->AccountFolder() / SaveData::CloudSaveName / ("v" + std::to_string(newest) + ".data"),
                     std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CloudSaveData record;
    std::string error;
    // Parsing may fail after filling part of the record, so it is handed out only on Ok.
    if (CloudSaveData::Parse(bytes, record, error) != CloudSaveData::ParseResult::Ok) return std::nullopt;
    return record;
}

// The names given here are the words scripts use. "revive" has a printer, a call and an
// expectation; "tutorial" can be printed and checked but has no call. The lambdas choose the field
// reader and pass the group's name for the usage text.
void RunEndScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("revive", DescribeRevive);
    ScriptHooks::RegisterCall("revive", CallRevive);
    ScriptHooks::RegisterExpectation("revive", [](const std::vector<std::string>& args) { return ExpectField<ReviveField>("revive", args); });
    ScriptHooks::RegisterPrinter("tutorial", DescribeTutorial);
    ScriptHooks::RegisterExpectation("tutorial", [](const std::vector<std::string>& args) { return ExpectField<TutorialField>("tutorial", args); });
}
