/*
 * Fills the tile queue one segment at a time. AddSegments sorts the loaded segments into bands by
 * location and run speed when hasSortedLists is down, then repeats attempts: each one picks a
 * candidate by portal timers, theme clock or current theme, and a candidate that is not locked has
 * its tiles appended to TempData::tileSpawnList. Update advances the theme clock that opens the
 * transition branch. Nearly all state is static here or in TempData, so a change to
 * TempData::segments takes effect only once hasSortedLists is cleared.
 */
#include "runner/HXSegmentManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/RunHost.h"

namespace {
using Sub = enCellSubTheme;
using Loc = SegmentSpawnLoc;
using SegmentList = std::vector<std::shared_ptr<HXSegment>>;

// Static, because callers keep a reference to the returned list.
const SegmentList& EmptyList() {
    static const SegmentList empty;
    return empty;
}

bool IsPortalTheme(Sub sub) {
    return std::find(HXSegmentManager::portalSpawns.begin(), HXSegmentManager::portalSpawns.end(), sub) !=
           HXSegmentManager::portalSpawns.end();
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter too: tolower is undefined for negative char values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Null for an empty list, which AddSegments treats as an attempt that queued nothing.
std::shared_ptr<HXSegment> Pick(const SegmentList& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Relies on spawnSpeeds being in ascending order, since the last bound reached wins: 0.42 reaches
// 0.2, 0.3, 0.35 and 0.4, giving band 3.
int HXSegmentManager::SpeedBand(float speed) {
    int band = 0;
    for (int i = 0; i < static_cast<int>(spawnSpeeds.size()); ++i)
        if (speed >= spawnSpeeds[static_cast<std::size_t>(i)]) band = i;
    return band;
}

void HXSegmentManager::SortSegments() {
    TempData::sortedSegments.clear();
    for (const LevelEnumEntry& entry : LevelEnum<Loc>::entries) {
        const Loc location = static_cast<Loc>(entry.value);
        if (location == Loc::Anywhere) continue;
        // Creates the entry even when the location has no segments, so after a sort Bands finds
        // one for each location but Anywhere.
        HXSegmentBands& bands = TempData::sortedSegments[location];
        auto found = TempData::segments.find(location);
        if (found == TempData::segments.end()) continue;
        for (std::size_t i = 0; i < spawnSpeeds.size(); ++i) {
            for (const auto& segment : found->second) {
                if (!segment) continue;
                // A segment joins each band whose lower bound lies within its own range, so it may
                // sit in several: 0.32 to 0.47 covers 0.35, 0.4 and 0.45, which are bands 2, 3 and
                // 4. A range falling between two neighbouring bounds joins none.
                if (segment->minSpawnDistance <= spawnSpeeds[i] &&
                    (segment->maxSpawnDistance == 0.0f || segment->maxSpawnDistance >= spawnSpeeds[i]))
                    bands[i].push_back(segment);
            }
        }
    }
    hasSortedLists = true;
}

const HXSegmentBands* HXSegmentManager::Bands(SegmentSpawnLoc location) {
    auto found = TempData::sortedSegments.find(location);
    return found == TempData::sortedSegments.end() ? nullptr : &found->second;
}

bool HXSegmentManager::AddSegments(int numSegments) {
    if (!hasSortedLists) SortSegments();
    // Read once, so one call uses the same band for all its segments.
    const std::size_t band = static_cast<std::size_t>(SpeedBand(TempData::playerRunSpeed));
    if (numSegments <= 0) return true;

    auto list = [](Loc location, std::size_t b) -> const SegmentList& {
        const HXSegmentBands* bands = Bands(location);
        return bands ? (*bands)[b] : EmptyList();
    };
    // The band's list, or band 0's when the band has none.
    auto banded = [&](Loc location) -> const SegmentList& {
        const SegmentList& own = list(location, band);
        return own.empty() ? list(location, 0) : own;
    };

    // An attempt that finds no segment, or a locked one, still counts, while numSegments drops
    // only when tiles are queued. The limit therefore ends the loop when every candidate is
    // locked, and the result is true even if fewer segments were queued.
    for (int attempt = 1;; ++attempt) {
        const Sub sub = TempData::currentSubTheme;
        std::shared_ptr<HXSegment> chosen;
        if (!REMain::IsInTestingMode && IsPortalTheme(sub) &&
            TempData::portalTimer >= static_cast<float>(RemoteConfigData::PortalTimer()) && !TempData::hasSpawnedPortal &&
            !list(Loc::PortalEntrance, 0).empty()) {
            chosen = Pick(list(Loc::PortalEntrance, 0));
            // Raised at once so that the next attempt in this same call moves on to the other
            // branches.
            TempData::hasSpawnedPortal = true;
        } else if (RemoteConfigData::UseChallenges() && TempData::hasCompletedChallenge && IsPortalTheme(sub) &&
                   TempData::eolPortalTimer >= static_cast<float>(RemoteConfigData::EolPortalTimer()) &&
                   !TempData::hasSpawnedEoLPortal && !list(Loc::PortalEnd, 0).empty()) {
            // Like the entrance, skipped when the level data has no end portal: no filler, no flag.
            TempData::tileSpawnList.push_back(KVTile::StraightEmpty());
            chosen = Pick(list(Loc::PortalEnd, 0));
            TempData::hasSpawnedEoLPortal = true;
        } else if ((!REMain::IsInTestingMode || REMain::allowThemeSwitching) &&
                   timeSinceTransition >= TempData::themeChangeTimer && !TempData::hasEnteredPortal) {
            // Reset before the pick, so a transition that finds nothing or a locked segment is not
            // retried until the clock has run its full time again.
            timeSinceTransition = 0.0f;
            switch (sub) {
                case Sub::Default:
                case Sub::City1: chosen = Pick(banded(Loc::FromCity)); break;
                case Sub::Park1: chosen = Pick(banded(Loc::FromPark)); break;
                case Sub::City2: chosen = Pick(banded(Loc::FromCity2)); break;
                case Sub::Park2: chosen = Pick(banded(Loc::FromPark2)); break;
                case Sub::Park3: chosen = Pick(banded(Loc::FromPart3)); break;
                // Reads band 0 whatever the speed, so only segments whose range includes 0.2 can
                // be picked here.
                case Sub::WildWest: chosen = Pick(list(Loc::FromWildWest, 0)); break;
                case Sub::MinecartMinigame: chosen = Pick(banded(Loc::FromMinecart)); break;
                case Sub::CupContest: chosen = Pick(banded(Loc::CupContest)); break;
                case Sub::Tutorial: break;  // the clock is reset, so the next attempt is ordinary
            }
        } else {
            // With theme switching allowed the starting theme is applied once; without it, on
            // every ordinary attempt.
            if (REMain::IsInTestingMode && (!hasSetTheme || !REMain::allowThemeSwitching)) {
                TempData::currentSubTheme = REMain::startingTheme;
                hasSetTheme = true;
            }
            // Read again because the test-play step above may have replaced the theme held in sub.
            const Sub current = TempData::currentSubTheme;
            Loc location = Loc::Anywhere;
            switch (current) {
                case Sub::Default:
                case Sub::City1: location = Loc::City; break;
                case Sub::Park1: location = Loc::Park; break;
                case Sub::City2: location = Loc::City2; break;
                case Sub::Park2: location = Loc::Park2; break;
                case Sub::WildWest: location = Loc::WildWest; break;
                case Sub::Park3: location = Loc::Park3; break;
                case Sub::MinecartMinigame: location = Loc::MinecartMinigame; break;
                case Sub::Tutorial: location = Loc::Tutorial; break;
                case Sub::CupContest: location = Loc::CupContest; break;
            }
            if (location == Loc::CupContest) {
                const SegmentList& cup = list(location, 0);
                if (cup.empty()) return SendDebugMessage();
                if (REMain::IsInTestingMode) {
                    chosen = cup.front();
                } else {
                    // If no name matches, chosen stays null and the attempt queues nothing.
                    for (const auto& segment : cup)
                        if (segment && EqualsIgnoreCase(segment->name, TempData::currentGallowinSegmentName)) {
                            chosen = segment;
                            break;
                        }
                }
            } else if (location != Loc::Anywhere) {
                const SegmentList& candidates = banded(location);
                if (candidates.empty()) return SendDebugMessage();
                // The tutorial takes the first candidate, so its course does not vary between
                // runs.
                chosen = location == Loc::Tutorial ? candidates.front() : Pick(candidates);
            }
        }

        // Expired locks are lifted here, at the moment of choice. A segment locked at 100 for 20
        // seconds is refused at 119 and accepted at 120.
        if (chosen) chosen->RefreshLock(TempData::time);
        if (chosen && chosen->canUseSegment) {
            // Tiles are shared: the segment that queued a tile last names it.
            for (const auto& tile : chosen->definitions) {
                if (!tile) continue;
                tile->segment = chosen->name;
                tile->shouldSpawnTokens = chosen->randomSpawnTokens;
                TempData::tileSpawnList.push_back(tile);
            }
            // Game time does not advance within the call, so a segment locked here cannot be
            // picked again for the remaining numSegments.
            if (chosen->timeUntilNextAllowed > 0.0f) chosen->LockSegmentForTime(chosen->timeUntilNextAllowed, TempData::time);
            if (numSegments == 1) return true;
            --numSegments;
        }
        if (attempt > 999) return true;
    }
}

void HXSegmentManager::Update(const RunHost& host) {
    bool advances = false;
    if (REMain::IsInTestingMode) {
        advances = host.RunDisplayShowing();
    } else {
        // Outside test play the clock also stands still during a coin sprint in WildWest, which
        // postpones the transition by that long.
        advances = TempData::gameState == GameState::Playing && SaveData::CompletedTutorial() && !TempData::isPaused &&
                   !(TempData::currentSubTheme == Sub::WildWest && TempData::coinSprintEnabled) && host.RunDisplayShowing();
    }
    if (advances) timeSinceTransition += TempData::deltaTime;
}

bool HXSegmentManager::SendDebugMessage() {
    const std::string theme(LevelEnumName(TempData::currentSubTheme));
    if (REMain::IsInTestingMode)
        Log::Error("There aren't any test segments selected for the current theme: " + theme);
    else
        Log::Error("There aren't any segments for the current theme: " + theme);
    return false;
}

// Locks are lifted first, while TempData::segments still holds the segments to walk. The theme
// clock and hasSetTheme keep their values.
void HXSegmentManager::EditorReset() {
    for (auto& [location, list] : TempData::segments)
        for (const auto& segment : list)
            if (segment) segment->ClearLock();
    hasSortedLists = false;
    KVTileLoader::DropLevelTables();
    KVTileLoader::EditorReset();
    KVSegmentLoader::EditorReset();
}

// Resets only this class's own statics; segment locks and the tables in TempData stay as they are.
void HXSegmentManager::ResetForTests() {
    timeSinceTransition = 0.0f;
    hasSortedLists = false;
    hasSetTheme = false;
}
