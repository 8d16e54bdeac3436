#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

class BeatscrollAsset;
class Button;
class GameObject;
class Label;
class RhythmDirector;
class SongChooserPanel;

// The drum game's flow: which song plays, pause and resume, and the song's timer. Owns the song list the
// high-score file is matched against. Registered in the toolbox under id 0. The timer counts from the
// song's start on the audio clock, paused time included. Main thread only.
class RhythmGameManager : public Component {
public:
    static constexpr std::string_view ToolboxName = "RhythmGameManager";

    std::vector<BeatscrollAsset*> songs;
    SongChooserPanel* songChooser = nullptr;  // optional: the shipped screen chooses by its own buttons
    RhythmDirector* rhythmDirector = nullptr;  // taken from the toolbox when not set
    GameObject* gameplayPanel = nullptr;
    GameObject* pauseMenu = nullptr;  // optional
    GameObject* welcomeMenu = nullptr;  // optional
    Label* timerTmp = nullptr;
    Button* pauseButton = nullptr;
    Button* resumeButton = nullptr;
    Button* endSongButton = nullptr;
    Button* quitButton = nullptr;

    const std::vector<BeatscrollAsset*>& Songs() const { return songs; }
    SongChooserPanel* SongChooser() const { return songChooser; }
    RhythmDirector* GetRhythmDirector() const { return rhythmDirector; }
    BeatscrollAsset* SelectedSong() const { return selectedSong; }
    void SetSelectedSong(BeatscrollAsset* song) { selectedSong = song; }
    bool IsPlaying() const { return isPlaying; }
    bool IsPaused() const { return paused; }

    // An index outside the list plays nothing (logged).
    void PlaySong(int index);
    void PlaySong(BeatscrollAsset* song);
    void OpenSongChooser();
    void TogglePause();
    void Pause();
    void UnPause();
    void EndSong();
    void QuitGame() {}
    void OnSongEnd();
    virtual void DrawTimer(double seconds);

    // "mm:ss.fff" of a span in seconds (negative spans read 0).
    static std::string TimeText(double seconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    BeatscrollAsset* selectedSong = nullptr;
    bool isPlaying = false;
    bool paused = false;
    double startTime = 0.0;  // adaptive audio time at the song's start
    Ref<RhythmDirector> subscribedDirector;
    SignalConnection endConnection = 0;
    std::vector<std::pair<Ref<Button>, SignalConnection>> bindings;
};
