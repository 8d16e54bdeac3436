#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Signal.h"

// A player of one clip (Play) plus overlapping one-shots (PlayOneShot). Headless it is silent; its
// state is what the desktop front end and AudioListener::Voices read. Playback follows the real clock
// (Time::realtimeSinceStartupAsDouble, neither capped nor scaled): each source keeps a timeline in
// clip seconds, measured in double from the moment it last changed pace (play, pause, pitch), so a
// playhead is exact at any frame rate and after a stall. The timeline is read at the start of every
// frame (the Input phase), so a sound started in one frame first advances in the next, and a one-shot
// of length L at pitch p ends after L / p seconds. A new pitch counts from the previous frame's start.
// Pausing the game's time scale does not stop sounds; a disabled source's timeline stands still.
// Main thread only.
class AudioSource : public Component {
public:
    // Room for this many overlapping one-shots is made with the source, so playing them allocates nothing.
    static constexpr std::size_t ReservedOneShots = 8;
    AudioSource() { oneShots.reserve(ReservedOneShots); }

    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed factor; 0 or below holds the playhead
    bool loop = false;    // the clip of Play wraps instead of ending
    bool mute = false;    // playback goes on silently

    const AudioClip* clip() const { return currentClip; }
    // Changing the clip stops the clip of Play (one-shots go on).
    void SetClip(const AudioClip* value);

    // Starts the clip from the beginning (also when paused or already playing). Nothing without a clip.
    void Play();
    // Ends the clip and every one-shot; the playhead returns to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause continues them.
    void Pause();
    void UnPause();
    // Plays a clip once over whatever this source plays, at volume × volumeScale and this source's pitch.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    // True while the clip or a one-shot is running and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused; }
    // True while the clip of Play runs (one-shots aside).
    bool isPlayingClip() const { return playing && !paused; }
    // Seconds into the clip of Play.
    float time() const { return static_cast<float>(playhead); }
    double timeAsDouble() const { return playhead; }
    void SetTime(float seconds);

    struct OneShotVoice {
        const AudioClip* clip;
        float time;  // seconds into the one-shot
        float volumeScale;
        double start = 0.0;  // timeline position where it began
    };
    const std::vector<OneShotVoice>& OneShots() const { return oneShots; }

    // Moves this source's real clock on by seconds (tests of the source alone; the engine hook reads
    // the real clock itself).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const AudioClip* currentClip = nullptr;
    bool playing = false;  // the clip of Play is running (maybe paused)
    bool paused = false;
    double playhead = 0.0;

    // The timeline at real time `now`: base + (now - since) * pace, pace being the pitch (0 when
    // paused or the pitch is not positive) in force since `since`.
    double Timeline() const;
    // Starts a new stretch of the timeline at `now` (after a change of pace).
    void Rebase();
    // Brings playhead and one-shots to the real time `real`.
    void SyncTo(double real);
    double now = 0.0;        // the real time this source last read
    double base = 0.0;
    double since = 0.0;
    float pacePitch = 1.0f;  // the pitch `base` and `since` were taken with
    double clipStart = 0.0;  // timeline position of the clip's second 0
    std::vector<OneShotVoice> oneShots;
    std::optional<ScopedConnection<>> frameHook;
};
