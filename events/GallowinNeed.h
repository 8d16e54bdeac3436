#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/Material.h"
#include "engine/Object.h"
#include "petcare/PetCareAction.h"

class GameObject;
class Outline;

// The dog show's care activity: the trophy cabinet's five trophies (index = level) and the rules for
// cup ranks and for the end of a show run. Main thread.
class GallowinNeed : public PetCareAction {
public:
    static constexpr int LevelCount = 5;
    // Below this outline width a shown outline also shows the trophy's sparkle.
    static constexpr float SparkleBelowWidth = 10.0f;
    // The moment of the last show run (the smallest date-time after the skip advert): the once-a-day
    // lock holds while its local date is today or later.
    static constexpr std::string_view RunDateKey = "GallowinRunDate";

    struct Trophy {
        Ref<GameObject> trophy;  // the trophy's mesh object
        Ref<Outline> outline;
        Material trophyMaterial;
        // The cup textures of Bronze to Diamond (index rank - 1).
        std::array<std::string, 4> trophyTextures;
        Ref<GameObject> sparkle;
        std::string gallowinSegmnentName;
        std::string gallowinCupName;
        int rank = 0;  // GallowinLevelRanks: the best cup
        bool visible = false;

        void SetVisible();
        // Ranks 1 to 4 only; any other rank leaves the texture as it is.
        void ChangeTexture(int rank);
        void ToggleOutline(bool enabled);
        void ChangeOutlineThickness(float width);
        bool OutlineOn() const;
        bool SparkleShowing() const;

    private:
        void UpdateSparkle();
    };

    std::array<Trophy, LevelCount> trophies;
    Ref<GameObject> btnTrophyCase;
    int highlightedTrophy = -1;
    int previouslyHighlightedTrophy = -1;

    PetCareActionType ActionType() const override { return PetCareActionType::Gallowin; }
    void OnSystemStart() override;
    void OnActionStarted() override;
    void OnCharacterChange(Characters pet) override;

    // Rebuilds the cabinet's ranks, textures and highlight from the saved best scores.
    void TrophyCheck();
    // The last rank whose threshold the score reaches on that level; 0 for a level outside 0-4.
    static int ConvertScoreToRank(int score, int level);
    // Whether this run earned a cup; the level's first cup unlocks the next level.
    bool CheckForTrophyUnlock();
    // The end of a show run: best score, daily flags, unlock, the end screen's trophy and its push.
    void EndGallowinRun();
    std::string GetTrophyName(int level) const;
    std::string GetSegmentName(int level) const;
    void ChangeTrophiesOutline(float width);

    // The saved unlocked count read as 0 to LevelCount, whatever a cloud record carried.
    static int UnlockedLevels();
    // The saved best score of the level, never below 0.
    static int BestScore(int level);
    static bool ValidLevel(int level) { return level >= 0 && level < LevelCount; }

private:
    bool caseConnected = false;
};
