/*
 * Gives scripts the name "pickups" for a printed summary, for calls that change the run and for
 * expectations on its state. Describe and Expect both read through Field, so a printed value can
 * be used as the expected one. Call works on the live game objects: it adds to the lists of the
 * current or following cells, or changes the save, the sprint meter or the player. Apart from
 * save-shields, its commands need a player and a current cell. Register has to run before a script
 * can use the name.
 */
#include "runner/PickupScriptHooks.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/ScriptHooks.h"
#include "events/DailyTaskManager.h"
#include "runner/GameCoinManager.h"
#include "runner/GamePlayer.h"
#include "runner/HXObstacle.h"
#include "core/records/LevelEnum.h"
#include "runner/CsDashmere.h"
#include "runner/PowerBar.h"
#include "runner/PowerUpObject.h"
#include "runner/PowerupSpawner.h"
#include "runner/stCell.h"

namespace {
const char* OnOff(bool on) { return on ? "on" : "off"; }

// A magnet bar as the in-run display feeds it, for reading back.
std::string MagnetBar() {
    // Built on the first read and kept for later ones; if the Ref has become empty, a new bar is
    // made.
    static Ref<PowerBar> bar;
    if (!bar) {
        GameObject* go = GameObject::Create("ScriptPowerBar");
        if (!go) return "?";
        bar = go->AddComponent<PowerBar>();
        bar->imageFill = go->AddComponent<Slider>();
        bar->fillColour = GameObject::Create("Fill", go)->AddComponent<Image>();
        bar->imageFill->fillImage = bar->fillColour.Get();
    }
    // A total of zero gives an empty bar instead of a division by zero; 3 of 12 seconds left gives
    // a fill of 0.25.
    const float total = TempData::magnetTotalTimeRemaining;
    bar->SetValues(PowerBar::PowerType::Magnet, total > 0.0f ? TempData::magnetTimeRemaining / total : 0.0f);
    if (!bar->gameObject().activeSelf()) return "hidden";
    const Color c = bar->fillColour->color;
    return c.g >= c.r ? "green" : "red";
}

// Adds up one figure per cell over the whole course, or gives 0 without a controller. The
// parameter is a plain function pointer, so the lambdas passed in cannot capture anything. Each
// cell is dereferenced unchecked, so the list must hold no null.
std::size_t CourseCount(std::size_t (*count)(const stCell&)) {
    std::size_t n = 0;
    if (CsDashmere* controller = CsDashmere::Instance.Get())
        for (const std::shared_ptr<stCell>& cell : controller->cells) n += count(*cell);
    return n;
}

// The current value of a field as the text scripts compare. An empty optional means the name is
// unknown; a missing player, pool or controller is not an error and reads as off, closed, 0 or,
// for the rainbow, missing.
std::optional<std::string> Field(const std::string& name) {
    GamePlayer* player = GamePlayer::Manager.Get();
    GameCoinManager* pool = GameCoinManager::GetInstance();
    if (name == "coins") return std::to_string(TempData::coinsCollectedOnRun);
    if (name == "coins-in-use") return std::to_string(pool ? pool->coins.size() : 0);
    if (name == "magnet") return std::string(OnOff(TempData::magnetTimeRemaining > 0.0f));
    if (name == "shield") return std::string(OnOff(TempData::invincibilityTimeRemaining > 0.0f));
    if (name == "double-jump") return std::string(OnOff(player && player->powerups->canDoubleJump));
    // Reads on for whatever multiplier is above 1, not just for 2.
    if (name == "x2") return std::string(OnOff(TempData::InnerScoreMultiplier > 1));
    if (name == "sprint") return std::string(OnOff(TempData::coinSprintEnabled));
    if (name == "sprint-next") return std::to_string(TempData::coinSprintValue);
    if (name == "paused") return std::string(TempData::isPaused ? "yes" : "no");
    if (name == "saved-shields") return std::to_string(SaveData::Shields());
    if (name == "revive-prompt") return std::string(player && player->isInResurrectionMenu ? "open" : "closed");
    if (name == "rings") return std::to_string(CourseCount([](const stCell& c) { return c.coinCircles.size(); }));
    if (name == "obstacles") return std::to_string(CourseCount([](const stCell& c) { return c.obstacleList.size(); }));
    if (name == "pickups-on-course") return std::to_string(CourseCount([](const stCell& c) { return c.powerUps.size(); }));
    if (name == "rainbow") {
        CsDashmere* controller = CsDashmere::Instance.Get();
        GameObject* wall = controller ? controller->rainbowObject.Get() : nullptr;
        return std::string(wall ? OnOff(wall->activeSelf()) : "missing");
    }
    // Reading this field can create the bar's objects and sets its values, unlike the plain reads
    // around it; Describe does not print it.
    if (name == "magnet-bar") return MagnetBar();
    if (name == "dying") return std::string(OnOff(player && player->collisions->deathSequenceRunning));
    // Saved counters the pickups raise.
    if (name == "gift-boxes") return std::to_string(SaveData::UnopenedBoxes());
    if (name == "mega-boxes") return std::to_string(SaveData::UnopenedMegaBoxes());
    if (name == "hunt-tokens") return std::to_string(SaveData::TotalTreasureHuntTokensCollected());
    if (name == "week-tokens") return std::to_string(SaveData::LadybirdTokensThisWeek());
    if (name == "powerups-total") return std::to_string(SaveData::TotalPowerupsCollected());
    return std::nullopt;
}

// Prints a chosen part of the fields in a fixed order. A name that Field does not know would show
// as "?" instead of stopping the printout.
std::string Describe() {
    std::string out = "pickups:";
    for (const char* name : {"coins", "coins-in-use", "magnet", "shield", "double-jump", "x2", "sprint", "sprint-next", "saved-shields", "paused", "dying",
                             "revive-prompt", "rings", "obstacles", "pickups-on-course", "rainbow"})
        out += std::string(" ") + name + " " + Field(name).value_or("?") + ",";
    // Each entry ends in a comma, so the last one is taken off.
    out.pop_back();
    return out;
}

// Accepts a text only if all of it is one int: "12" and "-3" pass, while "", "12a", "+5", " 7" and
// numbers beyond the int range give an empty optional.
std::optional<int> Whole(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Units ahead of the pet: far beyond any streamed course, and small enough that a row of coins
// counted on from it stays in the int range.
std::optional<int> UnitsAhead(const std::string& text) {
    // The longest row is 200 coins, so its last one lies at most 100000 + 199 = 100199 units
    // ahead, which a float still holds exactly.
    constexpr int kFarthest = 100000;
    std::optional<int> value = Whole(text);
    if (!value || *value < -kFarthest || *value > kFarthest) return std::nullopt;
    return value;
}

// A point ahead of the pet, in its lane, at the height given.
Vector3 Ahead(const GamePlayer& player, float distance, float height) {
    Vector3 at = player.position + player.Vec3Forward() * distance;
    // The height replaces the pet's own instead of adding to it, so a pet in mid-jump does not
    // lift what is placed.
    at.y = height;
    return at;
}

// Runs one command: words[0] is its name and the rest are its arguments. The word count is tested
// before any index is used, so a known name with the wrong number of arguments falls through to
// the last rejection. Each branch checks its arguments before it changes anything.
ScriptHooks::CallReply Call(const std::vector<std::string>& words) {
    using Reply = ScriptHooks::CallReply;
    // Handled ahead of the run check, because it touches only the save and so also works with no
    // run under way.
    if (words.size() == 2 && words[0] == "save-shields") {
        // A player past the run tutorial with shields bought.
        std::optional<int> count = Whole(words[1]);
        if (!count || *count < 0) return Reply::Rejected("pickups: save-shields N");
        SaveData::SetShields(*count);
        SaveData::SetCompletedTutorial(true);
        return {"pickups: " + words[1] + " shields in the save, tutorial done"};
    }
    GamePlayer* player = GamePlayer::Manager.Get();
    // The copied pointer keeps this cell alive until the call returns, even if the player's
    // current cell changes meanwhile.
    std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    if (!player || !cell) return Reply::Rejected("pickups: no run under way");
    if (words.size() == 3 && words[0] == "coins") {
        std::optional<int> count = Whole(words[1]);
        std::optional<int> from = UnitsAhead(words[2]);
        GameCoinManager* pool = GameCoinManager::GetInstance();
        if (!count || *count <= 0 || *count > 200 || !from) {
            return Reply::Rejected("pickups: coins COUNT FROM (1..200, units ahead -100000..100000)");
        }
        if (!pool) return Reply::Rejected("pickups: no coin pool in this scene");
        // Coins stand one unit apart from FROM on: "coins 3 10" lays them 10, 11 and 12 units
        // ahead. They all go into the current cell's list, however far ahead they lie.
        for (int i = 0; i < *count; ++i)
            cell->coins.emplace_back(pool->SpawnCoin(Ahead(*player, static_cast<float>(*from + i), 0.5f)));
        return {"pickups: laid " + words[1] + " coins"};
    }
    if (words.size() == 3 && words[0] == "side-coins") {
        // Coins one lane over and some way off: only the magnet brings them in.
        std::optional<int> count = Whole(words[1]);
        std::optional<int> from = UnitsAhead(words[2]);
        GameCoinManager* pool = GameCoinManager::GetInstance();
        if (!count || *count <= 0 || *count > 200 || !from || !pool) {
            return Reply::Rejected("pickups: side-coins COUNT FROM (1..200, units ahead -100000..100000)");
        }
        // The same row, but at height 3 and 3 units along the pet's right vector.
        for (int i = 0; i < *count; ++i)
            cell->coins.emplace_back(pool->SpawnCoin(Ahead(*player, static_cast<float>(*from + i), 3.0f) + player->Vec3Right() * 3.0f));
        return {"pickups: laid " + words[1] + " coins off the pet's lane"};
    }
    if (words.size() == 3 && words[0] == "powerup") {
        std::optional<PowerUpType> type = LevelEnumFromName<PowerUpType>(words[1]);
        std::optional<int> ahead = UnitsAhead(words[2]);
        if (!type || !ahead) return Reply::Rejected("pickups: powerup TYPE AHEAD");
        DailyTaskManager* letters = DailyTaskManager::Manager.Get();
        // Asked before the model is created, so a refusal leaves no stray object in the scene. It
        // also ensures that letters is not null in the letter step below.
        if (*type == PowerUpType::DailyTaskLetter && (!letters || !letters->LetterCanSpawn()))
            return Reply::Rejected("pickups: no letter may be placed now");
        GameObject* model = GameObject::Create("Pickup " + words[1]);
        model->GetTransform().SetPosition(Ahead(*player, static_cast<float>(*ahead), 0.5f));
        if (*type == PowerUpType::DailyTaskLetter) {
            letters->NoteLetterPlaced();
            DailyTaskManager::ShapeLetter(*model, cell->cellDirection);
        }
        cell->powerUps.push_back(std::make_shared<PowerUpObject>(model, *type));
        return {"pickups: placed " + words[1]};
    }
    if (words.size() == 2 && words[0] == "obstacle") {
        std::optional<int> ahead = UnitsAhead(words[1]);
        if (!ahead) return Reply::Rejected("pickups: obstacle AHEAD");
        // The collider goes on a child box, and only that box is moved to the requested point; the
        // model above it is not positioned here.
        GameObject* model = GameObject::Create("Barricade");
        GameObject* box = GameObject::Create("Box", model);
        box->GetTransform().SetPosition(Ahead(*player, static_cast<float>(*ahead), 0.5f));
        box->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 0.5f};
        HXObstacleDefinition d;
        // The node is relative to the cell: a box at z 120 in a cell at z 100 gives a node at z
        // 20.
        d.PositionNodes = {box->GetTransform().GetPosition() - cell->cellPosition};
        cell->obstacleList.push_back(std::make_shared<HXObstacle>(model, d, cell));
        // Set again once the obstacle is built, so the box ends at the requested point whatever
        // construction did to the model it hangs from.
        box->GetTransform().SetPosition(Ahead(*player, static_cast<float>(*ahead), 0.5f));
        // Passes the moved box to the physics side now, so that it does not work with the old
        // position.
        Physics::SyncTransforms();
        return {"pickups: placed an obstacle"};
    }
    if (words.size() == 2 && words[0] == "tile-powerup") {
        // The next cell's tile gains a sure entry of the type in the middle lane, and its pickups
        // are placed as the streaming places them.
        std::optional<PowerUpType> type = LevelEnumFromName<PowerUpType>(words[1]);
        std::shared_ptr<stCell> next = cell->Next();
        CsDashmere* controller = CsDashmere::Instance.Get();
        if (!type || !next || !next->TileDefinition || !controller) return Reply::Rejected("pickups: tile-powerup TYPE (a next cell)");
        // Other cells may point at the same tile, so a copy is changed and only the next cell is
        // switched to it.
        auto tile = std::make_shared<KVTile>(*next->TileDefinition);
        KVPowerupDefinition entry;
        entry.Type = *type;
        entry.Chance = 100.0f;
        entry.UseGlobalPowerupChance = false;
        entry.Position = {0.0f, 0.5f, 0.0f};
        // Replaces the whole list in the copy, so none of the tile's former entries can be placed
        // beside this one.
        tile->powerups = {entry};
        // Has to come before CreatePowerups, which is handed the cell and not the tile.
        next->TileDefinition = tile;
        PowerupSpawner::CreatePowerups(*controller, next);
        return {"pickups: the next cell's tile places " + words[1]};
    }
    if (words.size() == 2 && words[0] == "obstacles-ahead") {
        // A barricade in the pet's lane on each of the next cells.
        std::optional<int> count = Whole(words[1]);
        if (!count || *count <= 0 || *count > 5) return Reply::Rejected("pickups: obstacles-ahead 1..5");
        // The walk starts at the current cell but steps on before placing, so the pet's own cell
        // gets no obstacle.
        std::shared_ptr<stCell> at = cell;
        int placed = 0;
        for (int i = 0; i < *count && at; ++i) {
            at = at->Next();
            // The course may be shorter than asked: with two cells ahead, "obstacles-ahead 5"
            // places 2, and the reply gives that number.
            if (!at) break;
            GameObject* model = GameObject::Create("Barricade");
            model->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 0.5f};
            at->obstacleList.push_back(std::make_shared<HXObstacle>(model, HXObstacleDefinition{}, at));
            ++placed;
        }
        return {"pickups: " + std::to_string(placed) + " obstacles ahead"};
    }
    if (words.size() == 2 && words[0] == "sprint-meter") {
        std::optional<int> value = Whole(words[1]);
        if (!value || *value < 0) return Reply::Rejected("pickups: sprint-meter N");
        TempData::coinSprint = *value;
        return {"pickups: sprint meter " + words[1]};
    }
    if (words.size() == 1 && words[0] == "double-tap") {
        // What the input manager's double-tap signal delivers.
        player->OnDoubleTap(nullptr, Touch{});
        return {"pickups: double-tapped"};
    }
    return Reply::Rejected(
        "pickups: unknown call (coins, side-coins, powerup, tile-powerup, obstacle, obstacles-ahead, sprint-meter, double-tap)");
}

// An empty result means the expectation holds; otherwise the text tells what was found, so
// expecting coins 5 with 3 collected gives "coins 3". Values are compared as text, so "05" does
// not match "5".
std::optional<std::string> Expect(const std::vector<std::string>& args) {
    if (args.size() != 2) return std::string("expect pickups FIELD VALUE");
    std::optional<std::string> value = Field(args[0]);
    if (!value) return "no field '" + args[0] + "'";
    if (*value == args[1]) return std::nullopt;
    return args[0] + " " + *value;
}
}  // namespace

void PickupScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("pickups", Describe);
    ScriptHooks::RegisterCall("pickups", Call);
    ScriptHooks::RegisterExpectation("pickups", Expect);
}
