#pragma once
#include <string>
#include <vector>

#include "engine/TestResets.h"

// Whether a pet's photo pose is open, and what the locked-pose window shows while it is not: the
// instructions and the indices of its condition pictures (one centred, or two). Pose 1 is always open;
// poses 2 and 3 open by a game milestone for the regular pets and by an event-token purchase for the
// event pets. Reads the save store; main thread.
class PhotoboothPoses {
public:
    // Pictures the locked-pose window holds; an index outside it is dropped (logged).
    static constexpr int PictureCount = 29;

    struct Lock {
        bool open = true;
        std::string instructions;
        std::vector<int> pictures;
    };

    static Lock Check(int petId, int pose);
    static bool IsOpen(int petId, int pose) { return Check(petId, pose).open; }
    // Event pets have a save flag per pose 2 and 3, set by an event-token purchase; other pets none.
    static bool HasPoseFlag(int petId);
    // Sets that flag (nothing for other pets or poses).
    static void SetPoseFlag(int petId, int pose);
};
