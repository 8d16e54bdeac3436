/*
 * Checks the English string table against the keys the game asks for. Keys come from two sides: a
 * hand-kept list of the LocalizationKeys constants, and a scan of the source folders for literal
 * keys in calls, joined by mission descriptions and event titles. Both are looked up in the same
 * parsed JSON file; further tests check the variables inside the texts and read a few through
 * Localization. The scan opens source files while the test runs, so the source tree must be
 * present beside the test data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameConstants.h"
#include "engine/Localization.h"
#include "events/Mission.h"
#include "tests/support/TestDataDir.h"

namespace {
using LK = GameConstants::LocalizationKeys;

// Kept by hand: a new constant must be added here and the total in EveryKeyHasAnEnglishText raised
// with it. The views point into the constants, so nothing is copied.
std::vector<std::string_view> AllKeys() {
    std::vector<std::string_view> keys = {
        LK::primaryArgument,
        LK::secondaryArgument,
        LK::boost,
        LK::shield,
        LK::hammer,
        LK::fish,
        LK::bone,
        LK::carrot,
        LK::get,
        LK::gem,
        LK::coin,
        LK::trophy,
        LK::seconds,
        LK::minutes,
        LK::mins,
        LK::hours,
        LK::days,
        LK::today,
        LK::missions,
        LK::dailyTask,
        LK::complete,
        LK::skip,
        LK::needGems,
        LK::needCoins,
        LK::upcoming,
        LK::current,
        LK::ended,
        LK::unknown,
        LK::free,
        LK::need,
        LK::loading,
        LK::claim,
        LK::emptyString,
        LK::highscore,
        LK::scoreSmart,
        LK::score,
        LK::ad,
        LK::createAd,
        LK::play,
        LK::unlock,
        LK::select,
        LK::magnet,
        LK::headstart,
        LK::rainbow,
        LK::buy,
        LK::purchased,
        LK::equip,
        LK::open,
        LK::cont,
        LK::wellDone,
        LK::missionsCoins,
        LK::missionsDistance,
        LK::missionsPoints,
        LK::missionsJump,
        LK::missionsShield,
        LK::missionsHeadstart,
        LK::missionsRevive,
        LK::missionsDoubleJump,
        LK::missionsPickupPowerUps,
        LK::missionsSlide,
        LK::missionsMoreMissions,
        LK::missionsDailyWord,
        LK::missionsSpendCoins,
        LK::missionsCrashMany,
        LK::missionsCollectLetters,
        LK::missionsSlideDown,
        LK::missionsRunAsKitten,
        LK::missionsPickupMagnets,
        LK::missionsCollectGiftBoxes,
        LK::missionsPickupDoubleScores,
        LK::missionsPickupDoubleJumps,
        LK::missionsBuyGiftBoxes,
        LK::missionsCrashEarly,
        LK::missionsMoneyFromGift,
        LK::missionsRabbitJump,
        LK::missionsMultiPowerUp,
        LK::missionsCoinsWithMagnet,
        LK::taskComplete,
        LK::dailyEventEquip,
        LK::dailyEventGetItNow,
        LK::dailyEventBuyNow,
        LK::dailyEventGetNow,
        LK::dailyEventTryoutEnd,
        LK::dailyEventTryoutExpired,
        LK::dailyEventButton,
        LK::characterSelectTryoutButton,
        LK::characterSelectTryoutTimer,
        LK::characterSelectTryoutOver,
        LK::characterSelectAbilities,
        LK::oneFreeRevive,
        LK::twoFreeRevive,
        LK::storeGiftBoxTitle,
        LK::storeGiftBoxDescription,
        LK::storeGiftBoxPrizeButton,
        LK::storeRainbowDescription,
        LK::storeHeadstartDescription,
        LK::storeMagnetDescription,
        LK::storeDoubleJumpTitle,
        LK::storeDoubleJumpDescription,
        LK::storeScoreBoostTitle,
        LK::storeScoreBoostDescription,
        LK::storeCoinBoostTitle,
        LK::storeCoinBoostDescription,
        LK::storeMainMenuButton,
        LK::treasureHuntCollectTokens,
        LK::treasureHuntMegaReward,
        LK::houseGemsSubtitle,
        LK::houseUnlockMenuSubtitle,
        LK::housePetAvailable,
        LK::trophyDateAcquired,
        LK::returnToTitle,
        LK::noThanks,
        LK::tapToContinue,
    };
    // The reference arrays are appended whole, so a new entry in one needs no edit here, though
    // the expected total still has to change.
    keys.insert(keys.end(), LK::awardNamesTableReferenceArray.begin(), LK::awardNamesTableReferenceArray.end());
    keys.insert(keys.end(), LK::awardDescTableReferenceArray.begin(), LK::awardDescTableReferenceArray.end());
    keys.insert(keys.end(), LK::dailyEventNameReference.begin(), LK::dailyEventNameReference.end());
    keys.insert(keys.end(), LK::dailyEventSubTitleReference.begin(), LK::dailyEventSubTitleReference.end());
    keys.insert(keys.end(), LK::dailyEventDescriptionReference.begin(), LK::dailyEventDescriptionReference.end());
    return keys;
}

nlohmann::json LoadStrings() {
    std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/strings/en-GB.json");
    // This does not stop the caller. A file that cannot be opened goes on to the parse, whose
    // result then fails the caller's is_object check.
    EXPECT_TRUE(in.good());
    // With exceptions off, bad JSON gives a discarded value instead of throwing. Callers must
    // check is_object before using the result.
    return nlohmann::json::parse(in, nullptr, false);
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored. A file that cannot be read gives an empty string, in
    // which the scan finds no calls.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The top-level arguments of the call whose "(" is at `open`, as written.
std::vector<std::string> CallArguments(const std::string& text, std::size_t open) {
    // Starts with one empty argument, so "()" gives a single blank entry rather than none; Literal
    // turns that one down.
    std::vector<std::string> arguments(1);
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // An escaped character is copied together with its backslash, so \" inside a literal
            // does not end it and a comma after it does not split the argument.
            if (c == '\\' && i + 1 < text.size()) {
                arguments.back() += c;
                arguments.back() += text[++i];
                continue;
            }
            if (c == '"') quoted = false;
        } else if (c == '"') {
            // While inside quotes, brackets and commas are plain text: "a, (b" stays one argument.
            quoted = true;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            // A closing bracket at depth 0 is the call's own, so the scan stops there without
            // storing it. At a greater depth it only steps back out one level.
            if (depth-- == 0) break;
        } else if (c == ',' && depth == 0) {
            // Only a comma at the call's own level starts a new argument. For (f(a, b), "X") the
            // result is f(a, b) and then "X" with its leading space, which Literal trims.
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    return arguments;
}

// A written argument that is one string literal, its text.
std::optional<std::string> Literal(std::string argument) {
    const std::size_t first = argument.find_first_not_of(" \t\r\n");
    const std::size_t last = argument.find_last_not_of(" \t\r\n");
    // A blank argument has to leave here, because substr with a start of npos would throw.
    if (first == std::string::npos) return std::nullopt;
    argument = argument.substr(first, last - first + 1);
    // The length check comes first, as a lone quote character would pass as both front and back.
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"') return std::nullopt;
    argument = argument.substr(1, argument.size() - 2);
    // An inner quote means more than one plain literal. "A" + x + "B" begins and ends with quotes
    // yet is refused, and so is a literal with an escaped quote.
    if (argument.find('"') != std::string::npos) return std::nullopt;
    return argument;
}

// Key -> where it is used: the literal keys of the game's calls that show a text by key (the
// localisation lookups and the banners' title and message), the missions' descriptions and the
// event titles of the shipped calendar.
std::map<std::string, std::string> KeysInUse() {
    namespace fs = std::filesystem;
    // The scanned folders and data/events.json are found from the directory above the test data.
    const fs::path root = fs::path(HOPLARK_TEST_DATA_DIR).parent_path();
    // The number says how many leading arguments are keys: one for a lookup, two for a banner's
    // title and message. Each name must end in its "(", since the scan takes the last character as
    // the opening bracket.
    const std::vector<std::pair<std::string, std::size_t>> calls = {
        {"Localization::Get(", 1}, {"Localization::Format(", 1}, {"Localization::Has(", 1},
        {"SendNotification(", 2},  {"ShowNotification(", 2},     {"Notify(", 2}};
    // emplace keeps the first place seen for a key and ignores later ones. The place serves just
    // to make a failure message useful.
    std::map<std::string, std::string> keys;
    for (const char* folder : {"core", "frontend", "runner", "petcare", "screens", "services", "events", "minigames", "editor", "app"}) {
        // The iterator throws if a folder does not exist, so renaming one of these folders fails
        // the test instead of quietly shrinking the scan.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::string text = ReadText(entry.path());
            for (const auto& [call, keyArguments] : calls) {
                // The search resumes one character on, not after the call, so a lookup nested in a
                // banner's arguments is found as well.
                for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                    const std::vector<std::string> arguments = CallArguments(text, at + call.size() - 1);
                    // The second bound covers calls with fewer arguments than expected.
                    // Declarations match the text search too, but their parameters are not
                    // literals and drop out.
                    for (std::size_t k = 0; k < keyArguments && k < arguments.size(); ++k)
                        if (const std::optional<std::string> key = Literal(arguments[k]); key && !key->empty())
                            keys.emplace(*key, fs::relative(entry.path(), root).string());
                }
            }
        }
    }
    for (const Mission& mission : Mission::MissionList()) {
        int goal = 0;
        // The description returned for a mission is treated as a key here, not as finished text.
        keys.emplace(Mission::GenerateDescriptionFromMission(mission, goal), "the mission table");
    }
    // A missing or broken file parses to a discarded value, and the shape checks below then add no
    // titles instead of throwing.
    const nlohmann::json events = nlohmann::json::parse(ReadText(root / "data" / "events.json"), nullptr, false);
    if (events.is_object() && events.contains("events") && events["events"].is_array())
        for (const nlohmann::json& event : events["events"])
            if (event.is_object() && event.contains("title") && event["title"].is_string())
                keys.emplace(event["title"].get<std::string>(), "data/events.json");
    return keys;
}
}  // namespace

// A key shown without a text reads as the key itself on the player's screen.
TEST(StringsTest, EveryKeyTheGameShowsHasAText) {
    const nlohmann::json strings = LoadStrings();
    ASSERT_TRUE(strings.is_object());
    const std::map<std::string, std::string> keys = KeysInUse();
    // The scan finds the calls at all: the banners' keys and the missions' are among them.
    for (const char* known : {"NotificationMissionComplete", "NotificationRewardDesc", "MissionsDailyWord", "PigEventTitle"})
        EXPECT_TRUE(keys.contains(known)) << known;
    // Each key is checked without stopping, so one run reports every missing text together with a
    // place that uses it.
    for (const auto& [key, where] : keys) {
        auto it = strings.find(key);
        // The one key whose text is empty on purpose.
        const bool emptyOnPurpose = key == LK::emptyString;
        EXPECT_TRUE(it != strings.end() && it->is_string() && (emptyOnPurpose || !it->get<std::string>().empty()))
            << "no text for \"" << key << "\" (used in " << where << ")";
    }
}

TEST(StringsTest, EveryKeyHasAnEnglishText) {
    nlohmann::json strings = LoadStrings();
    ASSERT_TRUE(strings.is_object());
    std::set<std::string_view> seen;
    for (std::string_view key : AllKeys()) {
        // insert reports false for a key already in the set, which catches two constants sharing
        // one value as well as a line pasted twice.
        EXPECT_TRUE(seen.insert(key).second) << "key listed twice: " << key;
        auto it = strings.find(std::string(key));
        // This one must stop the test, because the next line reads through the iterator.
        ASSERT_NE(it, strings.end()) << "no text for " << key;
        ASSERT_TRUE(it->is_string()) << key;
        if (key != LK::emptyString) {
            EXPECT_FALSE(it->get<std::string>().empty()) << key;
        }
    }
    // 113 names listed singly, 19 and 26 from the two award arrays, and three event arrays of 8:
    // 182 in all. A key dropped from the list would otherwise go unnoticed.
    EXPECT_EQ(seen.size(), 113u + 19u + 26u + 3u * 8u);
}

TEST(StringsTest, TextsUseOnlyTheGameSmartVariables) {
    nlohmann::json strings = LoadStrings();
    ASSERT_TRUE(strings.is_object());
    // Walks the whole file rather than the known keys, so texts that no constant names are checked
    // too.
    for (const auto& [key, value] : strings.items()) {
        ASSERT_TRUE(value.is_string()) << key;
        std::string text = value.get<std::string>();
        // Every brace opens and closes one variable, and every variable is one of the two.
        std::size_t at = 0;
        // For "a {primaryArgument} b" the brace is found at 2 and its close at 18, the name
        // between is checked, and the search goes on from 19.
        while ((at = text.find_first_of("{}", at)) != std::string::npos) {
            // A bad brace stops the test because no position is left to continue from; a wrong
            // name below is noted and the scan carries on.
            ASSERT_EQ(text[at], '{') << key << ": stray '}'";
            std::size_t close = text.find('}', at);
            ASSERT_NE(close, std::string::npos) << key << ": unclosed '{'";
            // The name runs to the first closing brace, so a doubled "{{" leaves a brace inside
            // the name and fails the comparison.
            std::string name = text.substr(at + 1, close - at - 1);
            EXPECT_TRUE(name == "primaryArgument" || name == "secondaryArgument") << key << ": {" << name << "}";
            at = close + 1;
        }
    }
}

TEST(StringsTest, TheStringTableServesTheTextsWithTheirVariables) {
    // Reset at both ends, so the test neither relies on Localization state from an earlier test
    // nor leaves its own behind.
    Localization::ResetForTests();
    EXPECT_EQ(Localization::Get(LK::buy), "Buy");
    // Values are passed by variable name without braces: "5" for primaryArgument fills the single
    // gap in the text.
    EXPECT_EQ(Localization::Format(LK::missionsCoins, {{std::string(LK::primaryArgument), "5"}}), "Collect 5 coins");
    EXPECT_EQ(Localization::Format(LK::trophyDateAcquired, {{std::string(LK::primaryArgument), "Gold Cup"},
                                                            {std::string(LK::secondaryArgument), "01/02/2026"}}),
              "Gold Cup won on 01/02/2026");
    Localization::ResetForTests();
}
