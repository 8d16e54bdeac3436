#include "petcare/HouseScriptHooks.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "engine/Clock.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

std::string Dirt() {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(SaveData::PetsDirtiness()));
    return text;
}

// The dirt level in the record last sent to the cloud, "none" before a send.
std::string UploadedDirt() {
    const auto& data = SaveData::tempCloudSaveData.Data;
    auto it = data.find("PetCareDirtyLevel");
    if (it == data.end()) return "none";
    double level = 0.0;
    if (const auto* d = std::get_if<double>(&it->second)) level = *d;
    else if (const auto* i = std::get_if<std::int64_t>(&it->second)) level = static_cast<double>(*i);
    else return "none";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", level);
    return text;
}

std::string Pet(const MenuPetCare& house) { return house.isAsleep ? "asleep" : house.isSleepy ? "tired" : "awake"; }

std::string Describe() {
    MenuPetCare* house = House();
    if (!house) return "house: not built";
    const PetCareAction* action = house->ActiveAction;
    return std::string("house: room ") + PetCareRoomName(house->CurrentRoom) + ", need " +
           PetCareActionName(house->currentNeed) + ", dirt " + Dirt() + ", action " +
           (action ? PetCareActionName(action->ActionType()) : "None") + ", pet " +
           Pet(*house);
}

}  // namespace

void HouseScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("house", Describe);
    // `expect house room|need|action|pet NAME`, `expect house dirt 0.80` (two decimals, as printed),
    // `expect house highscore|multiplier TEXT` (the home screen's labels as shown).
    ScriptHooks::RegisterExpectation("house", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        MenuPetCare* house = House();
        if (!house || args.size() != 2) return Describe() + " (expect house room|need|dirt|action|pet VALUE)";
        const std::string& what = args[0];
        std::string seen;
        if (what == "room") seen = PetCareRoomName(house->CurrentRoom);
        else if (what == "need") seen = PetCareActionName(house->currentNeed);
        else if (what == "dirt") seen = Dirt();
        else if (what == "action") seen = house->ActiveAction ? PetCareActionName(house->ActiveAction->ActionType()) : "None";
        else if (what == "pet") seen = Pet(*house);
        else if (what == "cloud-dirt") seen = UploadedDirt();
        else if (what == "highscore") seen = house->txtHighscore ? house->txtHighscore->text : "none";
        else if (what == "multiplier") seen = house->txtMultiplier ? house->txtMultiplier->text : "none";
        else return "an unknown house value '" + what + "' (room, need, dirt, action, pet, cloud-dirt, highscore, multiplier)";
        if (seen == args[1]) return std::nullopt;
        return Describe() + ", uploaded dirt " + UploadedDirt() + ", seen " + what + " " + seen;
    });
    // `call house tutorials-done`: a save past every house tutorial with a dirt stamp of now; "Main" is
    // built again so the house starts from it. `call house dirt LEVEL`: the stored dirt level.
    ScriptHooks::RegisterCall("house", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        if (words.size() == 1 && words[0] == "tutorials-done") {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
            SaveData::SetLastDirtyUpdate(Clock::UtcNow());
            if (!SaveData::SaveAll()) return ScriptHooks::CallReply::Rejected("house: the device save failed");
            GameLoadingScreen::LoadNewScene(SceneEnums::Main);
            return {"house: tutorials done, dirt stamp " + std::to_string(Clock::UnixSeconds()) + ", reloading Main"};
        }
        if (words.size() == 2 && words[0] == "dirt") {
            float level = 0.0f;
            const char* end = words[1].data() + words[1].size();
            auto [ptr, ec] = std::from_chars(words[1].data(), end, level);
            if (ec != std::errc() || ptr != end || !(level >= 0.0f && level <= 1.0f))
                return ScriptHooks::CallReply::Rejected("house: dirt '" + words[1] + "' is not a level from 0 to 1");
            SaveData::SetPetsDirtiness(level);
            return {"house: dirt " + Dirt()};
        }
        return ScriptHooks::CallReply::Rejected("house: unknown call (tutorials-done, dirt LEVEL)");
    });
}
