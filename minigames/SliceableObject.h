#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"

// A thing the blade can cut, flying a quadratic Bezier arc through three points. The flight reads
// TempData::deltaTime, which the fruit game's controller sets each frame. Main thread.
class SliceableObject : public Component {
public:
    // The visible model moved along the arc; its collider is what the blade touches.
    Ref<GameObject> transformToMove;
    Vector3 startPos;
    Vector3 endPos;
    Vector3 heightPos;
    float time = 0.0f;
    bool wasCut = false;
    bool doOnce = false;

    // Uncut flights end past this parameter, cut ones past EndCut.
    static constexpr float EndUncut = 1.01f;
    static constexpr float EndCut = 1.5f;

    // Starts a flight: clears the parameter and both flags, puts the model at the start, activates.
    virtual void SetUp(Vector3 start, Vector3 apex, Vector3 end);
    virtual void OnSlice(Transform& blade) { (void)blade; }
    virtual void OnEndCurve() {}

    // The blade touched it: OnSlice unless this flight is already cut.
    void Cut(Transform& blade);

    // The arc's point at parameter t (not clamped).
    static Vector3 Evaluate(Vector3 start, Vector3 apex, Vector3 end, float t);
    // The parameter after one step of `seconds` from t: slower near the top, full speed past the end.
    static float Advance(float t, float seconds);
    Vector3 ModelPosition() const;

protected:
    // Whether a touch is ignored; a cut flight ignores further touches.
    virtual bool CutLatched() const { return wasCut; }
    void Update() override;
};
