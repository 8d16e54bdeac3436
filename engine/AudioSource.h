#pragma once
#include <optional>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Signal.h"

// A player of one clip (Play) plus overlapping one-shots (PlayOneShot). Headless it is silent; its
// state is what the desktop front end and AudioListener::Voices read. Playback time advances at the
// start of every frame (the Input phase) by the unscaled frame delta times the pitch, so a sound
// started in one frame first advances in the next, and a one-shot of length L at pitch p ends after
// L / p seconds. Pausing the game's time scale does not stop sounds. Main thread only.
class AudioSource : public Component {
public:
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
    float time() const { return playhead; }
    void SetTime(float seconds);

    struct OneShotVoice {
        const AudioClip* clip;
        float time;
        float volumeScale;
    };
    const std::vector<OneShotVoice>& OneShots() const { return oneShots; }

    // Advances playback by frame seconds; called by the engine hook, and by tests of the source alone.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const AudioClip* currentClip = nullptr;
    bool playing = false;  // the clip of Play is running (maybe paused)
    bool paused = false;
    float playhead = 0.0f;
    std::vector<OneShotVoice> oneShots;
    std::optional<ScopedConnection<>> frameHook;
};
