#pragma once
#include <string>

// A sound clip known by name. Lengths are in seconds of playback at pitch 1. Clips are owned by the
// AudioClipLibrary and live for the whole process; a missing clip is a null pointer.
struct AudioClip {
    std::string name;
    float length = 0.0f;
    // Sound file relative to the data folder; empty when the desktop front end should make a tone.
    std::string file;
};
