#include "petcare/HouseScriptHooks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuDeath.h"
#include "screens/MenuResurrection.h"
#include "screens/MenuStoreNew.h"

namespace {
// The onboarding steps the run's first tutorial and its power-up tutorial end on.
constexpr int FirstHouseStage = 18;
constexpr int PettingStage = 28;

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
    if (!SaveData::tempCloudSaveData) return "none";
    const auto& data = SaveData::tempCloudSaveData->Data;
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

// The house tutorial step the saved flags and the shown masks say the player is at.
std::string Tutorial(const MenuPetCare& house) {
    if (SaveData::CompletedPettingTutorial()) return "done";
    const auto shown = [&](int slot) {
        const GameObject* parent = house.tutorials.tutorialMaskParents[static_cast<std::size_t>(slot)].Get();
        return parent && parent->activeSelf();
    };
    if (shown(HouseTutorials::BallMask)) return "ball";
    if (shown(HouseTutorials::FoodMask)) return "food";
    if (shown(HouseTutorials::PettingMask) || house.tutorials.cachedPettingTutorial) return "petting";
    if (shown(HouseTutorials::GoMask)) return "go";
    return "none";
}

// The shown tutorial masks' holes and what each is over, in screen units.
struct Hole {
    const char* name;
    Rect hole, target;
};

const GameObject* HoleTarget(const MenuPetCare& house, int slot) {
    switch (slot) {
        case HouseTutorials::GoMask: return house.btnPlay.Get();
        case HouseTutorials::BallMask: return house.btnBall ? &house.btnBall->gameObject() : nullptr;
        case HouseTutorials::FoodMask: return house.btnFoodBowl.Get();
        default: return house.btnPet.Get();
    }
}

std::vector<Hole> ShownHoles(const MenuPetCare& house) {
    static constexpr const char* names[HouseTutorials::MaskCount] = {"go", "ball", "food", "petting"};
    std::vector<Hole> holes;
    for (int slot = 0; slot < HouseTutorials::MaskCount; ++slot) {
        const GameObject* parent = house.tutorials.tutorialMaskParents[static_cast<std::size_t>(slot)].Get();
        if (!parent || !parent->activeInHierarchy() || parent->ChildCount() == 0) continue;
        const RectTransform* hole = parent->GetChild(0)->GetComponent<RectTransform>();
        const GameObject* target = HoleTarget(house, slot);
        const RectTransform* over = target ? target->GetComponent<RectTransform>() : nullptr;
        if (hole && over) holes.push_back({names[slot], hole->worldRect(), over->worldRect()});
    }
    // The run screens' and the shop's tutorial holes, each a mask over one button.
    const auto add = [&holes](const char* name, const Image* mask, const Button* target) {
        if (!mask || !target || !mask->enabled() || !mask->gameObject().activeInHierarchy()) return;
        const RectTransform* hole = mask->gameObject().GetComponent<RectTransform>();
        const RectTransform* over = target->gameObject().GetComponent<RectTransform>();
        if (hole && over) holes.push_back({name, hole->worldRect(), over->worldRect()});
    };
    if (const NMenuManager* menus = NMenuManager::Manager.Get()) {
        if (const MenuResurrection* revive = menus->menuResurrection.Get())
            add("revive", revive->tutorialMask.Get(), revive->ButtonSaveMeFree.Get());
        if (const MenuDeath* death = menus->menuDeath.Get()) {
            const GameObject* pinata = death->pinataMask.Get();
            const GameObject* powerup = death->powerupMask.Get();
            add("pinata", pinata ? pinata->GetComponent<Image>() : nullptr, death->pinataButton.Get());
            add("powerup", powerup ? powerup->GetComponent<Image>() : nullptr, death->shopButton.Get());
        }
        if (const MenuStoreNew* shop = menus->menuStoreNew.Get())
            add("shop", shop->magnetTutCutout.Get(), shop->powerups[0].buyBtn.Get());
    }
    return holes;
}

std::string Box(const Rect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "x %.0f-%.0f y %.0f-%.0f", r.x, r.x + r.width, r.y, r.y + r.height);
    return text;
}

