/*
 * Checks how a coin curve record lays its coins and whom it tells. The layout comes from the
 * current speed within a minimum and maximum, the jump type, the centre switch and the coin
 * numbers, and UpdateCoinPositions writes it into CoinPositions. The setters lay the coins again
 * by themselves and then notify the subscribed views, while a setter given the value already held
 * stays silent.
 */
#include "editor/RECoinCurveData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using J = CoinCurveGenerator::JumpType;

TEST(RECoinCurveDataTest, LayoutFollowsSpeedJumpAndCentre) {
    const float minSpeed = 0.3f;
    const float maxSpeed = 0.9f;
    struct Case {
        const char* name;
        float speed;
        J jump;
        bool fromCenter;
        int count;
        float length;  // z from the first coin to the last
        float firstZ;
    };
    // The standard length is 25 times the speed: 0.3 gives 7.5 and 0.9 gives 22.5. The jump factor
    // multiplies that, so a spring at 0.3 is 7.5 * 2.5 = 18.75 long and a ramp 7.5 * 1.6 = 12.
    // Starting from the centre shifts the first coin to -7.5 / 2 = -3.75 and leaves the length
    // alone.
    const Case cases[] = {
        {"standard at the minimum speed", 0.3f, J::STANDARD, false, 6, 7.5f, 0.0f},
        {"standard at the maximum speed", 0.9f, J::STANDARD, false, 12, 22.5f, 0.0f},
        {"spring is 2.5 times as long", 0.3f, J::SPRING, false, 6, 18.75f, 0.0f},
        {"ramp is 1.6 times as long", 0.3f, J::RAMP, false, 6, 12.0f, 0.0f},
        {"from the centre starts half a length back", 0.3f, J::STANDARD, true, 6, 7.5f, -3.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECoinCurveData curve;
        curve.SetPosition({0, 0.5f, 0});
        curve.SetCurrentSpeed(c.speed);
        curve.SetJumpType(c.jump);
        curve.SetFromCenter(c.fromCenter);
        curve.UpdateCoinPositions(minSpeed, maxSpeed);
        ASSERT_EQ(static_cast<int>(curve.CoinPositions().size()), c.count);
        EXPECT_NEAR(curve.CoinPositions().front().z, c.firstZ, 1e-4);
        EXPECT_NEAR(curve.CoinPositions().back().z - curve.CoinPositions().front().z, c.length, 1e-3);
        // The last coin comes back down to the height of the curve's position, whatever the jump
        // type.
        EXPECT_NEAR(curve.CoinPositions().back().y, 0.5f, 1e-4);
    }
    RECoinCurveData spring;
    spring.SetJumpType(J::SPRING);
    spring.SetCurrentSpeed(0.3f);
    spring.UpdateCoinPositions(minSpeed, maxSpeed);
    float top = 0;
    // Only the laid coins are sampled, and a curve bends toward its handles without reaching them,
    // so the bound lies well under the handle height.
    for (Vector3 c : spring.CoinPositions()) top = std::max(top, c.y);
    EXPECT_GT(top, 0.5f + 3.0f);  // the handles stand 5.3 high
}

TEST(RECoinCurveDataTest, CountsStayBetweenOneAndTheCapWhateverTheNumbers) {
    struct Case {
        const char* name;
        float minSpeed, maxSpeed, speed;
        int minCoins, maxCoins;
        int count;
    };
    // The equal speeds leave an interpolation range of zero width, and the negative numbers would
    // leave no coin at all; both must still give a usable list with at least one coin.
    const Case cases[] = {
        {"equal speeds take t = 0", 0.5f, 0.5f, 0.5f, 6, 16, 7},
        {"negative numbers give one coin", 0.3f, 0.9f, 0.3f, -20, -5, 1},
        {"min above max", 0.3f, 0.9f, 0.9f, 12, 2, 1},
        {"huge numbers stop at the cap", 0.3f, 0.9f, 0.9f, 6, 2000000000, RECoinCurveData::MaxLaidCoins},
        {"one coin stands at the start", 0.3f, 0.9f, 0.3f, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECoinCurveData curve;
        curve.SetCurrentSpeed(c.speed);
        curve.SetMinCoins(c.minCoins);
        curve.SetMaxCoins(c.maxCoins);
        curve.UpdateCoinPositions(c.minSpeed, c.maxSpeed);
        ASSERT_EQ(static_cast<int>(curve.CoinPositions().size()), c.count);
        // A single coin has no last coin to be spaced against, so it must stand exactly at the
        // curve's own z.
        if (c.count == 1) {
            EXPECT_EQ(curve.CoinPositions()[0].z, curve.Position().z);
        }
    }
}

// Writes one word per notice, so a comparison covers the order of the notices as well as their
// number.
class CurveRecorder : public RECoinCurveData::Subscriber {
public:
    std::vector<std::string> told;
    void OnCoinsRelaid() override { told.push_back("relaid"); }
    void OnPositionChanged(Vector3) override { told.push_back("at"); }
    void OnJumpTypeChanged() override { told.push_back("jump"); }
    void OnFromCenterChanged() override { told.push_back("centre"); }
};

TEST(RECoinCurveDataTest, SettersReLayRebuildAndTell) {
    struct Case {
        const char* name;
        std::function<void(RECoinCurveData&)> set;
        std::vector<std::string> told;
    };
    // The new layout is announced before the change that caused it, so a view already has the
    // right coins when the second notice comes. Two coin number setters give two full pairs, since
    // notices are not merged. The last row also pins the defaults: 6 minimum coins, the standard
    // jump and an x offset of 0.
    const Case cases[] = {
        {"position", [](RECoinCurveData& c) { c.SetPosition({1, 0.5f, 0}); }, {"relaid", "at"}},
        {"coin numbers", [](RECoinCurveData& c) { c.SetMinCoins(2); c.SetMaxCoins(3); }, {"relaid", "at", "relaid", "at"}},
        {"jump type", [](RECoinCurveData& c) { c.SetJumpType(J::RAMP); }, {"relaid", "jump"}},
        {"centre switch", [](RECoinCurveData& c) { c.SetFromCenter(true); }, {"relaid", "centre"}},
        {"equal values", [](RECoinCurveData& c) { c.SetMinCoins(6); c.SetJumpType(J::STANDARD); c.SetXOffset(0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECoinCurveData curve;
        CurveRecorder recorder;
        curve.Subscribe(&recorder);
        c.set(curve);
        EXPECT_EQ(recorder.told, c.told);
        // The recorder is declared after the curve and so destroyed before it; unsubscribing keeps
        // the curve from holding a pointer to a dead object.
        curve.Unsubscribe(&recorder);
    }
    // A copy lays at the minimum run speed whatever the source previews, and has no views.
    RECoinCurveData source;
    // Moves the source off the default speed, so a copy that took the speed over would differ from
    // a fresh curve.
    source.SetCurrentSpeed(source.CurrentSpeed() + 1.0f);
    CurveRecorder recorder;
    source.Subscribe(&recorder);
    RECoinCurveData copy{source};
    EXPECT_EQ(copy.CurrentSpeed(), RECoinCurveData{}.CurrentSpeed());
    EXPECT_TRUE(copy.SubscribedEditorCoinSets.empty());
}

}  // namespace
