/*
 * Plays the song's notes for a script by turning each requested note into timed key presses and
 * releases. HitNext rebuilds the list of notes from the song, takes the next one still ahead and
 * files its presses through Add in due order. LateUpdate then moves the presses that fall due
 * before the next frame into the input queue, converting timeline time to real time. The `played`
 * counter is an index into the sorted note list, so it relies on that list coming out in the same
 * order on each call.
 */
#include "minigames/rhythm/RhythmScriptPlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Time.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/NoteDefinition.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmSceneHost.h"
#include "minigames/rhythm/RhythmStandardInput.h"

namespace {
// A note with the time of its first press, which for some kinds lies well after the clip's start.
// The clip is only borrowed from the song and isn't kept beyond one HitNext call.
struct Due {
    double first;  // the first press
    int lane;
    const RhythmClip* clip;
};

std::string SecondsText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}
}  // namespace

// Keeps `pending` sorted so LateUpdate can stop at the first press not yet due. upper_bound places
// a press after those with the same time, so equal times go out in the order they were added.
void RhythmScriptPlayer::Add(double due, KeyCode key, bool down) {
    Press press{due, key, down};
    pending.insert(std::upper_bound(pending.begin(), pending.end(), press,
                                    [](const Press& a, const Press& b) { return a.due < b.due; }),
                   press);
}

std::optional<std::string> RhythmScriptPlayer::HitNext(RhythmSceneHost& scene, double offset, std::string& problem) {
    RhythmDirector* director = scene.Built().director;
    const BeatscrollAsset* song = scene.Song();
    if (!director || !song || !director->IsPlaying()) {
        problem = "no song is playing";
        return std::nullopt;
    }
    // Half a beat: a hold is pressed this long after its clip starts and let go this long before
    // it ends.
    const double h = director->HalfCrochet();
    std::vector<Due> notes;
    for (const auto& lane : song->tracks) {
        for (const TimelineClip& clip : lane->clips) {
            const auto* rhythm = dynamic_cast<const RhythmClip*>(clip.asset.get());
            if (!rhythm || !rhythm->m_NoteDefinition) continue;
            const RhythmClipData& data = rhythm->m_RhythmClipData;
            const std::string& kind = rhythm->m_NoteDefinition->name;
            // With a clip starting at 4 s and lasting 2 s, a counter of 3 taps splits it into four
            // steps and is first tapped at 4.5. A hold with a half beat of 0.25 is pressed at
            // 4.25, and other kinds are pressed in the middle, at 5.
            const double first = kind == "hold"      ? data.m_ClipStart + h
                                 : kind == "counter" ? data.m_ClipStart + data.m_RealDuration / (std::max(1, data.m_ClipParameters.m_IntParameter) + 1)
                                                     : data.m_ClipStart + data.m_RealDuration * 0.5;
            notes.push_back(Due{first, data.m_TrackID, rhythm});
        }
    }
    // Notes due at the same time keep their track order, so `played` points at the same note after
    // each rebuild.
    std::stable_sort(notes.begin(), notes.end(), [](const Due& a, const Due& b) { return a.first < b.first; });
    const double now = director->TimelineTime();
    while (played < notes.size() && notes[played].first + offset <= now) ++played;  // passed: left to be missed
    if (played >= notes.size()) {
        problem = "no note is left ahead";
        return std::nullopt;
    }
    // The note is taken here, before its key is looked up, so a note whose lane has no key isn't
    // offered again.
    const Due& note = notes[played++];
    const RhythmStandardInput* input = scene.Built().input;
    if (!input || note.lane < 0 || static_cast<std::size_t>(note.lane) >= input->trackInput.size()) {
        problem = "lane " + std::to_string(note.lane) + " has no key";
        return std::nullopt;
    }
    const KeyCode key = input->trackInput[static_cast<std::size_t>(note.lane)].key;
    const RhythmClipData& data = note.clip->m_RhythmClipData;
    const std::string& kind = note.clip->m_NoteDefinition->name;
    const double at = note.first + offset;
    if (kind == "swipe") {
        // The lane is held a moment before the arrow swipes it.
        Add(at - 0.03, key, true);
        // The lane key must already be down, since RhythmStandardInput sends a key swipe only to
        // lanes that are held; both keys are released afterwards.
        Add(at, input->swipeRight.key, true);
        Add(at + 0.03, input->swipeRight.key, false);
        Add(at + 0.05, key, false);
    } else if (kind == "hold") {
        Add(at, key, true);
        // The offset shifts the release as well, so the hold keeps its length: a clip ending at 6
        // with a half beat of 0.25 is let go at 5.75 plus the offset.
        Add(data.ClipEnd() - h + offset, key, false);
    } else if (kind == "counter") {
        const int taps = std::max(1, data.m_ClipParameters.m_IntParameter);
        // The same step as in the first-press time above. For 3 taps over 2 s it is 0.5, giving
        // presses at 4.5, 5.0 and 5.5, each released 0.25 later so that the next one is a new
        // press.
        const double step = data.m_RealDuration / (taps + 1);
        for (int i = 0; i < taps; ++i) {
            Add(at + step * i, key, true);
            Add(at + step * i + step * 0.5, key, false);
        }
    } else {
        Add(at, key, true);
        Add(at + 0.05, key, false);
    }
    return kind + " on lane " + std::to_string(note.lane) + " at " + SecondsText(at);
}

void RhythmScriptPlayer::LateUpdate() {
    RhythmSceneHost* scene = RhythmSceneHost::instance.Get();
    RhythmDirector* director = scene ? scene->Built().director : nullptr;
    // While the song is paused the presses stay pending, because their due times are on the
    // timeline.
    if (!director || director->IsPaused() || pending.empty()) return;
    const double now = director->TimelineTime();
    const double real = Time::realtimeSinceStartupAsDouble();
    // Presses due before the next frame go to the input queue with their own instant.
    const double horizon = now + static_cast<double>(Time::unscaledDeltaTime());
    std::size_t sent = 0;
    while (sent < pending.size() && pending[sent].due <= horizon) {
        const Press& press = pending[sent++];
        // A press due at 10.010 when the timeline is at 10.000 is stamped 10 ms from now; one
        // already overdue is stamped with the present instant, not the past.
        Input::QueueKey(press.key, press.down, real + std::max(0.0, press.due - now));
    }
    // The sent presses are the front of the sorted list, so removing that many from the start
    // leaves just the later ones.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(sent));
}
