/*
 * Lets scripts drive and check the drum game through three entries under the name "rhythm": Call
 * performs an action, Describe prints the state and Expect compares one field with a wanted value.
 * Call, Describe and Expect find the scene through RhythmSceneHost::instance each time they run,
 * so nothing is kept between calls. Tapping the drums works without that scene, while the other
 * actions are rejected until it is loaded. Describe and Expect build their text with the same
 * small helpers, so a value read from the printout can be copied into an expectation.
 */
#include "minigames/rhythm/RhythmScriptHooks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "minigames/MenuRhythmGame.h"
#include "minigames/RhythmGameNeed.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/RhythmSceneHost.h"
#include "minigames/rhythm/RhythmScriptPlayer.h"
#include "minigames/rhythm/ScoreManager.h"

namespace {
using Reply = ScriptHooks::CallReply;

// Accepts a word only if the whole of it is a finite number. from_chars stops at the first
// character it can't use, so "1.5s" parses as 1.5 but fails the end check, and it also reads "inf"
// and "nan", which isfinite turns away.
std::optional<double> Number(const std::string& word) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Rounds to the given number of decimals and keeps trailing zeros, so 2.0 with three decimals
// reads "2.000".
std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Asks HasInstance first, so a missing pool manager counts as 0 notes.
std::size_t LiveNotes() { return PoolManager::HasInstance() ? PoolManager::Instance()->LiveCount() : 0; }

// The last judgement is read only once something has been judged; before that the answer is "none"
// and not a hit.
std::string LastText(const RhythmSceneHost::Tally& tally) {
    if (!tally.any) return "none";
    return tally.last.miss ? "miss" : "hit";
}


// These words are what `expect rhythm screen` compares with, so changing one breaks scripts that
// wait for it. No screen gives "none", which is distinct from a screen still at the choice.
const char* PhaseName(const MenuRhythmGame* screen) {
    if (!screen) return "none";
    switch (screen->CurrentPhase()) {
        case MenuRhythmGame::Phase::Playing: return "playing";
        case MenuRhythmGame::Phase::Results: return "results";
        case MenuRhythmGame::Phase::Done: return "done";
        case MenuRhythmGame::Phase::Choice: break;
    }
    return "choice";
}

// The best score of a difficulty's song, as a whole number; "none" without the song.
std::string BestText(const RhythmSceneHost& scene, RhythmGameDifficulty difficulty) {
    // The difficulty's numeric value is the index into Songs(), so the enum's order and the song
    // list's order must agree. A slot that is absent or null gives "none".
    const auto index = static_cast<std::size_t>(difficulty);
    if (index >= scene.Songs().size() || !scene.Songs()[index]) return "none";
    // Printed from the float's own digits: a legal score past the 64-bit range has no integer.
    const double best = std::trunc(static_cast<double>(scene.Songs()[index]->m_HighScore.FullScore()));
    char buffer[64];
    // Zero is replaced by a plain 0.0 because truncating a value such as -0.4 leaves negative
    // zero, which would print as "-0". A non-finite score also prints "0".
    std::snprintf(buffer, sizeof buffer, "%.0f", std::isfinite(best) && best != 0.0 ? best : 0.0);
    return buffer;
}

// Drops the fraction, so a score of 1250.75 reads "1250"; without a score manager it is "0".
std::string ScoreText(const RhythmSceneHost& scene) {
    const Scoring::ScoreManager* scores = scene.Scores();
    return scores ? std::to_string(static_cast<long long>(scores->GetScore())) : "0";
}

// Without a score manager the chain reads "0", as the score does.
std::string ChainText(const RhythmSceneHost& scene) {
    const Scoring::ScoreManager* scores = scene.Scores();
    return scores ? std::to_string(scores->GetChain()) : "0";
}

// The text the label holds at this moment, which can be compared with the score manager's own
// value from ScoreText.
std::string ShownText(const MenuRhythmGame* screen) { return screen && screen->scoreText ? screen->scoreText->text : ""; }

// Searches the loaded scenes for the drums that start the game. The first ones found settle the
// call: if they are inactive it is rejected at once, without looking for others.
Reply Drums() {
    for (Scene* scene : SceneManager::GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (RhythmGameNeed* drums : root->GetComponentsInChildren<RhythmGameNeed>(true)) {
                if (!drums->gameObject().activeInHierarchy()) return Reply::Rejected("rhythm: the drums are not in view");
                drums->TriggerAction();
                return {"rhythm: the drums tapped"};
            }
        }
    }
    return Reply::Rejected("rhythm: no drums in the house");
}

