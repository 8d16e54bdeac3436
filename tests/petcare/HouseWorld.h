#pragma once
// The menus' world with the house at its centre: a save prepared before "Main" is built, rebuilds
// of "Main" as the loading screen makes them, and the analytics the house sent.
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "petcare/MenuPetCare.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "tests/frontend/MenuWorld.h"

class HouseWorld : public MenuWorld {
protected:
    // Builds the world, writes the save, then builds "Main" again so the house starts from it; through
    // the loading screen when asked (as at a launch or after a minigame scene).
    void Launch(const std::function<void()>& save, bool throughLoadingScreen = false, nlohmann::json remote = nlohmann::json::object()) {
        Start(std::move(remote));
        if (save) save();
        Rebuild(throughLoadingScreen);
    }
    void Rebuild(bool throughLoadingScreen) {
        GameLoadingScreen::loadedScene = throughLoadingScreen ? SceneEnums::Main : SceneEnums::PersistentManagers;
        Ref<NMenuManager> old = NMenuManager::Manager;
        SceneManager::LoadScene("Main");
        ASSERT_TRUE(world->engine->RunUntil([old] { return !old && NMenuManager::Manager.Get(); }, 10));
        Frames(2);
    }
    static MenuPetCare& House() { return *M().menuPetCare.Get(); }
    static void Tap(const Ref<GameObject>& go) {
        ASSERT_TRUE(go);
        go->GetComponent<Button>()->onClick.Raise();
    }
    // A finger rubbing left and right over the pet's touch area, a frame a move, then lifted.
    void StrokePet(int turns = 4) {
        PettingDetector& area = *House().pettingDetector.Get();
        auto finger = [](float x) {
            PointerEventData e;
            e.position = Vector2{x, 900.0f};
            return e;
        };
        area.OnPointerDown(finger(500.0f));
        Frames(1);
        for (int turn = 0; turn < turns; ++turn) {
            area.OnDrag(finger(turn % 2 == 0 ? 560.0f : 500.0f));
            Frames(1);
        }
        area.OnPointerUp(finger(500.0f));
    }
    // The onboarding stages sent so far, in order.
    static std::vector<std::string> Stages() {
        std::vector<std::string> out;
        for (const auto& event : Analytics().Events())
            if (event.name == "Onboarding")
                for (const auto& p : event.parameters)
                    if (const auto* text = std::get_if<std::string>(&p.value)) out.push_back(*text);
        return out;
    }
    static std::size_t Count(const std::string& name) {
        std::size_t n = 0;
        for (const auto& event : Analytics().Events()) n += event.name == name;
        return n;
    }
    static LocalAnalyticsService& Analytics() {
        return dynamic_cast<LocalAnalyticsService&>(*FirebaseManager::FirebaseInstance()->Services().analytics);
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};
