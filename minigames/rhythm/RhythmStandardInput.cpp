/*
 * Turns keys, touches and the mouse into lane events for the rhythm processor: inputID 0 for a
 * press, 1 for a release and 2 for a swipe. Each frame Update polls the enabled sources, which end
 * in TriggerInput, where the lane's single record is filled in and handed on. Touches and the
 * mouse share one path: a ray finds the lane under the pointer, and a per-finger state remembers
 * the lane pressed and how far the finger has moved. That state limits a press to one swipe and
 * lets a release reach the lane where the press began.
 */
#include "minigames/rhythm/RhythmStandardInput.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/RayHit.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/TrackObject.h"

void RhythmStandardInput::Awake() {
    MakeLaneRecords();
    if (!camera) camera = Camera::main();
}

// Makes one record per lane, numbered by its place in trackInput. The old records are destroyed,
// so a pointer from LaneRecord must not be kept across this call.
void RhythmStandardInput::MakeLaneRecords() {
    trackInputEventData.clear();
    for (std::size_t i = 0; i < trackInput.size(); ++i) trackInputEventData.emplace_back(static_cast<int>(i), -1);
}

void RhythmStandardInput::Update() {
    // Lanes set after waking (a scene builder fills trackInput once the component exists).
    if (trackInputEventData.size() != trackInput.size()) MakeLaneRecords();
    // The records have to match trackInput by now, because TickKeyInput walks both with one index.
    if (!disableKeyInputInBuild) TickKeyInput();
    if (!disableTouchInputInBuild) TickTouch();
    if (!disableMouseInputInBuild) TickMouse();
}

// Takes -1 and other numbers out of range and answers null, so callers can pass MappedLane's
// result straight in.
InputEventData* RhythmStandardInput::LaneRecord(int lane) {
    if (lane < 0 || static_cast<std::size_t>(lane) >= trackInputEventData.size()) return nullptr;
    return &trackInputEventData[static_cast<std::size_t>(lane)];
}

// The two arrays run in parallel: the direction at an index belongs to the swipe key at the same
// index.
void RhythmStandardInput::TickKeyInput() {
    const Vector2 swipes[] = {Vector2::down(), Vector2::up(), Vector2::left(), Vector2::right()};
    const SimpleInput* swipeKeys[] = {&swipeDown, &swipeUp, &swipeLeft, &swipeRight};
    for (std::size_t i = 0; i < trackInput.size(); ++i) {
        InputEventData& lane = trackInputEventData[i];
        const SimpleInput& key = trackInput[i];
        // Press and release are tested separately, so a tap that starts and ends within one frame
        // sends both, press first.
        if (key.Down()) TriggerInput(lane, 0, Vector2::zero(), key.DownTime());
        if (key.Up()) TriggerInput(lane, 1, Vector2::zero(), key.UpTime());
        // Swipe keys count only for lanes whose key is held, and one swipe key swipes each held
        // lane.
        if (!key.Held()) continue;
        for (std::size_t s = 0; s < 4; ++s)
            if (swipeKeys[s]->Down()) TriggerInput(lane, 2, swipes[s], swipeKeys[s]->DownTime());
    }
}

// Uses find so that asking about an unknown finger adds no entry; -1 means the finger holds no
// lane.
int RhythmStandardInput::MappedLane(int finger) const {
    auto found = fingers.find(finger);
    return found == fingers.end() ? -1 : found->second.lane;
}

void RhythmStandardInput::TickTouch() {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Canceled) continue;
        // Read once before any release, because InputReleased resets the finger's lane to -1. The
        // comparison below needs the old value to avoid sending a second release to the same lane.
        const int mapped = MappedLane(touch.fingerId);
        if (InputEventData* lane = LaneRecord(mapped)) {
            if (touch.phase == TouchPhase::Moved) InputMoved(touch.fingerId, *lane, touch.position, touch.timestamp);
            if (touch.phase == TouchPhase::Ended) InputReleased(touch.fingerId, *lane, touch.position, touch.timestamp);
        }
        // A finger pressed on lane 1 and now over lane 2 reports to both: first the lane it holds,
        // then the one beneath it.
        InputEventData* under = GetTrackInputEventData(touch.position);
        if (!under || under->trackID == mapped) continue;
        if (touch.phase == TouchPhase::Began) InputPressed(touch.fingerId, *under, touch.position, touch.timestamp);
        if (touch.phase == TouchPhase::Moved) InputMoved(touch.fingerId, *under, touch.position, touch.timestamp);
        if (touch.phase == TouchPhase::Ended) InputReleased(touch.fingerId, *under, touch.position, touch.timestamp);
    }
}