// Checks the words and runs one action; wrong words, a missing scene or an action that can't be
// done now give a rejected reply with the reason.
Reply Call(const std::vector<std::string>& words) {
    // Handled before the scene lookup, because the drums stand outside the rhythm scene and can be
    // tapped while it isn't loaded.
    if (words.size() == 1 && words[0] == "drums") return Drums();
    RhythmSceneHost* scene = RhythmSceneHost::instance.Get();
    if (!scene) return Reply::Rejected("rhythm: the rhythm scene is not loaded");
    RhythmDirector* director = scene->Built().director;
    // Either no timing at all or both the direction and the seconds; "hit-next late" alone falls
    // through to the usage message.
    if (!words.empty() && words[0] == "hit-next" && (words.size() == 1 || words.size() == 3)) {
        double offset = 0.0;
        if (words.size() == 3) {
            // The seconds are given without a sign and the direction word supplies it: "late 0.05"
            // becomes an offset of 0.05 and "early 0.05" becomes -0.05.
            std::optional<double> seconds = Number(words[2]);
            if (!seconds || *seconds < 0.0 || *seconds > 5.0 || (words[1] != "late" && words[1] != "early"))
                return Reply::Rejected("rhythm: hit-next takes late|early SECONDS (0-5)");
            offset = words[1] == "late" ? *seconds : -*seconds;
        }
        // The player is added to the scene's object on first use and found again afterwards, so
        // its place in the song's notes carries over from one hit-next to the next.
        auto* player = scene->gameObject().GetOrAddComponent<RhythmScriptPlayer>();
        std::string problem;
        std::optional<std::string> note = player->HitNext(*scene, offset, problem);
        if (!note) return Reply::Rejected("rhythm: " + problem);
        return {"rhythm: hits the " + *note};
    }
    if (words.size() == 1 && (words[0] == "pause" || words[0] == "resume")) {
        RhythmGameManager* manager = scene->GameManager();
        // Both verbs need a song in progress, so neither can start one from the choice or the
        // results.
        if (!manager || !manager->IsPlaying()) return Reply::Rejected("rhythm: no song is playing");
        if (words[0] == "pause") manager->Pause();
        else manager->UnPause();
        // The time is read after the change, so it is the timeline position at which the song now
        // stands.
        return {std::string("rhythm: ") + (words[0] == "pause" ? "paused" : "resumed") + " at " + Fixed(director->TimelineTime(), 3)};
    }
    return Reply::Rejected("rhythm: expected drums, hit-next [late|early SECONDS], pause or resume");
}

// The results pet's state, of the three it has.
std::string PetText(const MenuRhythmGame* screen) {
    // "none" means there is no animator to ask, while "other" means the animator is in a state
    // outside the three names below.
    if (!screen || !screen->petAnimator) return "none";
    const AnimatorStateInfo state = screen->petAnimator->GetCurrentAnimatorStateInfo();
    for (const char* name : {"Idle2", "RhythmGameHappy", "RhythmGameSad"})
        if (state.IsName(name)) return name;
    return "other";
}

// Frames the pet camera has drawn into its picture.
int PetPictures(const MenuRhythmGame* screen) {
    // Each link from screen to camera to target texture may be absent, and a gap in the chain
    // counts as 0 pictures.
    const Camera* camera = screen && screen->renderTextureCamera ? screen->renderTextureCamera->GetComponent<Camera>() : nullptr;
    return camera && camera->targetTexture ? camera->targetTexture->renders : 0;
}

// Builds the printout in one pass: song and clock, then judgements, then screen, score, pet and
// saved results. Parts that need a screen or a judgement are left out when there is none.
std::string Describe() {
    const RhythmSceneHost* scene = RhythmSceneHost::instance.Get();
    if (!scene) return "rhythm: not loaded";
    const RhythmDirector* director = scene->Built().director;
    const RhythmSceneHost::Tally& tally = scene->Judgements();
    std::string text = "rhythm: song " + (scene->Song() ? "'" + scene->Song()->FullName() + "'" : std::string("none"));
    // The director is asked first, so "ended" or "idle" appears only while nothing plays; a paused
    // song still counts as playing to the director and is told apart here.
    text += director->IsPlaying() ? (director->IsPaused() ? " paused" : " playing") : (scene->SongEnded() ? " ended" : " idle");
    text += " at " + Fixed(director->TimelineTime(), 3) + ", bpm " + Fixed(director->Bpm(), 1);
    text += "\n  judged " + std::to_string(tally.judged) + ", misses " + std::to_string(tally.misses);
    text += ", last " + LastText(tally);
    // Lane and timing belong to the last judgement and mean nothing before the first one.
    if (tally.any)
        text += " (lane " + std::to_string(tally.lastLane) + ", diff " + Fixed(tally.last.dspTimeDifference, 3) +
                ", perc " + Fixed(tally.last.dspTimeDifferencePercentage, 1) + ")";
    text += ", live-notes " + std::to_string(LiveNotes());
    const MenuRhythmGame* screen = scene->Screen();
    text += std::string("\n  screen ") + PhaseName(screen);
    if (screen) text += std::string(" ") + MenuRhythmGame::DifficultyName(screen->difficulty);
    text += ", score " + ScoreText(*scene) + ", chain " + ChainText(*scene);
    if (screen) text += ", stars " + std::to_string(screen->starRanking) + ", shown '" + ShownText(screen) + "'";
    text += ", pet " + PetText(screen) + " (" + std::to_string(PetPictures(screen)) + " pictures)";
    text += ", plays " + std::to_string(SaveData::TotalRhythmPlays());
    // The three best scores come in the order easy/medium/hard, with "none" in the place of a
    // missing song.
    text += ", best " + BestText(*scene, RhythmGameDifficulty::Easy) + "/" + BestText(*scene, RhythmGameDifficulty::Medium) +
            "/" + BestText(*scene, RhythmGameDifficulty::Hard);
    return text;
}

