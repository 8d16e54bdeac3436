/*
 * Runs the course and the life of a run: it lays and frees the chain of cells, ticks the clock,
 * starts and ends runs, and replaces the whole course for the portal and the dog show. Tile
 * definitions wait in TempData::tileSpawnList until CreateNextCell turns them into linked cells at
 * the end of `cells`; the initialise methods then populate each cell once. MasterClock moves the
 * player first and streams cells afterwards. Models arrive through callbacks, which test that
 * their cell or course still stands. A transition cell can re-plan the course while it is being
 * walked, so loops over `cells` use indices.
 */
#include "runner/CsDashmere.h"
#include "runner/GameCoinManager.h"

#include <cctype>

#include "core/SaturatingInt.h"
#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/PersistentManagerLoader.h"
#include "core/SaveData.h"
#include "engine/Clock.h"
#include "engine/Camera.h"
#include "events/ChallengeManager.h"
#include "events/EventData.h"
#include "events/EventParticleEffectData.h"
#include "events/Mission.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/VirtualCamera.h"
#include "engine/VirtualCameraBlender.h"
#include "frontend/GameAudioController.h"
#include "engine/RectTransform.h"
#include "runner/GamePlayer.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"
#include "core/RemoteConfigData.h"
#include "core/TempData.h"
#include "engine/Random.h"
#include "engine/Shader.h"
#include "engine/Vector4.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/RainbowWall.h"
#include "runner/PowerUpObject.h"
#include "runner/VornEnvironmentSet.h"
#include "runner/VornEnvironmentHelper.h"
#include "services/ShowNotification.h"

namespace {
using Sub = enCellSubTheme;
// Bounds the waiting tiles, the cells that let a top-up go on, and how many cells one pass
// populates.
constexpr std::size_t MaxCells = static_cast<std::size_t>(GameConstants::TilesAndObstacles::MaxCells);
// A top-up never runs more rounds than this in one pass.
constexpr int MaxTopUpRounds = 100;

// Without a coin manager the answer is no.
bool SpecialCoinsOut() {
    const GameCoinManager* coins = GameCoinManager::GetInstance();
    return coins && coins->HasActiveSpecialCoins();
}

// The sub-theme the course passes into at a transition cell, drawn uniformly.
Sub DrawNextSubTheme(Sub current) {
    static constexpr Sub fromCity1[] = {Sub::Park1, Sub::City2, Sub::Park2, Sub::Park3};
    static constexpr Sub fromPark1[] = {Sub::City1, Sub::City2, Sub::Park2, Sub::Park3};
    static constexpr Sub fromCity2[] = {Sub::Park2, Sub::City1, Sub::Park1, Sub::Park3};
    static constexpr Sub fromWildWest[] = {Sub::MinecartMinigame};
    static constexpr Sub fromMinecart[] = {Sub::Park1, Sub::City2, Sub::City1, Sub::Park2, Sub::Park3};
    static constexpr Sub fromCup[] = {Sub::CupContest};
    static constexpr Sub fromPark2[] = {Sub::Park1, Sub::City2, Sub::City1};
    auto draw = [](const auto& row) { return row[Random::Range(0, static_cast<int>(std::size(row)))]; };
    // Default shares City1's row, and Tutorial and Park3 share Park2's. Apart from the dog show, a
    // row leaves out the sub-theme it is drawn for, so a transition does change the sub-theme. The
    // wild west leads only to the minecart.
    switch (current) {
        case Sub::Default:
        case Sub::City1: return draw(fromCity1);
        case Sub::Park1: return draw(fromPark1);
        case Sub::City2: return draw(fromCity2);
        case Sub::WildWest: return draw(fromWildWest);
        case Sub::MinecartMinigame: return draw(fromMinecart);
        case Sub::CupContest: return draw(fromCup);
        case Sub::Park2:
        case Sub::Tutorial:
        case Sub::Park3: return draw(fromPark2);
    }
    return draw(fromPark2);
}

// Characters values by name, as analytics reports the pet.
constexpr std::string_view PetNames[] = {
    "Labrador",    "WhiteKitten",    "BlackKitten", "GingerKitten", "Husky",        "Pug",          "Rabbit",
    "Dachshund",   "Reindeer",       "Unicorn",     "Donkey",       "Piglet",       "Duckling",     "Lamb",
    "Lion",        "XmasCat",        "ElfCat",      "Lioness",      "LoveHeartCat", "EasterDuckling", "EasterRabbit",
    "Dalmatian",   "SpottedPig",     "YellowLamb",  "Zebra",
};

void LogAnalytics(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent(std::string(name), std::move(parameters));
}

// Gives the vector's size when the cell is not in it, so callers must compare with the size before
// they use the index.
std::size_t IndexOf(const std::vector<std::shared_ptr<stCell>>& cells, const stCell* cell) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].get() == cell) return i;
    return cells.size();
}

// The model address of a pickup other than an event's token.
std::string BuildPowerUpAddress(PowerUpType type) {
    std::string_view file = "GiftBox";
    switch (type) {
        case PowerUpType::Invincibility: file = "Invincibility"; break;
        case PowerUpType::Magnet: file = "Magnet2"; break;
        case PowerUpType::ScoreMultiplier: file = "Double Score"; break;
        case PowerUpType::MegaMysteryBox: file = "MegaGiftBox"; break;
        case PowerUpType::DoubleJump: file = "Sprint"; break;
        case PowerUpType::TreasureHuntToken: file = "Ladybird"; break;
        case PowerUpType::Pinata: file = "PinataNew"; break;
        case PowerUpType::CupContestPaw: file = "PawTokenStarBurst"; break;
        case PowerUpType::DailyTaskLetter: file = "PetTag"; break;
        default: break;
    }
    return "Assets/AdressableResources/Powerups/Hoplark/" + std::string(file) + ".prefab";
}

// Built once, so a pickup request makes no string.
const std::string& FixedPowerUpAddress(PowerUpType type) {
    using Addresses = std::array<std::string, LevelEnum<PowerUpType>::names.size()>;
    // The table is indexed by the enum's number, so PowerUpType values have to run from 0 without
    // gaps, in step with its name list.
    static const Addresses addresses = [] {
        Addresses built;
        for (std::size_t i = 0; i < built.size(); ++i) built[i] = BuildPowerUpAddress(static_cast<PowerUpType>(i));
        return built;
    }();
    static const std::string none;
    const auto at = static_cast<std::size_t>(type);
    // A type outside the table yields the static empty string, which CreateAndPlacePowerUp takes
    // as no model. It has to be static because a reference to it is returned.
    return at < addresses.size() ? addresses[at] : none;
}
}  // namespace

// Turns a safe area in pixels into anchors from 0 to 1. On a 1080 x 2400 screen, an area at (0,
// 60) of 1080 x 2280 gives min (0, 0.025) and max (1, 0.975). An area that is empty, lies partly
// off the screen or belongs to a screen without size gives wholeScreen instead.
CsDashmere::Anchors CsDashmere::NotchAnchors(Rect safeArea, int screenWidth, int screenHeight) {
    Anchors anchors;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float x0 = safeArea.x / w, y0 = safeArea.y / h;
    const float x1 = (safeArea.x + safeArea.width) / w, y1 = (safeArea.y + safeArea.height) / h;
    // Written so that a NaN fails each test.
    const bool inside = w > 0.0f && h > 0.0f && x0 >= 0.0f && y0 >= 0.0f && x1 <= 1.0f && y1 <= 1.0f && x0 < x1 && y0 < y1;
    if (!inside) {
        anchors.wholeScreen = true;
        return anchors;
    }
    anchors.min = {x0, y0};
    anchors.max = {x1, y1};
    return anchors;
}

void CsDashmere::AdjustForNotch() {
    const Rect safe = Device::SafeArea();
    const Anchors anchors = NotchAnchors(safe, Device::ScreenWidth(), Device::ScreenHeight());
    if (anchors.wholeScreen) {
        Log::Warning("CsDashmere: the safe area (" + std::to_string(safe.x) + ", " + std::to_string(safe.y) + ", " +
                     std::to_string(safe.width) + " x " + std::to_string(safe.height) +
                     ") does not lie on the screen; the frames cover the whole screen");
    }
    auto fit = [&anchors](GameObject* frame) {
        if (RectTransform* rect = frame ? frame->GetComponent<RectTransform>() : nullptr) {
            // The offset from the anchors stays, so the frame moves with them.
            const Vector2 offset = rect->anchoredPosition();
            rect->anchorMin = anchors.min;
            rect->anchorMax = anchors.max;
            rect->SetAnchoredPosition(offset);
        }
    };
    // Both the scene's own frame and the persistent loader's get the same anchors; a missing frame
    // is skipped.
    fit(notchAdjuster.Get());
    if (PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get()) fit(loader->notchAdjusterRect.Get());
}

