/*
 * Lets scripts print and check the weekly hunt, the seasonal event and the daily word as text, and
 * claim a hunt reward. Each topic has a field function that turns a name into the current value,
 * or into nothing for an unknown name. The printers and the expectations both go through it, so a
 * value printed for a field is the one an expectation compares. Register ties these functions to
 * the words that scripts use.
 */
#include "events/TimedGoalsScriptHooks.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/NumberText.h"
#include "engine/ScriptHooks.h"
#include "events/DailyTaskManager.h"
#include "events/DailyTaskPanel2.h"
#include "screens/MenuDeath.h"
#include "events/EventData.h"
#include "events/WeeklyHuntData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
// Compares a field's text with the rest of the line (values may hold spaces, as "6D 23H").
std::optional<std::string> ExpectField(const std::vector<std::string>& args, std::optional<std::string> (*field)(const std::string&),
                                       const char* usage) {
    // At least a field name and one word of its value are needed. An empty result means that the
    // expectation holds; a string is the message for a failure.
    if (args.size() < 2) return ScriptHooks::BadWords(usage);
    std::optional<std::string> seen = field(args[0]);
    if (!seen) return "no field '" + args[0] + "'";
    std::string wanted = args[1];
    // Puts the value together again from its words: "6D" and "23H" become "6D 23H" before the
    // comparison.
    for (std::size_t i = 2; i < args.size(); ++i) wanted += " " + args[i];
    if (*seen == wanted) return std::nullopt;
    // The message gives the value found rather than the one wanted.
    return args[0] + " " + *seen;
}

// DescribeWord dereferences the result for each of these names without a check, so every name
// added here must also be answered by WordField.
constexpr const char* Fields[] = {"current", "letters", "day", "spawning", "collected", "timer"};

// Works without a task manager too: the word is then "none", the letter count 0 and the day comes
// from the save data. The first three fields tested do not use the manager at all.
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
    for (const char* field : Fields) out += std::string(" ") + field + " " + *WordField(field) + ",";
    // These extra details are printed only. WordField does not know them, so an expectation cannot
    // ask for them.
    out += " streak-day " + std::to_string(words->daysSinceStarting) + ", on-course " + (words->letterOnCourse ? "yes" : "no") +
           ", picture " + (words->currentTexture.empty() ? "none" : words->currentTexture);
    // The run-end screen's panel while it shows.
    NMenuManager* menus = NMenuManager::Manager.Get();
    // The menu manager, the run-end screen or its panel may each be absent, so every step passes a
    // null on and the panel part is simply left out.
    const MenuDeath* death = menus ? menus->menuDeath.Get() : nullptr;
    const DailyTaskPanel2* panel = death ? death->dailyTaskPanel.Get() : nullptr;
    // Checks the whole chain of parents, since a panel can be active itself while the screen that
    // holds it is hidden.
    if (panel && panel->gameObject().activeInHierarchy()) {
        const bool tomorrow = panel->comeBackTomorrow && panel->comeBackTomorrow->activeSelf();
        out += "; panel: " + (tomorrow ? std::string("come back tomorrow") : "letters " + panel->lettersLabel->text + ", time " +
                                                                            panel->timeLeftText->text) +
               ", tab day " + std::to_string(panel->tab.primaryArgument);
    }
    return out;
}

std::optional<std::string> ExpectWord(const std::vector<std::string>& args) {
    return ExpectField(args, WordField, "expect word current|letters|day|spawning|collected|timer VALUE");
}
// Lists the nodes from 0 to 31 for which the given test holds, joined by commas, such as "0,3,7",
// or gives "none". Taking the test as a parameter lets the earned and the collected nodes share
// this code.
std::string Nodes(bool (*has)(int)) {
    std::string out;
    for (int k = 0; k < 32; ++k)
        if (has(k)) out += (out.empty() ? "" : ",") + std::to_string(k);
    return out.empty() ? "none" : out;
}

// Nothing is returned for an unknown name, which ExpectField turns into its "no field" message.
std::optional<std::string> HuntField(const std::string& name) {
    if (name == "tokens") return std::to_string(SaveData::LadybirdTokensThisWeek());
    if (name == "earned") return Nodes(WeeklyHuntData::Earned);
    if (name == "collected") return Nodes(WeeklyHuntData::Collected);
    if (name == "timer") return WeeklyHuntData::TimerText(TempData::cachedNow);
    return std::nullopt;
}

std::string DescribeHunt() {
    std::string out = "hunt:";
    for (const char* field : {"tokens", "earned", "collected", "timer"}) out += std::string(" ") + field + " " + *HuntField(field) + ",";
    // Every field ends with a comma, so the last one is taken off.
    out.pop_back();
    return out;
}

std::optional<std::string> ExpectHunt(const std::vector<std::string>& args) {
    return ExpectField(args, HuntField, "expect hunt tokens|earned|collected|timer VALUE");
}

