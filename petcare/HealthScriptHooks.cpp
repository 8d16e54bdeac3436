/*
 * Lets a script inspect and play the pet health treatments through the name "health": a printer
 * describes the state, an expectation compares one value, and a call performs an action. Call
 * finds the screen and house, then handles a general verb itself or passes the words to the
 * function of one treatment. Those functions check that their game is being played, work out
 * canvas points from the live objects and send pointer events to the game's own input surfaces, so
 * the normal handlers do the work. Replies are built straight after the events, before any
 * animation they start has run its course.
 */
#include "petcare/HealthScriptHooks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "petcare/EarInfectionMinigame.h"
#include "petcare/EyeInfectionMinigame.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/FleaMinigame.h"
#include "petcare/HouseScriptHooks.h"
#include "petcare/FluMinigame.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"
#include "petcare/TemperatureMinigame.h"
#include "petcare/ToothBrushingMinigame.h"
#include "runner/SwipeInputButton.h"
#include "services/AdsUtility.h"

namespace {
using Reply = ScriptHooks::CallReply;
using T = PetHealthMinigameType;

NMenuManager* Manager() { return NMenuManager::Manager.Get(); }
// Null when either the manager or the house is missing; Screen follows the same pattern, and
// nothing is cached between calls.
MenuPetCare* House() { return Manager() ? Manager()->menuPetCare.Get() : nullptr; }
MenuPetHealth* Screen() { return Manager() ? Manager()->menuPetHealth.Get() : nullptr; }

// The fixed two decimals matter to expectations, which compare text: a full bar reads "1.00", not
// "1". snprintf cuts off a longer number instead of running past the buffer.
std::string Two(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// The clip the house pet plays, or on an animator the state it is in or blending into.
std::string PetClip() { return HouseScriptHooks::PetAnimation(); }

std::string Describe() {
    MenuPetHealth* screen = Screen();
    if (!screen) return "health: not built";
    // Adverts may be absent, in which case the count reads 0 and the rest of the description still
    // works.
    const AdsUtility* ads = AdsUtility::Instance.Get();
    return std::string("health: screen ") + (screen->IsPanelShowing() ? "open" : "closed") + ", treatment " +
           (screen->isMinigameActive ? PetHealthMinigameName(screen->currentMinigameType) : "None") + ", bar " +
           Two(screen->Health()) + ", returning " + (screen->animating ? "yes" : "no") + ", paid " +
           std::to_string(screen->coinsPaid) + ", adverts " + std::to_string(ads ? ads->interstitialsRequested : 0) + ", pet " + PetClip();
}

// The whole word has to be a number: "3x", "+3", an empty word and a value too large for int all
// fail, while "-3" parses. Callers therefore check the sign or range themselves.
bool ParseInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Compares against the exact names that Describe prints, so case matters. With no match, out keeps
// its old value.
bool ParseType(const std::string& word, T& out) {
    for (int i = 0; i < PetHealthMinigameCount; ++i) {
        if (word == PetHealthMinigameName(static_cast<T>(i))) {
            out = static_cast<T>(i);
            return true;
        }
    }
    return false;
}

// The screen point of a canvas point; the inverse of TempData::ConvertTouchToScreenSpace.
Vector2 ScreenPoint(Vector3 canvas) {
    // Canvas points are measured from the screen centre, pixels from a corner. On a 1000 by 2000
    // screen with 0.5 canvas units per pixel, canvas (100, 0) becomes 100 / 0.5 + 500 = 700 and 0
    // + 1000 = 1000.
    const Vector2 k = TempData::CanvasUnitsPerPixel();
    return {canvas.x / k.x + static_cast<float>(Device::ScreenWidth()) / 2.0f,
            canvas.y / k.y + static_cast<float>(Device::ScreenHeight()) / 2.0f};
}

// Only the position is filled in; the remaining event fields keep their defaults.
PointerEventData At(Vector3 canvas) {
    PointerEventData e;
    e.position = ScreenPoint(canvas);
    return e;
}

// First finger down, drags through the points, then (when `lift`) up, all at once.
void Touch(SwipeInputButton* surface, Vector3 down, std::initializer_list<Vector3> drags, bool lift) {
    // With no surface nothing is sent at all, and with no drag points the release lands where the
    // press did, which makes a plain tap.
    if (!surface) return;
    surface->OnPointerDown(At(down));
    Vector3 last = down;
    for (Vector3 p : drags) {
        surface->OnDrag(At(p));
        last = p;
    }
    if (lift) surface->OnPointerUp(At(last));
}

// The position is relative to the game's panel, the space the pointer points are given in. A
// missing component yields the origin, so callers that must tell the two apart test the pointer
// first.
Vector3 Where(const Component* c, const MiniGameMenu& game) {
    return c ? FirstAidGeometry::PositionIn(&c->gameObject(), game.Panel.Get()) : Vector3{};
}

template <typename G>
G* Playing(MenuPetHealth& screen, T type) {
    // The current type may outlast its game, so the active flag is tested too. The cast then gives
    // null if the panel is of another class, and callers treat both cases as "not being played".
    if (!screen.isMinigameActive || screen.currentMinigameType != type) return nullptr;
    return dynamic_cast<G*>(screen.PanelOf(type));
}

// Checks that the word exists before reading it, then accepts 0 up to count - 1. After a failure
// out may hold the rejected number, so it must not be used.
bool Index(const std::vector<std::string>& words, std::size_t at, int count, int& out) {
    return words.size() > at && ParseInt(words[at], out) && out >= 0 && out < count;
}

Reply Flu(MenuPetHealth& screen, const std::vector<std::string>& words) {
    auto* game = Playing<FluMinigame>(screen, T::Cold);
    if (!game) return Reply::Rejected("health: the cold treatment is not being played");
    if (words.size() != 2) return Reply::Rejected("health: pour right|BOTTLE (0 to 5)");
    int bottle = 0;
    // Reads the recipe at the step the game is on, so repeating "pour right" after each finished
    // pour wins the round.
    if (words[1] == "right") bottle = game->currentSolution[static_cast<std::size_t>(game->currentMedicineStep)];
    else if (!Index(words, 1, FluMinigame::MedicineCount, bottle)) return Reply::Rejected("health: no bottle '" + words[1] + "'");
    SwipeInputButton* surface = game->medicine[static_cast<std::size_t>(bottle)].Get();
    const Vector3 home = Where(surface, *game);
    // The drag only makes the gesture look real: the game pours on release wherever the bottle is,
    // and then sends it home.
    Touch(surface, home, {home + Vector3{0.0f, 200.0f, 0.0f}}, true);
    // The step advances only when the pour has finished, frames later, so the number is that of
    // the pour just started.
    return {"health: poured bottle " + std::to_string(bottle) + " at step " + std::to_string(game->currentMedicineStep)};
}

Reply Temperature(MenuPetHealth& screen, const std::vector<std::string>& words) {
    auto* game = Playing<TemperatureMinigame>(screen, T::Temperature);
    if (!game) return Reply::Rejected("health: the temperature treatment is not being played");
    // The thermometer rides above the finger by this lift, so finger points are the wanted
    // positions minus the lift. With a lift of 100, a box centre at y 300 needs the finger at 200.
    const Vector3 lift{0.0f, TemperatureMinigame::ThermometerLift, 0.0f};
    if (words[0] == "thermometer") {
        // Aims at the middle of the accepted area, so the point stays inside it if the limits are
        // changed.
        const Vector3 box{(TemperatureMinigame::ThermoMinX + TemperatureMinigame::ThermoMaxX) / 2.0f,
                          (TemperatureMinigame::ThermoMinY + TemperatureMinigame::ThermoMaxY) / 2.0f, 0.0f};
        Touch(game->thermometer.Get(), game->ThermometerPosition() - lift, {box - lift}, true);
        return {"health: thermometer at " + Two(game->ThermometerPosition().x) + "," + Two(game->ThermometerPosition().y)};
    }
    // Call lets only two verbs through to here, so anything but "thermometer" means the ice. The
    // ice is placed without a lift.
    const Vector3 box{0.0f, (TemperatureMinigame::IceMinY + TemperatureMinigame::IceMaxY) / 2.0f, 0.0f};
    Touch(game->ice.Get(), game->IcePosition(), {box}, true);
    return {"health: ice at " + Two(game->IcePosition().x) + "," + Two(game->IcePosition().y)};
}

// Press and lift are separate calls, so the brush stays held while a script moves it over several
// teeth and germs.
Reply Teeth(MenuPetHealth& screen, const std::vector<std::string>& words) {
    auto* game = Playing<ToothBrushingMinigame>(screen, T::Teeth);
    if (!game) return Reply::Rejected("health: the teeth treatment is not being played");
    SwipeInputButton* brush = game->brush.Get();
    if (!brush) return Reply::Rejected("health: no brush");
    if (words.size() == 2 && words[1] == "press") {
        brush->OnPointerDown(At(Where(brush, *game)));
        return {"health: brush held"};
    }
    if (words.size() == 2 && words[1] == "lift") {
        brush->OnPointerUp(At(Where(brush, *game)));
        return {"health: brush lifted"};
    }
    int i = 0;
    const Component* target = nullptr;
    if (words.size() == 3 && words[1] == "tooth" && Index(words, 2, ToothBrushingMinigame::TeethCount, i))
        target = game->teeth[static_cast<std::size_t>(i)].Get();
    else if (words.size() == 3 && words[1] == "germ" && Index(words, 2, ToothBrushingMinigame::BacteriaCount, i))
        target = game->bacteria[static_cast<std::size_t>(i)].Get();
    // A wrong word, an index out of range and an empty reference all leave the target null and end
    // here. Past this point there are three words, which the reply relies on.
    if (!target) return Reply::Rejected("health: brush press|lift|tooth N|germ N");
    if (!brush->isPressed) return Reply::Rejected("health: the brush is not held");
    // The brush may mirror on the way and then sits off the finger; a fresh grip where it landed
    // takes the mirror as it is, so the next drag puts it on the target.
    const Vector3 goal = Where(target, *game);
    // Stops as soon as the brush is within one unit sideways of the target. The three tries bound
    // the loop in case a new grip does not bring it closer.
    for (int tries = 0; tries < 3; ++tries) {
        brush->OnDrag(At(goal));
        const Vector3 landed = Where(brush, *game);
        if (std::abs(landed.x - goal.x) < 1.0f) break;
        brush->OnPointerUp(At(landed));
        brush->OnPointerDown(At(landed));
    }
    // The two counts run in opposite directions: finished teeth are added up, but germs are
    // counted while not yet done.
    int clean = 0, germs = 0;
    for (bool done : game->teethDone) clean += done ? 1 : 0;
    for (bool done : game->bacteriaDone) germs += done ? 0 : 1;
    const Vector3 tip = Where(game->brushTip.Get(), *game);
    return {"health: brush over " + words[1] + " " + words[2] + " (tip " + Two(tip.x) + "," + Two(tip.y) + "), clean teeth " +
            std::to_string(clean) + ", germs left " + std::to_string(germs)};
}

Reply Ear(MenuPetHealth& screen, const std::vector<std::string>& words) {
    auto* game = Playing<EarInfectionMinigame>(screen, T::EarInfection);
    if (!game) return Reply::Rejected("health: the ear treatment is not being played");
    SwipeInputButton* torch = game->torch.Get();
    if (!torch) return Reply::Rejected("health: no torch");
    const Vector3 below{0.0f, EarInfectionMinigame::YOffset, 0.0f};
    int i = 0;
    if (words.size() == 3 && words[1] == "germ" && Index(words, 2, EarInfectionMinigame::BacteriaCount, i)) {
        // The torch is held above the finger by YOffset, so the finger goes that far below the
        // germ.
        const Vector3 finger = Where(game->bacteriaHitbox[static_cast<std::size_t>(i)].Get(), *game) - below;
        // The torch is not released here: the first call presses and later ones drag, which keeps
        // the light on between calls until "torch lift".
        if (torch->isPressed) torch->OnDrag(At(finger));
        else torch->OnPointerDown(At(finger));
        return {"health: torch on germ " + words[2]};
    }
    if (words.size() == 2 && words[1] == "lift") {
        torch->OnPointerUp(At(Vector3{}));
        return {"health: torch off"};
    }
    return Reply::Rejected("health: torch germ N|lift");
}

// Serves both tools, since they share the flea index and the positions of the fleas on the dog.
Reply Fleas(MenuPetHealth& screen, const std::vector<std::string>& words) {
    auto* game = Playing<FleaMinigame>(screen, T::Fleas);
    if (!game) return Reply::Rejected("health: the flea treatment is not being played");
    int i = 0;
    if (words.size() != 2 || !Index(words, 1, FleaMinigame::FleaCount, i)) return Reply::Rejected("health: " + words[0] + " N (0 to 2)");
    const Vector3 flea = Where(game->fleasOnDog[static_cast<std::size_t>(i)].Get(), *game);
    // The verb must match the tool on show: "glass" without the glass gives true != false, and
    // "tweezers" with the glass gives false != true. Both are refused.
    if ((words[0] == "glass") != game->GlassShowing()) return Reply::Rejected("health: the " + words[0] + " is not in hand");
    if (words[0] == "glass") {
        const Vector3 lift{0.0f, FleaMinigame::GlassLift, 0.0f};
        // Only the glass needs the lift taken off at both ends; the tweezers below go straight to
        // the flea.
        Touch(game->magnifyingGlass.Get(), Where(game->magnifyingGlassHolder.Get(), *game) - lift, {flea - lift}, true);
        return {"health: glass over flea " + words[1] + ", found " + std::to_string(game->fleasFound)};
    }
    Touch(game->tweezers.Get(), Where(game->tweezersHolder.Get(), *game), {flea}, true);
    return {"health: tweezers on flea " + words[1] + ", in the jar " + std::to_string(game->FleasCaught())};
}

Reply Eye(MenuPetHealth& screen) {
    auto* game = Playing<EyeInfectionMinigame>(screen, T::EyeInfection);
    if (!game) return Reply::Rejected("health: the eye treatment is not being played");
    SwipeInputButton* pipette = game->pipette.Get();
    if (!pipette) return Reply::Rejected("health: no pipette");
    const Vector3 offset{EyeInfectionMinigame::TouchOffset.x, EyeInfectionMinigame::TouchOffset.y, 0.0f};
    // Turns a maze point into the finger point that puts the pipette there, by taking off the
    // touch offset.
    auto finger = [&](Vector2 maze) { return Vector3{maze.x, maze.y, 0.0f} - offset; };
    pipette->OnPointerDown(At(finger(game->PipettePosition())));
    const int before = game->wins;
    // Each drag heads for the end of the current piece; a piece ends within one drag.
    int pieces = 0;
    // The goal is read anew for each drag because it changes from piece to piece. A rise in wins
    // ends the run, and the limit of 64 ends it if the pipette gets stuck. A win on the third drag
    // reports 3 pieces.
    for (; pieces < 64 && game->wins == before; ++pieces) pipette->OnDrag(At(finger(game->CurrentGoal())));
    pipette->OnPointerUp(At(finger(game->PipettePosition())));
    return {"health: pipette through " + std::to_string(pieces) + " pieces" + (game->wins > before ? ", at the bacterium" : "")};
}

// Verbs are tried in turn along with their word count, so a known verb with too many words, such
// as "tick 3", falls through to the help text at the end.
Reply Call(const std::vector<std::string>& words) {
    MenuPetHealth* screen = Screen();
    MenuPetCare* house = House();
    if (!screen || !house) return Reply::Rejected("health: the house is not built");
    if (words.empty()) return Reply::Rejected("health: what to do");
    const std::string& verb = words[0];
    if (verb == "seed" && words.size() == 2) {
        int seed = 0;
        // Negative seeds are refused because the cast to an unsigned type would turn -1 into a
        // huge number. A fixed seed makes random draws, such as the cold recipe, repeatable.
        if (!ParseInt(words[1], seed) || seed < 0) return Reply::Rejected("health: seed '" + words[1] + "' is not a whole number");
        Random::Seed(static_cast<std::uint64_t>(seed));
        return {"health: random seed " + words[1]};
    }
    if (verb == "need" && words.size() == 1) {
        // The need is not changed under a running action.
        if (house->IsDoingPetCareAction()) return Reply::Rejected("health: a care action is running");
        house->currentNeed = PetCareActionType::Health;
        return {"health: the pet needs first aid"};
    }
    if (verb == "cabinet" && words.size() == 1) {
        house->TriggerPetAction(PetCareActionType::Health);
        // Triggering reports no result here, so the active action is examined afterwards to see
        // whether the house accepted.
        if (!house->ActiveAction || house->ActiveAction->ActionType() != PetCareActionType::Health)
            return Reply::Rejected("health: the house refused to open the cabinet");
        return {"health: opening the cabinet"};
    }
    if (verb == "tick" && words.size() == 1) {
        // Runs the care update at once, so a script need not wait for its interval.
        house->UpdatePetCareSystems();
        return {"health: slow tick, bar " + Two(screen->Health())};
    }
    if (verb == "item" && words.size() == 2) {
        T type = T::None;
        // Must succeed first, because the type is used as an index into the buttons on the next
        // line.
        if (!ParseType(words[1], type)) return Reply::Rejected("health: no first-aid item '" + words[1] + "'");
        SwipeInputButton* item = screen->firstAidButtons[static_cast<std::size_t>(type)].Get();
        if (!item || !screen->IsPanelShowing()) return Reply::Rejected("health: the health screen is not open");
        const Vector3 at = FirstAidGeometry::PositionIn(&item->gameObject(), screen->Panel.Get());
        Touch(item, at, {}, true);
        // The tap goes through the screen's own rules, which may turn it down. Success is
        // therefore read from the state, and a refusal includes the full description.
        if (!screen->isMinigameActive || screen->currentMinigameType != type) return Reply::Rejected("health: " + words[1] + " refused; " + Describe());
        return {"health: treating " + words[1]};
    }
    if (verb == "back" && words.size() == 1) {
        screen->OnBackButtonPressed();
        return {Describe()};
    }
    // The treatment verbs below convert canvas points to pixels and need real dimensions. Written
    // as a negated test, it also refuses NaN.
    if (!(TempData::canvasWidth > 0.0f && TempData::canvasHeight > 0.0f))
        return Reply::Rejected("health: the canvas size is not known yet");
    if (verb == "pour") return Flu(*screen, words);
    if ((verb == "thermometer" || verb == "ice") && words.size() == 1) return Temperature(*screen, words);
    if (verb == "brush") return Teeth(*screen, words);
    if (verb == "torch") return Ear(*screen, words);
    if (verb == "glass" || verb == "tweezers") return Fleas(*screen, words);
    if (verb == "pipette" && words.size() == 1) return Eye(*screen);
    return Reply::Rejected(
        "health: unknown call (seed N, need, cabinet, tick, item NAME, back, pour right|N, thermometer, ice, brush "
        "press|lift|tooth N|germ N, torch germ N|lift, glass N, tweezers N, pipette)");
}
}  // namespace

// Needs to run before a script uses the name "health". The hooks look up the screen at each use,
// so they can be registered before the house is built.
void HealthScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("health", Describe);
    // `expect health screen open|closed`, `treatment NAME|None`, `bar 1.00`, `paid N`, `adverts N`, `pet CLIP`.
    ScriptHooks::RegisterExpectation("health", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        MenuPetHealth* screen = Screen();
        // An empty result means the expectation holds; any text is the reason it failed, including
        // this usage hint.
        if (!screen || args.size() != 2) return Describe() + " (expect health screen|treatment|bar|paid|adverts|pet VALUE)";
        const AdsUtility* ads = AdsUtility::Instance.Get();
        const std::string& what = args[0];
        std::string seen;
        if (what == "screen") seen = screen->IsPanelShowing() ? "open" : "closed";
        else if (what == "treatment") seen = screen->isMinigameActive ? PetHealthMinigameName(screen->currentMinigameType) : "None";
        else if (what == "bar") seen = Two(screen->Health());
        else if (what == "paid") seen = std::to_string(screen->coinsPaid);
        else if (what == "adverts") seen = std::to_string(ads ? ads->interstitialsRequested : 0);
        else if (what == "pet") seen = PetClip();
        else return "an unknown health value '" + what + "' (screen, treatment, bar, paid, adverts, pet)";
        // Values are compared as text, so numbers must be written as they are printed: "bar 0.5"
        // fails against "0.50".
        if (seen == args[1]) return std::nullopt;
        return Describe();
    });
    ScriptHooks::RegisterCall("health", Call);
}