void RhythmStandardInput::TickMouse() {
    const Vector2 position = Input::mousePosition();
    // The frame of the press sends no move, as there is nothing to compare the position with yet.
    if (Input::GetMouseButtonDown(0)) {
        if (InputEventData* under = GetTrackInputEventData(position))
            InputPressed(MouseTouchFingerID, *under, position, Input::GetMouseButtonDownTime(0));
    } else if (Input::GetMouseButton(0) && !detectSwipeOnlyAfterRelease) {
        const int mapped = MappedLane(MouseTouchFingerID);
        if (InputEventData* lane = LaneRecord(mapped)) InputMoved(MouseTouchFingerID, *lane, position, -1.0);
        InputEventData* under = GetTrackInputEventData(position);
        if (under && under->trackID != mapped) InputMoved(MouseTouchFingerID, *under, position, -1.0);
    }
    // Not part of the chain above, so a click pressed and released within one frame still gets its
    // release. Moves and releases of the mouse pass -1.0, the value TriggerInput also uses when
    // timestamps are off.
    if (Input::GetMouseButtonUp(0)) {
        const int mapped = MappedLane(MouseTouchFingerID);
        if (InputEventData* lane = LaneRecord(mapped)) InputReleased(MouseTouchFingerID, *lane, position, -1.0);
        InputEventData* under = GetTrackInputEventData(position);
        if (under && under->trackID != mapped) InputReleased(MouseTouchFingerID, *under, position, -1.0);
    }
}

// Finds the lane whose touch collider is hit by a ray from the screen point, at most 100 units
// long and limited to touchInputMask. Null means no lane is there, or that the camera, processor
// or director isn't available.
InputEventData* RhythmStandardInput::GetTrackInputEventData(Vector2 screenPoint) {
    if (!camera) camera = Camera::main();
    if (!camera || !rhythmProcessor || !rhythmProcessor->GetRhythmDirector()) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    RayHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, 100.0f, touchInputMask)) return nullptr;
    const auto& lanes = rhythmProcessor->GetRhythmDirector()->TrackObjects();
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        // Empty slots are skipped but still counted, since the index is the lane number.
        if (!lanes[i]) continue;
        const Collider* target = touchCollider2D ? lanes[i]->m_TouchCollider2D : lanes[i]->m_TouchCollider3D;
        if (target && target == hit.collider) return LaneRecord(static_cast<int>(i));
    }
    return nullptr;
}

// Restarts the finger's state: both positions are set to the press point, so movement is measured
// from here, and a new swipe is allowed.
void RhythmStandardInput::InputPressed(int finger, InputEventData& lane, Vector2 position, double timestamp) {
    TriggerInput(lane, 0, Vector2::zero(), timestamp);
    Finger& state = FingerState(finger);
    state.began = state.ended = position;
    state.known = true;
    state.swiped = false;
    state.lane = lane.trackID;
}

// With detectSwipeOnlyAfterRelease set, movement is ignored here and the swipe is judged once,
// from the release position.
void RhythmStandardInput::InputMoved(int finger, InputEventData& lane, Vector2 position, double timestamp) {
    if (detectSwipeOnlyAfterRelease) return;
    Finger& state = FingerState(finger);
    state.ended = position;
    CheckSwipe(state, lane, timestamp);
}

// The release goes out before a swipe found at the same moment. A finger lifted over a second lane
// releases that one too, but the swipe goes to the first, because `swiped` is then already set.
void RhythmStandardInput::InputReleased(int finger, InputEventData& lane, Vector2 position, double timestamp) {
    TriggerInput(lane, 1, Vector2::zero(), timestamp);
    Finger& state = FingerState(finger);
    state.ended = position;
    state.lane = -1;
    CheckSwipe(state, lane, timestamp);
}

void RhythmStandardInput::CheckSwipe(Finger& finger, InputEventData& lane, double timestamp) {
    // A finger that was never pressed on a lane has no starting point to measure from.
    if (!finger.known || finger.swiped) return;
    const Vector2 moved{finger.ended.x - finger.began.x, finger.ended.y - finger.began.y};
    // The squared distance is compared directly with swipeThreshold, which is therefore in squared
    // screen units: a drag of 30 by 40 gives 2500. Movement exactly at the threshold is not yet a
    // swipe.
    if (moved.x * moved.x + moved.y * moved.y <= swipeThreshold) return;
    // One swipe per press: a long drag would otherwise swipe again every frame.
    finger.swiped = true;
    TriggerInput(lane, 2, moved, timestamp);
}

// Overwrites the lane's record, so it holds only the latest event and the processor must take what
// it needs during the call. The swipe direction is passed as given: full drag length from a
// finger, a fixed direction from the keys.
void RhythmStandardInput::TriggerInput(InputEventData& lane, int inputID, Vector2 direction, double timestamp) {
    lane.inputID = inputID;
    lane.direction = direction;
    lane.timestamp = useInputTimestamps ? timestamp : -1.0;
    if (rhythmProcessor) rhythmProcessor->TriggerInput(lane);
}
