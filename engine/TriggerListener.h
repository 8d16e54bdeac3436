#pragma once

class Collider;

// Implemented by a component that wants to hear of triggers touching a collider of its game object.
// The physics world calls it once per frame, in its pass after the update phase, and only while the
// component is active and enabled: enter in the first frame the two shapes overlap, exit in the first
// frame they no longer do (or one of them was disabled). A pair is one trigger and any other collider.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    ~TriggerListener() = default;
};
