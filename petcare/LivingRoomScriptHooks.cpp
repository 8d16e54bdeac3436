/*
 * Exposes the living room's state to scripts as text and lets them move its stored times. Small
 * readers find the house and one of its activities and turn its state into a word or number. The
 * printer joins these into one line, and the expectation compares a single value with the text the
 * script gives. The call writes a refill or cleaning time to the save and does not touch the
 * activities themselves.
 */
#include "petcare/LivingRoomScriptHooks.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/SaveData.h"
#include "engine/Clock.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "petcare/BallPlay.h"
#include "petcare/FoodBowlFill.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetPetting.h"
#include "petcare/PetPoo.h"

namespace {
// Null while there is no menu manager or it has no house yet, so callers check before using it.
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

template <typename T>
T* Find() {
    // Takes the first action of the wanted class. The cast gives null for an empty slot, so gaps
    // in the list are passed over.
    MenuPetCare* house = House();
    if (!house) return nullptr;
    for (PetCareAction* action : house->allPetCareActions)
        if (auto* found = dynamic_cast<T*>(action)) return found;
    return nullptr;
}

// Two fixed decimals make the value comparable as text: 0.5 reads "0.50", and so does 0.504. A
// script has to write both decimals.
std::string Fixed(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string Bowl() {
    const FoodBowlFill* bowl = Find<FoodBowlFill>();
    return bowl ? Fixed(bowl->fullness) : "none";
}

std::string Poo() {
    PetPoo* poo = Find<PetPoo>();
    if (!poo) return "none";
    // A placed poo wins over one still dropping, and "clean" means neither.
    return poo->pooPlaced ? "placed" : poo->Spawning() ? "dropping" : "clean";
}

std::string Stroke() {
    const PetPetting* petting = Find<PetPetting>();
    if (!petting) return "none";
    // Stroking wins over a hint. A non-zero routine handle counts as a hint in preparation.
    return petting->isCurrentlyPetting ? "stroking" : petting->prepareForPettingRoutine != 0 ? "hinting" : "idle";
}

std::string Describe() {
    MenuPetCare* house = House();
    if (!house) return "living: no house";
    return "living: bowl " + Bowl() + ", poo " + Poo() + ", stroke " + Stroke() + ", waiting " +
           (house->waitingForAction ? "yes" : "no") + ", interactions " + std::to_string(SaveData::TotalTimesInteracted()) +
           ", coins " + std::to_string(SaveData::Coins());
}

// Whole seconds, at most a year either way (negative: in the future).
bool ParseAgo(const std::string& text, long long& seconds) {
    const char* end = text.data() + text.size();
    // Requiring the parse to end at the text's end rejects "12s" and "1.5". Empty text and numbers
    // too large for the type come back as an error code.
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    // 31536000 is 365 days of 86400 seconds, and both limits are accepted.
    return ec == std::errc() && ptr == end && seconds >= -31536000LL && seconds <= 31536000LL;
}
}  // namespace

void LivingRoomScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("living", Describe);
    // `expect living bowl 0.50|poo placed|stroke stroking|waiting no|interactions N`.
    ScriptHooks::RegisterExpectation("living", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        // Returned text means the expectation failed and nullopt means it held, so a missing house
        // or a wrong word count fails with the current state and the usage.
        if (!House() || args.size() != 2) return Describe() + " (expect living bowl|poo|stroke|waiting|interactions VALUE)";
        const std::string& what = args[0];
        std::string seen;
        if (what == "bowl") seen = Bowl();
        else if (what == "poo") seen = Poo();
        else if (what == "stroke") seen = Stroke();
        else if (what == "waiting") seen = House()->waitingForAction ? "yes" : "no";
        else if (what == "interactions") seen = std::to_string(SaveData::TotalTimesInteracted());
        else return "an unknown living-room value '" + what + "' (bowl, poo, stroke, waiting, interactions)";
        if (seen == args[1]) return std::nullopt;
        return Describe();
    });
    // `call living bowl-refilled SECONDS` and `call living poo-cleaned SECONDS`: the stored refill or
    // cleaning time, that many seconds before now (negative: after now, a clock set back).
    ScriptHooks::RegisterCall("living", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        long long ago = 0;
        if (words.size() == 2 && (words[0] == "bowl-refilled" || words[0] == "poo-cleaned")) {
            if (!ParseAgo(words[1], ago))
                return ScriptHooks::CallReply::Rejected("living: '" + words[1] + "' is not whole seconds within a year");
            // 3600 gives a time one hour ago, and -60 gives one a minute ahead.
            const Clock::Instant when = Clock::UtcNow() - std::chrono::seconds{ago};
            if (words[0] == "bowl-refilled") SaveData::SetFoodBowlStartTime(when);
            else SaveData::SetPooTimer(when);
            return {"living: " + words[0] + " at " + std::to_string(when.time_since_epoch().count())};
        }
        return ScriptHooks::CallReply::Rejected("living: unknown call (bowl-refilled SECONDS, poo-cleaned SECONDS)");
    });
}
