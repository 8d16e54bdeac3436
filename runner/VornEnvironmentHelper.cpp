/*
 * Maps the current sub-theme to a tile path in the art-set tables. Straight and crossroad tiles go
 * through a table choice and then ByVariation; transitions go through a row of entries for the
 * current sub-theme, from which FromRow picks by the next one. Results are references into the
 * entries, or to one shared empty string, so nothing is copied and a missing entry becomes an
 * empty path.
 */
#include "runner/VornEnvironmentHelper.h"

#include "core/KVDebug.h"
#include "core/TempData.h"
#include "runner/VornEnvironmentSet.h"
#include "runner/stCell.h"

namespace {
using Set = VornEnvironmentSet;
using Sub = enCellSubTheme;

// The getters return references, so the empty path needs an object that outlives the call.
const std::string& NoPath() {
    static const std::string empty;
    return empty;
}

const std::string& PathOf(const Set::Entry& entry) { return entry ? entry->Path : NoPath(); }

// Sub-themes that share art share a table: Default uses City1's and Park3 uses Park2's. A new
// sub-theme needs a case here and in CrossroadTable, or its cells get an empty path.
const Set::Table* StraightTable(Sub sub) {
    switch (sub) {
        case Sub::Default:
        case Sub::City1: return &Set::City1::StraightTiles;
        case Sub::Park1: return &Set::Park1::StraightTiles;
        case Sub::City2: return &Set::City2::StraightTiles;
        case Sub::Park2:
        case Sub::Park3: return &Set::Park2::StraightTiles;
        case Sub::Tutorial: return &Set::Tutorial::StraightTiles;
        case Sub::WildWest: return &Set::WildWest::StraightTiles;
        case Sub::MinecartMinigame: return &Set::MinecartMinigame::straightTiles;
        case Sub::CupContest: return &Set::CupContest::straightTiles;
    }
    return nullptr;
}

const Set::Table* CrossroadTable(Sub sub) {
    switch (sub) {
        case Sub::Default:
        case Sub::City1: return &Set::City1::CrossroadTiles;
        case Sub::Park1: return &Set::Park1::CrossroadTiles;
        case Sub::City2: return &Set::City2::CrossroadTiles;
        case Sub::Park2:
        case Sub::Park3: return &Set::Park2::CrossroadTiles;
        case Sub::Tutorial: return &Set::Tutorial::CrossroadTiles;
        // The wild west, the mine-cart ride and the dog show use their straight tables here too,
        // so a crossroad cell looks like a straight one with the same variation.
        case Sub::WildWest: return &Set::WildWest::StraightTiles;
        case Sub::MinecartMinigame: return &Set::MinecartMinigame::straightTiles;
        case Sub::CupContest: return &Set::CupContest::straightTiles;
    }
    return nullptr;
}

// The tile's variation is level data: anything outside the table takes the first entry.
const std::string& ByVariation(const Set::Table* table, const stCell& cell) {
    if (!table || table->empty()) return NoPath();
    // A cell without a tile definition counts as variation 0.
    const int variation = cell.TileDefinition ? cell.TileDefinition->variation : 0;
    // With four entries, 0 to 3 are used as they are, while 4 or -1 logs and takes the first.
    if (variation < 0 || variation >= static_cast<int>(table->size())) {
        KVDebug::Log("Selected Variation is larger than total variations");
        return PathOf(table->front());
    }
    return PathOf((*table)[static_cast<std::size_t>(variation)]);
}

// The transition tiles of one city or park family, by the new sub-theme.
struct TransitionRow {
    const Set::Entry* park1;
    const Set::Entry* city1;
    const Set::Entry* city2;
    const Set::Entry* park2;
};

// A null column gives an empty path, as from Park2 to Park3, which share art. The wild west and
// mine-cart targets ignore the row, so they look the same from every family. Default, Tutorial and
// CupContest as the next sub-theme have no transition and give an empty path.
const std::string& FromRow(const TransitionRow& row, Sub next) {
    switch (next) {
        case Sub::Park1: return row.park1 ? PathOf(*row.park1) : NoPath();
        case Sub::City1: return row.city1 ? PathOf(*row.city1) : NoPath();
        case Sub::City2: return row.city2 ? PathOf(*row.city2) : NoPath();
        case Sub::Park2:
        case Sub::Park3: return row.park2 ? PathOf(*row.park2) : NoPath();
        case Sub::WildWest: return PathOf(Set::WildWest::City2);
        case Sub::MinecartMinigame: return PathOf(Set::MinecartMinigame::startingCave);
        default: return NoPath();
    }
}
}  // namespace