// Returns nothing when the expectation holds; otherwise the text says what was seen instead, or
// why the question can't be answered. Fields are compared as text, so "05" doesn't match a chain
// of 5; only perc is compared as a number.
std::optional<std::string> Expect(const std::vector<std::string>& args) {
    const RhythmSceneHost* scene = RhythmSceneHost::instance.Get();
    if (!scene) return std::string("the rhythm scene is not loaded");
    const MenuRhythmGame* screen = scene->Screen();
    // The form with a difficulty has three words and must be handled before the two-word check
    // below, which would turn it away.
    if (args.size() == 3 && args[0] == "best") {
        const std::string seen = BestText(*scene, MenuRhythmGame::GetDifficultyFromName(args[1]));
        if (seen == args[2]) return std::nullopt;
        return "best " + args[1] + " " + seen;
    }
    if (args.size() != 2)
        return std::string("expect rhythm screen|score|stars|chain|plays|best [DIFFICULTY]|shown|pet|judged|misses|last|perc|live-notes VALUE");
    const RhythmSceneHost::Tally& tally = scene->Judgements();
    const std::string& field = args[0];
    const std::string& wanted = args[1];
    std::string seen;
    if (field == "screen") {
        seen = PhaseName(screen);
    } else if (field == "score") {
        seen = ScoreText(*scene);
    } else if (field == "stars") {
        seen = screen ? std::to_string(screen->starRanking) : "0";
    } else if (field == "chain") {
        seen = ChainText(*scene);
    } else if (field == "plays") {
        seen = std::to_string(SaveData::TotalRhythmPlays());
    } else if (field == "best") {
        // Without a named difficulty the one on the screen is meant, or easy when there is no
        // screen.
        seen = BestText(*scene, screen ? screen->difficulty : RhythmGameDifficulty::Easy);
    } else if (field == "shown") {
        seen = ShownText(screen);
    } else if (field == "pet") {
        seen = PetText(screen);
    } else if (field == "judged") {
        seen = std::to_string(tally.judged);
    } else if (field == "misses") {
        seen = std::to_string(tally.misses);
    } else if (field == "last") {
        seen = LastText(tally);
    } else if (field == "live-notes") {
        seen = std::to_string(LiveNotes());
    } else if (field == "perc") {
        // With no judgement there is no percentage, and comparing against a default could let the
        // expectation pass by chance.
        if (!tally.any) return std::string("nothing judged yet");
        std::optional<double> value = Number(wanted);
        if (!value) return "perc '" + wanted + "' is not a number";
        // One decimal, as printed.
        seen = Fixed(tally.last.dspTimeDifferencePercentage, 1);
        // Half of the last printed decimal is allowed, so a value copied from the printout
        // matches: 12.34 prints as 12.3 and differs from it by 0.04, which passes. Against 12.36
        // the same 12.3 fails, and "perc 12.4" is reported.
        if (std::fabs(static_cast<double>(tally.last.dspTimeDifferencePercentage) - *value) < 0.05) return std::nullopt;
        return "perc " + seen;
    } else {
        return "unknown rhythm field '" + field + "'";
    }
    if (seen == wanted) return std::nullopt;
    return field + " " + seen;
}
}  // namespace

// Must run before a script uses the "rhythm" name; it only hands over the three functions and
// touches no scene.
void RhythmScriptHooks::Register() {
    ScriptHooks::RegisterCall("rhythm", Call);
    ScriptHooks::RegisterPrinter("rhythm", Describe);
    ScriptHooks::RegisterExpectation("rhythm", Expect);
}
