/*
 * Checks how an obstacle's data stores edits, notifies its subscribers, reads itself from JSON and
 * duplicates itself. A recording subscriber turns each notice into a line of text, so a whole
 * sequence of notices can be compared with an expected list. Most setters run through one table,
 * where each row names an edit, a check of the stored value and the notices it should cause. The
 * remaining tests cover the activation switches that exclude each other and the lifetime of
 * subscriptions.
 */
#include "editor/REObstacleData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using D = HXObstacleDefinition;

// One word per notice, with the value it carried.
class Recorder : public REObstacleData::Subscriber {
public:
    std::vector<std::string> told;
    void OnObstacleTypeChanged(HXObstacleType t) override { told.push_back("type " + std::to_string(static_cast<int>(t))); }
    void OnScaleChanged(float v) override { told.push_back("scale " + std::to_string(v)); }
    void OnSpeedChanged(float v) override { told.push_back("speed " + std::to_string(v)); }
    void OnRotationSpeedChanged(float v) override { told.push_back("turn " + std::to_string(v)); }
    void OnActivationDistanceChanged(float v) override { told.push_back("distance " + std::to_string(v)); }
    void OnRotationActivationDistanceChanged(float v) override { told.push_back("turn distance " + std::to_string(v)); }
    void OnEnableAnimateActivationDistanceChanged(float v) override { told.push_back("animate distance " + std::to_string(v)); }
    // Start and end arrive together even if one of them changed. Only z is written down, so the
    // table's edits to positions vary z alone.
    void OnPositionsChanged(Vector3 s, Vector3 e) override {
        told.push_back("positions " + std::to_string(s.z) + " " + std::to_string(e.z));
    }
    // Only y is kept here, so a rotation about another axis would not show in the text.
    void OnRotationsChanged(Vector3 s, Vector3 e) override {
        told.push_back("rotations " + std::to_string(s.y) + " " + std::to_string(e.y));
    }
    // Hit sound and animation share this one notice, which carries no value, so a subscriber has
    // to read the obstacle to learn what changed.
    void OnAnimationOrSoundChanged() override { told.push_back("look"); }
    void OnCoinSetCreated(RECoinSetData&) override { told.push_back("+set"); }
    void OnCoinSetRemoved(const RECoinSetData&) override { told.push_back("-set"); }
};

// Formats a float just as the recorder does, so expected and recorded lines match character for
// character.
std::string F(float v) { return std::to_string(v); }

