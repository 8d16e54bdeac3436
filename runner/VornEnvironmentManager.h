#pragma once
#include <memory>
#include <vector>

#include "engine/TestResets.h"
#include "core/records/EnCellTheme.h"
#include "runner/VornEnvironmentAssetData.h"

// Fills the art-set tables (VornEnvironmentSet) once per process and keeps the registry of their
// entries. Start-up initialises it before the level tables are read; the editor and its test play
// call Initialise again, which does nothing then. Main thread.
class VornEnvironmentManager {
public:
    // The manager, made on first use; lives for the process.
    static VornEnvironmentManager& Instance();

    // Every entry made, in the order made (47 once initialised).
    std::vector<std::shared_ptr<VornEnvironmentAssetData>> assetData;
    bool hasInitialised = false;
    bool hasLoadedTheme = false;
    EnCellTheme currentTheme = EnCellTheme::City;

    // Fills the sets: City1, Park1, City2, Park2, WildWest, MinecartMinigame, CupContest, Tutorial.
    void Initialise();
    bool Initialised() const { return hasInitialised; }
    // Adds an entry unless that very entry is registered already (equal paths are separate entries).
    void Register(const std::shared_ptr<VornEnvironmentAssetData>& entry);

    // Test-play bookkeeping of the loaded theme; models live in the asset pool, so nothing loads.
    void LoadEnvironment(EnCellTheme theme);
    // Forgets the loaded models of the theme's entries.
    void UnloadEnvironment(EnCellTheme theme);

    // Empties the registry and the sets.
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Game, VornEnvironmentManager, &VornEnvironmentManager::ResetForTests);
