#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/TestResets.h"
#include "engine/Transform.h"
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

    // The frame's spin, shared by every coin: worked out once by the pool for coins under `parent`.
    struct Spin {
        Quaternion spin;
        Quaternion standing;  // rotaionDefault()
        const Transform* parent = nullptr;
        Quaternion parentInverse;      // of the parent's world rotation
        std::uint64_t parentPose = 0;  // the parent's pose version
    };

    void Activate(Vector3 at, GameObject* carrier, int spinIndex);
    void UpdateCoin(const Spin& frame);
    void UpdatePosition(Vector3 at, bool byMagnet);
    void Deactivate();

protected:
    void Awake() override { coinNumber = ++TotalCoins; }

private:
    // The world position last set, the local position it gave and the parent's pose then: while all
    // three hold, setting the same position again would give the same local position.
    Vector3 placedAt;
    Vector3 placedLocal;
    std::uint64_t placedUnder = 0;
};
HOPLARK_TEST_RESET(Game, Coin, [] { Coin::TotalCoins = 0; });
