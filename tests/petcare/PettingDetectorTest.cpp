#include "petcare/PettingDetector.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "tests/EmptyTestScene.h"

namespace {
struct Recorded {
    int presses = 0, releases = 0, drags = 0;
    bool letGo = false, dragged = false;
};

class PettingDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        detector = GameObject::Create("Pet")->AddComponent<PettingDetector>();
        GameObject* hand = GameObject::Create("Hand");
        hand->AddComponent<RectTransform>();
        hand->SetActive(false);
        detector->handSprite = hand;
        detector->onPointerDown.Connect([this](bool letGo, bool dragged) {
            ++seen.presses;
            seen.letGo = letGo;
            seen.dragged = dragged;
        });
        detector->onPointerUp.Connect([this](bool, bool) { ++seen.releases; });
        detector->onDrag.Connect([this](Vector2, Vector2) { ++seen.drags; });
    }
    static PointerEventData At(Vector2 p, int pointer = 0) {
        PointerEventData e;
        e.pointerId = pointer;
        e.position = p;
        return e;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.Step(1.0f / 60);
    }

    Engine engine;
    PettingDetector* detector = nullptr;
    Recorded seen;
};

TEST_F(PettingDetectorTest, PressIsHeldBackHalfASecondAndCarriesTheDragAndRelease) {
    struct Case {
        bool drag, release;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        seen = {};
        detector->OnPointerDown(At({100, 100}));
        if (c.drag) detector->OnDrag(At({150, 100}));
        if (c.release) detector->OnPointerUp(At({100, 100}));
        Seconds(0.4f);
        EXPECT_EQ(seen.presses, 0);
        Seconds(0.2f);
        ASSERT_EQ(seen.presses, 1);
        EXPECT_EQ(seen.letGo, c.release);
        EXPECT_EQ(seen.dragged, c.drag);
        EXPECT_FALSE(detector->draggedDuringPress) << "cleared once reported";
        EXPECT_EQ(detector->handSprite->activeSelf(), c.drag && !c.release);
        detector->OnPointerUp(At({0, 0}));
    }
}

TEST_F(PettingDetectorTest, PettingOrHiddenMenusSkipThePressAndOtherFingersAreIgnored) {
    detector->currentlyPetting = true;
    detector->OnPointerDown(At({1, 1}));
    Seconds(0.6f);
    EXPECT_EQ(seen.presses, 0);
    detector->OnDrag(At({5, 5}));
    EXPECT_FALSE(detector->handSprite->activeSelf()) << "no hand while stroking";
    EXPECT_EQ(seen.drags, 1);
    detector->currentlyPetting = false;
    detector->OnPointerDown(At({1, 1}, 1));
    detector->OnDrag(At({9, 9}, 1));
    detector->OnPointerUp(At({1, 1}, 1));
    Seconds(0.6f);
    EXPECT_EQ(seen.presses, 0);
    EXPECT_EQ(seen.drags, 1);
    EXPECT_EQ(seen.releases, 0);
}
}  // namespace
