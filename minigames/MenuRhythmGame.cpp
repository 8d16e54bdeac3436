/*
 * Moves the screen through its phases: OpenChoice sets Choice, StartGame sets Playing, EndGame
 * sets Results and the Results routine ends in Done, where the continue button leads back to
 * OpenChoice. StartGame fixes the difficulty, and its index then selects the song, the maximum
 * score, the label's text and colour. EndGame is ignored unless a song is playing. Results takes
 * the score once, so the star rank, the analytics event and the count-up agree. Update meanwhile
 * keeps the clocks that the interstitial rule reads.
 */
#include "minigames/MenuRhythmGame.h"

#include <algorithm>
#include <cmath>

#include "core/SaturatingInt.h"
#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Slider.h"
#include "engine/Time.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuTopBarNew.h"
#include "minigames/MinigameInterstitial.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/ScoreManager.h"
#include "services/AnalyticsParameter.h"
#include "services/FirebaseManager.h"

namespace {
void LogButton(const char* clicked) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("RhythmGameButtons", "Clicked", clicked);
}

// Stops all three cheers, as callers don't know which one the last result played.
void StopCheers() {
    GameAudioController::StopPetCareSound(PetCareSound::NoStarCheer);
    GameAudioController::StopPetCareSound(PetCareSound::OneStarCheer);
    GameAudioController::StopPetCareSound(PetCareSound::ThreeStarCheer);
}

void ShowTopBar(int flags) {
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->SetShouldShow(flags);
}
}  // namespace

void MenuRhythmGame::Awake() { instance = this; }

// Disconnects through boundContinue, the button that Start really connected, even if continueBtn
// has been changed since. The instance is cleared only while it still names this object, so a
// newer screen that registered itself in Awake stays registered.
void MenuRhythmGame::OnDestroy() {
    if (Button* button = boundContinue.Get()) button->onClick.Disconnect(continueConnection);
    if (instance.Get() == this) instance.Reset();
}

void MenuRhythmGame::Start() {
    GameAudioController* audio = GameAudioController::Instance.Get();
    // The rhythm director is handed the audio controller's main source, so song and controller
    // share it. That is why it is stopped here and again in StartGame before a song.
    AudioSource* music = audio ? audio->mainSource : nullptr;
    if (rhythmDirector && music) rhythmDirector->SetAudioSource(music);
    if (music) music->Stop();
    if (renderTextureCamera) renderTextureCamera->SetActive(false);
    if (continueBtn) {
        boundContinue = continueBtn;
        // The life token is tested before a member is touched, so a click that arrives after this
        // component is gone does nothing.
        continueConnection = continueBtn->onClick.Connect([this, life = LifeToken()] {
            if (!*life) return;
            LogButton("Continue");
            OpenChoice();
        });
    }
    if (petAnimator) {
        petAnimator->SetBool(GameConstants::PetCareAnimations::inOldAnim, true);
        petAnimator->Play("Idle2");
    }
    OpenChoice();
    ShowTopBar(TopBarFlags);
}

void MenuRhythmGame::Update() {
    // The house's run controller keeps these; it is not in this scene.
    TempData::deltaTime = Time::deltaTime();
    // MinigameInterstitial::Due compares this sum with the minimum gap, and its Run counts the
    // ready wait in TempData::deltaTime. Without both updates neither would advance in this scene.
    TempData::timeSinceLastInterstitisal += Time::deltaTime();
    // A shown camera with a target draws into it every frame, so the results show the pet moving.
    if (renderTextureCamera && renderTextureCamera->activeInHierarchy())
        if (Camera* camera = renderTextureCamera->GetComponent<Camera>()) camera->Render();
}

