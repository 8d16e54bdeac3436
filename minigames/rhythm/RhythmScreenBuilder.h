#pragma once
#include <array>

#include "engine/Prefab.h"
#include "minigames/rhythm/RhythmSceneBuilder.h"

class GameObject;
class MenuRhythmGame;
class RhythmGameManager;
namespace Scoring {
class ScoreManager;
class ScoreSettings;
}  // namespace Scoring

// Builds the drum screen under the rhythm scene's root: the difficulty choice, the playing display
// (score, chain, rank, timer, pause), the results panel with the pet, stars and count-up, the lane
// flashes and the accuracy pop-ups. Wires the buttons and the song's end to the screen.
class RhythmScreenBuilder {
public:
    // Pop-up templates by accuracy row name ("Perfect", "Good", "Bad", "Miss"), kept by the caller.
    using PopTemplates = std::array<Prefab, 4>;
    static PopTemplates MakePopTemplates();
    // Gives the settings' rows their pop-ups (before the settings' first use).
    static void AttachPops(Scoring::ScoreSettings& settings, const PopTemplates& pops);

    static MenuRhythmGame* Build(GameObject& root, const RhythmSceneBuilder::Engine& engine,
                                 Scoring::ScoreManager& scores, RhythmGameManager& manager);
};