TEST(REObstacleDataTest, EverySetterStoresAndTellsOnlyOnAChange) {
    struct Case {
        const char* name;
        std::function<void(REObstacleData&)> set;
        std::function<bool(const REObstacleData&)> stored;
        std::vector<std::string> told;
    };
    // A row with an empty list expects silence. The equal-value row sets a speed of 1, which the
    // obstacle already has, and a start z of 1.000001 against the stored 1, so positions are
    // compared with a small tolerance and not bit by bit.
    const Case cases[] = {
        {"type", [](REObstacleData& o) { o.SetObsType(HXObstacleType::Park1LBench); },
         [](const REObstacleData& o) { return o.ObsType() == HXObstacleType::Park1LBench; },
         {"type " + std::to_string(static_cast<int>(HXObstacleType::Park1LBench))}},
        {"scale", [](REObstacleData& o) { o.SetScale(2); }, [](const REObstacleData& o) { return o.Scale() == 2; }, {"scale " + F(2)}},
        {"speed", [](REObstacleData& o) { o.SetSpeed(3); }, [](const REObstacleData& o) { return o.Speed() == 3; }, {"speed " + F(3)}},
        {"rotation speed", [](REObstacleData& o) { o.SetRotationSpeed(4); },
         [](const REObstacleData& o) { return o.RotationSpeed() == 4; }, {"turn " + F(4)}},
        {"activation distance", [](REObstacleData& o) { o.SetActivationDistance(5); },
         [](const REObstacleData& o) { return o.ActivationDistance() == 5; }, {"distance " + F(5)}},
        {"rotation activation distance", [](REObstacleData& o) { o.SetRotationActivationDistance(6); },
         [](const REObstacleData& o) { return o.RotationActivationDistance() == 6; }, {"turn distance " + F(6)}},
        {"animate distance", [](REObstacleData& o) { o.SetEnableAnimateActivationDistance(7); },
         [](const REObstacleData& o) { return o.EnableAnimateActivationDistance() == 7; }, {"animate distance " + F(7)}},
        {"end position tells both", [](REObstacleData& o) { o.SetEndPosition({0, 0, 9}); },
         [](const REObstacleData& o) { return o.EndPosition().z == 9; }, {"positions " + F(1) + " " + F(9)}},
        {"start rotation tells both", [](REObstacleData& o) { o.SetStartRotation({0, 90, 0}); },
         [](const REObstacleData& o) { return o.StartRotation().y == 90; }, {"rotations " + F(90) + " " + F(0)}},
        {"hit sound", [](REObstacleData& o) { o.SetHitSound(D::HitSound::METAL); },
         [](const REObstacleData& o) { return o.HitSound() == D::HitSound::METAL; }, {"look"}},
        {"animation", [](REObstacleData& o) { o.SetAnimationOverride(D::AnimationType::Swim); },
         [](const REObstacleData& o) { return o.AnimationOverride() == D::AnimationType::Swim; }, {"look"}},
        {"the switches tell nothing", [](REObstacleData& o) { o.SetAnimateOnActivationDistance(true); },
         [](const REObstacleData& o) { return o.AnimateOnActivationDistance(); }, {}},
        {"an equal value tells nothing", [](REObstacleData& o) { o.SetSpeed(1); o.SetStartPosition({0, 0, 1.000001f}); },
         [](const REObstacleData& o) { return o.Speed() == 1; }, {}},
        {"a coin set made, duplicated, removed",
         [](REObstacleData& o) {
             // The returned reference is used again after a duplicate has been added, so it must
             // stay valid while the list of sets grows. Two sets are made and one is removed,
             // which leaves one.
             RECoinSetData& made = o.CreateNewCoinSet();
             o.DuplicateCoinSet(made);
             o.RemoveCoinSet(made);
             o.RemoveCoinSet(RECoinSetData{});  // not held: nothing
         },
         [](const REObstacleData& o) { return o.CoinSetData.size() == 1; }, {"+set", "+set", "-set"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        REObstacleData obstacle;
        // Set before anyone subscribes, so it causes no recorded line. It supplies the 1 in the
        // expected "positions" notice and the value that the equal-value row is compared with.
        obstacle.SetStartPosition({0, 0, 1});
        // Two subscribers, so a notice that stopped after the first one would be caught.
        Recorder first, second;
        obstacle.Subscribe(&first);
        obstacle.Subscribe(&second);
        c.set(obstacle);
        EXPECT_TRUE(c.stored(obstacle));
        EXPECT_EQ(first.told, c.told);
        EXPECT_EQ(second.told, c.told);
    }
}

// Switching on enable clears disable and the other way round, so the later call wins. The animate
// switch is independent of both. Reading from JSON stores the two values as they stand, without
// this exclusion.
TEST(REObstacleDataTest, EnableAndDisableExcludeEachOtherButAFileMayHoldBoth) {
    REObstacleData o;
    o.SetEnableOnActivationDistance(true);
    o.SetAnimateOnActivationDistance(true);
    EXPECT_TRUE(o.EnableOnActivationDistance());
    o.SetDisableOnActivationDistance(true);
    EXPECT_FALSE(o.EnableOnActivationDistance());
    EXPECT_TRUE(o.DisableOnActivationDistance());
    EXPECT_TRUE(o.AnimateOnActivationDistance());
    o.SetEnableOnActivationDistance(true);
    EXPECT_FALSE(o.DisableOnActivationDistance());

    std::string reason;
    KVLevelDocument document;
    // The switches are written as the text "True" and the type by its name. Fields left out do not
    // stop the obstacle from being read.
    ASSERT_TRUE(document.ParseFast(R"({"type":"Park1LBench","enableOnActivationDistance":"True","disableOnActivationDistance":"True"})"));
    std::optional<REObstacleData> read = REObstacleData::FromJSONNode(document.Root(), reason);
    // The reader reports failure through an empty optional and a reason, which is printed if the
    // read fails.
    ASSERT_TRUE(read) << reason;
    EXPECT_TRUE(read->EnableOnActivationDistance());
    EXPECT_TRUE(read->DisableOnActivationDistance());
    // The editor's duplicate goes through the exclusion: disable wins.
    REObstacleData copy = REObstacleData::Duplicate(*read);
    EXPECT_FALSE(copy.EnableOnActivationDistance());
    EXPECT_TRUE(copy.DisableOnActivationDistance());
}

TEST(REObstacleDataTest, ADuplicateHasNoSubscribersAndASubscriberThatLeavesHearsNoMore) {
    REObstacleData o;
    Recorder kept, gone;
    o.Subscribe(&kept);
    o.Subscribe(&gone);
    // A second subscription of the same object must not double its notices, which the single
    // "speed" line below confirms.
    o.Subscribe(&kept);  // once only
    o.Unsubscribe(&gone);
    o.SetSpeed(2);
    EXPECT_EQ(kept.told, std::vector<std::string>{"speed " + F(2)});
    EXPECT_TRUE(gone.told.empty());
    // Subscribers stay with the original, so later edits to the copy do not reach those watching
    // the first obstacle.
    EXPECT_TRUE(REObstacleData::Duplicate(o).SubscribedObstacles.empty());
}

}  // namespace
