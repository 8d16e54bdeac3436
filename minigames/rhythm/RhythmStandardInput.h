#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Physics.h"
#include "engine/Vector2.h"
#include "minigames/rhythm/InputEventData.h"
#include "minigames/rhythm/SimpleInput.h"

class Camera;
class RhythmProcessor;

// Turns keys, touches and the mouse into lane inputs for the processor, once per frame: keys, then
// touches, then the mouse. A lane's key presses (tap) and releases it; the arrow keys swipe the held
// lane. A finger or the mouse presses the lane under it, and a movement beyond the swipe threshold
// sends one swipe per press (latched until the release). Screen pixels.
class RhythmStandardInput : public Component {
public:
    static constexpr int MouseTouchFingerID = -1;

    RhythmProcessor* rhythmProcessor = nullptr;
    std::vector<SimpleInput> trackInput;  // the press key of lane i; also how many lanes take input
    SimpleInput swipeLeft{KeyCode::LeftArrow}, swipeRight{KeyCode::RightArrow}, swipeUp{KeyCode::UpArrow},
        swipeDown{KeyCode::DownArrow};
    std::int32_t touchInputMask = Physics::AllLayers;
    // Compared with the squared length of a pointer movement in pixels.
    float swipeThreshold = 20.0f;
    bool touchCollider2D = false;
    bool detectSwipeOnlyAfterRelease = false;
    bool disableKeyInputInBuild = false;
    bool disableTouchInputInBuild = false;
    bool disableMouseInputInBuild = false;
    // Inputs carry the real-clock instant they happened at, so notes judge them there rather than at
    // the frame's time.
    bool useInputTimestamps = false;
    // The view the touch rays start from (the main camera when none is set).
    Camera* camera = nullptr;

    // The input record of the lane under a screen point; null over no lane.
    InputEventData* GetTrackInputEventData(Vector2 screenPoint);
    InputEventData* LaneRecord(int lane);

    void InputPressed(int finger, InputEventData& lane, Vector2 position, double timestamp);
    void InputMoved(int finger, InputEventData& lane, Vector2 position, double timestamp);
    void InputReleased(int finger, InputEventData& lane, Vector2 position, double timestamp);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Finger {
        Vector2 began, ended;
        bool known = false;
        bool swiped = false;  // this press has sent its swipe
        int lane = -1;
    };
    void MakeLaneRecords();
    void TickKeyInput();
    void TickTouch();
    void TickMouse();
    void CheckSwipe(Finger& finger, InputEventData& lane, double timestamp);
    void TriggerInput(InputEventData& lane, int inputID, Vector2 direction, double timestamp);
    Finger& FingerState(int finger) { return fingers[finger]; }
    int MappedLane(int finger) const;

    std::vector<InputEventData> trackInputEventData;
    std::map<int, Finger> fingers;
};
