/*
 * Loads the assets.json of the test data directory and compares it with the constants the game
 * code uses, so that an address, tag or layer changed on one side only makes a test fail. Each
 * test creates a LogCapture and hands it to ShippedManifest, which parses the file and expects no
 * warning or error; templates are then looked up by address. The first two tests cover course
 * pieces and obstacle models, the last two the tags, collider shapes and layers that the runner's
 * rays and hit checks depend on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GameConstants.h"
#include "engine/AssetManifest.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "runner/CollisionLayers.h"
#include "tests/support/TestDataDir.h"

namespace {

// The caller creates the capture before this call, so that everything logged during the parse is
// counted.
AssetManifest ShippedManifest(LogCapture& log) {
    std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    AssetManifest manifest = AssetManifest::Parse(text.str());
    // Not fatal: the manifest is returned even after a logged problem, so the caller's own checks
    // can still show which entry is affected.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0u);
    return manifest;
}

}  // namespace

TEST(LevelAssetsTest, EveryCoursePieceIsGroundWithItsTopAtZero) {
    using E = GameConstants::EnvPrefabs;
    // The list is kept by hand, so a new course piece comes under these checks only when its
    // address is added here.
    const std::string_view addresses[] = {
        E::PetCity1Straight1,
        E::PetCity1Crossroad1,
        E::PetCity1TransitionCity2,
        E::PetCity1TransitionPark1,
        E::PetCity1TransitionPark2,
        E::PetCity2Straight1,
        E::PetCity2Crossroad1,
        E::PetCity2TransitionCity1,
        E::PetCity2TransitionPark1,
        E::PetCity2TransitionPark2,
        E::PetPark1StartTile,
        E::PetPark1Straight1,
        E::PetPark1Crossroad1,
        E::PetPark1TransitionCity1,
        E::PetPark1TransitionCity2,
        E::PetPark1TransitionPark2,
        E::PetPark2Straight1,
        E::PetPark2Crossroad1,
        E::PetPark2TransitionCity1,
        E::PetPark2TransitionCity2,
        E::PetPark2TransitionPark1,
        E::WildWestCaveEntrance,
        E::WildWestCity1,
        E::WildWestCity1WithTowers,
        E::WildWestCity2,
        E::WildWestCity2WithTowers,
        E::WildWestDesert1,
        E::WildWestCaveStraight,
        E::MineCartCaveEnterance,
        E::MineCartCaveStraight,
        E::MineCartBottomlessU,
        E::MineCartCaveNoCap,
        E::CupContestStart,
        E::CornerLeft,
        E::CornerRight,
        E::CupContestEmpty,
        E::CupContestStraight1,
        E::CupContestStraight2,
        E::CupContestFinish,
        E::NewYorkStartTile,
        E::PortalEndTile,
    };
    LogCapture log;
    AssetManifest manifest = ShippedManifest(log);
    for (std::string_view address : addresses) {
        SCOPED_TRACE(std::string(address));
        std::shared_ptr<const AssetTemplate> t = manifest.Find(address);
        // Fatal, because the template is dereferenced below; the trace names the address that was
        // not found.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->layer, Layers::NameToLayer("Walkable"));
        ASSERT_TRUE(t->collider.has_value());
        // Adding half the height to the centre gives the top of the box: one that is 0.2 high
        // needs its centre at -0.1, since -0.1 + 0.1 = 0. A piece with another top would put a
        // step into the course.
        EXPECT_NEAR(t->center.y + t->size.y / 2, 0.0f, 1e-5f);
        // One cell long and one cell wide, so that pieces placed a cell apart meet without a gap
        // or an overlap.
        EXPECT_NEAR(t->size.x, GameConstants::TilesAndObstacles::CellSpacing, 1e-3f);
        EXPECT_NEAR(t->size.z, GameConstants::TilesAndObstacles::CellSpacing, 1e-3f);
    }
}

TEST(LevelAssetsTest, EveryObstacleTypeResolvesToAModel) {
    LogCapture log;
    AssetManifest manifest = ShippedManifest(log);
    // Walks the numbers 0 to 96 through a cast, so a newly added obstacle type is covered without
    // a change here.
    for (int value = 0; value < static_cast<int>(LevelEnumCount<HXObstacleType>()); ++value) {
        std::string address = GameConstants::GetMeshResourcePathFromType(static_cast<HXObstacleType>(value));
        SCOPED_TRACE(address);
        ASSERT_TRUE(manifest.Contains(address));
    }
    EXPECT_TRUE(manifest.Contains(GameConstants::ObstaclePrefabs::TRAFFIC_LIGHTS));
    EXPECT_TRUE(manifest.Contains(GameConstants::ObstaclePrefabs::HOOP));
    // 97 is one past the last type. The address function must still answer with something the
    // manifest contains, so that such a number ends in a model and not in a failed lookup.
    EXPECT_TRUE(manifest.Contains(GameConstants::GetMeshResourcePathFromType(static_cast<HXObstacleType>(97))));
}

TEST(LevelAssetsTest, ObstaclesCarryTheTagsAndLayersTheRunnerTests) {
    LogCapture log;
    AssetManifest manifest = ShippedManifest(log);
    // Goes from type to address to template. The results are dereferenced directly below, which
    // relies on each type having a model, as the previous test demands.
    auto model = [&](HXObstacleType type) { return manifest.Find(GameConstants::GetMeshResourcePathFromType(type)); };
    using T = HXObstacleType;
    // Tags read on the object that is hit.
    EXPECT_EQ(model(T::Park3LPond)->tag, "Water");
    EXPECT_EQ(model(T::Park1LRampMediumP)->tag, "Spring");
    EXPECT_EQ(model(T::Park1LTunnel)->tag, "Pipe");
    // Tags read on the parent of the hit collider: the tag sits on the root, the collider on a child.
    struct Parented {
        // For these types the tag is checked on the root and the collider on its first child,
        // because the runner goes from the hit collider to its parent to read the tag.
        T type;
        const char* tag;
    };
    for (const Parented& p : {Parented{T::City1LPortalUnlocked, "Portal"}, Parented{T::Wild2LMinecartL, "MinecartReward"},
                              Parented{T::Wild2LMinecartR, "MinecartReward"}, Parented{T::Park1LSlide, "SlideStart"},
                              Parented{T::Park1LRampLongB, "Hill"}, Parented{T::Wild1LRailTrackUp, "Hill"}}) {
        SCOPED_TRACE(p.tag);
        std::shared_ptr<const AssetTemplate> t = model(p.type);
        EXPECT_EQ(t->tag, p.tag);
        // Must be fatal, as the next line indexes the first child.
        ASSERT_FALSE(t->children.empty());
        EXPECT_TRUE(t->children[0].collider.has_value());
    }
    // The portal's collider is a trigger, in contrast to the solid boxes checked next.
    EXPECT_TRUE(model(T::City1LPortalUnlocked)->children[0].collider->trigger);
    // Harmful obstacles are solid boxes on the default layer.
    for (T type : {T::City3LBarricade, T::City1LPostBox, T::Park1LTree, T::Wild1LCrate, T::Gallowin1LBlocker,
                   T::City1LPortalLocked, T::City3LFlyingBirds}) {
        std::shared_ptr<const AssetTemplate> t = model(type);
        EXPECT_EQ(t->layer, Layers::NameToLayer("Default"));
        ASSERT_TRUE(t->collider.has_value());
        EXPECT_FALSE(t->collider->trigger);
        // A solid box must not carry one of the special tags above, or a hit on it would be taken
        // for something else, such as a spring or a pipe.
        EXPECT_EQ(t->tag, "Untagged");
    }
    // Bars to slide under leave room below them; bars to jump stay low.
    EXPECT_GE(model(T::City3LFlyingBirds)->center.y - model(T::City3LFlyingBirds)->size.y / 2, 0.9f);
    // This limits the height of the box alone and not the position of its top, unlike the bar to
    // slide under, whose lower edge is worked out from centre and half height.
    EXPECT_LE(model(T::City3LBarricade)->size.y, 1.0f);
}

TEST(LevelAssetsTest, CollidersSitOnTheLayersThePetsRaysSortThem) {
    LogCapture log;
    AssetManifest manifest = ShippedManifest(log);
    // Shifts the layer's bit down to the lowest place and tests it: with mask 32 and layer 5, 32
    // >> 5 is 1, so the layer is seen. The cast to unsigned makes the shift fill with zeros for a
    // negative mask. The layer must lie between 0 and 31.
    auto sees = [](std::int32_t mask, int layer) { return (static_cast<std::uint32_t>(mask) >> layer & 1u) != 0; };
    // The layer of the template's collider (its first child's for parented shapes).
    auto colliderLayer = [&](std::string_view address) {
        std::shared_ptr<const AssetTemplate> t = manifest.Find(address);
        if (!t) return -1;
        // A collider on the root decides by the root's layer; otherwise the first child's layer
        // counts. The result -1 stands for no template or no child and equals none of the expected
        // layers, so such an entry fails the comparison.
        return t->collider ? t->layer : (t->children.empty() ? -1 : t->children[0].layer);
    };
    using T = HXObstacleType;
    auto obstacle = [](T type) { return GameConstants::GetMeshResourcePathFromType(type); };
    using L = CollisionLayers;
    struct Case {
        std::string address;
        int layer;
        bool forward;  // met by the forward ray while running
        bool sliding;  // met by the forward ray while sliding
    };
    // Walkable ground and ramps are left out of the forward rays, as the pet runs on them. The
    // spring ramp is the one case where the two rays differ: it is met while running and passed
    // over while sliding.
    const Case cases[] = {
        {std::string(GameConstants::EnvPrefabs::PetCity1Straight1), L::WalkableLayer, false, false},
        {obstacle(T::Park3LPond), L::WalkableLayer, false, false},
        {obstacle(T::Park1LRampMediumP), L::SpringLayer, true, false},
        {obstacle(T::Park1LRampLongB), L::RampLayer, false, false},
        {obstacle(T::Wild1LRailTrackUp), L::RampLayer, false, false},
        {obstacle(T::Wild1LRailTrack), L::GrindLayer, true, true},
        {obstacle(T::City1LPostBox), Layers::NameToLayer("Default"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(colliderLayer(c.address), c.layer);
        // Tests the expected layer and not the one just found, so a wrong layer in the manifest
        // fails once and does not upset the mask checks.
        EXPECT_TRUE(sees(L::BreakableLayerMask, c.layer));  // everything here is ground for the ground ray
        EXPECT_EQ(sees(L::ForwardCollisionMask, c.layer), c.forward);
        EXPECT_EQ(sees(L::SlidingCollisionMask, c.layer), c.sliding);
    }
    EXPECT_FALSE(sees(L::ShadowCollisionMask, L::GrindLayer));  // the shadow falls through the rails
    // The layer names of the manifest are the runner's layer numbers.
    EXPECT_EQ(Layers::NameToLayer("Walkable"), L::WalkableLayer);
    EXPECT_EQ(Layers::NameToLayer("Spring"), L::SpringLayer);
    EXPECT_EQ(Layers::NameToLayer("Ramp"), L::RampLayer);
    EXPECT_EQ(Layers::NameToLayer("Grind"), L::GrindLayer);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("RenderTexture"), 24);
    for (int layer : {L::UiLayer, L::SlideStartLayer, L::BreakableLayer, L::SlidableLayer, L::GrindSlideLayer,
                      L::ChallengeLayer}) {
        // Goes from number to name and back, so a layer whose name belongs to another number
        // fails.
        EXPECT_EQ(Layers::NameToLayer(Layers::LayerToName(layer)), layer);
        EXPECT_FALSE(Layers::LayerToName(layer).empty());
    }
}
