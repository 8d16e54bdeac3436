/*
 * Turns the state of the daily word into text that scripts can print or check. One lookup maps a
 * field name to its present value, and both hooks go through it: the printer joins the fields into
 * one line, and the expectation compares one field with the text the script gave. Nothing is kept
 * here, as values come from the task, the save data and the cached time at each call.
 */
#include "events/DailyWordScriptHooks.h"

#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/ScriptHooks.h"
#include "events/DailyTaskManager.h"

namespace {
constexpr const char* Fields[] = {"current", "letters", "day", "spawning", "collected", "timer"};

std::optional<std::string> WordField(const std::string& name) {
    const DailyTaskManager* words = DailyTaskManager::Manager.Get();
    if (name == "spawning") return std::string(SaveData::SpawningLetters() ? "yes" : "no");
    if (name == "collected") return std::string(SaveData::CollectedDailyWord() ? "yes" : "no");
    if (name == "timer") return DailyTaskManager::TimeLeftText(TempData::cachedNow);
    if (name == "current") return words && !words->currentWord.empty() ? words->currentWord : std::string("none");
    if (name == "letters") return std::to_string(words ? words->wordLetterIndex : 0);
    if (name == "day") return std::to_string(words ? words->currentDay : SaveData::CurrentDay());
    return std::nullopt;
}

std::string DescribeWord() {
    const DailyTaskManager* words = DailyTaskManager::Manager.Get();
    if (!words) return "word: no task";
    std::string out = "word:";
    // The dereference relies on WordField having a branch for each name in Fields; a name added to
    // the list alone would read an empty optional.
    for (const char* field : Fields) out += std::string(" ") + field + " " + *WordField(field) + ",";
    out += " streak-day " + std::to_string(words->daysSinceStarting) + ", on-course " + (words->letterOnCourse ? "yes" : "no") +
           ", picture " + (words->currentTexture.empty() ? "none" : words->currentTexture);
    return out;
}

// An empty result means the expectation is met; otherwise the text says what was seen, so
// expecting letters 3 with two found gives "letters 2".
std::optional<std::string> ExpectWord(const std::vector<std::string>& args) {
    if (args.size() != 2) return ScriptHooks::BadWords("expect word current|letters|day|spawning|collected|timer VALUE");
    std::optional<std::string> seen = WordField(args[0]);
    if (!seen) return "no field '" + args[0] + "'";
    if (*seen == args[1]) return std::nullopt;
    return args[0] + " " + *seen;
}
}  // namespace

void DailyWordScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("word", DescribeWord);
    ScriptHooks::RegisterExpectation("word", ExpectWord);
}