void CsDashmere::Awake() {
    AdjustForNotch();
    Instance = this;
    const float width = static_cast<float>(Device::ScreenWidth());
    const float height = static_cast<float>(Device::ScreenHeight());
    // Wider screens get a smaller multiplier: 1080 x 1920 has a ratio of 0.5625, which gives
    // -1.875 + 2.5 = 0.625. A height of zero leaves the old value and avoids the division.
    if (height > 0.0f) TempData::screenSizeMultiplier = (width / height) * -3.3333333f + 2.5f;
}

void CsDashmere::OnDestroy() {
    // The focus handler captured this controller, so it must be disconnected before the object
    // goes.
    if (focusConnection) Device::FocusChanged().Disconnect(focusConnection);
    focusConnection = 0;
    // The shared references are cleared only while they still point at this controller's objects,
    // so one that has taken over in the meantime keeps its own.
    if (Instance.Get() == this) Instance.Reset();
    if (TempData::newMainCamera.Get() == newMainCamera.Get()) TempData::newMainCamera.Reset();
}

// The angle is the enum's number times 90 degrees. It agrees with DirectionVector only while
// North, East, South and West are numbered 0 to 3; None gives no turn.
Quaternion CsDashmere::DirectionRotation(enCellDir direction) {
    if (direction == enCellDir::None) return Quaternion::identity();
    return Quaternion::Euler(0.0f, static_cast<float>(static_cast<int>(direction)) * 90.0f, 0.0f);
}

Vector3 CsDashmere::DirectionVector(enCellDir direction) {
    switch (direction) {
        case enCellDir::North: return Vector3::forward();
        case enCellDir::East: return Vector3::right();
        case enCellDir::South: return Vector3::back();
        case enCellDir::West: return Vector3::left();
        default: return Vector3::zero();
    }
}

// Turns the offset from the pivot and adds the pivot back, so the distance stays the same. An
// offset of (0, 0, 2) turned by 90 degrees about the y axis becomes (2, 0, 0).
Vector3 CsDashmere::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Quaternion rotation) {
    return pivot + rotation * (point - pivot);
}

// A corner's own direction is the one after the turn, while its model must line up with the way
// the pet comes in. So the previous cell's heading is used, or 0 degrees when there is no previous
// cell.
float CsDashmere::GetCornerCellRotation(stCell& cell) {
    std::shared_ptr<stCell> previous = cell.Previous();
    if (!previous) return 0.0f;
    switch (previous->cellDirection) {
        case enCellDir::East: return 90.0f;
        case enCellDir::South: return 180.0f;
        case enCellDir::West: return 270.0f;
        default: return 0.0f;
    }
}

// A plain run tile with a conspicuous name. It takes the place of a segment that could not be
// added, so the course still grows.
std::shared_ptr<KVTile> CsDashmere::ErrorTile() {
    auto tile = std::make_shared<KVTile>();
    tile->type = EnCellType::Run;
    tile->name = "<color=#ff00ff>CHECK ERROR LOG";
    tile->segment = tile->name;
    return tile;
}

Routine CsDashmere::CreateCells() {
    // Once a frame until the tables are published, then one frame more; at once when they are.
    if (!TempData::tilesLoaded.load(std::memory_order_acquire)) {
        while (!TempData::tilesLoaded.load(std::memory_order_acquire)) {
            // The loader has logged why; without tables there is no course to lay.
            if (KVTileLoader::State() == KVTileLoader::LoadState::Failed) co_return;
            co_await NextFrame();
        }
        co_await NextFrame();
    }
    TempData::currentTheme = EnCellTheme::City;
    const Sub sub = TempData::currentSubTheme;
    // The default time between transitions is set first; the wild west and the minecart replace it
    // with their remote limits when courseRules asks for that.
    TempData::themeChangeTimer = HXSegmentManager::TimeBetweenTransitions;
    if (courseRules.themeTimerByTheme && sub == Sub::WildWest)
        TempData::themeChangeTimer = static_cast<float>(RemoteConfigData::MaxWildWestDuration());
    if (courseRules.themeTimerByTheme && sub == Sub::MinecartMinigame)
        TempData::themeChangeTimer = static_cast<float>(RemoteConfigData::MaxMineCartDuration());
    // The dog show gets no start tile here: BuildCupContestCourse lays its own first cell and
    // returns at once if `cells` is not empty.
    if (sub == Sub::CupContest) {
        SetPetBackPlaneVisible(false);
        Shader::SetGlobalVector("_curveAmount", Vector4{});
    } else {
        auto start = stCell::Make(Vector3::zero(), enCellDir::North, EnCellType::StartTile, nullptr);
        start->TileDefinition = KVTile::StraightEmpty();
        cells.push_back(start);
        // The vector is a global shader value, so a normal course has to set it again after a dog
        // show has zeroed it.
        Shader::SetGlobalVector("_curveAmount", Vector4{defaultCurve.x, defaultCurve.y, defaultCurve.z, 0.0f});
        SetPetBackPlaneVisible(true);
    }
    SetCourseSky();
    if (sub != Sub::Tutorial && sub != Sub::CupContest) TempData::tileSpawnList.push_back(KVTile::StraightEmpty());
    // The forced pass lays and populates the first stretch although no pet stands on it yet.
    CreateNewCellsIfNeeded(true);
}

