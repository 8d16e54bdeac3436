#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runner/EnCellType.h"
#include "runner/VornEnvironmentAssetData.h"

// The art sets: one nested class per family of course themes, each with its tile models and the
// tables the course builder indexes by a tile's variation. Filled once by
// VornEnvironmentManager::Initialise, in the order of the entries below; never changed after.
class VornEnvironmentSet {
public:
    using Entry = std::shared_ptr<VornEnvironmentAssetData>;
    using Table = std::vector<Entry>;

    // Every set makes its entries the same way: theme City, registered with the manager.
    struct SetBase {
        static Entry Asset(std::string path);
    };

    struct City1 : SetBase {
        static inline Entry StartTile, Straight1, StraightCross, PortalTile, TransitionCity2, TransitionPark1,
            TransitionPark2;
        static inline Table StraightTiles, CrossroadTiles, TransitionTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    struct City2 : SetBase {
        static inline Entry StartTile, Straight1, StraightCross, TransitionCity1, TransitionPark1, TransitionPark2;
        static inline Table StraightTiles, CrossroadTiles, TransitionTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    struct Park1 : SetBase {
        static inline Entry StartTile, Straight1, StraightCross, TransitionCity1, TransitionCity2, TransitionPark2;
        static inline Table StraightTiles, CrossroadTiles, TransitionTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    // Also serves the sub-theme Park3.
    struct Park2 : SetBase {
        static inline Entry Straight1, StraightCross, TransitionCity1, TransitionCity2, TransitionPark1;
        static inline Table StraightTiles, CrossroadTiles, TransitionTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    // The zone behind a portal.
    struct WildWest : SetBase {
        static inline Entry CaveEntrance, CaveStraight, City1, City1WithTowers, City2, City2WithTowers, Desert1;
        static inline Table StraightTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    // The cart ride.
    struct MinecartMinigame : SetBase {
        static inline Entry startingCave, caveStraight, caveStraightUShape, caveStraightNoCap;
        // Never filled.
        static inline Entry caveStraightNoBottom;
        static inline Table straightTiles, startingTiles, transitionTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    // The dog-show course; `empty` fills its free squares.
    struct CupContest : SetBase {
        static inline Entry start, leftCorner, rightCorner, empty, straight1, straight2, finish;
        static inline Table straightTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    // Reuses the city 1 models.
    struct Tutorial : SetBase {
        static inline Entry Straight1, StraightCross, TransitionCity2, TransitionPark2, TransitionPark1;
        static inline Table StraightTiles, CrossroadTiles, TransitionTiles;
        static void Initialize();
        static int GetTileAmount(EnCellType type);
    };

    // Forgets every entry and table (the manager's registry is reset with it).
    static void ResetForTests();
};