void MenuRhythmGame::OpenChoice() {
    phase = Phase::Choice;
    if (renderTextureCamera) renderTextureCamera->SetActive(false);
    if (eolPanel) eolPanel->SetActive(false);
    if (mainPanel) mainPanel->SetActive(true);
    // The song list may be shorter than the labels or hold a null song; such a label keeps the
    // text it has.
    for (std::size_t i = 0; i < bestTexts.size(); ++i) {
        const BeatscrollAsset* song = gameManager && i < gameManager->Songs().size() ? gameManager->Songs()[i] : nullptr;
        if (bestTexts[i] && song) {
            const auto best = static_cast<long long>(song->m_HighScore.FullScore());
            bestTexts[i]->text = Localization::Format("RhythmChooserBest", {{"primaryArgument", NumberText::Format(best)}});
        }
    }
    if (continueBtn) continueBtn->gameObject().SetActive(false);
    StopCheers();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayRhythmMenuMusic();
}

void MenuRhythmGame::StartGame(std::string_view buttonName) {
    // A second press while a song plays must not count another play or restart the song.
    if (phase == Phase::Playing) return;
    difficulty = GetDifficultyFromName(buttonName);
    const auto index = static_cast<std::size_t>(difficulty);
    // Tested before the music stops and the play is counted, so an unreadable song leaves the
    // choice on screen.
    if (gameManager && (index >= gameManager->Songs().size() || !gameManager->Songs()[index])) {
        Log::Warning(std::string("rhythm: the ") + DifficultyName(difficulty) + " song could not be read");
        return;
    }
    if (GameAudioController* audio = GameAudioController::Instance.Get())
        if (audio->mainSource) audio->mainSource->Stop();
    // Results only switches stars on, so those of the previous round have to go out here.
    for (int star = 0; star < 3; ++star) ShowStarEffect(star, false);
    ShowTopBar(MenuTopBarNew::ShouldHide);
    // Counted at the start, so the "Count" that Results logs includes this play.
    SaveData::SetTotalRhythmPlays(SaturatingInt::Add(SaveData::TotalRhythmPlays(), 1));
    LogButton(DifficultyName(difficulty));
    // Set before PlaySong, because EndGame does nothing in another phase.
    phase = Phase::Playing;
    if (mainPanel) mainPanel->SetActive(false);
    if (gameManager) gameManager->PlaySong(static_cast<int>(index));
}

void MenuRhythmGame::EndGame() {
    // Lets one results routine start per song, even if the end is reported twice.
    if (phase != Phase::Playing) return;
    phase = Phase::Results;
    if (renderTextureCamera) renderTextureCamera->SetActive(true);
    if (eolPanel) eolPanel->SetActive(true);
    StartRoutine(Results());
}

void MenuRhythmGame::ShowStarEffect(int star, bool shown) {
    if (GameObject* effect = starParticles[static_cast<std::size_t>(star)]) effect->SetActive(shown);
}