// Tops up the tile queue, frees the cells behind the pet, turns the queue into cells and populates
// the new ones. A forced pass skips the freeing and the conditions on the pet's place, so it also
// works on a course without a run. An unforced pass that stops at those conditions still leaves
// its queued tiles for the next one.
void CsDashmere::CreateNewCellsIfNeeded(bool forceCreate) {
    // The dog-show course is laid whole, once, by the forced pass; it never streams.
    if (TempData::currentSubTheme == Sub::CupContest) {
        if (forceCreate) BuildCupContestCourse();
        return;
    }

    auto& queue = TempData::tileSpawnList;
    // The queue can grow by a whole segment in a round, while `cells` does not change here. The
    // round limit ends the loop even if the sizes never reach the bound.
    for (int round = 0; round < MaxTopUpRounds && queue.size() <= MaxCells && cells.size() <= MaxCells; ++round) {
        const std::size_t queued = queue.size();
        // During a sprint, and by rule while special coins are out, plain straight tiles take the
        // place of level segments.
        if (TempData::coinSprintEnabled || (courseRules.fillersWhileSpecialCoins && SpecialCoinsOut()))
            queue.push_back(KVTile::StraightEmpty());
        else if (!HXSegmentManager::AddSegments(1))
            queue.push_back(ErrorTile());
        // Every segment locked: the next pass tries again instead of spinning here.
        if (queue.size() == queued) break;
    }

    const std::shared_ptr<stCell> current = TempData::playerCurrentCell;
    if (!forceCreate) {
        const std::size_t at = IndexOf(cells, current.get());
        // Streaming waits until the pet stands on a cell of this course other than the first and
        // the run is more than half a second old.
        if (!current || at == cells.size() || at < 1 || TempData::playerTimer <= 0.5f) return;
        std::shared_ptr<stCell> reference = current;
        if (current->cellSubTheme == Sub::CupContest) reference = current->Previous();
        const std::size_t ref = IndexOf(cells, reference.get());
        // Frees the cells before the reference cell, last one first, so the indices still to be
        // visited stay valid. With the pet on index 2, cells 1 and 0 go and its cell becomes index
        // 0; further passes then stop above until it moves on. A reference that is not in the list
        // frees no cell.
        for (std::size_t i = ref == cells.size() ? 0 : ref; i-- > 0;) {
            if (i >= cells.size()) continue;
            std::shared_ptr<stCell> cell = cells[i];
            if (cell == current) continue;
            cell->Release();
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    if (!cells.empty()) CreateNextCell(cells.back(), static_cast<int>(cells.size()));

    // A transition cell re-plans the course from inside this walk, so the size is read afresh and
    // each cell is held while it is worked on.
    for (std::size_t i = 0; i < cells.size() && i < MaxCells; ++i) {
        // The initialised flags on the cells make this repeated walk cheap: a cell already
        // populated is passed over.
        std::shared_ptr<stCell> cell = cells[i];
        InitializeTile(cell);
        InitializeTileObstacles(cell);
    }
}

// Lays the whole waiting queue, not just one tile, and moves `previous` along as the end of the
// chain. Empty entries are dropped. Returns whether at least one cell was added.
bool CsDashmere::CreateNextCell(std::shared_ptr<stCell> previous, int) {
    auto& queue = TempData::tileSpawnList;
    bool appended = false;
    while (previous && !queue.empty()) {
        std::shared_ptr<KVTile> tile = queue.front();
        queue.erase(queue.begin());
        if (!tile) continue;
        const enCellDir heading = previous->cellDirection;
        enCellDir direction = heading;
        if (tile->type == EnCellType::CornerLeft) direction = TurnLeft(heading);
        if (tile->type == EnCellType::CornerRight) direction = TurnRight(heading);
        // A cell is placed along the previous cell's heading, and a turn shows only in the cell
        // after it. From a north-facing cell at the origin, a left corner lies one spacing north
        // and faces west; the next cell lies one spacing west of that corner.
        const Vector3 position =
            previous->cellPosition + DirectionVector(heading) * GameConstants::TilesAndObstacles::CellSpacing;
        auto cell = stCell::Make(position, direction, tile->type, previous);
        cell->TileDefinition = tile;
        cell->cellTheme = TempData::currentTheme;
        cell->cellSubTheme = TempData::currentSubTheme;
        // Links run both ways along the heading the pet arrives by. They are weak, so a chain of
        // neighbours does not keep freed cells alive.
        if (std::weak_ptr<stCell>* ahead = previous->NeighbourOn(heading)) *ahead = cell;
        if (std::weak_ptr<stCell>* behind = cell->NeighbourOn(stCell::Opposite(heading))) *behind = previous;
        // Without this rule the cell keeps the rotation it was made with, and
        // CreateAndPlacePowerUp, which uses that rotation, does not turn pickups with the course.
        if (courseRules.turnCells) cell->rotation = DirectionRotation(direction);
        cells.push_back(cell);
        previous = std::move(cell);
        appended = true;
    }
    return appended;
}

void CsDashmere::InitializeTile(const std::shared_ptr<stCell>& cell) {
    if (!cell || cell->hasInitialized) return;
    // Set first: a transition re-plans the course and keeps only initialised cells.
    cell->hasInitialized = true;
    CreateCellModel(cell);
    InitializeTilePowerups(cell);
}

void CsDashmere::InitializeTileObstacles(const std::shared_ptr<stCell>& cell) {
    // The flag is set before the work, so a nested pass started while a cell is populated does not
    // place its obstacles twice.
    if (!cell || cell->hasInitializedObstacles) return;
    cell->hasInitializedObstacles = true;
    CreateObstacles(cell);
}

void CsDashmere::InitializeTilePowerups(const std::shared_ptr<stCell>& cell) {
    if (!cell || cell->hasInitializedPowerups) return;
    cell->hasInitializedPowerups = true;
    CreatePowerups(cell);
}

// Chooses the model address by cell type and requests the model. An area transition also picks the
// next sub-theme and re-plans the course ahead, so this call may lay and populate further cells
// before it returns.
void CsDashmere::CreateCellModel(const std::shared_ptr<stCell>& cell) {
    Quaternion modelRotation = DirectionRotation(cell->cellDirection);
    static const std::string noModel;
    // Points at a string owned elsewhere. For a transition, ClearUninitilized builds other cells
    // before the string is read, so it has to stay unchanged until then.
    const std::string* address = &noModel;
    switch (cell->cellType) {
        case EnCellType::StartTile: address = &VornEnvironmentHelper::GetStartTile(*cell); break;
        case EnCellType::Run: address = &VornEnvironmentHelper::GetStraightTile(*cell); break;
        case EnCellType::CrossRoad: address = &VornEnvironmentHelper::GetCrossroadTile(*cell, 0); break;
        case EnCellType::CornerLeft:
            address = &VornEnvironmentHelper::GetLeftCornerTile(*cell);
            modelRotation = Quaternion::Euler(0.0f, GetCornerCellRotation(*cell), 0.0f);
            break;
        case EnCellType::CornerRight:
            address = &VornEnvironmentHelper::GetRightCornerTile(*cell);
            modelRotation = Quaternion::Euler(0.0f, GetCornerCellRotation(*cell), 0.0f);
            break;
        case EnCellType::Portal:
            // When the rule is off a portal cell gets no model, and whether it still gets coins
            // depends on coinsWithoutModel below.
            if (courseRules.portalModels) address = &VornEnvironmentHelper::GetPortalTile(*cell);
            break;
        case EnCellType::AreaTransition: {
            const Sub current = TempData::currentSubTheme;
            const Sub next = DrawNextSubTheme(current);
            address = &VornEnvironmentHelper::GetTransition(*cell, next);
            // DestroyAndCreate reads this when a transition is the last kept cell, to know what
            // the course continues as.
            cell->ToTheme = next;
            // The dog-show course is laid whole: its transition cell is where the show ends, not a
            // change of theme.
            if (current == Sub::CupContest) break;
            TempData::themeChangeTimer = next == Sub::MinecartMinigame
                                             ? static_cast<float>(RemoteConfigData::MaxMineCartDuration())
                                             : HXSegmentManager::TimeBetweenTransitions;
            // The timer has to climb through five extra seconds of play before it is back at zero.
            if (current == Sub::WildWest) TempData::portalTimer = -5.0f;
            TransistionPetToMinecart(cell->cellSubTheme, next, cell);
            if (cell->cellSubTheme == Sub::MinecartMinigame) {
                if (GameObject* piece = areaTransition.Get()) {
                    // The shared exit piece is moved to 20 units along z from the cell, at a fixed
                    // height of 2.5 whatever the cell's own height is.
                    Vector3 at = cell->cellPosition + Vector3{0.0f, 0.0f, 20.0f};
                    at.y = 2.5f;
                    piece->GetTransform().SetPosition(at);
                }
                if (courseRules.minecartExit) StartMinecartExit(cell);
            }
            // Must come before ClearUninitilized: the cells laid there are stamped with the
            // current sub-theme. The swap above needs the cell's old sub-theme, which it takes
            // from the cell itself.
            TempData::currentSubTheme = next;
            ClearUninitilized();
            break;
        }
        default: break;
    }
    cell->cellModelAddress = *address;
    if (address->empty()) {
        // Coins normally wait for the model to arrive. Without a model there is no such callback,
        // so they are placed here if the rule allows it.
        if (courseRules.coinsWithoutModel) CreateCoins(cell);
        return;
    }
    // The model may arrive after the cell or the controller is gone. The callback therefore holds
    // neither alive, and returns the model to the pool if the controller has gone.
    std::weak_ptr<stCell> cellRef = cell;
    Ref<CsDashmere> self(this);
    RequestModel(*address, cell->cellPosition, modelRotation, [self, cellRef](GameObject& model) {
        if (CsDashmere* controller = self.Get())
            controller->OnCellModelLoaded(cellRef, &model);
        else
            ReturnModel(&model);
    });
}

void CsDashmere::OnCellModelLoaded(const std::weak_ptr<stCell>& cellRef, GameObject* model) {
    std::shared_ptr<stCell> cell = cellRef.lock();
    // Released meanwhile: the instance goes straight back to the pool and no coins are placed.
    if (!cell || cell->released) {
        ReturnModel(model);
        return;
    }
    // The model is stored first, so the cell already has it when the coins are placed.
    cell->cellModel = model;
    CreateCoins(cell);
}

void CsDashmere::CreateObstacles(const std::shared_ptr<stCell>& cell) {
    if (cell->TileDefinition) population->CreateObstacles(*cell);
}

void CsDashmere::CreatePowerups(const std::shared_ptr<stCell>& cell) {
    // The cell is already marked as having its pickups, so one populated during a sprint stays
    // without them after the sprint.
    if (!cell->TileDefinition || TempData::coinSprintEnabled) return;
    population->CreatePowerups(*cell);
}

void CsDashmere::CreateCoins(const std::shared_ptr<stCell>& cell) {
    // The sprint is tested when the model arrives, not when it was requested, so a sprint that
    // began in between still keeps the coins off.
    if (!cell->TileDefinition || TempData::coinSprintEnabled) return;
    population->CreateCoins(*cell);
}

// Throws away what is planned but not yet populated, then plans again under the current sub-theme
// and sprint state. The pet's cell and the initialised cells stay. InitializeTile sets its flag
// before it builds the model, so a transition cell calling this does not free itself.
void CsDashmere::ClearUninitilized() {
    TempData::tileSpawnList.clear();
    const std::shared_ptr<stCell> current = TempData::playerCurrentCell;
    for (std::size_t i = cells.size(); i-- > 0;) {
        if (i >= cells.size()) continue;
        std::shared_ptr<stCell> cell = cells[i];
        if (cell == current || cell->hasInitialized) continue;
        cell->Release();
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    TempData::tileSpawnList.clear();
    CreateNewCellsIfNeeded(true);
}

void CsDashmere::DestroyAllCells() {
    // The shared piece is parked far below the course, since it belongs to no cell and would
    // otherwise stay behind.
    if (GameObject* piece = areaTransition.Get()) piece->GetTransform().SetPosition({0.0f, -1000.0f, 0.0f});
    TempData::tileSpawnList.clear();
    TempData::hasSpawnedEoLPortal = false;
    std::vector<std::shared_ptr<stCell>> released;
    // The list is emptied before the first release, so code reached from Release sees a course
    // without cells rather than one half freed. The cells then go from the last to the first.
    released.swap(cells);
    while (!released.empty()) {
        std::shared_ptr<stCell> cell = std::move(released.back());
        released.pop_back();
        cell->Release();
    }
}

// Starts the rainbow one cell ahead of the pet. With a wall and a loaded cell model, the wall is
// attached to the model; without them, the boost's start position is set here and the obstacles
// past it are cleared at once. In both cases the unpopulated cells are planned again.
void CsDashmere::ShowRainbow() {
    const std::shared_ptr<stCell> current = TempData::playerCurrentCell;
    GameObject* wallObject = rainbowObject.Get();
    GameObject* model = current ? current->cellModel.Get() : nullptr;
    RainbowWall* wall = wallObject ? wallObject->GetComponent<RainbowWall>() : nullptr;
    if (wall && model) {
        wallObject->SetActive(true);
        Transform& t = wallObject->GetTransform();
        t.SetParent(&model->GetTransform(), false);
        t.localRotation = Quaternion::identity();
        // The offset is in the model's own frame, so the wall lies one spacing ahead whichever way
        // the cell faces.
        t.localPosition = {0.0f, 0.0f, GameConstants::TilesAndObstacles::CellSpacing};
        wall->StartRainbow();
    } else if (current) {
        TempData::firstCoinBoostCellPos = current->cellPosition + DirectionVector(current->cellDirection) *
                                                                      GameConstants::TilesAndObstacles::CellSpacing;
        RemoveObstaclesPastRainbow();
    }
    ClearUninitilized();
}

void CsDashmere::RemoveObstaclesPastRainbow() {
    const bool wildWest = TempData::currentSubTheme == Sub::WildWest;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::shared_ptr<stCell> cell = cells[i];
        // In the wild west the transition cells are left as they are; the other cells decide for
        // themselves what lies past the rainbow.
        if (wildWest && cell->cellType == EnCellType::AreaTransition) continue;
        cell->RemoveObstaclesIfPastRainbow();
    }
}

// --- Rebuilds ---------------------------------------------------------------------------------------

void CsDashmere::DestroyAndCreate(bool endTutorial) {
    auto& queue = TempData::tileSpawnList;
    queue.clear();
    const std::shared_ptr<stCell> current = TempData::playerCurrentCell;
    const std::shared_ptr<stCell> next = current ? current->Next() : nullptr;
    const std::shared_ptr<stCell> afterNext = next ? next->Next() : nullptr;
    for (std::size_t i = cells.size(); i-- > 0;) {
        if (i >= cells.size()) continue;
        std::shared_ptr<stCell> cell = cells[i];
        if (current && (cell == current || cell == next || cell == afterNext)) continue;
        cell->Release();
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (endTutorial) TempData::currentSubTheme = Sub::Default;
    TempData::hasSpawnedPortal = false;
    TempData::hasSpawnedEoLPortal = false;
    queue.push_back(KVTile::StraightEmpty());
    if (TempData::currentSubTheme != Sub::WildWest && current) {
        // The end of the kept chain decides what the course continues as.
        std::shared_ptr<stCell> last = current;
        // The hop count is bounded by the number of cells, so links that lead back on themselves
        // cannot hold the loop forever.
        for (std::size_t hops = 0; hops < cells.size(); ++hops) {
            std::shared_ptr<stCell> ahead = last->Next();
            if (!ahead) break;
            last = std::move(ahead);
        }
        // After a transition cell the course continues in the theme it leads to. Otherwise it
        // takes the last cell's own sub-theme, unless the tutorial has just ended and Default was
        // set above.
        if (last->cellType == EnCellType::AreaTransition)
            TempData::currentSubTheme = last->ToTheme;
        else if (!endTutorial)
            TempData::currentSubTheme = last->cellSubTheme;
    }
    if (!waitingToReachPinata) {
        queue.clear();
        // `cells` still ends with the kept stretch here, so the sprint's end is marked before the
        // new cells are added.
        if (!cells.empty()) TempData::lastCoinBoostCellPos = cells.back()->cellPosition;
        CreateNewCellsIfNeeded(true);
        return;
    }
    // With the pinata tutorial complete a new pinata is laid for up to 3 held; before that, for up
    // to 2. If it is not allowed, the straight tile queued above waits for the next pass.
    const int held = SaveData::Pinatas();
    const bool allowed = SaveData::CompletedPinataTutorial() ? held < 4 : held <= 2;
    if (TempData::currentSubTheme != Sub::CupContest && allowed) CreatePinataCell();
}

void CsDashmere::CreateResurrectionCells() {
    // Holding the old cell lets its theme be read now and keeps it alive while the course under it
    // is destroyed.
    const std::shared_ptr<stCell> former = TempData::playerCurrentCell;
    const EnCellTheme theme = former ? former->cellTheme : TempData::currentTheme;
    DestroyAllCells();
    TempData::tileSpawnList.clear();
    GamePlayer* player = gamePlayer.Get();
    if (player) player->playerDirection = enCellDir::North;
    auto start = stCell::Make(Vector3::zero(), enCellDir::North, EnCellType::Run, nullptr);
    start->cellTheme = theme;
    start->TileDefinition = KVTile::StraightEmpty();
    // A swap under way would finish on a course that is gone: settle the model now.
    ApplyPendingMinecartSwap();
    cells.push_back(start);
    // Two empty straights follow the start cell, so the revived pet has clear ground before the
    // next segment.
    TempData::tileSpawnList.push_back(KVTile::StraightEmpty());
    TempData::tileSpawnList.push_back(KVTile::StraightEmpty());
    CreateNewCellsIfNeeded(true);
    // The new first cell before placing, so the pet and camera land on the new course.
    if (!cells.empty()) TempData::playerCurrentCell = cells.front();
    if (player) {
        player->ForceUpdatePlayerPosition();
        player->ForceSmoothCameraToPlayerPos();
    }
}

void CsDashmere::CreatePinataCell() {
    auto& queue = TempData::tileSpawnList;
    queue.clear();
    queue.push_back(KVTile::StraightEmpty());
    // The old size is the index of the first cell to be added: with 5 cells before the pass, the
    // pinata goes on index 5. This relies on the forced pass not freeing the cells the pet has
    // passed.
    const std::size_t n = cells.size();
    CreateNewCellsIfNeeded(true);
    if (n < cells.size()) {
        CreateAndPlacePowerUp(PowerUpType::Pinata, Vector3::zero(), cells[n]);
    } else {
        // Nothing was appended: the pinata is not placed and the countdown may try again.
        Log::Warning("CsDashmere: no cell to put the pinata on");
        waitingToReachPinata = false;
    }
}

void CsDashmere::ForcePinataSpawn() {
    if (!forceSpawnPinata) return;
    // The request is used up even if the course is too short to place the pinata.
    forceSpawnPinata = false;
    // The player's position serves as the offset from the second cell, so the pinata keeps the
    // pet's place across the lane.
    if (cells.size() >= 2 && gamePlayer) CreateAndPlacePowerUp(PowerUpType::Pinata, gamePlayer->position, cells[1]);
    if (!cells.empty()) cells.front()->RemoveObstacles();
}

std::string CsDashmere::PowerUpAddress(PowerUpType type) {
    if (type == PowerUpType::SeasonalEvent) {
        // The current event's token; none outside an event.
        EventData* events = EventData::Instance.Get();
        return events ? events->TokenModelAddress().value_or(std::string()) : std::string();
    }
    return FixedPowerUpAddress(type);
}

// Requests a pickup's model at an offset turned with the cell, and hands it to the cell when it
// arrives. `placed` runs after the cell owns the pickup, and does not run if the cell was released
// in the meantime or no address was found.
void CsDashmere::CreateAndPlacePowerUp(PowerUpType type, Vector3 offset, const std::shared_ptr<stCell>& cell,
                                       std::function<void(GameObject&)> placed) {
    // An event's token is looked up each time; the other pickups' addresses are built once.
    std::string eventAddress;
    const std::string* address = &eventAddress;
    if (type != PowerUpType::SeasonalEvent)
        address = &FixedPowerUpAddress(type);
    else
        eventAddress = courseRules.eventTokenAddress.empty() ? PowerUpAddress(type) : courseRules.eventTokenAddress;
    if (!cell || address->empty()) return;
    // The place is worked out now from the cell's state, while the callback later touches the cell
    // only to give it the pickup.
    const Vector3 at = RotatePointAroundPivot(cell->cellPosition + offset, cell->cellPosition, cell->rotation);
    std::weak_ptr<stCell> cellRef = cell;
    RequestModel(*address, at, cell->rotation, [cellRef, type, placed = std::move(placed)](GameObject& loaded) {
        GameObject* model = &loaded;
        std::shared_ptr<stCell> owner = cellRef.lock();
        if (!owner || owner->released || !model) {
            ReturnModel(model);
            // The pickup never stood on the course: a letter or a ladybird waiting for it may be placed again.
            PowerUpObject(nullptr, type).Release();
            return;
        }
        owner->powerUps.push_back(std::make_shared<PowerUpObject>(model, type));
        if (placed && model) placed(*model);
    });
}

// Counts playing time towards the next pinata. The routine waits through a pause, but ends in
// another state, such as the main menu, or when it finds the dog show while not paused.
Routine CsDashmere::CountToSpawnPinata() {
    while (true) {
        if (TempData::gameState != GameState::Playing || TempData::currentSubTheme == Sub::CupContest) {
            if (TempData::gameState != GameState::Pause) co_return;
            co_await NextFrame();
            continue;
        }
        while (TempData::gameState == GameState::Playing) {
            TempData::currentTimeWithoutSpawningPinata += TempData::deltaTime;
            // The timer is not reset when a pinata is laid here; waitingToReachPinata is what
            // stops a second one from following on the next frame.
            if (TempData::currentTimeWithoutSpawningPinata >= TempData::pinataSpawnTime && !waitingToReachPinata &&
                !TempData::coinSprintEnabled) {
                const int held = SaveData::Pinatas();
                // There are three outcomes. With the tutorial complete and fewer than 4 held, a
                // pinata is laid. Otherwise, with the tutorial half done or 3 or more held, the
                // wait starts over. Before that point, with 0 to 2 held, one is laid as well.
                if (SaveData::CompletedPinataTutorial() && held < 4) {
                    waitingToReachPinata = true;
                    CreatePinataCell();
                } else if (SaveData::CompletedPinataTutorialHalf() || held >= 3) {
                    TempData::currentTimeWithoutSpawningPinata = 0.0f;
                } else {
                    waitingToReachPinata = true;
                    CreatePinataCell();
                }
            }
            co_await GameConstants::WaitTimers::waitForEndFrame;
        }
    }
}

void CsDashmere::UpdateCells() {
    // The size is read on each step and the cell is held by a copy, so an update that changes the
    // list does not pull the cell away from under its own call.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::shared_ptr<stCell> cell = cells[i];
        cell->OnUpdate();
    }
}

void CsDashmere::RequestModel(const std::string& address, Vector3 position, Quaternion rotation,
                              std::function<void(GameObject&)> onLoaded) {
    PoolingManager::Create(address, position, rotation, std::move(onLoaded));
}

void CsDashmere::ReturnModel(GameObject* model) { PoolingManager::Recycle(model, false); }

// --- Master clock, runs and cameras ----------------------------------------------------------------

void CsDashmere::Start() {
    if (!gamePlayer) return;
    TempData::newMainCamera = newMainCamera;
    // Saves from before the power-up tutorial count it done once a magnet was bought.
    if (!SaveData::CheckNewTutorialOnce()) {
        SaveData::SetCompletedPowerupTutorial(SaveData::Magnet() > 0);
        SaveData::SetCheckNewTutorialOnce(true);
    }
    if (TempData::isDeviceAPotato) {
        LogAnalytics(AnalyticsEvents::IsPotato);
        Time::SetFixedDeltaTime(0.03f);
        const auto& names = Device::QualityLevelNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Names are compared in lower case, so the level is found however its name is
            // capitalised.
            std::string lower = names[i];
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "poor") Device::SetQualityLevel(static_cast<int>(i), true);
        }
    }
    // The handler captures this controller; the connection is kept so OnDestroy can undo it.
    focusConnection = Device::FocusChanged().Connect([this](bool focused) { OnApplicationFocus(focused); });
    StartRoutine(LoadingWipe());
    Mission::LoadAll();
    Mission::UpdateCurrentMissionSet();
    // The sub-theme must be settled before CreateCells starts, because the first stretch is laid
    // from it. A finished tutorial gives Park1 half the time and otherwise leaves the present
    // value.
    if (!SaveData::CompletedTutorial()) {
        // The bowl is half full when the house first opens after the tutorial run.
        SaveData::SetFoodBowlStartTime(Clock::UtcNow());
        TempData::currentSubTheme = Sub::Tutorial;
    } else if (Random::Range(0, 100) < 50)
        TempData::currentSubTheme = Sub::Park1;
    StartRoutine(CreateCells());
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayAmbientStreet();
    StartRoutine(SlowUpdate());
}

