#include "core/SaveScriptHooks.h"

#include <charconv>
#include <string>

#include "core/CloudSyncMenu.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "screens/GiftBoxRewardType.h"

namespace {
const char* YesNo(bool value) { return value ? "yes" : "no"; }

bool Asking() {
    CloudSyncMenu* menu = CloudSyncMenu::instance.Get();
    return menu && menu->IsShowing();
}

std::string Describe() {
    std::string text = std::string("loaded ") + YesNo(TempData::loadedCloudSave) + ", asking " + YesNo(Asking()) +
                       ", connected once " + YesNo(SaveData::ConnectedToCloudOnce()) + ", uploading " +
                       YesNo(TempData::oneSaveActive) + ", unsaved changes " + YesNo(TempData::saveDataHasChanged) +
                       "\ncoins " + std::to_string(SaveData::Coins()) + ", gems " + std::to_string(SaveData::Gems());
    for (const std::string& line : SaveData::RecentCloudLog()) text += "\ncloud log: " + line;
    return text;
}
}  // namespace

void SaveScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("cloud", Describe, true);
    ScriptHooks::RegisterExpectation("cloud", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        const std::string want = args.empty() ? "" : args[0];
        if (want == "coins" && args.size() == 2) {
            if (std::to_string(SaveData::Coins()) == args[1]) return std::nullopt;
            return Describe();
        }
        if (want == "log" && args.size() >= 2) {
            // A line of the cloud log, as printed after "cloud log: ".
            std::string line;
            for (std::size_t i = 1; i < args.size(); ++i) line += (i > 1 ? " " : "") + args[i];
            for (const std::string& logged : SaveData::RecentCloudLog()) {
                if (logged == line) return std::nullopt;
            }
            return Describe();
        }
        if (want == "holding") {
            // The dialog asks and start-up waits on it: no cloud load counted, "Main" not loaded.
            if (Asking() && !TempData::loadedCloudSave && !SceneManager::GetSceneByName("Main")) return std::nullopt;
            return Describe() + (SceneManager::GetSceneByName("Main") ? "\n\"Main\" is loaded" : "");
        }
        const bool idle = TempData::loadedCloudSave && !TempData::oneSaveActive && !SaveData::saving;
        const bool holds = want == "loaded" ? TempData::loadedCloudSave : want == "asking" ? Asking() : want == "idle" ? idle : false;
        if (holds) return std::nullopt;
        if (want != "loaded" && want != "asking" && want != "idle") {
            return "an unknown state '" + want + "' (loaded, asking, holding, idle, coins N, log LINE)";
        }
        return Describe();
    });
    // `call save earn-coins N`: coins won as at a run's end, flushed to the device. `call save upload`:
    // the autosave's upload of the live record.
    ScriptHooks::RegisterCall("save", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        if (words.size() == 2 && words[0] == "earn-coins") {
            int amount = 0;
            const char* end = words[1].data() + words[1].size();
            auto [ptr, ec] = std::from_chars(words[1].data(), end, amount);
            if (ec != std::errc() || ptr != end || amount <= 0) return ScriptHooks::CallReply::Rejected("save: '" + words[1] + "' is not a positive whole number");
            SaveData::ApplyRewardGain(GiftBoxRewardType::Coins, amount, TokenType::Carrot);
            if (!SaveData::SaveAll()) return ScriptHooks::CallReply::Rejected("save: the device save failed");
            return {"save: earned " + words[1] + " coins, now " + std::to_string(SaveData::Coins())};
        }
        if (words.size() == 1 && words[0] == "upload") {
            SaveData::saving = true;
            SaveData::OpenCloudSave(SaveData::CloudSaveName);
            return {"save: upload asked"};
        }
        return ScriptHooks::CallReply::Rejected("save: unknown call (earn-coins N, upload)");
    });
}
