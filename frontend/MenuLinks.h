#pragma once
#include <string>
#include <string_view>

#include "core/SceneEnums.h"

// The menu framework's calls into its neighbours: the sound service, and those still built separately
// (run controller cameras and end of run, loading screen, live events, pet controller, daily word,
// minigame scenes). Each is one function, so wiring a neighbour in is a one-line change here. Each
// call also writes one debug line ("menu links: ...") to the engine log, which the tests read; queries
// answer from the fields below until their owner exists, and tests may set them. Main thread.
class MenuLinks {
public:
    enum class Sound { MenuForward, MenuBack, StandardUIClick, BuyIAP, MissionComplete };
    enum class Camera { PetCare, Main, Lite };

    static void Play(Sound sound);
    static void SetMusicLowPass(bool on);
    static void PauseMusic();
    static void ResumeMusic();

    static void ShowCamera(Camera camera);
    // The run controller's end of a run.
    static void EndRun();
    // The pet controller's longest motion sub-step, in seconds.
    static void SetNormalisedStep(float seconds);

    // The loading screen's panel is up.
    static bool LoadingPanelActive() { return loadingPanelActive; }
    // The scene the loading screen loaded last.
    static SceneEnums LoadedScene() { return loadedScene; }
    // A live event or its token spend window is running.
    static bool EventActiveOrSpend() { return eventActiveOrSpend; }
    static void SetEventIcon();
    // The current course sub-theme is the dog-show cup.
    static bool OnCupContestCourse() { return cupContestCourse; }
    // The daily word and the word with its letters not yet found made transparent.
    static std::string DailyWord() { return dailyWord; }
    static std::string DailyWordProgress() { return dailyWordProgress; }
    // The close button in the minigame scenes: back to "Main".
    static void CloseMinigameScene(SceneEnums scene);

    static inline bool loadingPanelActive = false;
    static inline SceneEnums loadedScene = SceneEnums::Main;
    static inline bool eventActiveOrSpend = false;
    static inline bool cupContestCourse = false;
    static inline std::string dailyWord;
    static inline std::string dailyWordProgress;
    static inline float normalisedStep = 1.0f / 60.0f;

    static std::string_view SoundName(Sound sound);
    static void ResetForTests();
};