// Covers the scene while its first frames are built, then switches on the frame, camera and event
// system in turn. The wipe in runs by itself, while the wipe out is awaited, so the event system
// comes on only once the scene is uncovered.
Routine CsDashmere::LoadingWipe() {
    if (GameLoadingScreen* loading = GameLoadingScreen::instance.Get()) loading->StartRoutine(loading->ScreenWipeIn(0.5f, true));
    for (int i = 0; i < 4; ++i) co_await NextFrame();
    co_await Seconds(wipeHoldSeconds);
    // The menus show the house as they are built; the wipe only covers the first frames.
    co_await GameConstants::WaitTimers::waitForOneSecond;
    if (GameObject* notch = notchAdjuster.Get()) {
        notch->SetActive(true);
        // The screens place their pieces from the safe-area frame's size, in canvas units.
        if (const RectTransform* frame = notch->GetComponent<RectTransform>()) {
            const Vector2 size = frame->size();
            TempData::canvasWidth = size.x;
            TempData::canvasHeight = size.y;
            TempData::halfCanvasWidth = size.x / 2.0f;
            TempData::halfCanvasHeight = size.y / 2.0f;
        }
    }
    if (Camera* camera = newMainCamera.Get()) {
        camera->SetEnabled(true);
        if (auto* blender = camera->GetComponent<VirtualCameraBlender>()) blender->SetEnabled(true);
    }
    Host().SceneRevealed();
    if (GameLoadingScreen* loading = GameLoadingScreen::instance.Get()) co_await loading->ScreenWipeOut(1.0f);
    if (GameObject* events = eventSystem.Get()) events->SetActive(true);
}

