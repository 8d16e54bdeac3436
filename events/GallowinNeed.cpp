/*
 * Turns token scores into cup ranks and keeps the trophy cabinet in step with the save.
 * TrophyCheck derives the rank of each unlocked trophy from its saved best score and moves the
 * highlight to the lowest-ranked one. EndGallowinRun writes a finished run to the save, settles
 * the unlock against the old ranks, refreshes the cabinet and then hands over to the end screen or
 * the main menu. The run's level and tokens arrive through TempData, whose token count and rank
 * are cleared last because the earlier steps read them.
 */
#include "events/GallowinNeed.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Outline.h"
#include "events/GallowinLevelRanks.h"
#include "events/MenuGallowinEOL.h"
#include "events/MenuGallowinTrophy.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"

// --- Trophy -------------------------------------------------------------------------------------

void GallowinNeed::Trophy::SetVisible() {
    visible = true;
    if (GameObject* mesh = trophy.Get()) mesh->SetActive(true);
    // Off and on again so the outline takes up the cup material.
    if (Outline* line = outline.Get(); line && line->enabled()) {
        line->SetEnabled(false);
        line->SetEnabled(true);
    }
}

void GallowinNeed::Trophy::ChangeTexture(int cupRank) {
    // Rank 1 maps to texture 0 and rank 4 to texture 3; rank 0 has no texture of its own.
    if (cupRank < 1 || cupRank > static_cast<int>(trophyTextures.size())) return;
    trophyMaterial.mainTexture = trophyTextures[static_cast<std::size_t>(cupRank - 1)];
}

void GallowinNeed::Trophy::ToggleOutline(bool enabled) {
    if (Outline* line = outline.Get()) line->SetEnabled(enabled);
    UpdateSparkle();
}

void GallowinNeed::Trophy::ChangeOutlineThickness(float width) {
    if (Outline* line = outline.Get()) line->SetOutlineWidth(width);
    UpdateSparkle();
}

bool GallowinNeed::Trophy::OutlineOn() const {
    const Outline* line = outline.Get();
    return line && line->enabled();
}

bool GallowinNeed::Trophy::SparkleShowing() const {
    const GameObject* effect = sparkle.Get();
    return effect && effect->activeSelf();
}

// The sparkle depends on both the outline's state and its width, so the setters of either call
// this. A shown outline of width 9.5 sparkles, one of width 10 does not.
void GallowinNeed::Trophy::UpdateSparkle() {
    const Outline* line = outline.Get();
    if (GameObject* effect = sparkle.Get())
        effect->SetActive(line && line->enabled() && line->OutlineWidth() < SparkleBelowWidth);
}

// --- Rules --------------------------------------------------------------------------------------

int GallowinNeed::ConvertScoreToRank(int score, int level) {
    if (!ValidLevel(level)) return 0;
    const auto& thresholds = GameConstants::GallowinConstants::gallowinThresholds[static_cast<std::size_t>(level)];
    int found = 0;
    // Goes through the whole row and keeps the last index reached, so the thresholds need to rise.
    // With a row of 0, 10, 20, 30, 40, a score of 25 reaches indexes 0 to 2 and gives 2, Silver.
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (score >= thresholds[i]) found = static_cast<int>(i);
    return found;
}

int GallowinNeed::UnlockedLevels() {
    return std::clamp(SaveData::HighestGallowinLevelUnlocked(), 0, LevelCount);
}

int GallowinNeed::BestScore(int level) { return std::max(0, SaveData::GetGallowinScores(level)); }

