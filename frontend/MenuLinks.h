#pragma once
#include <string>
#include <string_view>

#include "core/SceneEnums.h"
#include "engine/TestResets.h"

// The menu framework's calls into its neighbours: the sound service, and those still built separately
// (run controller cameras and end of run, pet controller, daily word, minigame scenes). Each is one
// function, so wiring a neighbour in is a one-line change here. Each call also writes one debug line
// ("menu links: ...") to the engine log, which the tests read; the daily word answers from the fields
// below until its owner exists. The loading screen, live events and course state are read from their
// own objects. Main thread.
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

    // The daily word and the word with its letters not yet found made transparent.
    static std::string DailyWord() { return dailyWord; }
    static std::string DailyWordProgress() { return dailyWordProgress; }
    // The close button in the minigame scenes: back to "Main".
    static void CloseMinigameScene(SceneEnums scene);

    static inline std::string dailyWord;
    static inline std::string dailyWordProgress;
    static inline float normalisedStep = 1.0f / 60.0f;

    static std::string_view SoundName(Sound sound);
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Game, MenuLinks, &MenuLinks::ResetForTests);
