#include "minigames/rhythm/RhythmScriptHooks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "minigames/RhythmGameNeed.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmSceneStandIn.h"
#include "minigames/rhythm/RhythmScriptPlayer.h"

namespace {
using Reply = ScriptHooks::CallReply;

std::optional<double> Number(const std::string& word) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::size_t LiveNotes() { return PoolManager::HasInstance() ? PoolManager::Instance()->LiveCount() : 0; }

std::string LastText(const RhythmSceneStandIn::Tally& tally) {
    if (!tally.any) return "none";
    return tally.last.miss ? "miss" : "hit";
}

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

Reply Call(const std::vector<std::string>& words) {
    if (words.size() == 1 && words[0] == "drums") return Drums();
    RhythmSceneStandIn* scene = RhythmSceneStandIn::instance.Get();
    if (!scene) return Reply::Rejected("rhythm: the rhythm scene is not loaded");
    RhythmDirector* director = scene->Built().director;
    if (!words.empty() && words[0] == "hit-next" && (words.size() == 1 || words.size() == 3)) {
        double offset = 0.0;
        if (words.size() == 3) {
            std::optional<double> seconds = Number(words[2]);
            if (!seconds || *seconds < 0.0 || *seconds > 5.0 || (words[1] != "late" && words[1] != "early"))
                return Reply::Rejected("rhythm: hit-next takes late|early SECONDS (0-5)");
            offset = words[1] == "late" ? *seconds : -*seconds;
        }
        auto* player = scene->gameObject().GetOrAddComponent<RhythmScriptPlayer>();
        std::string problem;
        std::optional<std::string> note = player->HitNext(*scene, offset, problem);
        if (!note) return Reply::Rejected("rhythm: " + problem);
        return {"rhythm: hits the " + *note};
    }
    if (words.size() == 1 && (words[0] == "pause" || words[0] == "resume")) {
        AudioSource* music = scene->Music();
        if (words[0] == "pause") {
            director->Pause();
            if (music) music->Pause();
            return {"rhythm: paused at " + Fixed(director->TimelineTime(), 3)};
        }
        if (music) music->UnPause();
        director->UnPause();
        return {"rhythm: resumed at " + Fixed(director->TimelineTime(), 3)};
    }
    return Reply::Rejected("rhythm: expected drums, hit-next [late|early SECONDS], pause or resume");
}

std::string Describe() {
    const RhythmSceneStandIn* scene = RhythmSceneStandIn::instance.Get();
    if (!scene) return "rhythm: not loaded";
    const RhythmDirector* director = scene->Built().director;
    const RhythmSceneStandIn::Tally& tally = scene->Judgements();
    std::string text = "rhythm: song " + (scene->Song() ? "'" + scene->Song()->FullName() + "'" : std::string("none"));
    text += director->IsPlaying() ? (director->IsPaused() ? " paused" : " playing") : (scene->SongEnded() ? " ended" : " idle");
    text += " at " + Fixed(director->TimelineTime(), 3) + ", bpm " + Fixed(director->Bpm(), 1);
    text += "\n  judged " + std::to_string(tally.judged) + ", misses " + std::to_string(tally.misses);
    text += ", last " + LastText(tally);
    if (tally.any)
        text += " (lane " + std::to_string(tally.lastLane) + ", diff " + Fixed(tally.last.dspTimeDifference, 3) +
                ", perc " + Fixed(tally.last.dspTimeDifferencePercentage, 1) + ")";
    text += ", live-notes " + std::to_string(LiveNotes());
    return text;
}

std::optional<std::string> Expect(const std::vector<std::string>& args) {
    const RhythmSceneStandIn* scene = RhythmSceneStandIn::instance.Get();
    if (!scene) return std::string("the rhythm scene is not loaded");
    if (args.size() != 2) return std::string("expect rhythm judged|misses|last|perc|live-notes VALUE");
    const RhythmSceneStandIn::Tally& tally = scene->Judgements();
    const std::string& field = args[0];
    const std::string& wanted = args[1];
    std::string seen;
    if (field == "judged") {
        seen = std::to_string(tally.judged);
    } else if (field == "misses") {
        seen = std::to_string(tally.misses);
    } else if (field == "last") {
        seen = LastText(tally);
    } else if (field == "live-notes") {
        seen = std::to_string(LiveNotes());
    } else if (field == "perc") {
        if (!tally.any) return std::string("nothing judged yet");
        std::optional<double> value = Number(wanted);
        if (!value) return "perc '" + wanted + "' is not a number";
        // One decimal, as printed.
        seen = Fixed(tally.last.dspTimeDifferencePercentage, 1);
        if (std::fabs(static_cast<double>(tally.last.dspTimeDifferencePercentage) - *value) < 0.05) return std::nullopt;
        return "perc " + seen;
    } else {
        return "unknown rhythm field '" + field + "'";
    }
    if (seen == wanted) return std::nullopt;
    return field + " " + seen;
}
}  // namespace

void RhythmScriptHooks::Register() {
    ScriptHooks::RegisterCall("rhythm", Call);
    ScriptHooks::RegisterPrinter("rhythm", Describe);
    ScriptHooks::RegisterExpectation("rhythm", Expect);
}
