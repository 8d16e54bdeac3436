#pragma once
#include <cstdint>

#include "engine/Layers.h"

// The runner's physics layers and the masks of the pet's rays. Masks are 32-bit signed, as the level
// and tuning data write them; each leaves out the layers named beside it.
struct CollisionLayers {
    static constexpr int UiLayer = 9;
    static constexpr int SlideStartLayer = 11;
    static constexpr int BreakableLayer = 13;
    static constexpr int WalkableLayer = 14;
    static constexpr int SlidableLayer = 15;
    static constexpr int SpringLayer = 16;
    static constexpr int RampLayer = 17;
    static constexpr int GrindSlideLayer = 18;
    static constexpr int GrindLayer = 19;
    static constexpr int ChallengeLayer = 26;

    // Ground ray and the settling ray of a dead pet: all but 13 and 26.
    static constexpr std::int32_t BreakableLayerMask = -67117057;
    // Forward and pipe rays: all but 9, 11, 13, 14, 17, 18 and 26.
    static constexpr std::int32_t ForwardCollisionMask = -67529217;
    // Forward ray while sliding: all but 9, 13, 14, 15, 16, 17, 18 and 26.
    static constexpr std::int32_t SlidingCollisionMask = -67625473;
    // Side rays: all but 18 and 26.
    static constexpr std::int32_t SideCheckCollisionMask = -67371009;
    // Shadow ray: all but 18, 19 and 26.
    static constexpr std::int32_t ShadowCollisionMask = -67895297;

};

// The literal masks are exactly the named layers cleared.
namespace collision_layers_check {
constexpr unsigned Bit(int layer) { return Layers::Mask(layer); }
static_assert(CollisionLayers::BreakableLayerMask ==
              static_cast<std::int32_t>(~(Bit(CollisionLayers::BreakableLayer) | Bit(CollisionLayers::ChallengeLayer))));
static_assert(CollisionLayers::ForwardCollisionMask ==
              static_cast<std::int32_t>(~(Bit(CollisionLayers::UiLayer) | Bit(CollisionLayers::SlideStartLayer) | Bit(CollisionLayers::BreakableLayer) | Bit(CollisionLayers::WalkableLayer) |
                                          Bit(CollisionLayers::RampLayer) | Bit(CollisionLayers::GrindSlideLayer) | Bit(CollisionLayers::ChallengeLayer))));
static_assert(CollisionLayers::SlidingCollisionMask ==
              static_cast<std::int32_t>(~(Bit(CollisionLayers::UiLayer) | Bit(CollisionLayers::BreakableLayer) | Bit(CollisionLayers::WalkableLayer) | Bit(CollisionLayers::SlidableLayer) |
                                          Bit(CollisionLayers::SpringLayer) | Bit(CollisionLayers::RampLayer) | Bit(CollisionLayers::GrindSlideLayer) | Bit(CollisionLayers::ChallengeLayer))));
static_assert(CollisionLayers::SideCheckCollisionMask ==
              static_cast<std::int32_t>(~(Bit(CollisionLayers::GrindSlideLayer) | Bit(CollisionLayers::ChallengeLayer))));
static_assert(CollisionLayers::ShadowCollisionMask ==
              static_cast<std::int32_t>(~(Bit(CollisionLayers::GrindSlideLayer) | Bit(CollisionLayers::GrindLayer) | Bit(CollisionLayers::ChallengeLayer))));
}  // namespace collision_layers_check
