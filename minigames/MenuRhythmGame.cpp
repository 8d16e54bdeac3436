#include "minigames/MenuRhythmGame.h"

#include <algorithm>
#include <cmath>

#include "core/GameLoadingScreen.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "frontend/GameAudioController.h"
#include "services/FirebaseManager.h"

void MenuRhythmGame::LoadMainScene() {
    if (GameLoadingScreen::IsPanelActive()) return;
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("RhythmGameButtons", "Clicked", "Close");
    GameAudioController::StopPetCareSound(PetCareSound::NoStarCheer);
    GameAudioController::StopPetCareSound(PetCareSound::OneStarCheer);
    GameAudioController::StopPetCareSound(PetCareSound::ThreeStarCheer);
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
}

RhythmGameDifficulty MenuRhythmGame::GetDifficultyFromName(std::string_view name) {
    if (name.empty() || name == "Easy") return RhythmGameDifficulty::Easy;
    if (name == "Medium") return RhythmGameDifficulty::Medium;
    if (name == "Hard") return RhythmGameDifficulty::Hard;
    Log::Warning("Unknown rhythm difficulty \"" + std::string(name) + "\": playing Easy");
    return RhythmGameDifficulty::Easy;
}

const char* MenuRhythmGame::DifficultyName(RhythmGameDifficulty difficulty) {
    switch (difficulty) {
        case RhythmGameDifficulty::Medium: return "Medium";
        case RhythmGameDifficulty::Hard: return "Hard";
        case RhythmGameDifficulty::Easy: break;
    }
    return "Easy";
}

int MenuRhythmGame::StarsFor(float score, float maximum) {
    // In doubles the products of float scores are exact, so the boundaries are where they are written.
    const double s = static_cast<double>(score), m = static_cast<double>(maximum);
    if (s >= m) return 3;
    if (10.0 * s >= 7.0 * m) return 2;
    if (10.0 * s >= 4.0 * m) return 1;
    return 0;
}

float MenuRhythmGame::CountUpFill(float seconds, float score, float maximum) {
    if (!(maximum > 0.0f)) return 1.0f;
    const float fill = seconds * score / maximum;
    return std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 1.0f;
}

std::string MenuRhythmGame::CountUpText(float fill, float maximum) {
    return NumberText::Format(static_cast<double>(fill) * static_cast<double>(std::max(0.0f, maximum)), "N0");
}