// Clears the display, waits for the advert or one second, ranks and logs the score, then counts it
// up frame by frame. The index is a local copy, so the waits cannot change which maximum applies.
Routine MenuRhythmGame::Results() {
    const auto index = static_cast<std::size_t>(difficulty);
    if (fillBar) fillBar->SetValue(0.0f);
    if (scoreText) scoreText->text = "0";
    if (difficultyText) {
        difficultyText->text = Localization::Get(difficultyTranslationReferences[index]);
        difficultyText->color = difficultyMaterials[index];
    }
    score = scoreManager ? scoreManager->GetScore() : 0.0f;

    if (MinigameInterstitial::Due()) co_await MinigameInterstitial::Run();
    else co_await Seconds(1.0f);
    // StartGame hid the bar; it returns only after the wait, so its close button is not offered
    // before that.
    ShowTopBar(TopBarFlags);

    const float max = static_cast<float>(maximumScores[index]);
    starRanking = StarsFor(score, max);
    switch (starRanking) {
        // Two stars share the cheer of one; only the full three have their own.
        case 3: GameAudioController::PlayPetCareSound(PetCareSound::ThreeStarCheer); break;
        case 2:
        case 1: GameAudioController::PlayPetCareSound(PetCareSound::OneStarCheer); break;
        default: GameAudioController::PlayPetCareSound(PetCareSound::NoStarCheer); break;
    }
    if (starRanking == 0) {
        if (petAnimator) petAnimator->Play("RhythmGameSad");
        if (wellDoneText) wellDoneText->text = Localization::Get("SinglewordContinue?");
    } else {
        SaveData::SetHasBeaten1StarRhythm(true);
        if (petAnimator) petAnimator->Play("RhythmGameHappy");
        if (wellDoneText) wellDoneText->text = Localization::Get("WellDone");
    }
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("RhythmGame", {AnalyticsParameter("Count", std::to_string(SaveData::TotalRhythmPlays())),
                                          AnalyticsParameter("Value", std::to_string(starRanking)),
                                          AnalyticsParameter("Action", "End"),
                                          AnalyticsParameter("Level", DifficultyName(difficulty))});

    // These are the shares StarsFor ranks by, so change both together. At t = 1 a score of 1400 of
    // 2000 divides to the same float as 0.7f, so its second star lights.
    constexpr float thresholds[3] = {0.4f, 0.7f, 1.0f};
    float t = 0.0f;
    while (true) {
        // Waiting comes first, so at least one frame is drawn even when that frame alone lasts
        // over a second.
        co_await EndOfFrame{};
        t += Time::deltaTime();
        // The last frame passes the second: it shows the score itself, not a frame's worth more.
        const float fill = CountUpFill(std::min(t, 1.0f), score, max);
        if (scoreText) scoreText->text = CountUpText(fill, max);
        if (fillBar) fillBar->SetValue(fill);
        for (int star = 0; star < 3; ++star)
            if (fill >= thresholds[star]) ShowStarEffect(star, true);
        if (t >= 1.0f) break;
    }
    // The continue button appears only now, so it cannot cut the count-up short.
    phase = Phase::Done;
    if (continueBtn) continueBtn->gameObject().SetActive(true);
}

void MenuRhythmGame::LoadMainScene() {
    // A press while the loading panel is up is neither logged nor allowed to load the scene twice.
    if (GameLoadingScreen::IsPanelActive()) return;
    LogButton("Close");
    StopCheers();
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
}

// Names are matched exactly, case included: "hard" is logged as unknown and plays Easy.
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
    // Easy leaves the switch to end here, as does a value outside the enum.
    return "Easy";
}

// For 3500 of 5000, 10 x 3500 = 35000 meets 7 x 5000 = 35000, which gives 2 stars; 3499 falls
// short and gives 1.
int MenuRhythmGame::StarsFor(float score, float maximum) {
    // In doubles the products of float scores are exact, so the boundaries are where they are written.
    const double s = static_cast<double>(score), m = static_cast<double>(maximum);
    if (s >= m) return 3;
    if (10.0 * s >= 7.0 * m) return 2;
    if (10.0 * s >= 4.0 * m) return 1;
    return 0;
}

// With 1000 of 2000, half a second gives 0.25 and a full second 0.5. A score above the maximum
// stops at 1, so 2400 of 2000 counts up to 2000.
float MenuRhythmGame::CountUpFill(float seconds, float score, float maximum) {
    // Written as a negation so that a NaN maximum is caught along with 0 and below.
    if (!(maximum > 0.0f)) return 1.0f;
    const float fill = seconds * score / maximum;
    // std::clamp would pass NaN through, hence the test; an overflow to infinity also counts as
    // full.
    return std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 1.0f;
}

// CountUpFill answers 1 for a negative maximum; raising that maximum to 0 makes the label read 0.
std::string MenuRhythmGame::CountUpText(float fill, float maximum) {
    return NumberText::Format(static_cast<double>(fill) * static_cast<double>(std::max(0.0f, maximum)), "N0");
}