// Slow ticks reach their listeners directly only in the main menu. In other states they leave a
// single flag, so EndGame raises the event once however many ticks passed during the run.
Routine CsDashmere::SlowUpdate() {
    while (true) {
        co_await GameConstants::WaitTimers::waitForSlowUpdate;
        if (TempData::gameState == GameState::MainMenu)
            onSlowUpdate.Raise();
        else
            hasSlowUpdateQueued = true;
    }
}

void CsDashmere::Update() {
    if (gamePlayer) MasterClock();
}

// One frame of the game. The time values are set first because the rest reads them; then the
// player moves, the cells update and the listeners run. Coins and streaming follow, so they work
// with the pet's new cell.
void CsDashmere::MasterClock() {
    TempData::time = Time::time();
    // A long frame is cut to MaxFrameDelta, so after a stall the run moves on by one capped step
    // instead of leaping ahead.
    TempData::deltaTime = std::min(Time::deltaTime(), GamePlayer::MaxFrameDelta);
    TempData::totalPlayTime += TempData::deltaTime;
    const float dt = TempData::deltaTime;
    HXSegmentManager::Update(Host());
    if (TempData::gameState == GameState::Playing) {
        // In a first session this clock stands still until the number of deaths reaches the remote
        // limit.
        if (!TempData::firstOpen || TempData::firstSessionDeaths >= RemoteConfigData::FirstInterstitialShow())
            TempData::timeSinceLastInterstitisal += dt;
        if (!TempData::isPaused) {
            TempData::totalRunTime += dt;
            if (SaveData::CompletedTutorial()) {
                TempData::currentTimeInSingleLane += dt;
                TempData::currentTimeWithoutJumping += dt;
                TempData::currentTimeWithoutSpawningLadyBird += dt;
                TempData::currentTimeWithoutSpawningGiftBox += dt;
            }
            const Sub sub = TempData::currentSubTheme;
            if (sub == Sub::WildWest || sub == Sub::MinecartMinigame) {
                // Time in the wild west and the minecart is counted apart and does not bring the
                // next portal closer.
                TempData::timeInPortals += dt;
            } else {
                TempData::portalTimer += dt;
                if (TempData::hasCompletedChallenge) TempData::eolPortalTimer += dt;
            }
            // Once found open the answer is kept, so the array is not checked again on later
            // frames.
            if (!allPortalsOpen) allPortalsOpen = TempData::CheckPortalArray();
            if (GamePlayer* player = gamePlayer.Get()) player->OnUpdate();
            UpdateCells();
            onUpdate.Raise();
        }
        if (GameCoinManager* coins = GameCoinManager::GetInstance()) coins->OnUpdate();
        CreateNewCellsIfNeeded(false);
    } else if (TempData::gameState == GameState::MainMenu && !TempData::adShowing) {
        TempData::timeSinceLastSave += dt;
    }
    if (Host().InterstitialClockRuns()) TempData::timeSinceLastInterstitisal += dt;
    if (GameAudioController* audio = GameAudioController::Instance.Get())
        audio->transform().SetPosition(TempData::playerPosition + Vector3{0.0f, 0.0f, 2.5f});
}