ScriptHooks::CallReply CallHunt(const std::vector<std::string>& words) {
    using Reply = ScriptHooks::CallReply;
    // A wrong word count, another verb or an unreadable number all leave this empty, so one test
    // below rejects them together with numbers outside 0 to 31.
    const std::optional<int> node = words.size() == 2 && words[0] == "claim" ? NumberText::ParseInt(words[1]) : std::nullopt;
    if (!node || *node < 0 || *node > 31) return Reply::Rejected("call hunt claim NODE (0-31)");
    // A well-formed claim that is refused is not a rejected call: the script receives a normal
    // reply saying the node is not claimable.
    const bool granted = WeeklyHuntData::ClaimReward(*node);
    return Reply{"hunt: node " + words[1] + (granted ? " claimed" : " not claimable"), false};
}

// A countdown of the home screen's event banner as the player sees it: "none" while it is hidden.
std::string BannerText(Ref<Label> MenuPetCare::*field) {
    NMenuManager* menus = NMenuManager::Manager.Get();
    const MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr;
    const Label* label = house ? (house->*field).Get() : nullptr;
    // An empty text also gives "none", so an expectation, which needs at least one word as its
    // value, has something to compare with.
    return label && label->gameObject().activeInHierarchy() && !label->text.empty() ? label->text : std::string("none");
}

// Fields come from several places: the banner's labels, the event data, the save data and the
// loading screen. Where an object or a text is absent, the answer falls back to a word such as
// "none" or "no" instead of failing.
std::optional<std::string> EventField(const std::string& name) {
    EventData* events = EventData::Instance.Get();
    if (name == "timer") return BannerText(&MenuPetCare::eventTimer);
    if (name == "spend-timer") return BannerText(&MenuPetCare::spendText);
    // Without event data this gives the name that belongs to SeasonalEvent::None.
    if (name == "current") return std::string(EventData::EventName(events ? events->currentEvent : SeasonalEvent::None));
    if (name == "active") return std::string(EventData::EventActive ? "yes" : "no");
    if (name == "spend") return std::string(events && events->spendWindowOpen ? "yes" : "no");
    if (name == "tokens") return std::to_string(SaveData::SeasonalEventTokensCollected());
    if (name == "banner-icon") {
        NMenuManager* menus = NMenuManager::Manager.Get();
        const MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr;
        const Image* icon = house ? house->imgEventIcon.Get() : nullptr;
        // Unlike the two timers, the icon is reported whether or not the banner is visible at the
        // moment.
        return icon && !icon->sprite.empty() ? icon->sprite : std::string("none");
    }
    // The loading screen's picture.
    if (name == "splash") return GameLoadingScreen::loadingImage.empty() ? std::string("none") : GameLoadingScreen::loadingImage;
    if (name == "owner") {
        const std::pair<bool, const char*> owners[] = {
            {SaveData::IsChristmasEvent(), "Christmas"}, {SaveData::IsValentinesEvent(), "Valentine"}, {SaveData::IsEasterEvent(), "Easter"},
            {SaveData::IsDogEvent(), "Dog"}, {SaveData::IsLambEvent(), "Lamb"}, {SaveData::IsLionessEvent(), "Lioness"},
            {SaveData::IsPigEvent(), "Pig"}, {SaveData::IsZebraEvent(), "Zebra"}};
        // The order of the list decides when several are owned: with both the Christmas and the
        // Easter one, the answer is "Christmas".
        for (const auto& [owns, owner] : owners)
            if (owns) return std::string(owner);
        return std::string("none");
    }
    return std::nullopt;
}

std::string DescribeEvents() {
    // The names listed below must all be known to EventField, because its result is dereferenced
    // unchecked. A new field also belongs in the usage text of ExpectEvent.
    std::string out = "events:";
    for (const char* field : {"current", "active", "spend", "timer", "spend-timer", "owner", "tokens", "splash", "banner-icon"})
        out += std::string(" ") + field + " " + *EventField(field) + ",";
    out.pop_back();
    return out;
}

std::optional<std::string> ExpectEvent(const std::vector<std::string>& args) {
    return ExpectField(args, EventField, "expect event current|active|spend|timer|spend-timer|owner|tokens|splash|banner-icon VALUE");
}
}  // namespace

void TimedGoalsScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("hunt", DescribeHunt);
    ScriptHooks::RegisterExpectation("hunt", ExpectHunt);
    // The hunt is the only one of the three topics with a call; the others can only be printed and
    // checked.
    ScriptHooks::RegisterCall("hunt", CallHunt);
    ScriptHooks::RegisterPrinter("events", DescribeEvents);
    // The word differs from the printer's: scripts print "events" but expect "event".
    ScriptHooks::RegisterExpectation("event", ExpectEvent);
    ScriptHooks::RegisterPrinter("word", DescribeWord);
    ScriptHooks::RegisterExpectation("word", ExpectWord);
}
