/*
 * Runs the game around the director: a song is picked by index or pointer, PlaySong shows the
 * gameplay panel and starts the director, and Update draws the time since then. The end always
 * comes back through the director's onSongEnd signal, whether the song ran out or EndSong was
 * called, and OnSongEnd then passes the selected song to the scores. Pausing acts on the menu, the
 * global time scale, the game audio and the director together, so the four must be changed as one.
 */
#include "minigames/rhythm/RhythmGameManager.h"

#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "frontend/GameAudioController.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/SongChooserPanel.h"
#include "minigames/rhythm/Toolbox.h"

void RhythmGameManager::Awake() { Toolbox::Set(this, 0); }

void RhythmGameManager::Start() {
    if (!rhythmDirector) rhythmDirector = Toolbox::Get<RhythmDirector>(0);
    OpenSongChooser();
    if (rhythmDirector) {
        // Kept apart from the public rhythmDirector, which may be reassigned, so that OnDestroy
        // disconnects from the director actually subscribed to.
        subscribedDirector = rhythmDirector;
        endConnection = rhythmDirector->onSongEnd.Connect([this] { OnSongEnd(); });
    }
    auto bind = [this](Button* button, void (RhythmGameManager::*action)()) {
        if (!button) return;
        // The handler tests the life token before touching this object, and the connection is
        // stored with its button for OnDestroy to undo.
        bindings.emplace_back(button, button->onClick.Connect([this, action, life = LifeToken()] {
            if (*life) (this->*action)();
        }));
    };
    bind(pauseButton, &RhythmGameManager::TogglePause);
    bind(resumeButton, &RhythmGameManager::UnPause);
    bind(endSongButton, &RhythmGameManager::EndSong);
    bind(quitButton, &RhythmGameManager::QuitGame);
    if (welcomeMenu) welcomeMenu->SetActive(true);
}

void RhythmGameManager::OnDestroy() {
    if (RhythmDirector* director = subscribedDirector.Get()) director->onSongEnd.Disconnect(endConnection);
    for (auto& [button, connection] : bindings)
        if (Button* live = button.Get()) live->onClick.Disconnect(connection);
    bindings.clear();
    // A scene left while paused must not leave the game frozen.
    if (paused) Time::SetTimeScale(1.0f);
    Toolbox::Remove(this, 0);
}

void RhythmGameManager::Update() {
    // The text stands still during a pause, then jumps ahead by the pause's length, because
    // startTime is not moved.
    if (isPlaying && !paused) DrawTimer(DspTime::AdaptiveTime() - startTime);
}

void RhythmGameManager::OpenSongChooser() {
    if (songChooser) songChooser->Open(this);
    if (gameplayPanel) gameplayPanel->SetActive(false);
}

void RhythmGameManager::PlaySong(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= songs.size()) {
        Log::Warning("RhythmGameManager: no song " + std::to_string(index) + " of " + std::to_string(songs.size()));
        return;
    }
    PlaySong(songs[static_cast<std::size_t>(index)]);
}

void RhythmGameManager::PlaySong(BeatscrollAsset* song) {
    if (!song) return;
    if (gameplayPanel) gameplayPanel->SetActive(true);
    selectedSong = song;
    if (rhythmDirector) rhythmDirector->PlaySong(song);
    startTime = DspTime::AdaptiveTime();
    // Set after the director's PlaySong, which first ends a running song and so reaches OnSongEnd,
    // where this flag is cleared.
    isPlaying = true;
}

void RhythmGameManager::TogglePause() {
    if (paused) UnPause();
    else Pause();
}

void RhythmGameManager::Pause() {
    if (pauseMenu) pauseMenu->SetActive(true);
    paused = true;
    Time::SetTimeScale(0.0f);
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseResumeAudio(true);
    if (rhythmDirector) rhythmDirector->Pause();
}

void RhythmGameManager::UnPause() {
    if (pauseMenu) pauseMenu->SetActive(false);
    paused = false;
    Time::SetTimeScale(1.0f);
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseResumeAudio(false);
    if (rhythmDirector) rhythmDirector->UnPause();
}

void RhythmGameManager::EndSong() {
    if (rhythmDirector) rhythmDirector->EndSong();
    // Lifts any pause so the time scale returns to 1. The director's own UnPause does nothing if
    // its EndSong has just cleared its paused flag.
    UnPause();
}

void RhythmGameManager::OnSongEnd() {
    isPlaying = false;
    if (gameplayPanel) gameplayPanel->SetActive(false);
    if (Scoring::ScoreManager* scores = Toolbox::Peek<Scoring::ScoreManager>(0)) scores->OnSongEnd(selectedSong);
    DrawTimer(0.0);
}

void RhythmGameManager::DrawTimer(double seconds) {
    if (timerTmp) timerTmp->text = TimeText(seconds);
}

std::string RhythmGameManager::TimeText(double seconds) {
    // NaN, infinite and negative spans become 0, and fractions of a millisecond are dropped.
    const long long ms = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds * 1000.0) : 0;
    char text[32];
    // 83.5 seconds is 83500 ms and reads "01:23.500". Minutes do not roll over into hours, so 6000
    // seconds reads "100:00.000".
    std::snprintf(text, sizeof text, "%02lld:%02lld.%03lld", ms / 60000, (ms / 1000) % 60, ms % 1000);
    return text;
}
