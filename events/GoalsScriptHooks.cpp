/*
 * Turns the mission slots, the awards and the drawn challenge into text, both for printing and for
 * comparing with a script's expected words. The printers and the expectations read awards,
 * challenge fields and slot rows through the same helpers, so a printed value is also the one an
 * expectation matches. An expectation returns nothing on a match, else the value it saw or a
 * complaint about the words. The two calls are the writing side: one fixes the next challenge
 * draw, the other replaces the three mission slots in memory and in the save.
 */
#include "events/GoalsScriptHooks.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/NumberText.h"
#include "engine/ScriptHooks.h"
#include "events/AwardsPanel.h"
#include "events/ChallengeManager.h"
#include "events/Mission.h"

namespace {
// ChallengeField indexes this by the enum value and CallChallenge turns a position back into the
// enum, so the order must follow ChallengeType.
constexpr std::array<const char*, 5> ChallengeNames = {"CollectPowerups", "Distance", "CollectCoins", "JumpObstacles",
                                                       "DuckObstacles"};

// Positions are cast to Awards, so the order must follow that enum. The size comes from
// AwardCount: a name too few would still compile and leave a null pointer at the end, which the
// comparing and joining below cannot take.
constexpr std::array<const char*, AwardsPanel::AwardCount> AwardNames = {
    "RegularRunner", "CoinCollector",   "LongDistance",     "GiftBoxBonanza", "TreasureHunter", "HeadstartHero",
    "OneLaneWonder", "DontJump",        "PetFriends",       "PowerupParadise", "Accuracy",      "Upgrader",
    "WinningWithWords", "IndestrucoPet", "MissionMaster",   "MagnetMad",      "CoinBoostBounty", "MegaMagicMysteries"};

// An empty result means an unknown field name. DescribeAwards may dereference without a test
// because it passes just the three names handled here.
std::optional<std::string> AwardField(Awards award, const std::string& name) {
    if (name == "level") return std::to_string(AwardsPanel::GetAwardLevel(award));
    if (name == "value") return std::to_string(AwardsPanel::GetAwardValue(award));
    if (name == "collect") return std::string(AwardsPanel::GetAwardCollect(award) ? "yes" : "no");
    return std::nullopt;
}

std::string DescribeAwards() {
    std::string out = "awards:";
    for (std::size_t k = 0; k < AwardNames.size(); ++k) {
        const auto award = static_cast<Awards>(k);
        out += std::string("\n  ") + AwardNames[k] + ": level " + *AwardField(award, "level") + ", value " +
               *AwardField(award, "value") + ", collect " + *AwardField(award, "collect");
    }
    return out;
}

// The words are name, field and value, compared as text. If Accuracy is at level 1, the words
// "Accuracy level 2" return "Accuracy level 1", the value seen.
std::optional<std::string> ExpectAward(const std::vector<std::string>& args) {
    if (args.size() != 3) return ScriptHooks::BadWords("expect award NAME level|value|collect VALUE");
    for (std::size_t k = 0; k < AwardNames.size(); ++k) {
        if (args[0] != AwardNames[k]) continue;
        std::optional<std::string> seen = AwardField(static_cast<Awards>(k), args[1]);
        if (!seen) return "no field '" + args[1] + "'";
        if (*seen == args[2]) return std::nullopt;
        return args[0] + " " + args[1] + " " + *seen;
    }
    return "no award '" + args[0] + "'";
}

// Gives -1 for a name other than capital A, B or C; callers test for that before they use the
// index.
int SlotIndex(const std::string& name) { return name == "A" ? 0 : name == "B" ? 1 : name == "C" ? 2 : -1; }

// Rows are shown from 1, as the table counts them; a slot outside the table shows its raw value.
std::string SlotRow(int slot) {
    const int value = Mission::SlotValue(slot);
    return Mission::SlotMission(slot) ? std::to_string(value + 1) : "bad(" + std::to_string(value) + ")";
}

// Finished missions of the current set plus the rank: 2 finished at rank 3 gives 5.
int Term() { return Mission::CurrentMissionsComplete() + Mission::currentRank; }

std::string DescribeMissions() {
    std::string out = "missions: rank " + std::to_string(Mission::currentRank) + ", term " + std::to_string(Term());
    for (int slot = 0; slot < 3; ++slot) {
        // Indexing the literal gives a single char, which the string in front appends as the
        // slot's letter.
        out += std::string("\n  ") + "ABC"[slot] + ": row " + SlotRow(slot);
        if (const Mission* mission = Mission::SlotMission(slot)) {
            int goal = 0;
            // Fills goal as well as returning the text, so it has to run before the goal is
            // printed.
            const std::string description = Mission::GenerateDescriptionFromMission(*mission, goal);
            out += " " + description + " " +
                   std::to_string(static_cast<long long>(mission->Progress())) + "/" + std::to_string(goal) +
                   (mission->IsComplete() ? " complete" : "");
        }
    }
    return out;
}

std::optional<std::string> ExpectMissions(const std::vector<std::string>& args) {
    // An unknown slot letter fails this test and the next ones, and so ends at the usage message.
    if (args.size() == 3 && args[0] == "slot" && SlotIndex(args[1]) >= 0) {
        const std::string seen = SlotRow(SlotIndex(args[1]));
        if (seen == args[2]) return std::nullopt;
        return "slot " + args[1] + " row " + seen;
    }
    if (args.size() == 3 && args[0] == "progress" && SlotIndex(args[1]) >= 0) {
        const Mission* mission = Mission::SlotMission(SlotIndex(args[1]));
        // Progress is cut to whole numbers as in the printout: 12.7 compares as "12". A slot
        // without a mission compares as "none".
        const std::string seen = mission ? std::to_string(static_cast<long long>(mission->Progress())) : "none";
        if (seen == args[2]) return std::nullopt;
        return "progress " + args[1] + " " + seen;
    }
    if (args.size() == 2 && (args[0] == "rank" || args[0] == "term")) {
        const std::string seen = std::to_string(args[0] == "rank" ? Mission::currentRank : Term());
        if (seen == args[1]) return std::nullopt;
        return args[0] + " " + seen;
    }
    return ScriptHooks::BadWords("expect missions slot|progress A|B|C N | rank N | term N");
}

// "done" can be read at any time. The other four fields give "none" until a challenge has been
// drawn, and an unknown name gives an empty result in both states.
std::optional<std::string> ChallengeField(const std::string& name) {
    ChallengeManager* manager = ChallengeManager::instance.Get();
    const bool drawn = manager && manager->hasCreatedChallenge;
    if (name == "done") return std::string(TempData::hasCompletedChallenge ? "yes" : "no");
    if (!drawn) return name == "type" || name == "goal" || name == "progress" || name == "level" ? std::optional<std::string>("none")
                                                                                                  : std::nullopt;
    const ChallengeManager::Challenge& c = manager->currentChallenge;
    if (name == "type") return std::string(ChallengeNames[static_cast<std::size_t>(c.type)]);
    if (name == "level") return std::to_string(c.level);
    if (name == "goal") return std::to_string(c.goal);
    if (name == "progress") return std::to_string(c.progress);
    return std::nullopt;
}

std::string DescribeChallenge() {
    std::string out = "challenge:";
    for (const char* name : {"type", "level", "goal", "progress", "done"}) out += std::string(" ") + name + " " + *ChallengeField(name) + ",";
    // The loop ends each field with a comma; this drops the last one.
    out.pop_back();
    return out;
}

std::optional<std::string> ExpectChallenge(const std::vector<std::string>& args) {
    if (args.size() != 2) return ScriptHooks::BadWords("expect challenge type|level|goal|progress|done VALUE");
    std::optional<std::string> seen = ChallengeField(args[0]);
    if (!seen) return "no field '" + args[0] + "'";
    if (*seen == args[1]) return std::nullopt;
    return args[0] + " " + *seen;
}

ScriptHooks::CallReply CallChallenge(const std::vector<std::string>& words) {
    using Reply = ScriptHooks::CallReply;
    if (words.size() != 3 || words[0] != "draw") return Reply::Rejected("call challenge draw TYPE LEVEL");
    std::optional<ChallengeType> type;
    for (std::size_t i = 0; i < ChallengeNames.size(); ++i)
        if (words[1] == ChallengeNames[i]) type = static_cast<ChallengeType>(i);
    if (!type) return Reply::Rejected("no challenge type '" + words[1] + "'");
    // Looking at one character avoids parsing: "14" fails on its length, "0" and "5" on the range,
    // and '3' - '0' below gives 3.
    if (words[2].size() != 1 || words[2][0] < '1' || words[2][0] > '4') return Reply::Rejected("level 1 to 4");
    ChallengeManager::nextDraw = std::make_pair(*type, words[2][0] - '0');
    return Reply{"the next challenge is " + words[1] + " level " + words[2], false};
}
// A test aid: puts three rows of the ladder (1-63) into the slots, as a save holding them would.
ScriptHooks::CallReply CallMissions(const std::vector<std::string>& words) {
    using Reply = ScriptHooks::CallReply;
    // All checks come before the first write, so a rejected call leaves the slots and the save as
    // they were.
    if (words.size() != 4 || words[0] != "slots") return Reply::Rejected("call missions slots ROW ROW ROW");
    int rows[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> row = NumberText::ParseInt(words[static_cast<std::size_t>(i) + 1]);
        if (!row || *row < 1 || *row > Mission::TableLength) return Reply::Rejected("rows 1 to 63");
        // Scripts count rows from 1, the slots from 0: row 1 is stored as 0 and row 63 as 62.
        rows[i] = *row - 1;
    }
    if (rows[0] == rows[1] || rows[1] == rows[2] || rows[0] == rows[2]) return Reply::Rejected("three different rows");
    // The static slots and the save get the same rows, so the running game and a later load agree.
    Mission::currentMissionA = rows[0];
    Mission::currentMissionB = rows[1];
    Mission::currentMissionC = rows[2];
    SaveData::SetCurrentMissionA(rows[0]);
    SaveData::SetCurrentMissionB(rows[1]);
    SaveData::SetCurrentMissionC(rows[2]);
    return Reply{"missions in slots " + words[1] + ", " + words[2] + ", " + words[3], false};
}
}  // namespace

// The awards are printed under "awards" but checked under "award"; missions and challenge use one
// word throughout.
void GoalsScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("missions", DescribeMissions);
    ScriptHooks::RegisterExpectation("missions", ExpectMissions);
    ScriptHooks::RegisterPrinter("awards", DescribeAwards);
    ScriptHooks::RegisterExpectation("award", ExpectAward);
    ScriptHooks::RegisterPrinter("challenge", DescribeChallenge);
    ScriptHooks::RegisterExpectation("challenge", ExpectChallenge);
    ScriptHooks::RegisterCall("challenge", CallChallenge);
    ScriptHooks::RegisterCall("missions", CallMissions);
}
