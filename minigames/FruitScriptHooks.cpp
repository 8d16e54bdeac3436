/*
 * Lets a test script watch and play the fruit game through the same input path as a finger.
 * Register hooks up a printer, an expectation and a call, all under the word "fruit". The first
 * two read the controller, the HUD and the save data; the call turns world positions into screen
 * points and sends pointer events to the swipe surface, so that the blade does the cutting.
 * Nothing is cached between calls: each looks up the manager again and answers with a message when
 * the scene is not loaded.
 */
#include "minigames/FruitScriptHooks.h"

#include <sstream>

#include "core/SaveData.h"
#include "engine/GameObject.h"
#include "engine/ScriptHooks.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/Blade.h"
#include "minigames/Bomb.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/MenuFruitEnd.h"
#include "minigames/MenuFruitHUD.h"
#include "minigames/MenuFruitRevive.h"
#include "minigames/PooledSliceableManager.h"
#include "minigames/TutorialFruit.h"
#include "runner/SwipeInputButton.h"

namespace {
// Null while there is no fruit manager, so callers test the result before use.
FruitMinigameManager* Game() { return FruitMinigameManager::manager.Get(); }

// Counts a missing menu or a missing panel as not showing.
bool Shows(const MiniGameMenu* menu) { return menu && menu->Panel && menu->Panel->activeSelf(); }

// Serves both as the output of the printer and as the failure text of the expectation, so a failed
// check reports the whole state. A missing HUD is shown as zeros.
std::string Describe() {
    FruitMinigameManager* game = Game();
    if (!game) return "fruit: the fruit scene is not loaded";
    const MenuFruitHUD* hud = game->menuFruitHUD.Get();
    std::ostringstream out;
    // Play time is cut to whole seconds, so 45.9 prints as 45. Difficulty 1 reads as medium and
    // other values as easy.
    out << "fruit: state " << FruitScriptHooks::State() << ", score " << (hud ? hud->score : 0) << ", lives "
        << (hud ? hud->lives : 0) << ", best " << SaveData::BestFruitScore() << ", pattern " << game->CurrentShot().name
        << " record " << game->currentShotCount << ", difficulty " << (game->currentDifficulty == 1 ? "medium" : "easy")
        << ", play time " << static_cast<int>(game->currentTime) << " s, launches " << game->launches;
    if (hud && hud->chainValue > 0) out << ", last chain " << hud->chainValue;
    if (PooledSliceableManager* pool = PooledSliceableManager::Instance.Get()) out << ", pool " << pool->InstanceCount();
    return out.str();
}

// The surface's handlers take screen pixels, origin bottom left.
PointerEventData At(Vector2 screen) {
    PointerEventData e;
    e.position = screen;
    return e;
}

// Moves the held finger (pressing it first) to the screen point over `world`. The finger stays down,
// so the trigger pass after this frame's update sees the blade there.
std::optional<std::string> DragTo(Vector3 world) {
    // Returns nothing on success and the reason on failure, which the caller puts in its
    // rejection.
    FruitMinigameManager* game = Game();
    Blade* blade = game ? game->blade.Get() : nullptr;
    MenuFruitHUD* hud = game ? game->menuFruitHUD.Get() : nullptr;
    SwipeInputButton* surface = hud ? hud->swipeButton.Get() : nullptr;
    Camera* camera = game ? game->cam.Get() : nullptr;
    if (!blade || !surface || !camera) return "the fruit scene has no blade";
    if (!surface->gameObject().activeInHierarchy()) return "the swipe surface is hidden";
    const Vector3 p = camera->WorldToScreenPoint(world);
    const Vector2 screen{p.x, p.y};
    // A finger that is already down is only dragged, so several cuts in a row form one press until
    // "lift". A new press starts at the target itself, and the drag event follows in both cases.
    if (!surface->isPressed) {
        surface->OnPointerDown(At(screen));
    }
    surface->OnDrag(At(screen));
    return std::nullopt;
}

// The uncut fruit in the air that comes down first, at its place one frame on.
std::optional<Vector3> NextFruit() {
    PooledSliceableManager* pool = PooledSliceableManager::Instance.Get();
    if (!pool) return std::nullopt;
    const SliceableObject* best = nullptr;
    for (const auto& [kind, list] : pool->pooledSliceableList) {
        // The pool also holds bombs, filed under their own kind; skipping them keeps "cut-next"
        // from setting one off.
        if (!IsFruitKind(kind)) continue;
        for (const Ref<SliceableObject>& item : list) {
            const SliceableObject* o = item.Get();
            // Fruit past 0.95 of its path is left out, as it is about to finish. With times 0.40,
            // 0.70 and 0.97, the one at 0.70 is chosen.
            if (!o || !o->gameObject().activeSelf() || o->wasCut || o->time > 0.95f) continue;
            if (!best || o->time > best->time) best = o;
        }
    }
    if (!best) return std::nullopt;
    // The fruit moves on before the trigger pass, so the blade is aimed one frame ahead, using the
    // latest frame time as the estimate. Aiming at the current place would leave the blade behind
    // a fast fruit.
    const float t = SliceableObject::Advance(best->time, Time::deltaTime());
    return SliceableObject::Evaluate(best->startPos, best->heightPos, best->endPos, t);
}
}  // namespace