// Only Park1 and the dog show have their own start; every other sub-theme starts on City1's tile.
const std::string& VornEnvironmentHelper::GetStartTile(const stCell&) {
    switch (TempData::currentSubTheme) {
        case Sub::Park1: return PathOf(Set::Park1::StartTile);
        case Sub::CupContest: return PathOf(Set::CupContest::start);
        default: return PathOf(Set::City1::StartTile);
    }
}

const std::string& VornEnvironmentHelper::GetStraightTile(const stCell& cell) {
    return ByVariation(StraightTable(TempData::currentSubTheme), cell);
}

const std::string& VornEnvironmentHelper::GetCrossroadTile(const stCell& cell, int) {
    return ByVariation(CrossroadTable(TempData::currentSubTheme), cell);
}

const std::string& VornEnvironmentHelper::GetTransition(const stCell&, enCellSubTheme next) {
    switch (TempData::currentSubTheme) {
        case Sub::Default:
        case Sub::City1:
            // The row is a temporary, but the result refers to the entry behind the pointer and
            // not to the row, so it stays good after the call.
            return FromRow({&Set::City1::TransitionPark1, nullptr, &Set::City1::TransitionCity2, &Set::City1::TransitionPark2},
                           next);
        case Sub::Park1:
            return FromRow({nullptr, &Set::Park1::TransitionCity1, &Set::Park1::TransitionCity2, &Set::Park1::TransitionPark2},
                           next);
        case Sub::City2:
            return FromRow({&Set::City2::TransitionPark1, &Set::City2::TransitionCity1, nullptr, &Set::City2::TransitionPark2},
                           next);
        case Sub::Park2:
        case Sub::Park3:
            return FromRow({&Set::Park2::TransitionPark1, &Set::Park2::TransitionCity1, &Set::Park2::TransitionCity2, nullptr},
                           next);
        case Sub::Tutorial:
            // The tutorial set has no piece into City1, which the course builder does choose on
            // leaving the tutorial: that cell shows the tutorial's first straight instead of nothing.
            return FromRow({&Set::Tutorial::TransitionPark1, &Set::Tutorial::Straight1, &Set::Tutorial::TransitionCity2,
                            &Set::Tutorial::TransitionPark2},
                           next);
        case Sub::WildWest:
            // Leaving the wild west shows the cave entrance for any target but the mine-cart ride.
            return next == Sub::MinecartMinigame ? PathOf(Set::MinecartMinigame::startingCave)
                                                 : PathOf(Set::WildWest::CaveEntrance);
        // From here on the next sub-theme plays no part: the ride and the dog show each continue
        // with one fixed tile.
        case Sub::MinecartMinigame: return PathOf(Set::MinecartMinigame::caveStraight);
        case Sub::CupContest: return PathOf(Set::CupContest::straight1);
    }
    return NoPath();
}

// Corner tiles come from the dog-show set, and the portal tile below from City1, whatever the
// current sub-theme is.
const std::string& VornEnvironmentHelper::GetLeftCornerTile(const stCell&) { return PathOf(Set::CupContest::leftCorner); }

const std::string& VornEnvironmentHelper::GetRightCornerTile(const stCell&) { return PathOf(Set::CupContest::rightCorner); }

const std::string& VornEnvironmentHelper::GetPortalTile(const stCell&) { return PathOf(Set::City1::PortalTile); }
