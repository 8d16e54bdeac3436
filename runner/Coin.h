#pragma once
#include <cstddef>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"

// One pooled coin. A free coin is parked far below the course; a coin in use stands at `position`,
// or rides on its carrier at `startPos` from it until the magnet takes it. Main thread.
class Coin : public Component {
public:
    static inline const Vector3 offset{0.0f, -10000.0f, 0.0f};
    static Quaternion rotaionDefault() { return Quaternion::Euler(74.05f, 355.57f, 326.6f); }
    static inline int TotalCoins = 0;
    static constexpr float rotationOffsetMult = 20.0f;

    Quaternion rotationOffsetQuaternion = Quaternion::identity();
    float rotationOffset = 1.0f;
    Vector3 startPos = Vector3::zero();
    Vector3 position = offset;
    bool isActive = false;
    bool isParented = false;
    bool fromCurve = false;
    bool isShiny = false;
    bool pulledByMagnet = false;
    int coinNumber = -1;
    Ref<GameObject> parentObject;
    // Place in the pool's in-use list, for an O(1) return.
    std::size_t poolIndex = 0;

    void Activate(Vector3 at, GameObject* carrier, int spinIndex);
    void UpdateCoin(Quaternion spin);
    void UpdatePosition(Vector3 at, bool byMagnet);
    void Deactivate();

protected:
    void Awake() override { coinNumber = ++TotalCoins; }
};
HOPLARK_TEST_RESET(Game, Coin, [] { Coin::TotalCoins = 0; });
