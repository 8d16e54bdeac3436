#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "minigames/rhythm/NoteTriggerEventData.h"
#include "minigames/rhythm/RhythmSceneBuilder.h"
#include "minigames/rhythm/RhythmScreenBuilder.h"
#include "minigames/rhythm/ScoreSettings.h"

class AudioSource;
class BeatscrollAsset;
class MenuRhythmGame;
class RhythmGameManager;
namespace Scoring {
class SaveManager;
class ScoreManager;
}  // namespace Scoring

// The rhythm scene: builds the engine, reads the three songs (Easy, Medium, Hard), and holds the score
// and high-score services, the game manager and the drum screen. Keeps a tally of the judgements for
// the script checks. Clears the rhythm registry when the scene goes.
class RhythmSceneHost : public Component {
public:
    static constexpr std::array<const char*, 3> ChartIds{"easy", "medium", "hard"};
    static inline Ref<RhythmSceneHost> instance;

    RhythmSceneHost();
    ~RhythmSceneHost() override;

    struct Tally {
        int judged = 0;  // reports, misses included
        int misses = 0;
        bool any = false;
        NoteTriggerEventData last;
        int lastLane = -1;
    };

    const RhythmSceneBuilder::Engine& Built() const { return built; }
    const Tally& Judgements() const { return tally; }
    // The song playing or last played; null before the first.
    const BeatscrollAsset* Song() const;
    // The songs by difficulty; an unreadable chart leaves its slot empty.
    const std::vector<BeatscrollAsset*>& Songs() const { return songList; }
    AudioSource* Music() const { return music; }
    bool SongEnded() const { return ended; }
    Scoring::ScoreManager* Scores() const { return scores; }
    Scoring::SaveManager* HighScores() const { return highScores; }
    RhythmGameManager* GameManager() const { return manager; }
    MenuRhythmGame* Screen() const { return screen; }
    // Note kind -> its template, built from the asset manifest's "Rhythm/<Kind>Note" addresses; a
    // counter note's count shows on a label in the count layer when one is given.
    static std::map<std::string, Prefab, std::less<>> MakeNoteTemplates(const Ref<GameObject>* countLayer = nullptr);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RhythmSceneBuilder::Engine built;
    Ref<GameObject> countLayer;
    std::map<std::string, Prefab, std::less<>> templates;
    std::vector<std::unique_ptr<BeatscrollAsset>> songs;
    std::vector<BeatscrollAsset*> songList;
    RhythmScreenBuilder::PopTemplates pops = RhythmScreenBuilder::MakePopTemplates();
    Scoring::ScoreSettings settings = Scoring::ScoreSettings::Standard();
    Scoring::ScoreManager* scores = nullptr;
    Scoring::SaveManager* highScores = nullptr;
    RhythmGameManager* manager = nullptr;
    MenuRhythmGame* screen = nullptr;
    AudioSource* music = nullptr;
    std::vector<std::string> wantedClips;  // the songs' music, wanted while the scene lives
    bool musicLooped = false;
    bool ended = false;
    Tally tally;
};
