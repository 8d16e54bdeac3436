#include "core/SaveScriptHooks.h"

#include <string>

#include "core/CloudSyncMenu.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/ScriptHooks.h"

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
        const bool idle = TempData::loadedCloudSave && !TempData::oneSaveActive && !SaveData::saving;
        const bool holds = want == "loaded" ? TempData::loadedCloudSave : want == "asking" ? Asking() : want == "idle" ? idle : false;
        if (holds) return std::nullopt;
        if (want != "loaded" && want != "asking" && want != "idle") return "an unknown state '" + want + "' (loaded, asking, idle)";
        return Describe();
    });
}
