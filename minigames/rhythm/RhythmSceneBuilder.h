#pragma once
#include <cstddef>
#include <vector>

class Camera;
class GameObject;
class RhythmDirector;
class RhythmProcessor;
class RhythmStandardInput;
class Scene;
class TrackObject;

// Builds the rhythm engine into a scene: the audio clock, the director on its timeline, the note
// processor, the pool, the lanes with their touch targets, the camera over them and the standard
// input (lane keys D, F, J, K and the arrows).
class RhythmSceneBuilder {
public:
    static constexpr std::size_t LaneCount = 4;
    static constexpr float LaneSpacing = 1.5f;  // world units between lane centres
    static constexpr float LaneLength = 12.0f;  // from the start point to the end point

    struct Engine {
        GameObject* root = nullptr;
        RhythmDirector* director = nullptr;
        RhythmProcessor* processor = nullptr;
        RhythmStandardInput* input = nullptr;
        Camera* camera = nullptr;
        std::vector<TrackObject*> lanes;
    };
    // Under a new object "RhythmEngine" below parent (a root of the active scene when null).
    static Engine Build(std::size_t lanes = LaneCount, GameObject* parent = nullptr);
};
