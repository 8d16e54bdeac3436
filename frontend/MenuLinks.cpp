/*
 * Passes the menus' requests on to the sound service, the run controller, the player and the
 * minigame scenes. Functions that need a live object look it up at the moment of the call, after
 * writing their debug line through Line. When the lookup finds nothing, the request is logged and
 * dropped, so the menus may call before those objects exist or after they are gone.
 */
#include "frontend/MenuLinks.h"

#include <string>

#include "engine/AudioLowPassFilter.h"
#include "engine/Log.h"
#include "frontend/GameAudioController.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/MenuFruitEnd.h"
#include "minigames/MenuFruitHUD.h"
#include "minigames/MenuRhythmGame.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"

namespace {
// The level is tested before the prefix is joined on, so no message is built here with debug
// logging off. Play tests it as well, because its argument would otherwise be built before this
// check.
void Line(std::string_view text) {
    if (Log::DebugEnabled()) Log::Debug("menu links: " + std::string(text));
}
}  // namespace

std::string_view MenuLinks::SoundName(Sound sound) {
    switch (sound) {
        case Sound::MenuForward: return "MenuForward";
        case Sound::MenuBack: return "MenuBack";
        case Sound::StandardUIClick: return "StandardUIClick";
        case Sound::BuyIAP: return "BuyIAP";
        case Sound::MissionComplete: return "MissionComplete";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

void MenuLinks::Play(Sound sound) {
    if (Log::DebugEnabled()) Line("sound " + std::string(SoundName(sound)));
    switch (sound) {
        case Sound::MenuForward: GameAudioController::PlayMenuForward(); break;
        case Sound::MenuBack: GameAudioController::PlayMenuBack(); break;
        case Sound::StandardUIClick: GameAudioController::PlayStandardUIClick(); break;
        case Sound::BuyIAP: GameAudioController::PlayBuyIAP(); break;
        case Sound::MissionComplete: GameAudioController::PlayMissionComplete(); break;
    }
}

void MenuLinks::SetMusicLowPass(bool on) {
    Line(on ? "low pass on" : "low pass off");
    GameAudioController* audio = GameAudioController::Instance.Get();
    if (audio && audio->lowPassFilter) audio->lowPassFilter->SetEnabled(on);
}

void MenuLinks::PauseMusic() {
    Line("music paused");
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseMusic();
}

void MenuLinks::ResumeMusic() {
    Line("music resumed");
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->ResumeMusic();
}

void MenuLinks::ShowCamera(Camera camera) {
    Line(camera == Camera::PetCare ? "camera pet care" : camera == Camera::Main ? "camera main" : "camera lite");
    CsDashmere* run = CsDashmere::Instance.Get();
    if (!run) return;
    switch (camera) {
        case Camera::PetCare: run->ShowPetCareCamera(); break;
        case Camera::Main: run->ShowMainCamera(); break;
        case Camera::Lite: run->ShowLiteCamera(); break;
    }
}

void MenuLinks::EndRun() { Line("end run"); }

// The value is stored before the player is looked up, so the field holds it even when no player is
// there to receive it.
void MenuLinks::SetNormalisedStep(float seconds) {
    normalisedStep = seconds;
    if (GamePlayer* player = GamePlayer::Manager.Get()) player->normalisedStep = seconds;
    Line("normalised step " + std::to_string(seconds));
}

void MenuLinks::CloseMinigameScene(SceneEnums scene) {
    Line("close scene " + std::string(SceneName(scene)));
    if (scene == SceneEnums::FruitCutting) {
        FruitMinigameManager* game = FruitMinigameManager::manager.Get();
        if (!game) return;
        MenuFruitEnd* end = game->menuEnd.Get();
        // An active end panel takes precedence and leaves through ReturnToMain; otherwise the HUD
        // is hidden instead.
        if (end && end->Panel && end->Panel->activeSelf()) end->ReturnToMain();
        else if (MenuFruitHUD* hud = game->menuFruitHUD.Get()) hud->Hide();
    } else if (scene == SceneEnums::RhythmScene) {
        MenuRhythmGame::LoadMainScene();
    }
}

void MenuLinks::ResetForTests() {
    dailyWord.clear();
    dailyWordProgress.clear();
    // Must match the field's initialiser in the header, or a reset would leave a different step
    // from a fresh start.
    normalisedStep = 1.0f / 60.0f;
}