void CsDashmere::StartNewGame() {
    // Without cells the run would have no ground, which is the case while the tables are still
    // loading or have failed to load.
    if (cells.empty()) {
        Log::Warning("CsDashmere: no course cells to start a run on; staying in the house");
        return;
    }
    TempData::ResetData();
    // A start still under way is stopped, so two start routines cannot both create the player.
    if (startRoutine) StopRoutine(startRoutine);
    startRoutine = StartRoutine(StartGameRoutine());
}

// Brings a run up in stages with short waits: save state, camera, player, missions, and only then
// the Playing state that lets MasterClock move the pet. If the player cannot be created, the
// cameras go back and the run does not start.
Routine CsDashmere::StartGameRoutine() {
    EventParticleEffectData::newRun = true;
    co_await GameConstants::WaitTimers::waitForPointOne;
    if (!SaveData::CompletedTutorial()) {
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent("Start", 0);
        TempData::currentSubTheme = Sub::Tutorial;
    } else if (!SaveData::CompletedPinataTutorial()) {
        forceSpawnPinata = true;
        SaveData::SetPinatas(0);
    }
    const int pet = SaveData::CurrentCharacter();
    LogAnalytics(AnalyticsEvents::RunStarted,
                 {{"Count", SaturatingInt::Add(SaveData::TotalRuns(), 1)},
                  {"Character", std::string(pet >= 0 && pet < static_cast<int>(std::size(PetNames)) ? PetNames[pet] : PetNames[0])}});
    co_await GameConstants::WaitTimers::waitForEndFrame;
    ShowMainCamera();
    co_await GameConstants::WaitTimers::waitForPointOne;
    GamePlayer* player = gamePlayer.Get();
    if (!player || !player->CreatePlayer()) {
        ShowPetCareCamera();
        startRoutine = 0;
        co_return;
    }
    co_await GameConstants::WaitTimers::waitForPointOne;
    Mission::ResetOneRunMissions();
    ChallengeManager::SetUpChallenge();
    Host().ChallengeStarted();
    // Missions and the challenge are set up before this point, so they are ready when the first
    // playing frame runs.
    TempData::ctaPinataCounter += 1;
    co_await GameConstants::WaitTimers::waitForPointOne;
    TempData::gameState = GameState::Playing;
    OnRunStarted();
    waitingToReachPinata = false;
    // The countdown ends at once in a state other than Playing or Pause, so it must start after
    // the state is set. Before the tutorial is complete, the pinata comes from forceSpawnPinata
    // instead.
    if (SaveData::CompletedPinataTutorial()) StartPinataCountdown();
    startRoutine = 0;
}

void CsDashmere::OnRunStarted() {
    if (forceSpawnPinata) ForcePinataSpawn();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayMainMusic();
    GameAudioController::PlayCurrentPetSound(-1);
    const int pet = SaveData::CurrentCharacter();
    // These three numbers are the kittens in PetNames.
    if (pet == 1 || pet == 2 || pet == 3) CountKittenRun();
}

// Closes a run and lays the course shown behind the menus. The routines are stopped before the
// cells go, so none of them wakes on a course that no longer exists. The sub-theme is chosen
// before CreateCells and the camera move, since both read it.
void CsDashmere::EndGame() {
    if (startRoutine) StopRoutine(startRoutine);
    startRoutine = 0;
    StopSpecialRoutines();
    ReleaseStadium();
    if (GamePlayer* player = gamePlayer.Get()) player->StopRunRoutines();
    SaveData::SetPetsDirtiness(SaveData::PetsDirtiness() - 0.1f);
    DestroyAllCells();
    PoolingManager::NukeSpecific("Env/");
    PoolingManager::NukeSpecific("Obstacles/");
    SaveData::SetTimeInPortals(SaveData::TimeInPortals() + TempData::timeInPortals);
    // Zeroed once it is added to the save, so the same seconds are not added again after the next
    // run.
    TempData::timeInPortals = 0.0f;
    // Starts five seconds short of the remote value: a setting of 60 gives 55. MasterClock adds to
    // it only after a completed challenge.
    TempData::eolPortalTimer = static_cast<float>(RemoteConfigData::EolPortalTimer()) - 5.0f;
    HXSegmentManager::ResetTransitionTime();
    if (hasSlowUpdateQueued) {
        // Cleared before raising, so a tick queued by a listener is kept for later.
        hasSlowUpdateQueued = false;
        onSlowUpdate.Raise();
    }
    GameAudioController* audio = GameAudioController::Instance.Get();
    if (audio) audio->FadeToMainMusic();
    if (!SaveData::CompletedTutorial())
        TempData::currentSubTheme = Sub::Tutorial;
    else
        TempData::currentSubTheme = Random::Range(0, 100) < 50 ? Sub::Park1 : Sub::Default;
    StartRoutine(CreateCells());
    if (audio) audio->PlayAmbientStreet();
    ApplyInstantCameraTransform();
}

// Sets both the flag and the state, since MasterClock and the waiting routines test one or the
// other; the audio and the cells follow. Resuming goes straight to Playing, whatever the state was
// before.
void CsDashmere::PauseResumeGame(bool paused) {
    TempData::isPaused = paused;
    TempData::gameState = paused ? GameState::Pause : GameState::Playing;
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseResumeAudio(paused);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->Pause(paused);
}

void CsDashmere::MuteObstacles(bool mute) {
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->Mute(mute);
}

// Pauses the cells alone; the game state and the audio controller stay as they are.
void CsDashmere::PauseObstacleAudio(bool paused) {
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->Pause(paused);
}

void CsDashmere::StopObstacleSounds() {
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->StopSounds();
}

void CsDashmere::StopObstacleMovement() {
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->StopMovement();
}

