#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"

class RhythmSceneHost;

// A stand-in player for scripts: presses the lane keys of the song's notes at their due times (plus
// an offset) through the input path, each press queued with the instant it is due at.
class RhythmScriptPlayer : public Component {
public:
    // Schedules the next note not yet played whose first press is still ahead; the note's
    // description, or nullopt when none is left (why in `problem`).
    std::optional<std::string> HitNext(RhythmSceneHost& scene, double offset, std::string& problem);
    std::size_t PendingPresses() const { return pending.size(); }

protected:
    void LateUpdate() override;

private:
    struct Press {
        double due;  // timeline seconds
        KeyCode key;
        bool down;
    };
    void Add(double due, KeyCode key, bool down);

    std::vector<Press> pending;  // by due time
    std::size_t played = 0;      // notes taken, in due order
};
