/*
 * Lets scripts drive a run, read its state and check it. Calls act on the live controller and pet
 * or on the clock, printers build a line of text, and expectations compare a single field with a
 * wanted value. Printers and expectations share the small readers for lane, animation and clip, so
 * both report the same words. State comes from TempData and the two global instances, looked up
 * anew on each use because the scene may have none.
 */
#include "runner/RunScriptHooks.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/LocalTimeZone.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/HXObstacleDefinition.h"
#include "runner/HXSegment.h"
#include "runner/KVTile.h"
#include "core/records/LevelEnum.h"
#include "runner/stCell.h"

namespace {
// The names here and in the two functions below are compared letter for letter by scripts through
// Text, so changing one breaks the scripts that expect it. A value outside the enumeration gives
// "?".
const char* StateName(GameState state) {
    switch (state) {
        case GameState::MainMenu: return "MainMenu";
        case GameState::Playing: return "Playing";
        case GameState::Pause: return "Pause";
        case GameState::Death: return "Death";
    }
    return "?";
}

const char* PetName(PlayerState state) {
    switch (state) {
        case PlayerState::Dead: return "Dead";
        case PlayerState::Running: return "Running";
        case PlayerState::SuperBoost: return "SuperBoost";
    }
    return "?";
}

const char* AnimName(PetAnimationState state) {
    switch (state) {
        case PetAnimationState::Running: return "Running";
        case PetAnimationState::Jumping: return "Jumping";
        case PetAnimationState::DoubleJumping: return "DoubleJumping";
        case PetAnimationState::Falling: return "Falling";
        case PetAnimationState::Sliding: return "Sliding";
        case PetAnimationState::Death: return "Death";
        case PetAnimationState::Stumble: return "Stumble";
        case PetAnimationState::RampJump: return "RampJump";
        case PetAnimationState::SuperBoost: return "SuperBoost";
    }
    return "?";
}

// Always two decimals, which matters where the text is compared: a jump force of 1 has to be
// expected as "1.00", not "1". An extremely large value is cut to the buffer but stays terminated.
std::string Fixed(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// Lane by target offset: the lane the pet is in or moving to.
std::string Lane() {
    GamePlayer* player = GamePlayer::Manager.Get();
    if (!player || !player->playerMovement) return "none";
    const float target = player->playerMovement->targetTilt;
    // The offset the pet is heading for decides, not the current tilt, so the lane changes as soon
    // as a move begins. A target of -1 is left, and exactly 0.75 still counts as middle.
    return target < -0.75f ? "left" : target > 0.75f ? "right" : "middle";
}

std::string Anim() {
    GamePlayer* player = GamePlayer::Manager.Get();
    return player && player->playerAnim ? AnimName(player->playerAnim->PlayerAnimationState) : "none";
}

// The clip of greatest weight among those playing.
std::string Clip() {
    GamePlayer* player = GamePlayer::Manager.Get();
    const Animation* clips = player && player->playerAnim ? player->playerAnim->animation.Get() : nullptr;
    if (!clips) return "none";
    const AnimationState* best = nullptr;
    for (std::size_t i = 0; i < clips->GetClipCount(); ++i) {
        const AnimationState* state = clips->GetStateAt(i);
        // The comparison is strict, so on equal weights the earlier clip stays: playing clips of
        // weight 0.3, 0.7 and 0.7 give the second. A clip that is not playing is passed over
        // whatever its weight.
        if (state && clips->IsPlaying(state->name()) && (!best || state->weight > best->weight)) best = state;
    }
    return best ? best->name() : "none";
}

// The fields that can be compared with "at-least". An unknown name gives no value, whereas height
// without a pet gives 0, so a script cannot tell that from a pet on the ground.
std::optional<float> Number(const std::string& field) {
    if (field == "distance") return static_cast<float>(TempData::distanceThisRun);
    if (field == "score") return TempData::scoreThisRun;
    if (field == "clock") return TempData::time;
    if (field == "save-timer") return TempData::timeSinceLastSave;
    if (field == "idle-timer") return TempData::timeSinceIdleInterstitisal;
    if (field == "height") {
        GamePlayer* player = GamePlayer::Manager.Get();
        return player && player->playerMovement ? player->playerMovement->playerJumpHeight : 0.0f;
    }
    return std::nullopt;
}

// The fields that are compared as exact text. No value means the name is unknown; a known field
// without a pet still answers, with "none" or "0.00".
std::optional<std::string> Text(const std::string& field) {
    GamePlayer* player = GamePlayer::Manager.Get();
    if (field == "state") return std::string(StateName(TempData::gameState));
    if (field == "lane") return Lane();
    if (field == "pet") return std::string(player ? PetName(player->currentPlayerState) : "none");
    if (field == "anim") return Anim();
    if (field == "clip") return Clip();
    // The force of the last jump: 1 a jump, 1.50 a spring, 0.40 the cart's hop.
    if (field == "jump") return Fixed(player ? player->initialJumpForce : 0.0f);
    if (field == "death") {
        if (!player) return std::string("none");
        switch (player->collisions->deathAnim) {
            case HXObstacleDefinition::AnimationType::Swim: return std::string("Swim");
            case HXObstacleDefinition::AnimationType::Fall: return std::string("Fall");
            // Stands for every animation type other than the two above.
            default: return std::string("Default");
        }
    }
    return std::nullopt;
}

// The score is cut to a whole number here, so 12.9 prints as 12, while Number hands the full value
// to "at-least".
std::string DescribeRun() {
    GamePlayer* player = GamePlayer::Manager.Get();
    const float tilt = player && player->playerMovement ? player->playerMovement->tilt : 0.0f;
    const float height = player && player->playerMovement ? player->playerMovement->playerJumpHeight : 0.0f;
    return "run: state " + std::string(StateName(TempData::gameState)) + ", distance " +
           std::to_string(TempData::distanceThisRun) + ", score " + std::to_string(static_cast<int>(TempData::scoreThisRun)) +
           ", speed " + Fixed(TempData::playerRunSpeed) + ", lane " + Lane() + " (tilt " + Fixed(tilt) + ", height " +
           Fixed(height) + "), pet " + Text("pet").value_or("none") + ", anim " + Anim() + " [" + Clip() + "]";
}

std::string DescribeClock() {
    return "clock: time " + Fixed(TempData::time) + ", total play " + Fixed(TempData::totalPlayTime) +
           ", since last save " + Fixed(TempData::timeSinceLastSave) + ", idle advert " +
           Fixed(TempData::timeSinceIdleInterstitisal) + ", utc offset " + LocalTimeZone::Describe();
}

// `call clock to-utc HH:MM`: the clock moved on (never back) to the next time of day HH:MM in UTC.
ScriptHooks::CallReply ClockToUtc(const std::string& text) {
    // Starting at -1 makes a number too large for an int fail the range check below, since
    // from_chars then leaves the variable untouched.
    int hour = -1, minute = -1;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto h = std::from_chars(begin, end, hour);
    // The hour must be followed directly by a colon and the minute must reach the end of the text.
    // "7:05" is read; "07:" fails because nothing follows the colon, and "07:5x" because text is
    // left over.
    const bool read = h.ec == std::errc{} && h.ptr != end && *h.ptr == ':' &&
                      std::from_chars(h.ptr + 1, end, minute).ptr == end && h.ptr + 1 != end;
    if (!read || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return ScriptHooks::CallReply::Rejected("clock: '" + text + "' is no time of day HH:MM");
    constexpr long long Day = 24 * 3600;
    const long long now = Clock::UnixSeconds();
    const long long wanted = hour * 3600LL + minute * 60LL;
    // Adding a day before the remainder keeps the step from going negative. At 22:00 (79200) a
    // wish for 06:30 (23400) gives 23400 - 79200 + 86400 = 30600 s; a wish for 23:00 gives 90000,
    // which wraps to 3600 s.
    long long step = (wanted - now % Day + Day) % Day;
    // Asking for the very second it already is means the same time tomorrow, so an accepted call
    // moves the clock by 1 second to a full day.
    if (step == 0) step = Day;
    std::string error;
    if (!Clock::Advance(std::chrono::seconds{step}, &error)) return ScriptHooks::CallReply::Rejected("clock: " + error);
    return {"clock: moved on " + std::to_string(step) + " s to " + text + " UTC, now " + std::to_string(Clock::UnixSeconds())};
}

// `call clock utc-offset MINUTES|machine`: the phone's time zone as a traveller would change it.
ScriptHooks::CallReply ClockCall(const std::vector<std::string>& words) {
    if (words.size() == 2 && words[0] == "to-utc") return ClockToUtc(words[1]);
    if (words.size() != 2 || words[0] != "utc-offset")
        return ScriptHooks::CallReply::Rejected("clock: call clock utc-offset MINUTES|machine or to-utc HH:MM");
    if (words[1] == "machine") {
        LocalTimeZone::FollowMachine();
        return {"clock: utc offset " + LocalTimeZone::Describe()};
    }
    long long minutes = 0;
    const std::string& text = words[1];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    // The whole word has to be a number: "90x" leaves text over and is refused, and so is "+60",
    // because from_chars takes a minus sign but no plus.
    if (ec != std::errc{} || end != text.data() + text.size())
        return ScriptHooks::CallReply::Rejected("clock: '" + text + "' is not whole minutes");
    std::string error;
    // The range is tested first, so Fix is only reached with -1440 to 1440 minutes.
    if (minutes < -24 * 60 || minutes > 24 * 60 || !LocalTimeZone::Fix(std::chrono::minutes{minutes}, &error))
        return ScriptHooks::CallReply::Rejected("clock: an offset of " + text + " minutes is beyond a day");
    return {"clock: utc offset " + LocalTimeZone::Describe()};
}

// Searches the segments of every location and returns the first tile of that name, so a duplicate
// name further on is never reached. The result is the shared tile itself, not a copy; whoever
// wants to change it must copy it first.
std::shared_ptr<KVTile> ShippedTile(const std::string& name) {
    for (const auto& [location, segments] : TempData::segments)
        for (const std::shared_ptr<HXSegment>& segment : segments)
            for (const std::shared_ptr<KVTile>& tile : segment->definitions)
                if (tile && tile->name == name) return tile;
    return nullptr;
}

// The first straight ahead of the pet whose obstacles are still to be placed, and how many cells
// ahead it lies.
std::pair<std::shared_ptr<stCell>, int> NextUnplacedStraight() {
    // Starts one cell beyond the pet's and looks at most eight ahead, stopping early where the
    // course ends. If the first cell already has its obstacles and the second is no straight, a
    // fitting third is returned with 3. The null result comes with 0.
    std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    for (int ahead = 1; cell && ahead <= 8; ++ahead) {
        cell = cell->Next();
        if (cell && !cell->hasInitializedObstacles && cell->cellType == EnCellType::Run) return {cell, ahead};
    }
    return {nullptr, 0};
}

// Puts a tile name with spaces back together, since the script line was split into words: "tile",
// "Two", "Words" from index 1 gives "Two Words".
std::string Joined(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// call run tile NAME: the next straight still to be placed plays that shipped tile; call run
// tile-obstacle TYPE: its tile gains that obstacle type alone, in the middle of the cell.
ScriptHooks::CallReply PlaceTile(const std::vector<std::string>& words) {
    // Expects at least two words, the first being "tile" or "tile-obstacle"; Call checks this.
    // Only a cell whose obstacles are still unplaced will do, because CreateObstacles reads the
    // tile once and a later swap would not show.
    const auto [cell, ahead] = NextUnplacedStraight();
    if (!cell || !cell->TileDefinition) return ScriptHooks::CallReply::Rejected("run: no straight ahead to place on");
    if (words[0] == "tile") {
        const std::string name = Joined(words, 1);
        std::shared_ptr<KVTile> tile = ShippedTile(name);
        // The cell keeps its own type when the tile is swapped, so only a straight tile fits.
        if (!tile || tile->type != EnCellType::Run) return ScriptHooks::CallReply::Rejected("run: no shipped straight tile '" + name + "'");
        cell->TileDefinition = tile;
        return {"run: cell " + std::to_string(ahead) + " ahead plays '" + name + "'"};
    }
    std::optional<HXObstacleType> type = words.size() == 2 ? LevelEnumFromName<HXObstacleType>(words[1]) : std::nullopt;
    if (!type) return ScriptHooks::CallReply::Rejected("run: tile-obstacle TYPE");
    // Works on a copy, because the cell's tile may be a shared shipped one and changing that would
    // alter every other cell that plays it. The copy keeps everything except the obstacle list,
    // which is replaced.
    auto tile = std::make_shared<KVTile>(*cell->TileDefinition);
    HXObstacleDefinition obstacle;
    obstacle.Type = *type;
    obstacle.PositionNodes = {Vector3::zero()};
    obstacle.RotationNodes = {Vector3::zero()};
    tile->obstacles = {obstacle};
    cell->TileDefinition = tile;
    return {"run: cell " + std::to_string(ahead) + " ahead has " + words[1]};
}

// The tile calls are taken out first because they carry arguments; every remaining verb must stand
// alone. Without both a controller and a pet nothing is attempted.
ScriptHooks::CallReply Call(const std::vector<std::string>& words) {
    CsDashmere* controller = CsDashmere::Instance.Get();
    GamePlayer* player = GamePlayer::Manager.Get();
    if (!controller || !player) return ScriptHooks::CallReply::Rejected("run: no run controller in this scene");
    if (words.size() >= 2 && (words[0] == "tile" || words[0] == "tile-obstacle")) return PlaceTile(words);
    if (words.size() != 1) return ScriptHooks::CallReply::Rejected("run: call run start|pause|resume|end|tile NAME|tile-obstacle TYPE");
    const std::string& verb = words[0];
    if (verb == "start") {
        // What the house's transition to the course does once it ends.
        player->CreateCharacterModel(false);
        controller->StartNewGame();
        // StartNewGame gives no result here, so success is read from the controller afterwards,
        // and the in-run display is only opened once the run is really starting.
        if (!controller->StartingRun()) return ScriptHooks::CallReply::Rejected("run: not started (no course)");
        // The in-run display, which the revive offer and the run-end screen stack on.
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplayPlayMenu();
        return {"run: starting"};
    }
    if (verb == "pause" || verb == "resume") {
        controller->PauseResumeGame(verb == "pause");
        return {"run: " + std::string(verb == "pause" ? "paused" : "resumed")};
    }
    if (verb == "end") {
        // Ends through the menus when the scene has them, and straight through the controller
        // otherwise, so the call also works in a scene without menus.
        if (NMenuManager* menus = NMenuManager::Manager.Get())
            menus->EndGame(false);
        else
            controller->EndGame();
        return {"run: ended"};
    }
    return ScriptHooks::CallReply::Rejected("run: unknown call '" + verb + "'");
}

// No value means the expectation holds; any text is the failure message and states what was found.
// "expect run lane left" with the pet in the middle lane answers "lane middle". Number fields work
// only in the three-word form, so "expect run score 10" answers that there is no such field.
std::optional<std::string> Expect(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[1] == "at-least") return ScriptHooks::CheckAtLeast(args[0], Number(args[0]), args[2]);
    if (args.size() != 2) return std::string("expect run FIELD VALUE or FIELD at-least NUMBER");
    std::optional<std::string> value = Text(args[0]);
    if (!value) return "no field '" + args[0] + "'";
    if (*value == args[1]) return std::nullopt;
    return args[0] + " " + *value;
}
}  // namespace

// Has to run before a script uses these names. "run" serves as printer, call and expectation,
// "clock" only as printer and call.
void RunScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("run", DescribeRun);
    ScriptHooks::RegisterPrinter("clock", DescribeClock);
    ScriptHooks::RegisterCall("clock", ClockCall);
    ScriptHooks::RegisterCall("run", Call);
    ScriptHooks::RegisterExpectation("run", Expect);
}