// A tiny sphere test rules out most positions before the cells are searched. The pet's cell is
// asked first, then the one behind and the one ahead, and the first hit is returned. A collider
// found by the sphere but belonging to none of the three gives null.
Transform* CsDashmere::CheckIfCollides(Vector3 position) {
    if (!Physics::CheckSphere(position, 0.001f)) return nullptr;
    const std::shared_ptr<stCell> current = TempData::playerCurrentCell;
    if (!current) return nullptr;
    if (Transform* hit = current->CheckIfCollideWithAnObstacle(position, true)) return hit;
    if (std::shared_ptr<stCell> previous = current->Previous())
        if (Transform* hit = previous->CheckIfCollideWithAnObstacle(position, true)) return hit;
    if (std::shared_ptr<stCell> next = current->Next())
        if (Transform* hit = next->CheckIfCollideWithAnObstacle(position, true)) return hit;
    return nullptr;
}

namespace {
// A mask of -1 has all bits set, so the camera draws every layer. Missing cameras are skipped, and
// the callers differ only in the mask and in which virtual camera gets the raised priority of 11.
void SetCameras(CsDashmere& controller, int mask, int runPriority, int menuPriority) {
    if (Camera* camera = controller.newMainCamera.Get()) camera->cullingMask = mask;
    if (VirtualCamera* run = controller.gameCamera.Get()) run->SetPriority(runPriority);
    if (VirtualCamera* menu = controller.worldspaceCamera.Get()) menu->SetPriority(menuPriority);
}
}  // namespace

void CsDashmere::ShowMainCamera() { SetCameras(*this, -1, 11, -1); }

void CsDashmere::ShowLiteCamera() { SetCameras(*this, layerForWorldSpace, -1, 11); }

// Neither virtual camera is raised here, which leaves the view to whichever other camera is
// active.
void CsDashmere::ShowPetCareCamera() { SetCameras(*this, -1, -1, -1); }

// Puts the run camera straight at its opening place, one for the dog show and one for other
// courses. It has to be called after the sub-theme is set.
void CsDashmere::ApplyInstantCameraTransform() {
    VirtualCamera* run = gameCamera.Get();
    if (!run) return;
    Transform& t = run->transform();
    if (TempData::currentSubTheme == Sub::CupContest) {
        t.SetPosition({6.0f, 1.89f, 12.0f});
        t.SetEulerAngles({10.0f, 300.0f, 0.0f});
    } else {
        t.SetPosition({2.0f, 0.86f, -6.2f});
        t.SetEulerAngles({10.0f, 280.0f, 0.0f});
    }
    run->fieldOfView = 45.0f;
}

void CsDashmere::CountKittenRun() { Mission::AddProgressToMissions(MissionType::RunAsKitten, 1.0f); }

void CsDashmere::BankScoreIntoMissions(float score) { Mission::AddProgressToMissions(MissionType::GainPoints, score); }

void CsDashmere::SaveMissions() { Mission::SaveAll(); }

void CsDashmere::OnApplicationFocus(bool focused) {
    // An advert takes the focus as well, but the player has not left the game, so nothing is
    // banked then.
    if (focused || TempData::adShowing) return;
    BankScoreIntoMissions(TempData::bankedScoreThisRun);
    // The score is moved, not copied: a second loss of focus in the same run adds only what was
    // banked since.
    TempData::bankedScoreThisRun = 0.0f;
    SaveMissions();
    Host().FocusLost();
    ScheduleFocusNotifications();
}

void CsDashmere::ScheduleFocusNotifications() {
    if (ShowNotification* notifications = ShowNotification::Instance.Get()) notifications->CSDashmerePostFocus(false);
}

// --- Special courses ---------------------------------------------------------------------------------

void CsDashmere::SetPetBackPlaneVisible(bool visible) {
    GamePlayer* player = gamePlayer.Get();
    if (GameObject* plane = player ? player->backPlane.Get() : nullptr) plane->SetActive(visible);
}

// The flag keeps the portal from being entered twice. It stays set until PortalRoutine finishes or
// StopSpecialRoutines clears it.
void CsDashmere::PlayerHasEnteredPortal() {
    if (TempData::hasEnteredPortal) return;
    TempData::hasEnteredPortal = true;
    Host().PortalEntered();
    if (GamePlayer* player = gamePlayer.Get()) {
        // The player runs at a quarter of its normal time until the new course stands;
        // PortalRoutine restores it.
        player->SetPlayerUpdateTimeMultiplier(0.25f);
        player->ResetCartPosition();
    }
    TempData::currentSubTheme = Sub::WildWest;
    HXSegmentManager::ResetTransitionTime();
    if (portalRoutine) StopRoutine(portalRoutine);
    portalRoutine = StartRoutine(PortalRoutine());
}

Routine CsDashmere::PortalRoutine() {
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->FadeToWildWest();
    while (TempData::gameState != GameState::Playing) co_await NextFrame();
    co_await GameConstants::WaitTimers::waitForOneSecond;
    co_await GameConstants::WaitTimers::waitForEndFrame;

    // The screen is white: the wild west replaces the whole course.
    wildWestBackground = true;
    TempData::currentSubTheme = Sub::WildWest;
    TempData::themeChangeTimer = static_cast<float>(RemoteConfigData::MaxWildWestDuration());
    HXSegmentManager::ResetTransitionTime();
    // As in EndGame, the cells release what they hold before the pools of environment and obstacle
    // models are cleared.
    DestroyAllCells();
    PoolingManager::NukeSpecific("Env/");
    PoolingManager::NukeSpecific("Obstacles/");
    GamePlayer* player = gamePlayer.Get();
    if (player) player->playerDirection = enCellDir::North;
    auto root = stCell::Make(Vector3::zero(), enCellDir::North, EnCellType::Run, nullptr);
    root->TileDefinition = KVTile::StraightEmpty();
    root->cellSubTheme = Sub::WildWest;
    root->cellTheme = EnCellTheme::City;
    cells.push_back(root);
    // The pet's cell is replaced at once, so the passes below do not work from a cell of the
    // destroyed course.
    TempData::playerCurrentCell = root;
    TempData::tileSpawnList.push_back(KVTile::StraightEmpty());
    HXSegmentManager::AddSegments(2);
    // CreatePinataCell empties the queue first, so the two segments just added are dropped and the
    // pinata's straight tile follows the root.
    if (waitingToReachPinata) CreatePinataCell();
    CreateNewCellsIfNeeded(true);
    if (!cells.empty()) TempData::playerCurrentCell = cells.front();
    if ((player = gamePlayer.Get())) {
        player->ForceUpdatePlayerPosition();
        player->ForceSmoothCameraToPlayerPos();
    }
    co_await GameConstants::WaitTimers::waitForOneSecond;

    if (TempData::coinSprintEnabled && !cells.empty()) {
        // In a sprint the whole new course becomes the boost stretch, and the objects already
        // placed on its cells are cleared from it.
        TempData::firstCoinBoostCellPos = root->cellPosition;
        TempData::lastCoinBoostCellPos = cells.back()->cellPosition;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::shared_ptr<stCell> cell = cells[i];
            cell->ReleaseStandardObjects(false);
        }
    } else {
        // Both marks go behind the new course's start at the origin, so with no sprint on,
        // PlayCoinSound does not count the pet as inside a boost stretch.
        TempData::firstCoinBoostCellPos = TempData::lastCoinBoostCellPos = {0.0f, 0.0f, -100.0f};
    }

    while (TempData::gameState != GameState::Playing) co_await NextFrame();
    if (GamePlayer* pet = gamePlayer.Get()) pet->SetPlayerUpdateTimeMultiplier(1.0f);
    co_await GameConstants::WaitTimers::waitForOneSecond;
    // The timers restart here, so the time spent on the portal itself does not count towards the
    // next change.
    HXSegmentManager::ResetTransitionTime();
    TempData::hasEnteredPortal = false;
    TempData::portalTimer = 0.0f;
    portalRoutine = 0;
}