void GallowinNeed::TrophyCheck() {
    highlightedTrophy = -1;
    int lowest = static_cast<int>(GallowinLevelRanks::Diamond);
    const int unlocked = UnlockedLevels();
    for (int level = 0; level < LevelCount; ++level) {
        Trophy& cup = trophies[static_cast<std::size_t>(level)];
        if (level < unlocked) {
            cup.SetVisible();
            cup.rank = ConvertScoreToRank(BestScore(level), level);
            // A cloud record can count a level as unlocked without a cup on it: no texture for None.
            cup.ChangeTexture(cup.rank);
        }
        // The test is strict, so the first of equal ranks wins, and locked levels take part with
        // their rank of 0. Ranks 3, 1, 0, 0, 0 highlight index 2, the next cup to win; ranks 3, 1,
        // 2, 4, 1 highlight index 1. Diamond on all five leaves -1.
        if (cup.rank < lowest) {
            highlightedTrophy = level;
            lowest = cup.rank;
        }
    }
    // The old highlight goes off before the new one goes on, so the outline moves instead of
    // staying on both trophies.
    if (highlightedTrophy != previouslyHighlightedTrophy && ValidLevel(previouslyHighlightedTrophy))
        trophies[static_cast<std::size_t>(previouslyHighlightedTrophy)].ToggleOutline(false);
    if (highlightedTrophy >= 0 && MenuGallowinTrophy::CanRun()) {
        trophies[static_cast<std::size_t>(highlightedTrophy)].ToggleOutline(true);
        previouslyHighlightedTrophy = highlightedTrophy;
    } else if (SaveData::HasRunGallowinToday() && ValidLevel(previouslyHighlightedTrophy)) {
        trophies[static_cast<std::size_t>(previouslyHighlightedTrophy)].ToggleOutline(false);
    }
    // With Diamond everywhere nothing new is outlined, but the index still falls back to the first
    // level so that it stays a valid one.
    if (highlightedTrophy < 0) highlightedTrophy = 0;
}

bool GallowinNeed::CheckForTrophyUnlock() {
    if (!ValidLevel(TempData::currGallowinSeg)) return false;
    const Trophy& cup = trophies[static_cast<std::size_t>(TempData::currGallowinSeg)];
    const int won = TempData::currentGallowinRank;
    // Compares with the rank held before this run, so it has to happen ahead of TrophyCheck. A run
    // that only equals or falls short of the held cup still returns true if it reached Bronze:
    // Gold held and Silver won gives true and leaves the unlock count alone.
    if (cup.rank >= won) return won > 0;
    // Replaying a level that already has a cup cannot unlock another. A first Bronze with a count
    // of 1 raises it to 2, and the count stops at LevelCount.
    if (cup.rank == 0)
        SaveData::SetHighestGallowinLevelUnlocked(std::min(LevelCount, UnlockedLevels() + 1));
    return true;
}

