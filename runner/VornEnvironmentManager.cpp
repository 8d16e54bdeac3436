/*
 * Fills the art-set tables once and keeps a list of entries through which one theme at a time is
 * loaded and unloaded. Initialise, the theme functions and the reset share the state of the single
 * instance.
 */
#include "runner/VornEnvironmentManager.h"

#include <algorithm>

#include "runner/VornEnvironmentSet.h"

VornEnvironmentManager& VornEnvironmentManager::Instance() {
    static VornEnvironmentManager manager;
    return manager;
}

void VornEnvironmentManager::Initialise() {
    if (hasInitialised) return;
    VornEnvironmentSet::City1::Initialize();
    VornEnvironmentSet::Park1::Initialize();
    VornEnvironmentSet::City2::Initialize();
    VornEnvironmentSet::Park2::Initialize();
    VornEnvironmentSet::WildWest::Initialize();
    VornEnvironmentSet::MinecartMinigame::Initialize();
    VornEnvironmentSet::CupContest::Initialize();
    VornEnvironmentSet::Tutorial::Initialize();
    hasInitialised = true;
}

void VornEnvironmentManager::Register(const std::shared_ptr<VornEnvironmentAssetData>& entry) {
    // Compares pointers, not paths: the same entry is added once, but two entries with equal paths
    // both stay.
    if (!entry || std::find(assetData.begin(), assetData.end(), entry) != assetData.end()) return;
    assetData.push_back(entry);
}

void VornEnvironmentManager::LoadEnvironment(EnCellTheme theme) {
    if (hasLoadedTheme && currentTheme == theme) return;
    // The old theme goes first. Unloading clears hasLoadedTheme, so the flag has to be set again
    // below.
    if (hasLoadedTheme) UnloadEnvironment(currentTheme);
    for (const auto& entry : assetData)
        if (entry->Theme == theme) entry->Load();
    currentTheme = theme;
    hasLoadedTheme = true;
}

void VornEnvironmentManager::UnloadEnvironment(EnCellTheme theme) {
    // With the flag down, the next LoadEnvironment runs even for the theme loaded before.
    hasLoadedTheme = false;
    for (const auto& entry : assetData)
        if (entry->Theme == theme) entry->Unload();
    // The engine keeps no unreferenced assets of its own to release here.
}

void VornEnvironmentManager::ResetForTests() {
    VornEnvironmentManager& m = Instance();
    m.assetData.clear();
    // Lowered along with the tables' own reset, so the next Initialise fills them again.
    m.hasInitialised = false;
    m.hasLoadedTheme = false;
    m.currentTheme = EnCellTheme::City;
    VornEnvironmentSet::ResetForTests();
}