void CsDashmere::TurnPortalCorner() {
    if (GameObject* piece = areaTransition.Get()) piece->GetTransform().SetPosition({0.0f, -1000.0f, 0.0f});
    TempData::tileSpawnList.clear();
    // Keeps the first two cells and frees the rest from the end: of 6 cells, 5, 4, 3 and 2 go. A
    // course of two cells or fewer loses none.
    for (std::size_t i = cells.size(); i-- > 2;) {
        if (i >= cells.size()) continue;
        std::shared_ptr<stCell> cell = cells[i];
        cell->Release();
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    TempData::tileSpawnList.push_back(KVTile::StraightEmpty());
    CreateNewCellsIfNeeded(true);
}

// Starts a model swap when the course goes from the wild west into the minecart or from the
// minecart to another theme. Variation 1 is used on the way in, 0 on the way out, and -1 means no
// swap.
void CsDashmere::TransistionPetToMinecart(Sub from, Sub to, const std::shared_ptr<stCell>& cell) {
    int variation = -1;
    if (from == Sub::WildWest && to == Sub::MinecartMinigame) variation = 1;
    else if (from == Sub::MinecartMinigame && to != Sub::MinecartMinigame) variation = 0;
    // The minimum speed applies to every transition that reaches this method, even one without a
    // swap. Both values are raised so a later return to the previous speed does not undo it.
    if (TempData::playerRunSpeed < courseRules.minecartSwapMinSpeed)
        TempData::playerRunSpeed = TempData::previousRunSpeed = courseRules.minecartSwapMinSpeed;
    if (variation < 0 || !cell || !gamePlayer) return;
    if (transitionMineCart) StopRoutine(transitionMineCart);
    transitionMineCart = StartRoutine(MinecartSwapRoutine(cell, variation));
}

// The cell was built well ahead of the pet, so the swap waits until the pet has reached it. The
// routine holds the cell itself, so the flag can still be read if the course lets the cell go.
Routine CsDashmere::MinecartSwapRoutine(std::shared_ptr<stCell> cell, int variation) {
    while (!cell->visited) co_await NextFrame();
    co_await NextFrame();
    // Cleared before the swap, so ApplyPendingMinecartSwap does not take this finished wait for a
    // pending one.
    transitionMineCart = 0;
    if (GamePlayer* player = gamePlayer.Get()) player->SwapCharacterModel(variation);
}

// Finishes a waiting swap at once, taking the model from the present sub-theme. Without it the
// routine would wait on a destroyed cell that the pet can no longer visit.
void CsDashmere::ApplyPendingMinecartSwap() {
    if (!transitionMineCart) return;
    StopRoutine(transitionMineCart);
    transitionMineCart = 0;
    if (GamePlayer* player = gamePlayer.Get())
        player->SwapCharacterModel(TempData::currentSubTheme == Sub::MinecartMinigame ? 1 : 0);
}

void CsDashmere::StartMinecartExit(const std::shared_ptr<stCell>& cell) {
    if (!cell) return;
    if (minecartExitRoutine) StopRoutine(minecartExitRoutine);
    minecartExitRoutine = StartRoutine(MinecartExitRoutine(cell));
}

// Waits for the pet to reach the transition cell, turns the wild west background off, and brings
// the main music back two seconds later.
Routine CsDashmere::MinecartExitRoutine(std::shared_ptr<stCell> cell) {
    while (!cell->visited) co_await NextFrame();
    wildWestBackground = false;
    co_await GameConstants::WaitTimers::waitForTwo;
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->FadeToMainMusic();
    minecartExitRoutine = 0;
}

void CsDashmere::StopSpecialRoutines() {
    // The loop goes over pointers so that the members themselves are zeroed and no old handle is
    // stopped again later.
    for (RoutineHandle* handle : {&portalRoutine, &transitionMineCart, &minecartExitRoutine}) {
        if (*handle) StopRoutine(*handle);
        *handle = 0;
    }
    TempData::hasEnteredPortal = false;
    wildWestBackground = false;
    if (GamePlayer* player = gamePlayer.Get()) {
        // A portal cut short would otherwise leave the player at a quarter of its normal time.
        player->SetPlayerUpdateTimeMultiplier(1.0f);
        player->StopMinecartRoutines();
    }
    // The fade waits on a playing run, which has just ended: the screen clears at once.
    Host().ClearPortalOverlay();
}

// Replaces the present course with the dog show and tells whether it could be laid. On failure
// after the old course is gone, a normal one is laid again, so the house is not left without
// cells.
bool CsDashmere::SpawnCupContestCells() {
    if (!TempData::tilesLoaded.load(std::memory_order_acquire)) {
        Log::Error("CsDashmere: the level tables are not loaded; no dog-show course");
        return false;
    }
    // Waiting routines and the old stadium go before the cells, so neither acts on the new course.
    StopSpecialRoutines();
    ReleaseStadium();
    DestroyAllCells();
    TempData::currentSubTheme = Sub::CupContest;
    TempData::currGallowinTokens = 0;
    HXSegmentManager::ResetTransitionTime();
    // The tables are loaded, so the course is laid within this call.
    StartRoutine(CreateCells());
    // An empty list means no segment was found and the marker course is switched off.
    if (!cells.empty()) return true;
    Log::Error("CsDashmere: no dog-show segment named '" + TempData::currentGallowinSegmentName +
               "'; back to the house");
    TempData::currentSubTheme = SaveData::CompletedTutorial() ? Sub::Default : Sub::Tutorial;
    StartRoutine(CreateCells());
    return false;
}

// Lays the whole dog show in one go: the first tile becomes the start cell, the rest of the queue
// follows it, and the stadium is built around their positions.
void CsDashmere::BuildCupContestCourse() {
    if (!cells.empty()) return;
    HXSegmentManager::AddSegments(1);
    auto& queue = TempData::tileSpawnList;
    while (!queue.empty() && !queue.front()) queue.erase(queue.begin());
    if (queue.empty()) {
        if (!courseRules.markerDogShowCourse) return;
        // Nothing to lay the show from: a short course of marker tiles, so the run still starts.
        Log::Warning("No dog-show segment to lay the dog-show course from; laying marker tiles");
        // One tile more than MaxCells is queued: the first becomes the start cell and MaxCells
        // follow it.
        for (std::size_t i = 0; i <= MaxCells; ++i) queue.push_back(ErrorTile());
    }
    std::shared_ptr<KVTile> first = queue.front();
    queue.erase(queue.begin());
    auto start = stCell::Make(Vector3::zero(), enCellDir::North, first->type, nullptr);
    start->TileDefinition = first;
    start->cellTheme = TempData::currentTheme;
    start->cellSubTheme = Sub::CupContest;
    cells.push_back(start);
    CreateNextCell(start, static_cast<int>(cells.size()));

    std::vector<Vector3> positions;
    positions.reserve(cells.size());
    // This walk has no MaxCells limit, unlike the streaming pass, because no later pass would
    // populate the remaining cells.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::shared_ptr<stCell> cell = cells[i];
        InitializeTileObstacles(cell);
        InitializeTile(cell);
        positions.push_back(cell->cellPosition);
    }
    stadium = StadiumGrid::Build(positions);
    PlaceStadium();
}

// Requests the stadium's pieces, which may arrive much later. Each request carries the generation
// number it was made under, and a piece whose number is out of date goes back to the pool.
void CsDashmere::PlaceStadium() {
    const std::uint64_t generation = ++stadiumGeneration;
    Ref<CsDashmere> self(this);
    auto keep = [self, generation](Vector3 at, float degrees) {
        return [self, generation, at, degrees](GameObject& piece) {
            CsDashmere* controller = self.Get();
            // A newer course or a gone controller: the piece goes straight back.
            if (!controller || controller->stadiumGeneration != generation) return PoolingManager::Recycle(&piece);
            // The place is set on arrival, since CreateMeshForObstacleType is given no position.
            piece.GetTransform().SetPosition(at);
            piece.GetTransform().SetRotation(Quaternion::Euler(0.0f, degrees, 0.0f));
            controller->stadiumPieces.emplace_back(&piece);
        };
    };
    const std::string emptyGround = VornEnvironmentSet::CupContest::empty ? VornEnvironmentSet::CupContest::empty->Path : "";
    for (const StadiumGrid::Piece& piece : stadium.pieces) {
        PoolingManager::CreateMeshForObstacleType(piece.type, nullptr, keep(piece.position, piece.rotation));
        if (piece.emptyGround && !emptyGround.empty())
            PoolingManager::Create(emptyGround, piece.position, Quaternion::identity(), keep(piece.position, 0.0f));
    }
}

void CsDashmere::ReleaseStadium() {
    // Raising the number first turns away pieces still on their way, while the loop returns those
    // already standing. Pieces destroyed elsewhere are skipped.
    ++stadiumGeneration;
    for (const Ref<GameObject>& piece : stadiumPieces)
        if (GameObject* go = piece.Get()) PoolingManager::Recycle(go);
    stadiumPieces.clear();
}
