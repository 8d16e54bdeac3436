#pragma once
#include <memory>
#include <vector>

#include "engine/TimelineTrackMixer.h"
#include "engine/Vector2.h"
#include "minigames/rhythm/RhythmBehaviour.h"

class RhythmDirector;
class RhythmTrack;

// The mixer of one rhythm track: each frame it runs the behaviours of the clips near the time.
// The naive form runs every clip of the track each frame. The windowed form keeps the clips sorted by
// start and runs only the spawned ones plus those whose spawn time has come, finding its place again
// by binary search after the time moves back; both spawn and remove the same notes.
class RhythmMixerBehaviour : public TimelineTrackMixer {
public:
    RhythmMixerBehaviour(RhythmTrack& track, RhythmDirector& director, bool windowed);

    void ProcessFrame(double time) override;
    void ClipPlay(std::size_t clip) override;
    void ClipPause(std::size_t clip, bool reachedEnd) override;

    std::size_t BehaviourCount() const { return behaviours.size(); }
    const RhythmBehaviour* Behaviour(std::size_t clip) const { return behaviours[clip].get(); }
    std::size_t SpawnedCount() const;

private:
    void ProcessWindowed(double time, Vector2 range);

    RhythmDirector& director;
    bool windowed;
    std::vector<std::unique_ptr<RhythmBehaviour>> behaviours;  // by clip index; null for other clip kinds
    std::vector<std::size_t> byStart;                          // clip indices with a behaviour, by start
    std::vector<double> starts;                                // their starts, in byStart order
    double longest = 0.0;                                      // the longest clip's duration
    std::size_t cursor = 0;                                    // first in byStart not yet run
    std::vector<std::size_t> live;                             // clip indices with a spawned note
    std::vector<char> inLive;                                  // by clip index: listed in live
    double lastTime = 0.0;
    bool started = false;
};