// `print holes`: each shown hole and its target's box.
std::string DescribeHoles() {
    const MenuPetCare* house = House();
    if (!house) return "holes: no house";
    std::string out = "holes:";
    for (const Hole& h : ShownHoles(*house)) out += std::string(" ") + h.name + " hole " + Box(h.hole) + " over " + Box(h.target) + ";";
    return out == "holes:" ? "holes: none shown" : out;
}

std::string Pet(const MenuPetCare& house) { return house.isAsleep ? "asleep" : house.isSleepy ? "tired" : "awake"; }

std::string Describe() {
    MenuPetCare* house = House();
    if (!house) return "house: not built";
    const PetCareAction* action = house->ActiveAction;
    return std::string("house: room ") + PetCareRoomName(house->CurrentRoom) + ", need " +
           PetCareActionName(house->currentNeed) + ", dirt " + Dirt() + ", action " +
           (action ? PetCareActionName(action->ActionType()) : "None") + ", pet " + Pet(*house) + ", tutorial " +
           Tutorial(*house) + ", daily " + (house->dailyReward.IsOpen() ? "open" : "closed") + " day " +
           std::to_string(SaveData::CurrentDailyReward()) + ", returns " + std::to_string(MenuPetCare::petdirtyCheckTimer) +
           "/" + std::to_string(MenuPetCare::minigamePopupTimer) + ", anim " + HouseScriptHooks::PetAnimation();
}

}  // namespace

std::string HouseScriptHooks::PetAnimation() {
    const MenuPetCare* house = House();
    if (!house) return "none";
    if (const Animator* animator = house->petNewAnimation.Get()) {
        if (!animator->enabled()) return "stopped";
        const AnimatorStateInfo info =
            animator->IsInTransition() ? animator->GetNextAnimatorStateInfo() : animator->GetCurrentAnimatorStateInfo();
        if (const AnimatorController* states = animator->controller())
            for (const AnimatorStateDefinition& state : states->states)
                if (state.hash == info.nameHash) return state.name;
        return "none";
    }
    const Animation* clips = house->petAnimation.Get();
    if (!clips) return "none";
    const AnimationState* shown = nullptr;
    for (std::size_t i = 0; const AnimationState* state = clips->GetStateAt(i); ++i)
        if (state->enabled && (!shown || state->weight > shown->weight)) shown = state;
    return shown ? shown->name() : "none";
}

void HouseScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("house", Describe);
    ScriptHooks::RegisterPrinter("holes", DescribeHoles);
    // `expect house room|need|action|pet|anim NAME` (anim: the pet's clip or animator state), `expect house dirt 0.80` (two decimals, as printed),
    // `expect house tutorial go|ball|food|petting|done|none`, `expect house daily open|closed`,
    // `expect house daily-day N`, `expect house returns DIRT/MINIGAME` (the two return counters),
    // `expect house stage N` (the next onboarding step to send), `expect house hole on-target`, `expect house highscore|multiplier TEXT` (the home screen's labels as shown).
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
        else if (what == "anim") seen = HouseScriptHooks::PetAnimation();
        else if (what == "cloud-dirt") seen = UploadedDirt();
        else if (what == "tutorial") seen = Tutorial(*house);
        else if (what == "stage") seen = std::to_string(SaveData::TutorialStage());
        else if (what == "daily") seen = house->dailyReward.IsOpen() ? "open" : "closed";
        else if (what == "daily-day") seen = std::to_string(SaveData::CurrentDailyReward());
        else if (what == "returns")
            seen = std::to_string(MenuPetCare::petdirtyCheckTimer) + "/" + std::to_string(MenuPetCare::minigamePopupTimer);
        else if (what == "highscore") seen = house->txtHighscore ? house->txtHighscore->text : "none";
        else if (what == "multiplier") seen = house->txtMultiplier ? house->txtMultiplier->text : "none";
        else if (what == "hole") {
            // `expect house hole on-target`: a hole shows and every shown hole holds its target's middle.
            const std::vector<Hole> holes = ShownHoles(*house);
            const bool on = !holes.empty() && std::all_of(holes.begin(), holes.end(), [](const Hole& h) {
                return h.hole.Contains(h.target.center());
            });
            seen = on ? "on-target" : DescribeHoles();
        }
        else
            return "an unknown house value '" + what +
                   "' (room, need, dirt, action, pet, anim, cloud-dirt, tutorial, stage, daily, daily-day, returns, highscore, multiplier, hole)";
        if (seen == args[1]) return std::nullopt;
        return Describe() + ", uploaded dirt " + UploadedDirt() + ", seen " + what + " " + seen;
    });
    // `call house tutorials-done [reward-taken]`: a save past every house tutorial with a dirt stamp of
    // now (and today's daily reward taken); "Main" is built again so the house starts from it. `call house dirt LEVEL`: the stored dirt level.
    // `call house relaunch`: "Main" built again through the loading screen with the cached now read
    // afresh, as at a launch. `call house home`: the way home from the end of a run (the menu stack
    // cleared to the house, which shows). `call house room NAME`: a room change without an analytics method.
    // `call house passed first-run|pinata|pinata-half|powerup`: the run's first, pinata or power-up
    // tutorial done; pinata-half: a pinata collected, the vault's tutorial not yet played.
    ScriptHooks::RegisterCall("house", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        const bool rewardTaken = words.size() == 2 && words[1] == "reward-taken";
        if ((words.size() == 1 || rewardTaken) && words[0] == "tutorials-done") {
            if (rewardTaken) SaveData::SetLastOpenTime(TempData::cachedNow);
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
        if (words.size() == 1 && words[0] == "home") {
            NMenuManager* manager = NMenuManager::Manager.Get();
            if (!manager) return ScriptHooks::CallReply::Rejected("house: no menus in this scene");
            manager->ClearToMainMenu();
            return {"house: home"};
        }
        if (words.size() == 1 && words[0] == "relaunch") {
            TempData::cachedNow = Clock::UtcNow();
            if (!SaveData::SaveAll()) return ScriptHooks::CallReply::Rejected("house: the device save failed");
            GameLoadingScreen::LoadNewScene(SceneEnums::Main);
            return {"house: relaunching at " + std::to_string(Clock::UnixSeconds())};
        }
        if (words.size() == 2 && words[0] == "room") {
            MenuPetCare* house = House();
            if (!house) return ScriptHooks::CallReply::Rejected("house: not built");
            for (int i = 0; i < MenuPetCare::RoomCount; ++i) {
                if (words[1] != PetCareRoomName(static_cast<PetCareRoom>(i))) continue;
                house->StartRoomChange(static_cast<PetCareRoom>(i), "");
                return {"house: to the " + words[1]};
            }
            return ScriptHooks::CallReply::Rejected("house: no room '" + words[1] + "'");
        }
        if (words.size() == 2 && words[0] == "passed") {
            // What those tutorials record: their flags, and the onboarding steps they send before the house's.
            if (words[1] == "first-run") {
                SaveData::SetCompletedTutorial(true);
                if (SaveData::TutorialStage() < FirstHouseStage) SaveData::SetTutorialStage(FirstHouseStage);
            } else if (words[1] == "pinata") {
                SaveData::SetCompletedPinataTutorialHalf(true);
                SaveData::SetCompletedPinataTutorial(true);
            } else if (words[1] == "pinata-half") {
                // A pinata collected in a run: the vault's tutorial is next.
                SaveData::SetCompletedPinataTutorialHalf(true);
            } else if (words[1] == "powerup") {
                SaveData::SetCompletedPowerupTutorial(true);
                if (SaveData::TutorialStage() < PettingStage) SaveData::SetTutorialStage(PettingStage);
            } else {
                return ScriptHooks::CallReply::Rejected("house: passed first-run|pinata|pinata-half|powerup");
            }
            return {"house: the " + words[1] + " tutorial done"};
        }
        return ScriptHooks::CallReply::Rejected(
            "house: unknown call (tutorials-done [reward-taken], dirt LEVEL, home, relaunch, room NAME, passed first-run|pinata|pinata-half|powerup)");
    });
}