// The first test that matches wins, so the order matters: `ended` is also true before the start,
// during the countdown and after the game, and the later tests only separate those cases. For
// example, with the start fruit cut, lives left and no bomb the word is "countdown"; with no lives
// it is "over".
const char* FruitScriptHooks::State() {
    FruitMinigameManager* game = Game();
    if (!game) return "none";
    const MenuFruitHUD* hud = game->menuFruitHUD.Get();
    const MenuFruitEnd* end = game->menuEnd.Get();
    if (Shows(end)) return "end";
    // The end menu is waiting but its panel is not up yet.
    if (end && end->waiting) return "ending";
    if (Shows(game->menuRevive.Get())) return "revive";
    if (!game->ended) return "playing";
    const TutorialFruit* start = game->tutorialFruit.Get();
    if (start && !start->Sliced()) return "start";
    if (hud && hud->lives > 0 && !game->bomb) return "countdown";
    return "over";
}

// The handlers capture nothing and find the game when they run, so registering does not need the
// fruit scene to be loaded.
void FruitScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("fruit", Describe);
    // An empty result means the expectation holds; a string is the failure message.
    ScriptHooks::RegisterExpectation("fruit", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        FruitMinigameManager* game = Game();
        if (!game || args.size() != 2) return Describe() + " (expect fruit score|lives|best|state|pattern|difficulty VALUE)";
        const MenuFruitHUD* hud = game->menuFruitHUD.Get();
        const std::string& what = args[0];
        std::string seen;
        if (what == "score") seen = std::to_string(hud ? hud->score : 0);
        else if (what == "lives") seen = std::to_string(hud ? hud->lives : 0);
        else if (what == "best") seen = std::to_string(SaveData::BestFruitScore());
        else if (what == "state") seen = State();
        else if (what == "pattern") seen = game->CurrentShot().name;
        else if (what == "difficulty") seen = game->currentDifficulty == 1 ? "medium" : "easy";
        else return "an unknown fruit value '" + what + "' (score, lives, best, state, pattern, difficulty)";
        // Values are compared as text, so a score of 5 matches "5" but not "05".
        if (seen == args[1]) return std::nullopt;
        return Describe();
    });
    ScriptHooks::RegisterCall("fruit", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        FruitMinigameManager* game = Game();
        if (!game) return ScriptHooks::CallReply::Rejected("fruit: the fruit scene is not loaded");
        if (words.size() != 1) return ScriptHooks::CallReply::Rejected("fruit: cut-start, cut-next or lift");
        const std::string& what = words[0];
        if (what == "cut-start") {
            TutorialFruit* start = game->tutorialFruit.Get();
            if (!start || start->Sliced() || !start->gameObject().activeInHierarchy())
                return ScriptHooks::CallReply::Rejected("fruit: the start fruit is not waiting");
            // The start fruit stays in place, so its present position will do, without the
            // look-ahead that "cut-next" needs.
            if (auto problem = DragTo(start->ModelPosition())) return ScriptHooks::CallReply::Rejected("fruit: " + *problem);
            return {"fruit: blade over the start fruit"};
        }
        if (what == "cut-next") {
            std::optional<Vector3> target = NextFruit();
            if (!target) return ScriptHooks::CallReply::Rejected("fruit: no uncut fruit in the air");
            if (auto problem = DragTo(*target)) return ScriptHooks::CallReply::Rejected("fruit: " + *problem);
            return {"fruit: blade through the next fruit"};
        }
        if (what == "lift") {
            MenuFruitHUD* hud = game->menuFruitHUD.Get();
            SwipeInputButton* surface = hud ? hud->swipeButton.Get() : nullptr;
            if (!surface || !surface->isPressed) return ScriptHooks::CallReply::Rejected("fruit: no finger is down");
            // The release is sent at the point where the press began, whatever drags came between.
            surface->OnPointerUp(At(surface->StartPosition));
            return {"fruit: finger lifted"};
        }
        return ScriptHooks::CallReply::Rejected("fruit: unknown action '" + what + "' (cut-start, cut-next, lift)");
    });
}