void GallowinNeed::EndGallowinRun() {
    const int level = TempData::currGallowinSeg;
    if (!ValidLevel(level)) {
        Log::Warning("GallowinNeed: a show run ended on level " + std::to_string(level) + ", outside the cabinet");
        return;
    }
    // The run display keeps the rank as tokens come in; derive it here so it never lags the count.
    TempData::currentGallowinRank = ConvertScoreToRank(TempData::currGallowinTokens, level);
    const int won = TempData::currentGallowinRank;
    // The best score and the daily flag have to be saved before TrophyCheck runs below, since it
    // reads both to set ranks and highlight.
    if (BestScore(level) < TempData::currGallowinTokens) SaveData::SetGallowinScores(level, TempData::currGallowinTokens);
    SaveData::SetHasRunGallowinToday(true);
    SaveData::SetHasCompletedGallowinNeedToday(true);
    SaveData::SetPlayPassTimerSave(RunDateKey, TempData::cachedNow);
    SaveData::SetTotalRuns(SaturatingInt::Add(SaveData::TotalRuns(), 1));

    // The unlock comes first: it raises the count, and only then does TrophyCheck treat a level
    // with its first cup as unlocked and show its trophy.
    const bool earned = CheckForTrophyUnlock();
    TrophyCheck();

    Trophy& cup = trophies[static_cast<std::size_t>(level)];
    const bool sparkleWas = cup.SparkleShowing();
    // The sparkle is a child of the mesh handed to CreateTrophy, so it is off during that call and
    // gets its former state back afterwards.
    if (GameObject* effect = cup.sparkle.Get()) effect->SetActive(false);
    // Puts on the cup won in this run, which can be lower than the best one TrophyCheck has just
    // applied. The next TrophyCheck brings the best cup's texture back.
    if (won > 0) cup.ChangeTexture(std::min(won, static_cast<int>(GallowinLevelRanks::Diamond)));

    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuGallowinEOL* endScreen = menus ? menus->menuGallowinEOL.Get() : nullptr;
    if (endScreen) endScreen->CreateTrophy(earned, cup.trophy.Get(), GetTrophyName(level));

    SaveData::SetTotalGallowinRuns(SaturatingInt::Add(SaveData::TotalGallowinRuns(), 1));
    if (GameObject* effect = cup.sparkle.Get()) effect->SetActive(sparkleWas);
    if (Outline* line = cup.outline.Get()) line->SetEnabled(sparkleWas);

    if (FirebaseManager* analytics = FirebaseManager::FirebaseInstance())
        analytics->LogEvent(std::string(AnalyticsEvents::GallowinLevels),
                            {{"Count", std::to_string(SaveData::TotalGallowinRuns())},
                             {"Action", "Complete"},
                             {"Value", std::string(GallowinRankName(won))},
                             {"Level", std::to_string(level + 1)}});

    if (!TempData::HasPlayPassOrSub || won != 0) {
        if (menus && endScreen) menus->PushMenu(endScreen, true);
    } else if (menus) {
        // A pass holder without a cup goes straight home: no end screen and no coins.
        menus->EndGame(false);
        menus->ClearToMainMenu();
    }
    TempData::currentGallowinRank = 0;
    TempData::currGallowinTokens = 0;
    TempData::currentGallowinSegmentName.clear();
}

std::string GallowinNeed::GetTrophyName(int level) const {
    return ValidLevel(level) ? trophies[static_cast<std::size_t>(level)].gallowinCupName : std::string();
}

std::string GallowinNeed::GetSegmentName(int level) const {
    return ValidLevel(level) ? trophies[static_cast<std::size_t>(level)].gallowinSegmnentName : std::string();
}

void GallowinNeed::ChangeTrophiesOutline(float width) {
    for (Trophy& cup : trophies) cup.ChangeOutlineThickness(width);
}

// --- House activity -----------------------------------------------------------------------------

void GallowinNeed::OnSystemStart() {
    TrophyCheck();
    Button* button = btnTrophyCase ? btnTrophyCase->GetComponent<Button>() : nullptr;
    // Keeps a repeated start from connecting a second handler, which would trigger the action
    // twice for one click.
    if (!button || caseConnected) return;
    caseConnected = true;
    button->onClick.Connect([self = Ref<GallowinNeed>(this)] {
        NMenuManager* menus = NMenuManager::Manager.Get();
        MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr;
        // Tested at click time, because the menus, the tutorial and the navigation state can
        // change after the handler is connected.
        if (!self || !house || !SaveData::CompletedPettingTutorial() || !menus->canNavigate) return;
        house->TriggerPetAction(PetCareActionType::Gallowin);
    });
}

void GallowinNeed::OnActionStarted() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr;
    if (!menus || !house) return;
    house->ClearUI();
    // From here the trophy case button ignores clicks too, as its handler tests the same flag.
    menus->canNavigate = false;
    if (MenuGallowinTrophy* cabinet = menus->menuGallowinTrophy.Get()) menus->PushMenu(cabinet, true);
    house->DeActivateAction();
}

void GallowinNeed::OnCharacterChange(Characters) {
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuGallowinEOL* endScreen = menus ? menus->menuGallowinEOL.Get() : nullptr;
    if (endScreen && endScreen->IsPanelShowing()) endScreen->SetCharacterFromMenu();
}
