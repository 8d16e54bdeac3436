#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "minigames/RhythmGameDifficulty.h"

class Animator;
class Button;
class GameObject;
class Label;
class RhythmDirector;
class RhythmGameManager;
class Slider;
namespace Scoring {
class ScoreManager;
}

// The rhythm game's screen: the difficulty choice, the song on the rhythm engine, then the results
// (after an interstitial when one is due) with a one-second count-up, a fill bar and 0 to 3 stars.
// Main thread only; the results are a routine started by EndGame.
class MenuRhythmGame : public Component {
public:
    enum class Phase { Choice, Playing, Results, Done };

    static inline Ref<MenuRhythmGame> instance;

    GameObject* eolPanel = nullptr;
    GameObject* mainPanel = nullptr;
    GameObject* renderTextureCamera = nullptr;
    Label* scoreText = nullptr;
    Label* difficultyText = nullptr;
    Label* wellDoneText = nullptr;  // the results title
    Button* continueBtn = nullptr;
    Scoring::ScoreManager* scoreManager = nullptr;
    Slider* fillBar = nullptr;
    Animator* petAnimator = nullptr;
    RhythmDirector* rhythmDirector = nullptr;
    // Plays the chosen difficulty's song (its songs are in difficulty order).
    RhythmGameManager* gameManager = nullptr;
    RhythmGameDifficulty difficulty = RhythmGameDifficulty::Easy;
    int starRanking = 0;
    // By difficulty: the score that earns 3 stars (of the songs' 2,400, 6,100 and 13,300 possible).
    std::array<int, 3> maximumScores{2000, 5000, 10000};
    // The difficulty label's font colour by difficulty.
    std::array<Color, 3> difficultyMaterials{Color(0.45f, 0.9f, 0.4f), Color(1.0f, 0.7f, 0.2f), Color(1.0f, 0.35f, 0.3f)};
    std::array<GameObject*, 3> starParticles{};
    // On each difficulty's button: its song's best score, refreshed as the choice opens.
    std::array<Label*, 3> bestTexts{};
    float score = 0.0f;
    static constexpr std::array<const char*, 3> difficultyTranslationReferences{"SinglewordEasy", "SinglewordMedium",
                                                                                 "SinglewordHard"};

    Phase CurrentPhase() const { return phase; }
    // A difficulty button: counts the play, hides the choice and plays that difficulty's song.
    void StartGame(std::string_view buttonName);
    // The song's end: the results.
    void EndGame();
    void OpenChoice();

    // Unless the loading screen is up: logs the button, stops the cheers and loads "Main".
    static void LoadMainScene();

    // "Easy", "Medium" or "Hard"; an empty name is Easy, and so is any other (logged).
    static RhythmGameDifficulty GetDifficultyFromName(std::string_view name);
    static const char* DifficultyName(RhythmGameDifficulty difficulty);
    // 3 at the maximum, 2 from 70 %, 1 from 40 %, else 0; compared in whole products so 1400 of 2000
    // is 2. A maximum of 0 or below gives 3 for any score of 0 or more.
    static int StarsFor(float score, float maximum);
    // How full the results' count-up is after `seconds`: min(t x score / maximum, 1); full at once
    // for a maximum of 0 or below.
    static float CountUpFill(float seconds, float score, float maximum);
    // The count-up's label at that fill: fill x maximum, digits grouped, no decimals.
    static std::string CountUpText(float fill, float maximum);

    static constexpr int TopBarFlags = 352;  // close button, bottom bar, pulled forward

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine Results();
    void ShowStarEffect(int star, bool shown);

    Phase phase = Phase::Choice;
    Ref<Button> boundContinue;
    SignalConnection continueConnection = 0;
};
