/*
 * Checks a scrolling list that serves many items with a small pool of cards, reusing those that
 * leave the view. Build sets up the list, its content and the pool, then runs one frame so that
 * the list starts. The tests move the content by hand, run a frame and compare the item indices of
 * the active cards with those the view should cover.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "frontend/ICardBase.h"
#include "frontend/PooledScrollRect.h"
#include "tests/frontend/FrontendSceneFixture.h"

namespace {
class TestCard : public ICardBase {
public:
    int draws = 0;
    float centre = 0.0f;
    void UpdateContent() override { ++draws; }
    void UpdatePosition(float centreX) override { centre = centreX; }
};

// A horizontal list 300 wide showing cards 100 wide; items run rightwards from the content's left edge.
class PooledScrollRectTest : public FrontendSceneFixture {
protected:
    // The cards and the grid size have to be filled in before the closing frame, because the list
    // starts in that frame and lays out what it finds.
    void Build(int items, int poolSize) {
        TempData::halfCanvasWidth = 150.0f;
        GameObject* list = GameObject::Create("HuntTrack");
        auto* listRect = list->AddComponent<RectTransform>();
        listRect->sizeDelta = {300, 100};
        scroll = list->AddComponent<ScrollRect>();
        scroll->vertical = false;
        // Keeps the scroll rect from pulling the content back when a test moves it by hand.
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        GameObject* contentObject = GameObject::Create("Content", list);
        content = contentObject->AddComponent<RectTransform>();
        content->anchorMin = content->anchorMax = {0.0f, 0.5f};
        content->pivot = {0.0f, 0.5f};
        content->sizeDelta = {300, 100};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        pooled = list->AddComponent<PooledScrollRect>();
        pooled->scrollRect = scroll;
        pooled->cardGridSize = {items, 1};
        for (int i = 0; i < poolSize; ++i) {
            GameObject* go = GameObject::Create("Card" + std::to_string(i), contentObject);
            auto* rt = go->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.0f, 0.5f};
            rt->pivot = {0.0f, 0.5f};
            rt->sizeDelta = {100, 100};
            cards.push_back(go->AddComponent<TestCard>());
            pooled->cards.push_back(cards.back());
        }
        Frames(1);  // the list starts
    }
    // Item indices of the active cards, sorted.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (TestCard* c : cards) {
            // Inactive cards keep their last index and must be left out.
            if (c->gameObject().activeSelf()) out.push_back(c->Index);
        }
        // Reuse mixes up the pool, so pool order says nothing about item order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Plain pointers to what Build created; the fixture does not delete them.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    PooledScrollRect* pooled = nullptr;
    std::vector<TestCard*> cards;
};
}  // namespace

TEST_F(PooledScrollRectTest, StartsCentredShowingTheVisibleItems) {
    Build(10, 5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    // Ten items are 1000 wide. Centred, the 300 wide view covers 350 to 650, which touches item 3
    // (300 to 400) up to item 6 (600 to 700).
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(pooled->bottomCardIndex, 3);
    EXPECT_EQ(pooled->topCardIndex, 6);
    // Four of the five cards are in use, so the last one is free.
    EXPECT_EQ(pooled->GetAvaliableCard(), cards[4]);
    EXPECT_EQ(pooled->GetCardAtIndex(7), cards[4]);  // an inactive card still answers for its last index
}

TEST_F(PooledScrollRectTest, FewerItemsThanCardsShowsEachItemOnce) {
    Build(3, 5);
    // Three items fill the view exactly, and the two spare cards must stay hidden instead of
    // repeating an item.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    pooled->cardGridSize = {0, 1};
    pooled->ResetScrollPosition();
    EXPECT_TRUE(Shown().empty());
    // Later frames must not bring cards back for an empty list.
    Frames(2);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PooledScrollRectTest, OneCardLeavesAndOneArrivesInTheSameFrame) {
    Build(10, 5);
    TestCard* leaving = static_cast<TestCard*>(pooled->GetCardAtIndex(3));
    Vector2 p = content->anchoredPosition();
    // The view now covers 450 to 750, so item 3 leaves and item 7 arrives.
    content->SetAnchoredPosition({p.x - 100.0f, p.y});  // one card width towards the end
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(leaving->Index, 7);  // the card that left is the one reused
    EXPECT_EQ(pooled->bottomCardIndex, 4);
    EXPECT_EQ(pooled->topCardIndex, 7);

    p = content->anchoredPosition();
    // The view goes back to 250 to 550: items 6 and 7 leave while 2 and 3 arrive, two exchanges in
    // one frame.
    content->SetAnchoredPosition({p.x + 200.0f, p.y});  // two back towards the start
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(pooled->bottomCardIndex, 2);
    EXPECT_EQ(pooled->topCardIndex, 5);
}

TEST_F(PooledScrollRectTest, TouchingTheEdgeCountsAsVisible) {
    Build(10, 5);
    // Card 6 is cut by the view's right edge at the start, so a small shift is enough to bring its
    // left edge there.
    TestCard* card = static_cast<TestCard*>(pooled->GetCardAtIndex(6));
    Rect view = pooled->checkRect;
    RectTransform* rt = card->CardsRect;
    // Put the card's left edge exactly on the view's right edge, then just past it.
    float shift = view.xMax() - rt->RectIn(pooled->thisRect->transform()).xMin();
    Vector2 p = rt->anchoredPosition();
    // No frame runs from here on, so the list cannot reassign the card between the move and the
    // check.
    rt->SetAnchoredPosition({p.x + shift, p.y});
    EXPECT_TRUE(pooled->IsCardVisible(card));
    // Measured from the starting position again, so the card ends 0.01 past the edge and the two
    // shifts do not add up.
    rt->SetAnchoredPosition({p.x + shift + 0.01f, p.y});
    EXPECT_FALSE(pooled->IsCardVisible(card));
}
