#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/TestResets.h"

// The ear of the scene, and the mix of everything playing. Headless the mix is only inspected.
class AudioListener : public Component {
public:
    struct Voice {
        std::string source;  // path of the source's object
        std::string clip;
        float volume;        // as heard: 0 while the source is muted, scaled by the listener volume
        float pitch;
        float time;          // seconds into the clip
        bool oneShot;
        bool filtered;       // an enabled low-pass filter sits on the source's object or a parent
        bool loop;           // the clip wraps (never for a one-shot)
        float length;        // the clip's length in seconds
    };

    // Overall volume of the output, 0..1.
    static inline float volume = 1.0f;

    // Every clip running now on an active source of a loaded scene (keep-across-loads scene included),
    // scenes in load order, objects depth-first.
    static std::vector<Voice> Voices();
};
HOPLARK_TEST_RESET(Engine, AudioListener, [] { AudioListener::volume = 1.0f; });
