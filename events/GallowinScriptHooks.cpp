/*
 * Gives scripts a readable view of the dog show under the single name "show". Field is the one
 * source of values: it looks up a name in the run data, the cabinet menu or the end screen and
 * returns nullopt when the name is unknown or its menu is absent. Describe prints a fixed list of
 * those fields, and Expect compares one of them with a wanted word. Both read the live state at
 * each call.
 */
#include "events/GallowinScriptHooks.h"

#include <optional>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/ScriptHooks.h"
#include "engine/VirtualCamera.h"
#include "events/GallowinLevelRanks.h"
#include "events/GallowinNeed.h"
#include "events/MenuGallowinEOL.h"
#include "events/MenuGallowinTrophy.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {

// The end screen's pet: which model ("house" or "title") and where it stands ("dance", "sad" or
// "away"); "none" without a model.
std::string PetOnPage(const NMenuManager& menus, const MenuGallowinEOL& endScreen) {
    const MenuPetCare* house = menus.menuPetCare.Get();
    const GameObject* model = endScreen.petObject.Get();
    const char* kind = "title";
    // A model of the end screen's own takes precedence; without one the house pet is examined. The
    // house pet standing in the dance place gives "house-dance".
    if (!model) {
        model = house ? house->PetObject.Get() : nullptr;
        kind = "house";
    }
    if (!model) return "none";
    const GameObject* parent = model->GetParent();
    const char* place = parent && parent == endScreen.petDanceHolder.Get() ? "dance"
                        : parent && parent == endScreen.petSadHolder.Get() ? "sad"
                                                                            : "away";
    return std::string(kind) + "-" + place;
}

std::optional<std::string> Field(const std::string& field) {
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuGallowinTrophy* cabinet = menus ? menus->menuGallowinTrophy.Get() : nullptr;
    MenuGallowinEOL* endScreen = menus ? menus->menuGallowinEOL.Get() : nullptr;
    // This field and the next two need no menu, so they answer even before the menus exist.
    if (field == "unlocked") return std::to_string(GallowinNeed::UnlockedLevels());
    if (field == "can-run") return std::string(MenuGallowinTrophy::CanRun() ? "yes" : "no");
    if (field == "tokens") return std::to_string(TempData::currGallowinTokens);
    if (field == "cups") {
        GallowinNeed* need = cabinet ? cabinet->gallowinNeed.Get() : nullptr;
        if (!need) return std::nullopt;
        std::string cups;
        for (const GallowinNeed::Trophy& cup : need->trophies)
            cups += (cups.empty() ? "" : ",") + std::string(cup.visible ? GallowinRankName(cup.rank) : "hidden");
        return cups;
    }
    if (cabinet) {
        const int level = cabinet->ShownLevel();
        if (field == "level") return std::to_string(level + 1);
        // Best score over the last threshold of the level's row, which is the score for the top
        // rank. The shown level indexes the table directly, so it has to lie within 0 to 4.
        if (field == "best")
            return std::to_string(GallowinNeed::BestScore(level)) + "/" +
                   std::to_string(GameConstants::GallowinConstants::gallowinThresholds[static_cast<std::size_t>(level)].back());
        // A missing camera also reads -1, the priority the camera is built with.
        if (field == "camera") return std::to_string(cabinet->trophyCamera ? cabinet->trophyCamera->Priority() : -1);
    }
    if (endScreen) {
        if (field == "rank") return std::string(GallowinRankName(endScreen->cupRank));
        if (field == "reward") return std::to_string(endScreen->reward);
        if (field == "page") return std::string(GallowinPageName(endScreen->CurrentPage()));
        if (field == "pet") return PetOnPage(*menus, *endScreen);
    }
    return std::nullopt;
}

std::string Describe() {
    std::string out = "show:";
    for (const char* field : {"level", "best", "unlocked", "can-run", "camera", "tokens", "cups", "page", "rank", "reward", "pet"}) {
        std::optional<std::string> value = Field(field);
        // A field without a value prints as a dash, so the line keeps the same fields in the same
        // order.
        out += std::string(" ") + field + " " + (value ? *value : "-");
    }
    return out;
}

std::optional<std::string> Expect(const std::vector<std::string>& args) {
    // Exactly one word is accepted as the value, so field texts must stay free of spaces to be
    // testable; that is why lists are joined by bare commas.
    if (args.size() != 2) return std::string("expect show FIELD VALUE");
    std::optional<std::string> value = Field(args[0]);
    if (!value) return "no field '" + args[0] + "'";
    // As with other expectations, nullopt means the check passed and a text reports the actual
    // value.
    if (*value == args[1]) return std::nullopt;
    return args[0] + " " + *value;
}

}  // namespace

void GallowinScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("show", Describe);
    ScriptHooks::RegisterExpectation("show", Expect);
}
